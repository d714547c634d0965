// The Impinj R420 and Sirit INfinity 510 lines through the receive
// dispatcher, the Sirit's event socket against a simulated reader on
// 127.0.0.1, and the ChronoTrack UDP reader fed real datagrams on 127.0.0.1.
// Tags are seen where they leave the intake: forwarded to the other PCs on
// channels Q and R, which this PC itself ignores.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/sirit_impinj.h"
#include "frame/asetukset.h"
#include "network/verkko.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 9;
// The main window gets this message when a Sirit reader reports a connection number that differs
// from the stored one, with the model in wParam and the port in lParam. The socket tests count it
// to see how often the monitor was opened.
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;

// Builds the exact text that a forwarded tag leaves in the network queue, so a test can compare
// the whole queue and not just search it. The time is given in its shown form: 36304500 ms is
// 10:05:04.500, and 170 ms past midnight is plain 0.170.
std::string Valitys(const char* aika, char kanava, const char* tunniste) {
  return std::string("<valitys><aika>") + aika + "</aika><kanava>" + kanava + "</kanava><tunniste>" + tunniste +
         "</tunniste></valitys>";
}

// Moves one character past each match, so overlapping matches count as well: "aa" is found twice
// in "aaa". The tests use it to show that a warning was logged once and not again for each line or
// datagram.
std::size_t Esiintymia(const std::string& teksti, const std::string& haettu) {
  std::size_t n = 0;
  for (std::size_t i = teksti.find(haettu); i != std::string::npos; i = teksti.find(haettu, i + 1)) ++n;
  return n;
}

