// The UHF tag readers YR9700 and YR8700: literal reply frames through the
// receive dispatcher, the requests on a socket pair, the TCP readers against
// a simulated reader on 127.0.0.1 and the serial YR9700 against a
// pseudo-terminal. Tags are seen where they leave the intake: the queue to
// the other PCs (the channel is forwarded and not processed here), or the
// tag entry window.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/invelion.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/mallilukijat.h"
#include "frame/asetukset.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "platform/comm.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "porttitesti.h"

namespace {

// The port number all the calls below share. The fixture passes it to Porttitesti, so Laite() and
// the dispatcher's port argument mean the same device.
constexpr int PORTTI = 8;

// "A0 03 FF" as bytes.
std::string Hex(const std::string& teksti) {
  // Reads blank-separated pairs in base 16, so "A0 03 FF" gives three bytes. A token that is no
  // number makes std::stoi throw, which for the constants below would end the program before any
  // test runs.
  std::string tavut;
  std::istringstream s(teksti);
  std::string pari;
  while (s >> pari) tavut.push_back(static_cast<char>(std::stoi(pari, nullptr, 16)));
  return tavut;
}

// Tag replies (command 0x8B): address 01, antenna byte 21, the PC word, the
// EPC, RSSI 5A and the checksum.
// 96-bit EPC ...00 01 E2 40 (n = 19).
const std::string YR9700_96 = Hex("A0 13 01 8B 21 30 00 00 00 00 00 00 00 00 00 00 01 E2 40 5A F3");
// 128-bit EPC 11 22 .. 88 00 00 00 00 00 01 23 45 (n = 23).
const std::string YR9700_128 = Hex("A0 17 01 8B 21 40 00 11 22 33 44 55 66 77 88 00 00 00 00 00 01 23 45 5A 35");
// 64-bit EPC ...30 39 (n = 15).
const std::string YR9700_64 = Hex("A0 0F 01 8B 21 20 00 00 00 00 00 00 00 30 39 5A C1");
// 96-bit EPC AA BB CC DD 00 00 00 00 00 01 23 45; PC high byte '0'.
const std::string YR8700_96 = Hex("A0 13 01 8B 21 30 00 AA BB CC DD 00 00 00 00 00 01 23 45 5A 9F");
// 128-bit EPC 99 88 .. 22 00 00 00 00 00 01 23 45; PC high byte '@'.
const std::string YR8700_128 = Hex("A0 17 01 8B 21 40 00 99 88 77 66 55 44 33 22 00 00 00 00 00 01 23 45 5A AD");
// The other replies of command 0x8B: an error code, the round's summary; and
// the reply to another command.
const std::string VIRHE = Hex("A0 04 01 8B 22 AE");
// The second byte counts what follows it: 0A is 10, so the frame is 12 bytes long. VIRHE with 04
// is 6 bytes in the same way.
const std::string YHTEENVETO = Hex("A0 0A 01 8B 00 00 01 00 00 00 05 C4");
const std::string MUU = Hex("A0 04 01 74 10 D7");

// The last byte of a request brings the sum of all its bytes to zero modulo 256: A0 + 03 + FF + 79
// is 53B hex, whose low byte 1B needs E5.
const std::string ALOITUS = Hex("A0 03 FF 79 E5");
const std::string PYYNTO_1 = Hex("A0 04 01 74 00 E7");
const std::string PYYNTO_2 = Hex("A0 06 FF 8B 01 00 01 CE");
// The same as PYYNTO_2 except for the address byte, 01 in place of FF. That raises the sum by 2
// modulo 256, so the checksum falls from CE to CC.
const std::string INVENTAARIO = Hex("A0 06 01 8B 01 00 01 CC");

// Puts one port into a running state whose tags go to the queue for the other PCs. The settings it
// changes are process-wide globals, so they are saved in SetUp and put back in TearDown.
class Invelion : public Porttitesti {
 protected:
  Invelion() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    // Saved before the memset below; a later copy would only keep the zeros.
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    // Channel Q stands in both lists and is also the port's own channel, and one connection is
    // counted as open. Together these make a received tag end up in the queue with nothing else
    // done to it here.
    Pilveen[0] = 'Q';
    Suodatus[0] = 'Q';
    lahetysyhteyksia = 1;
    Tyhjenna_Verkkojono();
    Kellolaite& l = Laite();
    // A state the request functions accept as running; with 0 they refuse to send, as the request
    // tests show.
    l.tila = 10;
    l.Vakioaikakanava = 'Q';
    l.Tunnistintavut = 8;
    l.Koodaus_BCD = KOODAUS_EI_MUUTOSTA;
    std::snprintf(l.nimi, sizeof l.nimi, "Invelion");
  }
  void TearDown() override {
    // The reader thread is stopped first, since it uses the port, the buffer and the globals that
    // the following lines close or restore.
    Pysayta_Saie();
    Sulje_Yhteys();
    Kellolaite& l = Laite();
    // A reader thread may have closed the port already and left INVALID_HANDLE_VALUE, so the
    // handle is checked before it is closed and then marked as closed.
    if (l.sarjaportti && l.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = nullptr;
    Tyhjenna_Verkkojono();
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    // Comes last because the lines above still use Laite().
    Porttitesti::TearDown();
  }

  void Malli(int malli) { Laite().Laitemalli = static_cast<std::int16_t>(malli); }
  std::uint16_t Syota(const std::string& tavut, std::uint16_t taytto = 0) {
    // Returns the fill, the position reached in an unfinished frame. A caller that sends a frame
    // in pieces must pass it back with the next piece; 0 means no frame is open.
    return Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto);
  }
  // The tags that left the intake so far, in order.
  std::vector<std::string> Tunnisteet() {
    std::vector<std::string> tulos;
    for (const std::string& s : Verkkojono()) {
      // Cuts the text between the two tags of a queue entry; 10 is the length of "<tunniste>".
      // Entries without both tags are left out, so a test that cares about those compares
      // Verkkojono() itself.
      const std::size_t alku = s.find("<tunniste>");
      const std::size_t loppu = s.find("</tunniste>");
      if (alku == std::string::npos || loppu == std::string::npos) continue;
      tulos.push_back(s.substr(alku + 10, loppu - alku - 10));
    }
    return tulos;
  }
  std::string Ohjelmaloki() { return Lue_Tiedosto(Polku("Vantra.log")); }
  // Reads what the reader wrote until there are at least n bytes.
  template <typename Lukija>
  std::string Lue_Vahintaan(Lukija& lukija, std::size_t n) {
    // The thread's writes may arrive in several pieces, so they are gathered. The number of rounds
    // is limited: if too little comes, the short string is returned and the caller's comparison
    // fails instead of the test hanging.
    std::string saadut;
    for (int kerta = 0; kerta < 50 && saadut.size() < n; ++kerta) saadut += lukija.Lue(200);
    return saadut;
  }