// Prepares one port as a running reader whose tags end up in the network queue, and puts back the
// global settings it changes. The line tests feed bytes straight into the dispatcher through
// Syota; the socket tests start a reader thread on the port and wait for the queue to grow, since
// that thread runs beside the test.
class SiritImpinj : public Porttitesti {
 protected:
  SiritImpinj() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    // The globals are copied before anything below overwrites them; TearDown copies them back, so
    // the next test does not inherit the channels or flags set here.
    aiempi_oletus_ = oletuslaite;
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    aiempi_tunnisteikkuna_ = tunnisteikkuna;
    tunnisteikkuna = nullptr;
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    // Only the two letters are copied, without a terminator. The memset above is what ends the
    // string and clears any channel left from before.
    std::memcpy(Pilveen, "QR", 2);
    std::memcpy(Suodatus, "QR", 2);
    lahetysyhteyksia = 1;
    oletuslaite.Offset = 0;
    oletuslaite.LiputA = 0;
    oletuslaite.LiputB = 0;
    oletuslaite.LiputC = 0;
    // Each expectation compares the complete queue, so a leftover message would fail the first
    // test that looks at it.
    Tyhjenna_Verkkojono();
    Kellolaite& l = Laite();
    // 10 is the state in which the port reads. Setting it to 0 stops a Sirit reader thread, and a
    // thread that has ended leaves -77.
    l.tila = 10;
    // Sirit and Impinj tags carry this channel in the queue. ChronoTrack takes it only when
    // LAITE_A_KAYTAVAKIOAIKAKANAVAA is set, and otherwise picks the channel from the time codes.
    l.Vakioaikakanava = 'Q';
    // Lets the time sent by the reader be used. LAITE_B_TUNNISTEAIKAPC overrides it, and the PC's
    // time is taken even though this flag stays on.
    l.LiputA = LAITE_A_LUKUAJANKAYTTO;
    std::snprintf(l.nimi, sizeof l.nimi, "Lukija");
  }
  void TearDown() override {
    // The thread has to end first, because it uses the port, the queue and the windows that are
    // taken down below.
    Pysayta_Saie();
    // Delivers messages still waiting, so that their strings are recorded and can be freed by the
    // loop that follows.
    pftest::Pump();
    // The recording windows keep only the pointer from lParam, so the strings of these two
    // messages are still allocated. They are freed before the list is cleared, since the list
    // holds the last pointers to them.
    for (const Kirjattu_Viesti& v : kirjatut_viestit)
      if ((v.viesti == WM_COMMAND && LOWORD(v.wParam) == 896) || v.viesti == WM_PORTIN_TAVUT)
        std::free(reinterpret_cast<char*>(v.lParam));
    kirjatut_viestit.clear();
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = aiempi_tunnisteikkuna_;
    Sulje_Yhteys();
    Tyhjenna_Verkkojono();
    oletuslaite = aiempi_oletus_;
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    Porttitesti::TearDown();
  }

  void Malli(int malli) { Laite().Laitemalli = static_cast<std::int16_t>(malli); }
  // Gives the bytes to the dispatcher as if they had just arrived. The second argument is how many
  // bytes of an unfinished line already wait in the port's buffer, and the result is the new count
  // to pass to the next call; 0 means that no partial line remains.
  std::uint16_t Syota(const std::string& tavut, std::uint16_t taytto = 0) {
    return Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto);
  }
  std::string Ohjelmaloki() { return Lue_Tiedosto(Polku("Vantra.log")); }
  // Swaps in a small buffer so that a line of a few dozen characters overflows it. Call it before
  // the reader thread starts, because the old buffer is freed here. The new one comes from calloc,
  // like the one in Uusi_Kierros, and the capacity must change together with the pointer.
  void Pieni_Puskuri(std::uint32_t koko) {
    std::free(Laite().puskuri);
    Laite().puskuri = static_cast<char*>(std::calloc(koko, 1));
    Laite().kapasiteetti = koko;
  }

  // A UDP socket on 127.0.0.1 as the port's, with the events the reader waits on.
  int Avaa_Udp_Portti() {
    // Failures here use EXPECT and not ASSERT, because ASSERT returns without a value and cannot
    // be used in a function that returns int.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(s, 0);
    sockaddr_in osoite{};
    osoite.sin_family = AF_INET;
    osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite), 0);
    // The socket was bound to port 0, so the system picked a free port. getsockname reads it back
    // into the same address, which then serves as the port's own and gives the number the tests
    // send to.
    socklen_t koko = sizeof osoite;
    EXPECT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&osoite), &koko), 0);
    Kellolaite& l = Laite();
    l.Laitemalli = 462;
    l.soketti = s;
    l.osoite = osoite;
    l.TimeOut = 50;
    l.soketin_tapahtuma = WSACreateEvent();
    // A manual-reset event, so it stays signalled however late the thread comes to wait on it.
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    return ntohs(osoite.sin_port);
  }
  // One datagram to 127.0.0.1:portti from the source address.
  static bool Laheta_Osoitteesta(const char* lahde, int portti, const std::string& tavut) {
    // Binding the sender to another 127.x.x.x address makes one machine look like several senders.
    // Its port is left 0 for the system to choose. The result is true only when the bind worked
    // and the whole datagram went out, and the socket is closed in either case.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in oma{};
    oma.sin_family = AF_INET;
    inet_pton(AF_INET, lahde, &oma.sin_addr);
    sockaddr_in kohde{};
    kohde.sin_family = AF_INET;
    kohde.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    kohde.sin_port = htons(static_cast<std::uint16_t>(portti));
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&oma), sizeof oma) == 0 &&
                    ::sendto(s, tavut.data(), tavut.size(), 0, reinterpret_cast<sockaddr*>(&kohde), sizeof kohde) ==
                        static_cast<ssize_t>(tavut.size());
    ::close(s);
    return ok;
  }
  // Ends the reader through its event and not its state, then checks that it let go of the socket
  // and the buffer. A test that wants another round afterwards needs Uusi_Kierros to allocate them
  // again.
  void Pysayta_Udp() {
    SetEvent(Laite().lopetus);
    ASSERT_TRUE(Saie_Paattyi());
    EXPECT_EQ(Laite().tila.load(), -77);
    EXPECT_EQ(Laite().soketti, -1);
    EXPECT_EQ(Laite().puskuri, nullptr);
  }

  // Bytes waiting unread in the port's socket.
  int Odottavia_Tavuja() {
    // A failed query gives -1, so that it is not mistaken for 0, which means that everything has
    // been read.
    int n = -1;
    if (::ioctl(Laite().soketti, FIONREAD, &n) != 0) return -1;
    return n;
  }
  // The port ready for another reader thread after one let everything go.
  void Uusi_Kierros() {
    // In the first round the buffer still exists and the block below is skipped. In later ones the
    // ended thread has freed the buffer and given up its indicator light, so both are taken anew.
    Sulje_Yhteys();
    Kellolaite& l = Laite();
    if (!l.puskuri) {
      l.puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
      l.kapasiteetti = KAPASITEETTI;
      valo_ = Varaa_Merkkivalo(0, 3, "Testi");
      l.valo = valo_;
    }
    l.tila = 10;
    l.sanomia = 0;
    // Both places for the driving ban are cleared, because each round sets only one of them and
    // must show that this one is enough by itself.
    l.LiputC = 0;
    oletuslaite.LiputC = 0;
    Tyhjenna_Verkkojono();
    Tyhjenna_Rakentamattomat_Sanomat();
  }

  Laiteasetukset aiempi_oletus_{};
  char aiemmat_pilveen_[10] = {};
  char aiemmat_suodatus_[10] = {};
  int aiemmat_yhteydet_ = 0;
  HWND aiempi_tunnisteikkuna_ = nullptr;
};

// ---- Sirit lines --------------------------------------------------------------------------------

TEST_F(SiritImpinj, SiritTunnisteTavujenJaSiirronMukaan) {
  Malli(475);
  // Tunnistintavut picks how many low bytes of the hex code are kept: two bytes of 0x1234ABCD are
  // 0xABCD, or 43981, and three are 0x34ABCD, or 3451853. A shift of 1 then drops one hex digit,
  // leaving 0xABC, or 2748. A count of 9 keeps the whole number, as 4 does. In BCD the digits are
  // read as a decimal number and then limited: 70000 in two bytes is 70000 - 65536 = 4464.
  struct Tapaus {
    int tavut;
    int shift;
    std::uint8_t koodaus;
    const char* rivi;
    const char* tunniste;
  } tapaukset[] = {
      {2, 0, KOODAUS_ASCII, "event.tag.arrive tag_id=0x1234ABCD\r\n", "43981"},
      {2, 1, KOODAUS_ASCII, "event.tag.arrive tag_id=0x1234ABCD\r\n", "2748"},
      {3, 0, KOODAUS_ASCII, "EVENT.TAG.DEPART TAG_ID=0x1234abcd\r\n", "3451853"},
      {4, 0, KOODAUS_ASCII, "event.tag.arrive tag_id=0x1234ABCD\r\n", "305441741"},
      {9, 0, KOODAUS_ASCII, "event.tag.arrive tag_id=0x1234ABCD\r\n", "305441741"},
      {8, 0, KOODAUS_ASCII, "event.tag.arrive tag_id=0x0102030405060708\r\n", "72623859790382856"},
      {8, 0, KOODAUS_BCD, "event.tag.arrive tag_id=0x12345678\r\n", "12345678"},
      {2, 0, KOODAUS_BCD, "event.tag.arrive tag_id=0x70000\r\n", "4464"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    SCOPED_TRACE(t.tavut);
    Tyhjenna_Verkkojono();
    Laite().Tunnistintavut = static_cast<std::uint8_t>(t.tavut);
    Laite().Tunnistinshift = static_cast<std::uint8_t>(t.shift);
    Laite().Koodaus_BCD = t.koodaus;
    // With the PC's time chosen, each row expects the same 10:05:03.120 and only the code differs.
    Laite().LiputB = LAITE_B_TUNNISTEAIKAPC;
    EXPECT_EQ(Syota(t.rivi), 0);
    EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:03.120", 'Q', t.tunniste)});
  }
}

TEST_F(SiritImpinj, SiritinAikaAvaimistaTaiSanomaajasta) {
  Malli(475);
  Laite().Tunnistintavut = 2;
  Laite().Offset = 1000;
  // The reader's time is stored as it came and the offset goes only into the forwarded one:
  // 10:05:04.500 is stored as 36304500 and sent as 10:05:05.500. The key first wins over last.
  // Without either key the PC's time is sent with no offset and the stored time becomes 0, but
  // when the PC's time is chosen by flag the stored 77 stays.
  struct Tapaus {
    const char* nimi;
    std::uint8_t liputA, liputB;
    const char* loppu;
    const char* aika;
    std::int32_t viimeksi;
  } tapaukset[] = {
      {"first", LAITE_A_LUKUAJANKAYTTO, 0, ", first=2024-05-03T10:05:04.500, last=2024-05-03T10:05:09.000",
       "10:05:05.500", 36304500},
      {"last", LAITE_A_LUKUAJANKAYTTO, 0, ", last=2024-05-03T10:05:09.250", "10:05:10.250", 36309250},
      {"ei avainta", LAITE_A_LUKUAJANKAYTTO, 0, "", "10:05:03.120", 0},
      {"PC:n aika", LAITE_A_LUKUAJANKAYTTO, LAITE_B_TUNNISTEAIKAPC, ", first=2024-05-03T10:05:04.500",
       "10:05:03.120", 77},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tyhjenna_Verkkojono();
    Laite().LiputA = t.liputA;
    Laite().LiputB = t.liputB;
    Laite().ViimeksiSaatuAika = 77;
    EXPECT_EQ(Syota(std::string("event.tag.arrive tag_id=0x1234ABCD") + t.loppu + "\n"), 0);
    EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys(t.aika, 'Q', "43981")});
    EXPECT_EQ(Laite().ViimeksiSaatuAika, t.viimeksi);
  }
}