  // SetUp and TearDown copy sizeof Pilveen and sizeof Suodatus bytes, so these arrays must be at
  // least as large as the globals they keep.
  char aiemmat_pilveen_[10] = {};
  char aiemmat_suodatus_[10] = {};
  int aiemmat_yhteydet_ = 0;
};

// ---- Frames -----------------------------------------------------------------------------------

TEST_F(Invelion, YR9700TagivastausTunnisteeksiPortinKanavalla) {
  // Model 470 selects the YR9700 handling in the dispatcher, 479 that of the YR8700.
  Malli(470);
  EXPECT_EQ(Syota(YR9700_96), 0);
  EXPECT_EQ(Verkkojono(),
            std::vector<std::string>{
                "<valitys><aika>10:05:03.120</aika><kanava>Q</kanava><tunniste>123456</tunniste></valitys>"});
  EXPECT_EQ(Laite().sanomia, 1u);
  // The frame carries no time of its own; the 10:05:03.120 in the queue entry is the time of
  // reception.
  EXPECT_EQ(Laite().sanomaaika.load(), static_cast<std::uint32_t>(SANOMAAIKA));

  Tyhjenna_Verkkojono();
  // With this output setting the number is written in hexadecimal without leading zeros: 123456
  // becomes 1E240.
  Laite().Output_Hex = KOODAUS_BINAARI;
  EXPECT_EQ(Syota(YR9700_96), 0);
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"1E240"});
}