TEST_F(SiritImpinj, SiritinTuntematonRiviLokiinJaRiviJatkuuKutsusta) {
  Malli(475);
  Laite().Tunnistintavut = 2;
  Laite().LiputB = LAITE_B_TUNNISTEAIKAPC;
  const std::string virta = "reader.status ok\r\nevent.tag.arrive tag_id=0x1234ABCD\r\n";
  // Cuts the stream at each position, including before the first byte and after the last, so one
  // call may end inside a word or between \r and \n. The count from the first call goes to the
  // second, and the outcome must be the same for each cut.
  for (std::size_t jako = 0; jako <= virta.size(); ++jako) {
    SCOPED_TRACE(jako);
    Tyhjenna_Verkkojono();
    Laite().sanomia = 0;
    const std::uint16_t taytto = Syota(virta.substr(0, jako));
    EXPECT_EQ(Syota(virta.substr(jako), taytto), 0);
    EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:03.120", 'Q', "43981")});
    // Only the tag line counts as a message; the status line goes to the log alone.
    EXPECT_EQ(Laite().sanomia, 1u);
  }
  EXPECT_NE(Ohjelmaloki().find("SIRIT reader.status ok"), std::string::npos) << Ohjelmaloki();
}

TEST_F(SiritImpinj, SiritinYliPitkaRiviKatkaistaanKerranJaSeuraavaToimii) {
  Malli(475);
  Laite().Tunnistintavut = 2;
  Laite().LiputB = LAITE_B_TUNNISTEAIKAPC;
  Pieni_Puskuri(64);
  // The long line's tail would look like an event of its own.
  EXPECT_EQ(Syota(std::string(63, 'a') + "event.tag.arrive tag_id=0x0000FFFF\r\nevent.tag.arrive tag_id=0x1234ABCD\r\n"),
            0);
  // 63 letters nearly fill the 64-byte buffer, so the rest of that line arrives after the
  // overflow. It has to be skipped up to its line end, or the tag 0xFFFF would be forwarded as
  // 65535.
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:03.120", 'Q', "43981")});
  EXPECT_EQ(Esiintymia(Ohjelmaloki(), "SIRIT puskuriylivuoto"), 1u) << Ohjelmaloki();
}

TEST_F(SiritImpinj, SiritinTunnisteTunnisteikkunaan) {
  Malli(475);
  Laite().Tunnistintavut = 2;
  // While this window is open it takes the tags instead of the queue. The code arrives as an
  // allocated string in lParam, which TearDown frees.
  tunnisteikkuna = Luo_Testi_Ikkuna("SiritTunnisteet", Kirjaava_Proseduuri);
  EXPECT_EQ(Syota("event.tag.arrive tag_id=0x1234ABCD\r\n"), 0);
  pftest::Pump();
  const auto viestit = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, MAKEWPARAM(896, 8));
  EXPECT_STREQ(reinterpret_cast<const char*>(viestit[0].lParam), "43981");
  EXPECT_TRUE(Verkkojono().empty());
}

// ---- Sirit event socket -------------------------------------------------------------------------

TEST_F(SiritImpinj, SiritinTapahtumasokettiYhteysJaTunnisteet) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Malli(475);
  // This thread is stopped by its state and not by an event, as the end of the test does.
  Laite().pysaytys_tapahtumalla = 0;
  Laite().Tunnistintavut = 2;
  Laite().TimeOut = 300;
  Laite().Polling = 20;
  // A number other than 17, so the first connection line counts as a new one.
  Laite().ViimeksiSaatuNro = 99;
  Kaynnista(Lue_Sirit_saie);
  ASSERT_TRUE(lukija.Kirjoita("event.connection id = 17\r\n"
                              "event.tag.arrive tag_id=0x1234ABCD, first=2024-05-03T10:05:04.500\r\n"));
  // The tag line is sent after the connection line, so once the tag is in the queue the connection
  // line has been handled too. The later steps rely on the same order.
  ASSERT_TRUE(Odota_Ehtoa([&] { return Verkkojono().size() == 1; }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:04.500", 'Q', "43981")});
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 17);
  // The same connection again opens nothing; a new one opens the monitor again.
  ASSERT_TRUE(lukija.Kirjoita("event.connection id = 17\r\nevent.tag.depart tag_id=0x0000ABCE\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Verkkojono().size() == 2; }));
  ASSERT_TRUE(lukija.Kirjoita("event.connection id = 18\r\nevent.tag.depart tag_id=0x0000ABCF\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Verkkojono().size() == 3; }));
  pftest::Pump();
  const auto monitorit = Ikkunan_Viestit(paaikkuna, WM_LAITEMONITORI);
  // Three connection lines came but only 17 and 18 were new, so the monitor was asked for twice.
  ASSERT_EQ(monitorit.size(), 2u);
  for (const Kirjattu_Viesti& v : monitorit) {
    EXPECT_EQ(v.wParam, 475u);
    EXPECT_EQ(v.lParam, PORTTI);
  }
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 18);
  // The three tag lines are counted and the connection lines are not.
  EXPECT_EQ(Laite().sanomia, 3u);

  // Stopped by its state; it lets everything go.
  Laite().tila = 0;
  // The thread itself frees the buffer, closes the socket and releases the light, so these can be
  // checked only after it has ended.
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -77);
  EXPECT_EQ(Laite().soketti, -1);
  EXPECT_EQ(Laite().puskuri, nullptr);
  EXPECT_EQ(Laite().puskuroitu, 0u);
  EXPECT_EQ(Laite().saie, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Anna_Merkkivalo(valo_), -1);
}

TEST_F(SiritImpinj, SiritinTapahtumasokettiAjokiellossaPudottaaRivit) {
  // The port's own ban and the general one.
  for (const bool yleinen : {false, true}) {
    SCOPED_TRACE(yleinen);
    Uusi_Kierros();
    Tcp_Laite lukija;
    Yhdista_Tcp_Laitteeseen(lukija);
    Malli(475);
    Laite().TimeOut = 300;
    Laite().Polling = 1000;
    (yleinen ? oletuslaite.LiputC : Laite().LiputC) |= LAITE_C_AJOKIELTO;
    // The lines wait in the socket before the thread starts; once it has taken
    // them all, stopping it lets it finish with them first.
    const std::string rivit = "event.connection id = 17\r\nevent.tag.arrive tag_id=0x1234ABCD\r\n";
    ASSERT_TRUE(lukija.Kirjoita(rivit));
    // Waiting for the full byte count means that a later 0 can only come from the thread reading
    // them, not from bytes that had yet to arrive.
    ASSERT_TRUE(Odota_Ehtoa([&] { return Odottavia_Tavuja() == static_cast<int>(rivit.size()); }));
    Kaynnista(Lue_Sirit_saie);
    ASSERT_TRUE(Odota_Ehtoa([&] { return Odottavia_Tavuja() == 0; }));
    Pysayta_Saie();
    EXPECT_TRUE(Verkkojono().empty());
    EXPECT_EQ(Laite().sanomia, 0u);
    // The ban drops the connection line as well as the tag: no number is stored and no monitor
    // opens.
    EXPECT_EQ(Laite().ViimeksiSaatuNro, 0);
    EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_LAITEMONITORI).empty());
  }
}

// ---- Impinj lines -------------------------------------------------------------------------------