TEST_F(Invelion, YR9700TunnisteEpcnPituudenMukaanJaMuutVastauksetOhi) {
  Malli(470);
  // The EPC's end is read as a binary number whatever its length: 01 E2 40 is 123456, 01 23 45 is
  // 74565 and 30 39 is 12345. In the 128-bit frame the leading 11 to 88 must not reach the result.
  struct Tapaus {
    const char* nimi;
    std::string kehys;
    std::vector<std::string> tunnisteet;
  } tapaukset[] = {
      {"96", YR9700_96, {"123456"}},
      {"128", YR9700_128, {"74565"}},
      {"64", YR9700_64, {"12345"}},
      {"virhe", VIRHE, {}},
      {"yhteenveto", YHTEENVETO, {}},
      {"muu komento", MUU, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tyhjenna_Verkkojono();
    Laite().sanomia = 0;
    EXPECT_EQ(Syota(t.kehys), 0);
    EXPECT_EQ(Tunnisteet(), t.tunnisteet);
    // Only tags count as messages, so the error, the summary and the other command leave the
    // counter at 0.
    EXPECT_EQ(Laite().sanomia, t.tunnisteet.size());
  }
}

TEST_F(Invelion, KehyksetJatkuvatKutsustaToiseen) {
  Malli(470);
  // Stray bytes before, between and after the frames.
  const std::string virta = Hex("55 66") + YR9700_96 + Hex("77") + YR9700_128 + Hex("88");
  // Both ends are included: at 0 and at the full size one of the two calls gets no bytes at all,
  // and it must neither lose the fill nor produce a tag.
  for (std::size_t jako = 0; jako <= virta.size(); ++jako) {
    SCOPED_TRACE(jako);
    Tyhjenna_Verkkojono();
    const std::uint16_t taytto = Syota(virta.substr(0, jako));
    EXPECT_EQ(Syota(virta.substr(jako), taytto), 0);
    EXPECT_EQ(Tunnisteet(), (std::vector<std::string>{"123456", "74565"}));
  }
  // The fill is the position in the frame.
  EXPECT_EQ(Syota(Hex("55 66 A0 13 01")), 3);
  // Byte by byte.
  Tyhjenna_Verkkojono();
  // Each call's fill is the next call's start. Starting at 0 and dropping one return value would
  // put the rest of the frame in the wrong place.
  std::uint16_t taytto = 0;
  for (char c : YR9700_64 + YR9700_96) taytto = Syota(std::string(1, c), taytto);
  EXPECT_EQ(taytto, 0);
  EXPECT_EQ(Tunnisteet(), (std::vector<std::string>{"12345", "123456"}));
}

TEST_F(Invelion, YR8700TunnisteKoodauksenJaTavujenMukaan) {
  Malli(479);
  // The same EPC end 00 01 23 45 under different settings: as BCD it is 12345, as binary 74565.
  // Hexadecimal output turns the BCD number 12345 into 3039 and the binary one into 12345. Two
  // bytes leave 23 45, a count of 12 gives the same as 8, and a shift of 1 drops the last digit.
  struct Tapaus {
    const char* nimi;
    std::string kehys;
    std::uint8_t koodaus;
    std::uint8_t tavuja;
    std::uint8_t shift;
    std::uint8_t tulostus;
    std::vector<std::string> tunnisteet;
  } tapaukset[] = {
      // The frame's byte 5 ('0') names BCD.
      {"96 kehyksen koodaus", YR8700_96, KOODAUS_EI_MUUTOSTA, 8, 0, 0, {"12345"}},
      {"96 ascii-asetus", YR8700_96, KOODAUS_ASCII, 8, 0, 0, {"12345"}},
      {"96 binaari", YR8700_96, KOODAUS_BINAARI, 8, 0, 0, {"74565"}},
      {"96 binaari heksana", YR8700_96, KOODAUS_BINAARI, 8, 0, KOODAUS_BINAARI, {"12345"}},
      {"96 bcd heksana", YR8700_96, KOODAUS_BCD, 8, 0, KOODAUS_BINAARI, {"3039"}},
      {"96 kaksi tavua", YR8700_96, KOODAUS_BCD, 2, 0, 0, {"2345"}},
      {"96 yli kahdeksan", YR8700_96, KOODAUS_BCD, 12, 0, 0, {"12345"}},
      {"96 siirto", YR8700_96, KOODAUS_BCD, 8, 1, 0, {"1234"}},
      // The last eight bytes of a 128-bit EPC; byte 5 ('@') names binary.
      {"128 kehyksen koodaus", YR8700_128, KOODAUS_EI_MUUTOSTA, 8, 0, 0, {"74565"}},
      {"128 bcd", YR8700_128, KOODAUS_BCD, 8, 0, 0, {"12345"}},
      {"virhe", VIRHE, KOODAUS_BCD, 8, 0, 0, {}},
      {"yhteenveto", YHTEENVETO, KOODAUS_BCD, 8, 0, 0, {}},
      {"muu komento", MUU, KOODAUS_BCD, 8, 0, 0, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tyhjenna_Verkkojono();
    Laite().sanomia = 0;
    // All four settings stay on the device between rounds, so each case writes every one of them.
    Laite().Koodaus_BCD = t.koodaus;
    Laite().Tunnistintavut = t.tavuja;
    Laite().Tunnistinshift = t.shift;
    Laite().Output_Hex = t.tulostus;
    EXPECT_EQ(Syota(t.kehys), 0);
    EXPECT_EQ(Tunnisteet(), t.tunnisteet);
    EXPECT_EQ(Laite().sanomia, t.tunnisteet.size());
  }
}

TEST_F(Invelion, YR8700KehyksetPaloissaJaHeksalokiin) {
  Malli(479);
  const std::string virta = YR8700_128 + YHTEENVETO + YR8700_96;
  // The first frame takes 25 bytes, so a cut at 30 leaves 5 bytes of the summary open. That is the
  // fill expected below, and the second call has to finish the summary before it reaches the next
  // tag.
  const std::uint16_t taytto = Syota(virta.substr(0, 30));
  EXPECT_EQ(taytto, 5);
  EXPECT_EQ(Syota(virta.substr(30), taytto), 0);
  EXPECT_EQ(Tunnisteet(), (std::vector<std::string>{"74565", "12345"}));
  // Checked before the flag is set: without LAITE_C_KELLOLOKI the frames must leave no hex line in
  // the log.
  EXPECT_EQ(Ohjelmaloki().find("YR8700 <--"), std::string::npos);

  Laite().LiputC = LAITE_C_KELLOLOKI;
  EXPECT_EQ(Syota(VIRHE), 0);
  const std::string loki = Ohjelmaloki();
  EXPECT_NE(loki.find("YR8700 <--"), std::string::npos);
  EXPECT_NE(loki.find("A0 04 01 8B 22 AE  (6)"), std::string::npos) << loki;
}

TEST_F(Invelion, TunnisteikkunaSaaTunnisteet) {
  // While this window exists the tags are posted to it and not queued, which is why the queue is
  // expected to be empty at the end.
  tunnisteikkuna = Luo_Testi_Ikkuna("InvelionTunnisteet", Kirjaava_Proseduuri);
  kirjatut_viestit.clear();
  Malli(470);
  EXPECT_EQ(Syota(YR9700_96), 0);
  Malli(479);
  EXPECT_EQ(Syota(YR8700_96), 0);
  pftest::Pump();
  const auto viestit = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 2u);
  const char* tekstit[] = {"123456", "12345"};
  for (std::size_t i = 0; i < viestit.size(); ++i) {
    // The 8 only happens to equal PORTTI: the tag window tests on port 3 see 1 and 5 in this
    // place, so it is not the port number.
    EXPECT_EQ(viestit[i].wParam, MAKEWPARAM(896, 8));
    char* teksti = reinterpret_cast<char*>(viestit[i].lParam);
    ASSERT_NE(teksti, nullptr);
    EXPECT_STREQ(teksti, tekstit[i]);
    // The message hands over a heap copy of the text, and whoever receives it has to free it.
    std::free(teksti);
  }
  EXPECT_TRUE(Verkkojono().empty());
  EXPECT_EQ(Laite().sanomia, 2u);
}

TEST_F(Invelion, PuskuriaPidempiKehysOhitetaanKokonaan) {
  Malli(470);
  // The buffer is replaced together with its capacity, because the framer relies on the two
  // agreeing. It is allocated with calloc since it is released with free, here and in the reader.
  std::free(Laite().puskuri);
  Laite().puskuri = static_cast<char*>(std::calloc(16, 1));
  Laite().kapasiteetti = 16;
  // 21 bytes with start bytes inside, then one of 15 bytes (a 48-bit EPC).
  const std::string liian_pitka = Hex("A0 13 01 8B 21 30 00 A0 A0 A0 A0 A0 A0 A0 A0 A0 00 00 07 5A 6F");
  // 0D is 13, so the frame has 15 bytes and fits into 16. Its EPC ends in 02 9A, which is 666.
  const std::string mahtuva = Hex("A0 0D 01 8B 21 18 00 00 00 00 00 02 9A 5A 98");
  EXPECT_EQ(Syota(liian_pitka + mahtuva), 0);
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"666"});
  Tyhjenna_Verkkojono();
  const std::uint16_t taytto = Syota(liian_pitka.substr(0, 18));
  // The fill goes past the 16 bytes of the buffer because it counts the position in the frame, not
  // the bytes stored. The next call uses it to skip the last 3 bytes; taking an A0 inside the
  // frame as a new start would swallow the good frame behind it.
  EXPECT_EQ(taytto, 18);
  EXPECT_EQ(Syota(liian_pitka.substr(18) + mahtuva, taytto), 0);
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"666"});
  EXPECT_NE(Ohjelmaloki().find("YR9700 puskuriylivuoto"), std::string::npos);
}

TEST_F(Invelion, SanomatarkistusHylkaaVaaranSumman) {
  Malli(470);
  std::string vaara = YR9700_96;
  // The right checksum is F3, so one more breaks only the sum and leaves the tag readable.
  vaara.back() = static_cast<char>(0xF4);
  // Without the checks the frame is taken as it comes.
  EXPECT_EQ(Syota(vaara), 0);
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"123456"});
  Tyhjenna_Verkkojono();
  Laite().LiputB = LAITE_B_SANOMATARKISTUKSET;
  EXPECT_EQ(Syota(vaara), 0);
  EXPECT_TRUE(Tunnisteet().empty());
  EXPECT_EQ(Anna_Merkkivalo(valo_), VALO_PUNAINEN);
  // A rejected frame must not disturb the framing: the next correct one is taken as usual.
  EXPECT_EQ(Syota(YR9700_96), 0);
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"123456"});
}

// ---- Requests ---------------------------------------------------------------------------------

TEST(InvelionTarkiste, PyyntojenSummat) {
  // The checksum alone, taken over the bytes that come before it. The single 00 covers the wrap:
  // 256 minus 0 has to come out as 00.
  struct Tapaus {
    std::string tavut;
    unsigned char summa;
  } tapaukset[] = {
      {Hex("A0 03 FF 79"), 0xE5},
      {Hex("A0 04 01 74 00"), 0xE7},
      {Hex("A0 06 FF 8B 01 00 01"), 0xCE},
      {Hex("A0 06 01 8B 01 00 01"), 0xCC},
      {Hex("00"), 0x00},
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Invelion_Tarkiste(reinterpret_cast<const unsigned char*>(t.tavut.data()),
                                static_cast<int>(t.tavut.size())),
              t.summa);
  }
}