TEST_F(SiritImpinj, ImpinjRivinTunnisteJaAika) {
  Malli(469);
  Laite().Offset = 250;
  // The code runs from after EPC: to a semicolon, a space or the line end, and the number behind
  // the semicolon is milliseconds of the day: 36304500 plus the offset 250 gives 10:05:04.750. A
  // line may end in \r, \n or a zero byte, which is why one row gives its length of 12 explicitly.
  // An empty code forwards nothing, yet its time is still stored. Where no time is taken the
  // stored 77 stays.
  struct Tapaus {
    const char* nimi;
    std::uint8_t liputB;
    std::string tavut;
    std::vector<std::string> jono;
    std::int32_t viimeksi;
  } tapaukset[] = {
      {"lukijan aika", 0, "EPC:3000ABCD;36304500\r", {Valitys("10:05:04.750", 'Q', "3000ABCD")}, 36304500},
      {"ilman aikaa", 0, "EPC:3000ABCD\n", {Valitys("10:05:03.120", 'Q', "3000ABCD")}, 77},
      {"koodi tyhjeeseen", 0, std::string("EPC:AB CD;1\0", 12), {Valitys("10:05:03.120", 'Q', "AB")}, 77},
      {"PC:n aika", LAITE_B_TUNNISTEAIKAPC, "EPC:3000ABCD;36304500\r", {Valitys("10:05:03.120", 'Q', "3000ABCD")},
       77},
      {"tyhjat rivit", 0, "\r\n\r\nEPC:;36304500\r", {}, 36304500},
      {"kaksi", 0, "EPC:A1;36304500\r\nEPC:B2;36305000\r\n",
       {Valitys("10:05:04.750", 'Q', "A1"), Valitys("10:05:05.250", 'Q', "B2")}, 36305000},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tyhjenna_Verkkojono();
    Laite().LiputB = t.liputB;
    Laite().ViimeksiSaatuAika = 77;
    EXPECT_EQ(Syota(t.tavut), 0);
    EXPECT_EQ(Verkkojono(), t.jono);
    EXPECT_EQ(Laite().ViimeksiSaatuAika, t.viimeksi);
  }
}

TEST_F(SiritImpinj, ImpinjinYliPitkaRiviJaTunnisteikkuna) {
  Malli(469);
  Pieni_Puskuri(32);
  // 40 letters do not fit in 32 bytes, so the line is cut and logged once, and reading goes on
  // after its \r.
  EXPECT_EQ(Syota(std::string(40, 'x') + "\rEPC:A1;36304500\r"), 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:04.500", 'Q', "A1")});
  EXPECT_EQ(Esiintymia(Ohjelmaloki(), "Speedway puskuriylivuoto"), 1u) << Ohjelmaloki();

  Tyhjenna_Verkkojono();
  tunnisteikkuna = Luo_Testi_Ikkuna("ImpinjTunnisteet", Kirjaava_Proseduuri);
  EXPECT_EQ(Syota("EPC:B2;36304500\r"), 0);
  pftest::Pump();
  const auto viestit = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, MAKEWPARAM(896, 8));
  EXPECT_STREQ(reinterpret_cast<const char*>(viestit[0].lParam), "B2");
  EXPECT_TRUE(Verkkojono().empty());
}

// ---- ChronoTrack UDP ----------------------------------------------------------------------------

TEST_F(SiritImpinj, ChronoTrackDatagrammiKahdellaPRivillaAntaaKaksiTapahtumaa) {
  Kirjoita_Asetus("Aikakanavat", "Oletus", "M");
  Kirjoita_Asetus("Aikakanavat", "1", "R");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  const int numero = Avaa_Udp_Portti();
  Laite().Offset = 100;
  Kaynnista(Lue_ChronoTrack_UDP_saie);
  // The time is in seconds of the day. 36304.50 plus the offset 100 ms gives 10:05:04.600.
  // 86400.07 is past a full day and wraps to 70 ms, which is stored as such and forwarded as
  // 0.170. The line that starts with X gives no event.
  ASSERT_TRUE(Laheta_Udp(numero, "P,CODE1,x,x,x,x,36304.50\r\nP,CODE2,x,x,x,x,86400.07\r\nX,CODE3,x,x,x,x,1.0\r"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Verkkojono().size() >= 2; }));
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("10:05:04.600", 'R', "CODE1"),
                                                    Valitys("0.170", 'R', "CODE2")}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 70);
  // The fixed channel instead of the sender's code.
  Tyhjenna_Verkkojono();
  Laite().LiputA |= LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  ASSERT_TRUE(Laheta_Udp(numero, "P,CODE4,x,x,x,x,36304.50\r"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Verkkojono().size() >= 1; }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:04.600", 'Q', "CODE4")});
  Pysayta_Udp();
}