// What the other end of the pair has received so far.
std::string Vastaanotettu(int soketti) {
  char tavut[256];
  // MSG_DONTWAIT lets a test show that nothing was sent: an empty socket gives an empty string at
  // once instead of blocking.
  const ssize_t n = ::recv(soketti, tavut, sizeof tavut, MSG_DONTWAIT);
  return n > 0 ? std::string(tavut, static_cast<std::size_t>(n)) : std::string();
}

TEST_F(Invelion, PyynnotSokettiin) {
  int pari[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pari), 0);
  // Keeps the pause between requests short. The last argument is the phase, and the return value
  // is the phase for the next call: 0 leads to 1, and 1 back to 0.
  Laite().Polling = 1;
  EXPECT_EQ(Kysy_YR9700_Tageja(pari[0], PORTTI, 0), 1);
  EXPECT_EQ(Vastaanotettu(pari[1]), PYYNTO_1);
  EXPECT_EQ(Kysy_YR9700_Tageja(pari[0], PORTTI, 1), 0);
  EXPECT_EQ(Vastaanotettu(pari[1]), PYYNTO_2);
  EXPECT_EQ(Kysy_YR8700_Tageja(pari[0], PORTTI, 0), 1);
  EXPECT_EQ(Vastaanotettu(pari[1]), ALOITUS);
  EXPECT_EQ(Kysy_YR8700_Tageja(pari[0], PORTTI, 1), 0);
  EXPECT_EQ(Vastaanotettu(pari[1]), INVENTAARIO);

  // Stopped in the pause: nothing is sent.
  Laite().lopetus = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  EXPECT_EQ(Kysy_YR8700_Tageja(pari[0], PORTTI, 1), -2);
  EXPECT_EQ(Vastaanotettu(pari[1]), "");

  // Not running: nothing is sent.
  Laite().tila = 0;
  EXPECT_EQ(Kysy_YR9700_Tageja(pari[0], PORTTI, 0), -2);
  EXPECT_EQ(Kysy_YR8700_Tageja(pari[0], PORTTI, 0), -2);
  EXPECT_EQ(Vastaanotettu(pari[1]), "");
  ::close(pari[0]);
  ::close(pari[1]);

  // A failed send: minus the error, red light.
  Laite().tila = 10;
  Aseta_Laitteen_Merkkivalo(PORTTI, VALO_VIHREA);
  // Descriptor -1 makes the send fail with EBADF. The stop event is still signalled, so this works
  // only in phases that send without pausing first; the YR8700 is therefore tried in phase 0, as
  // phase 1 would return -2.
  EXPECT_EQ(Kysy_YR9700_Tageja(-1, PORTTI, 1), -EBADF);
  EXPECT_EQ(Anna_Merkkivalo(valo_), VALO_PUNAINEN);
  Aseta_Laitteen_Merkkivalo(PORTTI, VALO_VIHREA);
  EXPECT_EQ(Kysy_YR8700_Tageja(-1, PORTTI, 0), -EBADF);
  EXPECT_EQ(Anna_Merkkivalo(valo_), VALO_PUNAINEN);
}

TEST_F(Invelion, PyynnotSarjaporttiin) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  const HANDLE kahva = Laite().sarjaportti;
  EXPECT_EQ(Kysy_YR9700_Tageja_Sarjaportista(kahva, PORTTI, 0), 1);
  EXPECT_EQ(Kysy_YR9700_Tageja_Sarjaportista(kahva, PORTTI, 1), 0);
  // The two requests are 6 and 8 bytes long, 14 in all.
  EXPECT_EQ(Lue_Vahintaan(pty, 14), PYYNTO_1 + PYYNTO_2);
  Laite().tila = 0;
  EXPECT_EQ(Kysy_YR9700_Tageja_Sarjaportista(kahva, PORTTI, 0), -1);
  Laite().tila = 10;
  Aseta_Laitteen_Merkkivalo(PORTTI, VALO_VIHREA);
  // The serial version has its own error values: -1 when the port is not running, -2 for a failed
  // first request and -3 for a failed second one.
  EXPECT_EQ(Kysy_YR9700_Tageja_Sarjaportista(INVALID_HANDLE_VALUE, PORTTI, 0), -2);
  EXPECT_EQ(Anna_Merkkivalo(valo_), VALO_PUNAINEN);
  EXPECT_EQ(Kysy_YR9700_Tageja_Sarjaportista(INVALID_HANDLE_VALUE, PORTTI, 1), -3);
}