TEST_F(SiritImpinj, ChronoTrackLahettajaListanUlkopuoleltaHylataanJaKirjataan) {
  Kirjoita_Asetus("ChronoTrack", "Sallitut", "127.0.0.2");
  Kirjoita_Asetus("Aikakanavat", "Oletus", "M");
  Kirjoita_Asetus("Aikakanavat", "2", "Q");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  const int numero = Avaa_Udp_Portti();
  Kaynnista(Lue_ChronoTrack_UDP_saie);
  ASSERT_TRUE(Laheta_Udp(numero, "P,VIERAS1,x,x,x,x,36304.50\r"));
  ASSERT_TRUE(Laheta_Udp(numero, "P,VIERAS2,x,x,x,x,36304.50\r"));
  // Sent last, so when its tag reaches the queue the two refused datagrams before it have been
  // dealt with.
  ASSERT_TRUE(Laheta_Osoitteesta("127.0.0.2", numero, "P,OMA,x,x,x,x,36304.50\r"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return !Verkkojono().empty(); }));
  Pysayta_Udp();
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:04.500", 'Q', "OMA")});
  // Logged once, however often it sends.
  EXPECT_EQ(Esiintymia(Ohjelmaloki(), "ChronoTrack Rejected datagram 127.0.0.1"), 1u) << Ohjelmaloki();
}

TEST_F(SiritImpinj, ChronoTrackinYliPitkaRiviKatkaistaanJaSeuraavaToimii) {
  Kirjoita_Asetus("Aikakanavat", "Oletus", "Q");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  const int numero = Avaa_Udp_Portti();
  Pieni_Puskuri(64);
  Kaynnista(Lue_ChronoTrack_UDP_saie);
  // The long line comes over two datagrams; its tail would look like a line of its own.
  ASSERT_TRUE(Laheta_Udp(numero, std::string(63, 'x')));
  ASSERT_TRUE(Laheta_Udp(numero, "P,PYRSTO,x,x,x,x,1.00\rP,C3,x,x,x,x,36304.50\r"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return !Verkkojono().empty(); }));
  Pysayta_Udp();
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:04.500", 'Q', "C3")});
  EXPECT_EQ(Esiintymia(Ohjelmaloki(), "ChronoTrack puskuriylivuoto"), 1u) << Ohjelmaloki();
}

TEST_F(SiritImpinj, ChronoTrackAjokiellossaPudottaaDatagrammit) {
  Kirjoita_Asetus("Aikakanavat", "Oletus", "Q");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  // A refused sender's datagram, sent last, shows when the ones before it were read.
  Kirjoita_Asetus("ChronoTrack", "Sallitut", "127.0.0.1");
  for (const bool yleinen : {false, true}) {
    SCOPED_TRACE(yleinen);
    Uusi_Kierros();
    // Each refused sender is logged only once and the log lasts through both rounds. With the same
    // address the second round would find the first one's line and not wait at all.
    const std::string hylatty = yleinen ? "127.0.0.4" : "127.0.0.3";
    const int numero = Avaa_Udp_Portti();
    (yleinen ? oletuslaite.LiputC : Laite().LiputC) |= LAITE_C_AJOKIELTO;
    Kaynnista(Lue_ChronoTrack_UDP_saie);
    // The literal is split after \x02 because E and 1 are hex digits and would otherwise become
    // part of the escape. The datagram holds a framed message and a tag line, and the ban must
    // drop both.
    ASSERT_TRUE(Laheta_Udp(numero, "\x02" "E1;2\x03P,C1,x,x,x,x,36304.50\r"));
    ASSERT_TRUE(Laheta_Osoitteesta(hylatty.c_str(), numero, "P,V,x,x,x,x,36304.50\r"));
    ASSERT_TRUE(Odota_Ehtoa([&] { return Ohjelmaloki().find("Rejected datagram " + hylatty) != std::string::npos; }));
    Pysayta_Udp();
    EXPECT_TRUE(Verkkojono().empty());
    EXPECT_TRUE(Rakentamattomat_Sanomat().empty());
    EXPECT_EQ(Laite().sanomia, 0u);
  }
}

}  // namespace