// ---- Readers against simulated readers --------------------------------------------------------

TEST_F(Invelion, YR9700TcpLukijaKyseleeVuorotellenJaSaaTunnisteet) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Malli(470);
  Laite().TimeOut = 50;
  Laite().Polling = 150;  // a pause between polls that ends each read of the simulator
  Kaynnista(Lue_TCP_Porttia_saie);
  const std::string odotettu = ALOITUS + PYYNTO_1 + PYYNTO_2 + PYYNTO_1 + PYYNTO_2;
  // The thread keeps polling while the test reads, so more than the expected 33 bytes may have
  // come; only the beginning is compared.
  EXPECT_EQ(Lue_Vahintaan(lukija, odotettu.size()).substr(0, odotettu.size()), odotettu);
  // The tag frame is cut after 9 bytes, so the reader may have to carry the fill from one receive
  // to the next.
  ASSERT_TRUE(lukija.Kirjoita(YR9700_96.substr(0, 9)));
  ASSERT_TRUE(lukija.Kirjoita(YR9700_96.substr(9) + VIRHE + YR9700_128));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tunnisteet().size() >= 2; }));
  EXPECT_EQ(Tunnisteet(), (std::vector<std::string>{"123456", "74565"}));
  EXPECT_EQ(Laite().sanomia, 2u);
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  // The state the TCP reader leaves behind when it was stopped through the event.
  EXPECT_EQ(Laite().tila.load(), -77);
}

TEST_F(Invelion, YR8700TcpLukijaAloittaaJaInventoi) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Malli(479);
  Laite().TimeOut = 50;
  Laite().Polling = 150;  // a pause between polls that ends each read of the simulator
  Laite().LiputC = LAITE_C_KELLOLOKI;
  Kaynnista(Lue_TCP_Porttia_saie);
  // The start command goes out once and only the inventory request is repeated, unlike the YR9700,
  // which alternates between two requests.
  const std::string odotettu = ALOITUS + INVENTAARIO + INVENTAARIO;
  EXPECT_EQ(Lue_Vahintaan(lukija, odotettu.size()).substr(0, odotettu.size()), odotettu);
  ASSERT_TRUE(lukija.Kirjoita(YR8700_128 + YHTEENVETO));
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Tunnisteet().empty(); }));
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"74565"});
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_NE(Ohjelmaloki().find("YR8700 <--"), std::string::npos);
}

TEST_F(Invelion, YR9700SarjalukijaAloittaaKyseleeJaKehystaa) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Malli(470);
  // The port is open but not yet running; the thread itself raises the state to 16, which is
  // checked after the first requests.
  Laite().tila = -1;
  Laite().Polling = 150;  // a pause between polls that ends each read of the simulator
  Laite().lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  Laite().pysaytys_tapahtumalla = 1;
  Kaynnista(Lue_YR9700_Sarjaporttia_saie);
  // On the serial line three zero bytes follow the start command before the polling begins; the
  // TCP reader sends none.
  const std::string odotettu = ALOITUS + Hex("00 00 00") + PYYNTO_1 + PYYNTO_2 + PYYNTO_1 + PYYNTO_2;
  EXPECT_EQ(Lue_Vahintaan(pty, odotettu.size()).substr(0, odotettu.size()), odotettu);
  EXPECT_EQ(Laite().tila.load(), 16);
  // A frame across two reads, then one that has stray bytes before it.
  ASSERT_TRUE(pty.Kirjoita(YR9700_96.substr(0, 12)));
  Sleep(50);  // most likely read apart; the framing test covers every split
  ASSERT_TRUE(pty.Kirjoita(YR9700_96.substr(12) + Hex("11 22") + YR9700_64));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tunnisteet().size() >= 2; }));
  EXPECT_EQ(Tunnisteet(), (std::vector<std::string>{"123456", "12345"}));
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  // The reader closed its port.
  EXPECT_EQ(Laite().tila.load(), -1);
  // The thread has released both the port and its buffer, so nothing may use them after it ends.
  EXPECT_EQ(Laite().sarjaportti, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Laite().puskuri, nullptr);
}

}  // namespace
