// The MyLaps P3 decoder: its CRC, passings framed by the dispatcher into bib
// and tag events (from a simulated decoder on a socket and on a
// pseudo-terminal), the bad records, the records the program sends byte for
// byte, and the service window driven as the operator drives it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <ctime>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/p3.h"
#include "devices/vastaanotto.h"
#include "frame/asetukset.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "resources/resurssit.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "monitoritesti.h"
#include "porttitesti.h"

namespace {

// Slot in kellolaitteet that the fixture hands to Porttitesti. Feeding bytes, decoding and opening
// the window all address this slot, so the tests share its buffer, flags and handles.
constexpr int PORTTI = 6;
constexpr int MYLAPS = 460;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;

std::string Tavut(const char* t, std::size_t n) { return std::string(t, n); }
// The records hold zero bytes, so their length has to come from the literal: sizeof less one drops
// the terminating zero. The argument must be a string literal, because a char pointer would give
// the size of the pointer instead.
#define TAVUT(s) Tavut(s, sizeof(s) - 1)

// Passings as the decoder sends them. The RTC time of each is 2024-05-03
// 12:34:56.123456 (microseconds since 1970).
// Passing 7, transponder 9993 (trigger input 3), flags.
const std::string LAUKAISU = TAVUT(
    "\x8E\x02\x25\x00\x22\x4A\x00\x00\x01\x00\x01\x04\x07\x00\x00\x00\x03\x04\x09\x27\x00\x00\x04\x08\x40\x3E\x78\xF2"
    "\x8B\x17\x06\x00\x08\x02\x00\x00\x8F");
// Passing 8, transponder 1234567, angle.
const std::string TRANSPONDERI = TAVUT(
    "\x8E\x02\x25\x00\x0D\x76\x00\x00\x01\x00\x01\x04\x08\x00\x00\x00\x03\x04\x87\xD6\x12\x00\x04\x08\x40\x3E\x78\xF2"
    "\x8B\x17\x06\x00\x05\x02\x10\x00\x8F");
// Passing 9, transponder 1234567 and the code text "AB12".
const std::string MOLEMMAT = TAVUT(
    "\x8E\x02\x27\x00\x26\xCC\x00\x00\x01\x00\x01\x04\x09\x00\x00\x00\x03\x04\x87\xD6\x12\x00\x04\x08\x40\x3E\x78\xF2"
    "\x8B\x17\x06\x00\x0A\x04\x41\x42\x31\x32\x8F");
// Passing 10, transponder 0x12348E = 1193102: its low byte 8E goes escaped.
const std::string ESCAPE = TAVUT(
    "\x8E\x02\x21\x00\xF6\xCF\x00\x00\x01\x00\x01\x04\x0A\x00\x00\x00\x03\x04\x8D\xAE\x34\x12\x00\x04\x08\x40\x3E\x78"
    "\xF2\x8B\x17\x06\x00\x8F");
// Passing 11, transponder 1234567, with the CRC 1234 that does not match.
const std::string VAARA_CRC = TAVUT(
    "\x8E\x02\x21\x00\x34\x12\x00\x00\x01\x00\x01\x04\x0B\x00\x00\x00\x03\x04\x87\xD6\x12\x00\x04\x08\x40\x3E\x78\xF2"
    "\x8B\x17\x06\x00\x8F");
// Passing 12 whose last field (transponder) claims 9 bytes where 4 stand.
const std::string YLIPITKA_KENTTA = TAVUT(
    "\x8E\x02\x21\x00\x6B\x61\x00\x00\x01\x00\x01\x04\x0C\x00\x00\x00\x04\x08\x40\x3E\x78\xF2\x8B\x17\x06\x00\x03\x09"
    "\x87\xD6\x12\x00\x8F");
// A Status record: flags, temperature 25, volts 12.5.
const std::string STATUS = TAVUT(
    "\x8E\x02\x17\x00\x0F\x8C\x00\x00\x02\x00\x01\x02\x00\x00\x07\x02\x19\x00\x0C\x02\x7D\x00\x8F");

// 12:34:56.123 in milliseconds since midnight: (12 * 3600 + 34 * 60 + 56) * 1000 + 123. The 456
// microseconds of the recorded passings fall away.
constexpr std::int32_t KLO_12_34_56_123 = 45296123;

// The seconds since 1970 of a clock-setting record as it went out (19 bytes
// with the escapes removed, the header and the time field checked); 0 for
// anything else.
std::uint32_t Kellotietueen_Arvo(const std::string& tietue) {
  unsigned char s[P3_TIETUEEN_TILA];
  const int n = Pura_P3_Escapet(reinterpret_cast<const unsigned char*>(tietue.data()), static_cast<int>(tietue.size()),
                                s, sizeof s);
  const std::string alku(reinterpret_cast<const char*>(s), 4), tyyppi(reinterpret_cast<const char*>(s + 6), 6);
  // The two CRC bytes at offsets 4 and 5 are left out of the comparison because they change with
  // the time. The rest, up to the field's type and length at offsets 10 and 11, is fixed.
  if (n != 19 || alku != TAVUT("\x8E\x02\x0D\x00") || tyyppi != TAVUT("\x00\x00\x28\x00\x03\x04")) return 0;
  // The value stands low byte first: 10 B4 34 66 is 0x6634B410, or 1714730000. The top byte is
  // widened to unsigned before the shift so that a value of 0x80 or more does not run into the
  // sign bit of an int.
  return s[12] | s[13] << 8 | s[14] << 16 | static_cast<std::uint32_t>(s[15]) << 24;
}

// Fixture for one MyLaps decoder in slot PORTTI. Syota goes through the dispatcher as a reader
// thread's bytes do, while Pura calls the decoder alone to see its result code. What comes out is
// read with Tapahtumat (bib events) and Tunnisteet (tag events from the network queue).
class P3 : public Porttitesti {
 protected:
  P3() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Resurssit();
    // The cloud and filter tables and the connection count are globals, so they are saved before
    // being overwritten and put back in TearDown. Otherwise the channel setup here would carry
    // over into later tests.
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    Pilveen[0] = 'Q';
    Suodatus[0] = 'Q';
    lahetysyhteyksia = 1;
    Tyhjenna_Verkkojono();
    Kellolaite& l = Laite();
    l.Laitemalli = MYLAPS;
    l.tila = 10;
    // Passings that name no channel of their own come out on this one, which is why the expected
    // tag events read Q. The trigger passing LAUKAISU comes out on channel 3 instead.
    l.Vakioaikakanava = 'Q';
    l.Koodaus_BCD = KOODAUS_EI_MUUTOSTA;
    std::snprintf(l.nimi, sizeof l.nimi, "Mylaps maali");
  }
  void TearDown() override {
    // Windows go first and their remaining messages are pumped while the port still exists. The
    // thread is stopped before the connection and the serial handle are closed, so that it does
    // not read from a closed handle.
    for (Kellolaite& p : kellolaitteet)
      if (IsWindow(p.ikkuna)) DestroyWindow(p.ikkuna);
    pftest::Pump();
    Pysayta_Saie();
    Sulje_Yhteys();
    Kellolaite& l = Laite();
    if (l.sarjaportti && l.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(l.sarjaportti);
    // Marked invalid once closed, so that a later closing of the slot does not close the same
    // handle twice.
    l.sarjaportti = INVALID_HANDLE_VALUE;
    // The tag window does not belong to any slot, so the loop above misses it. The pointer must be
    // cleared too: while a tag window is open, codes go to it and not to the network queue.
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = nullptr;
    Tyhjenna_Verkkojono();
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    Porttitesti::TearDown();
  }

  // The return value is the number of bytes left waiting in the port's buffer. To feed a record in
  // pieces, pass it as taytto with the next piece; the default 0 starts from an empty buffer.
  std::uint16_t Syota(const std::string& tavut, std::uint16_t taytto = 0) {
    return Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto);
  }
  struct Purettu {
    int tulos;
    std::int32_t numero;
    std::string koodi;
    std::int32_t aika;
    char kanava;
  };
  Purettu Pura(const std::string& tietue) {
    // The decoder reads from the start of the port's own buffer, so the record is placed there by
    // hand and whatever Syota left is overwritten. Nothing checks the size here: the caller's
    // record must fit in the buffer.
    std::memcpy(Laite().puskuri, tietue.data(), tietue.size());
    // The number starts at -1, a value that no passing in these tests has, so a number the decoder
    // did not set can be told from a real one.
    Purettu p{0, -1, "", 0, 0};
    char koodi[P3_KOODIN_KOKO];
    p.tulos = Pura_P3_Sanoma(PORTTI, static_cast<int>(tietue.size()), &p.numero, koodi, &p.aika, &p.kanava);
    p.koodi = koodi;
    return p;
  }
  // The tag events that left the intake so far: "time channel tag".
  std::vector<std::string> Tunnisteet() {
    // Events pass through the message queue on their way out, so it is pumped before the network
    // queue is read. Reading leaves the events in place: a wait can call this repeatedly, and a
    // test with two phases must empty the queue between them.
    pftest::Pump();
    std::vector<std::string> tulos;
    // Gives the text between the first opening and the first closing tag of that name, or an empty
    // string when either is missing. A lost field thus shows up as a gap in the compared line.
    auto osa = [](const std::string& s, const char* nimi) {
      const std::string alku = std::string("<") + nimi + ">", loppu = std::string("</") + nimi + ">";
      const std::size_t a = s.find(alku), b = s.find(loppu);
      return a == std::string::npos || b == std::string::npos ? std::string()
                                                              : s.substr(a + alku.size(), b - a - alku.size());
    };
    for (const std::string& s : Verkkojono())
      if (s.find("<tunniste>") != std::string::npos)
        tulos.push_back(osa(s, "aika") + " " + osa(s, "kanava") + " " + osa(s, "tunniste"));
    return tulos;
  }
  std::string Ohjelmaloki() { return Lue_Tiedosto(Polku("Vantra.log")); }
  bool Odota_Kehysta_Tcp(Tcp_Laite& dekooderi, const std::string& kehys) {
    return Odota_Kehysta(dekooderi, std::vector<unsigned char>(kehys.begin(), kehys.end()));
  }

  char aiemmat_pilveen_[10] = {};
  char aiemmat_suodatus_[10] = {};
  int aiemmat_yhteydet_ = 0;
};

// ---- CRC and the records the program sends ----------------------------------------------

TEST_F(P3, CrcOnPaatoksenTapaan) {
  // The lookup table has to be built before the first CRC is counted. With no bytes to count, the
  // result is 0xFFFF.
  Alusta_CRC16_Taulu();
  const unsigned char abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(P3_CRC16(abc, 3), 0xD278);
  EXPECT_EQ(P3_CRC16(abc, 0), 0xFFFF);
}

TEST_F(P3, LahetettavatTietueetTavuilleen) {
  struct Tapaus {
    const char* nimi;
    int (*tee)(unsigned char*);
    std::string tavut;
  };
  // Numbers go low byte first: passings 300 to 329 are 2C 01 00 00 and 49 01 00 00. Inside a
  // record a byte 8D, 8E or 8F would be taken for a control byte, so it is sent as 8D followed by
  // the byte plus 20 hex. Value 0xF8E therefore begins 8D AE 0F, and the CRC byte 8D becomes 8D
  // AD.
  const Tapaus tapaukset[] = {
      {"istunto", [](unsigned char* u) { return Tee_P3_Kysely(P3_Kysely::istunto, u); },
       TAVUT("\x8E\x02\x0D\x00\x6E\x6C\x00\x00\x15\x00\x03\x00\x04\x00\x8F")},
      {"ping", [](unsigned char* u) { return Tee_P3_Kysely(P3_Kysely::ping, u, "hello"); },
       TAVUT("\x8E\x02\x0D\x00\x65\x81\x00\x00\x20\x00\x01\x05\x68\x65\x6C\x6C\x6F\x8F")},
      {"aika", [](unsigned char* u) { return Tee_P3_Kysely(P3_Kysely::aika, u); },
       TAVUT("\x8E\x02\x0D\x00\xB1\xA4\x00\x00\x24\x00\x01\x00\x04\x00\x8F")},
      {"verkko", [](unsigned char* u) { return Tee_P3_Kysely(P3_Kysely::verkko, u); },
       TAVUT("\x8E\x02\x0D\x00\x06\x6B\x00\x00\x16\x00\x02\x00\x04\x00\x08\x00\x09\x00\x0A\x00\x8F")},
      {"ohitukset", [](unsigned char* u) { return Tee_P3_Kysely(P3_Kysely::ohitukset, u, nullptr, 300, 329); },
       TAVUT("\x8E\x02\x0D\x00\xFC\x95\x00\x00\x04\x00\x01\x04\x2C\x01\x00\x00\x02\x04\x49\x01\x00\x00\x8F")},
      {"kello", [](unsigned char* u) { return Tee_P3_Kellotietue(u, 1714730000); },
       TAVUT("\x8E\x02\x0D\x00\x4A\x33\x00\x00\x28\x00\x03\x04\x10\xB4\x34\x66\x01\x00\x8F")},
      // A CRC byte 8D and a value byte 8E go escaped.
      {"kello, escapet", [](unsigned char* u) { return Tee_P3_Kellotietue(u, 0xF8Eu); },
       TAVUT("\x8E\x02\x0D\x00\x4F\x8D\xAD\x00\x00\x28\x00\x03\x04\x8D\xAE\x0F\x00\x00\x01\x00\x8F")},
  };
  for (const Tapaus& t : tapaukset) {
    unsigned char u[P3_TIETUEEN_TILA];
    const int n = t.tee(u);
    // A negative length from a builder is turned into an empty text, so the case fails as a plain
    // mismatch instead of asking std::string for an enormous size.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(u), static_cast<std::size_t>(n > 0 ? n : 0)), t.tavut)
        << t.nimi;
  }
}

// The given time is 45296 seconds, 12:34:56, and the record must name the second after it, 45297.
// The remainder by 86400 gives the time of day and the quotient the day since 1970, which comes
// from the system clock.
TEST_F(P3, AikaviestiNimeaaTamanPaivanSeuraavanSekunnin) {
  unsigned char u[P3_TIETUEEN_TILA];
  const std::time_t ennen = std::time(nullptr);
  const int n = Tee_P3_Aikaviesti(u, 45296);
  const std::uint32_t arvo = Kellotietueen_Arvo(std::string(reinterpret_cast<const char*>(u), static_cast<std::size_t>(n)));
  EXPECT_EQ(arvo % 86400, 45297u);
  EXPECT_EQ(arvo / 86400, static_cast<std::uint32_t>(ennen / 86400));
}

// Kept outside the test because the clock takes a plain function pointer, which cannot capture
// anything. The test empties it first, since it outlives a single run.
std::vector<DWORD> kellon_odotukset;
void Kirjaa_Odotus(DWORD ms) { kellon_odotukset.push_back(ms); }

TEST_F(P3, AikaviestiOdottaaKellonOdotuksella) {
  kellon_odotukset.clear();
  // The fixture puts the real clock back when it ends.
  Aseta_Kisakellon_Lahde(nullptr, Kirjaa_Odotus);
  unsigned char u[P3_TIETUEEN_TILA];
  const int n = Tee_P3_Aikaviesti(u, 3600);
  EXPECT_EQ(Kellotietueen_Arvo(std::string(reinterpret_cast<const char*>(u), static_cast<std::size_t>(n))) % 86400,
            3601u);
  // One wait to the second's turn, never longer than a second.
  ASSERT_EQ(kellon_odotukset.size(), 1u);
  EXPECT_GE(kellon_odotukset[0], 1u);
  EXPECT_LE(kellon_odotukset[0], 1000u);
}

// ---- Passings ------------------------------------------------------------------------------

TEST_F(P3, LaukaisuantureistaNumeroaikaKanavalleen) {
  // A return of 0 means that the whole record was consumed and nothing waits for more bytes.
  EXPECT_EQ(Syota(LAUKAISU), 0);
  EXPECT_EQ(Tapahtumat(), (std::vector<std::pair<char, std::int32_t>>{{'3', KLO_12_34_56_123}}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, KLO_12_34_56_123);
  EXPECT_EQ(Laite().sanomia.load(), 1u);
  EXPECT_TRUE(Tunnisteet().empty());
  // Decoded directly, the trigger gives result 1 and an empty code: transponder 9993 is not
  // reported as a tag but turned into channel 3.
  const Purettu p = Pura(LAUKAISU);
  EXPECT_EQ(p.tulos, 1);
  EXPECT_EQ(p.numero, 7);
  EXPECT_EQ(p.koodi, "");
  EXPECT_EQ(p.kanava, '3');
}

// The offset is in milliseconds and is added to the time of day: 45296123 + 2000 = 45298123. The
// result code 2 stands for a passing with a transponder and no code text.
TEST_F(P3, RtcAikaVuorokaudenAjaksiOffsetinKanssa) {
  Laite().Offset = 2000;
  const Purettu p = Pura(TRANSPONDERI);
  EXPECT_EQ(p.tulos, 2);
  EXPECT_EQ(p.aika, 45298123);  // 12:34:58.123: the microseconds 456 cut off
  EXPECT_EQ(p.koodi, "1234567");
  EXPECT_EQ(p.kanava, 'Q');
}

// The same transponder is fed twice, the second time together with a code text. The text replaces
// the number as the tag, and the result code goes from 2 to 3. Neither passing may give a bib
// event.
TEST_F(P3, TransponderiTunnisteaikanaJaKoodikenttaVoittaa) {
  Syota(TRANSPONDERI);
  Syota(MOLEMMAT);
  EXPECT_EQ(Tunnisteet(), (std::vector<std::string>{"12:34:56.123 Q 1234567", "12:34:56.123 Q AB12"}));
  EXPECT_TRUE(Tapahtumat().empty());
  EXPECT_EQ(Pura(MOLEMMAT).tulos, 3);
}

// The field's length byte says 4 and counts bytes after the escapes are removed, though five stand
// on the line: 8D AE 34 12 00. If the fields were walked before unescaping, the time field after
// it would be read one byte off.
TEST_F(P3, EscapattuKenttaPuretaanKokonaisena) {
  Syota(ESCAPE);
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"12:34:56.123 Q 1193102"});
  const Purettu p = Pura(ESCAPE);
  EXPECT_EQ(p.numero, 10);
  EXPECT_EQ(p.koodi, "1193102");
}

TEST_F(P3, TietueKahdessaPalassaKehystetaan) {
  // The cut after 13 bytes falls inside the passing number field, after its first value byte. The
  // first call must give no event and report its fill, without which the second call could not
  // join the halves. The second call also carries a complete record, so framing has to go on after
  // the joined one.
  const std::uint16_t taytto = Syota(TRANSPONDERI.substr(0, 13));
  EXPECT_TRUE(Tunnisteet().empty());
  Syota(TRANSPONDERI.substr(13) + LAUKAISU, taytto);
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"12:34:56.123 Q 1234567"});
  EXPECT_EQ(Tapahtumat().size(), 1u);
}

// The same bad record is fed with the message checks on and then off. With them on it is dropped
// with result -3, a red light and a log line; with them off the CRC is ignored and the tag comes
// through.
TEST_F(P3, VaaraCrcHylataanTarkistuksinMuutenKaytetaan) {
  Laite().LiputB = LAITE_B_SANOMATARKISTUKSET;
  Syota(VAARA_CRC);
  EXPECT_TRUE(Tunnisteet().empty());
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_PUNAINEN);
  EXPECT_NE(Ohjelmaloki().find("Wrong CRC"), std::string::npos);
  EXPECT_EQ(Pura(VAARA_CRC).tulos, -3);
  // A sound record passes the same check.
  Syota(TRANSPONDERI);
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"12:34:56.123 Q 1234567"});
  // The sound record's event is still in the queue and reads exactly like the one expected next,
  // so it must be removed for the last comparison to prove anything.
  Tyhjenna_Verkkojono();
  Laite().LiputB = 0;
  Syota(VAARA_CRC);
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"12:34:56.123 Q 1234567"});
}

// The passing number and time ahead of the overlong field are sound, yet the whole record is
// dropped with -4. No event may be built from the part that was readable.
TEST_F(P3, KenttaYliTietueenLopunEiKay) {
  Syota(YLIPITKA_KENTTA);
  EXPECT_TRUE(Tunnisteet().empty());
  EXPECT_TRUE(Tapahtumat().empty());
  EXPECT_EQ(Pura(YLIPITKA_KENTTA).tulos, -4);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_PUNAINEN);
}

// Result 0 means nothing to report, as for a Status record or one too short to hold a header.
// Negative results are errors: -1 for a missing start byte and -2 for a record that is too long,
// here 1 + 284 + 1 = 286 bytes.
TEST_F(P3, MuutTietueetJaHuonotOhitetaan) {
  EXPECT_EQ(Pura(STATUS).tulos, 0);
  EXPECT_EQ(Pura(TRANSPONDERI.substr(1)).tulos, -1);
  EXPECT_NE(Ohjelmaloki().find("Not starting with SOR"), std::string::npos);
  const std::string pitka = TAVUT("\x8E") + std::string(284, '\x11') + TAVUT("\x8F");
  EXPECT_EQ(Pura(pitka).tulos, -2);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_PUNAINEN);
  EXPECT_NE(Ohjelmaloki().find("Too long message"), std::string::npos);
  EXPECT_EQ(Pura(TAVUT("\x8E\x02\x8F")).tulos, 0);
  // The same kinds of record once more, this time in one block through the dispatcher, which must
  // step over each of them without making an event.
  Syota(STATUS + pitka + TAVUT("\x8E\x02\x8F"));
  EXPECT_TRUE(Tunnisteet().empty());
  EXPECT_TRUE(Tapahtumat().empty());
}

// Stands in for the main window: it carries out the intake work posted to it when the messages are
// pumped. Without this branch the text left by the reader thread would not reach the status bar.
LRESULT Tyot_Tekeva_Ikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The decoder runs in a second thread, which is joined before the status bar is read. The field
// must still be empty then and filled only after the pump, which shows that the text was written
// by the thread that owns the window.
TEST_F(P3, LiianPitkaTilarivilleKayttoliittymanSaikeessa) {
  const HWND testin_ikkuna = paaikkuna;
  paaikkuna = Luo_Testi_Ikkuna("P3Tilarivi", Tyot_Tekeva_Ikkuna);
  ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
  const HWND rivi = GetDlgItem(paaikkuna, TILARIVIN_TUNNUS);
  const std::string pitka = TAVUT("\x8E") + std::string(300, '\x11') + TAVUT("\x8F");
  std::memcpy(Laite().puskuri, pitka.data(), pitka.size());
  std::thread lukija([] {
    // The length 302 is the start byte, 300 filler bytes and the end byte of the record copied
    // above. Keep it in step with that record.
    std::int32_t numero = 0, aika = 0;
    char koodi[P3_KOODIN_KOKO], kanava = 0;
    EXPECT_EQ(Pura_P3_Sanoma(PORTTI, 302, &numero, koodi, &aika, &kanava), -2);
  });
  lukija.join();
  char teksti[64] = "";
  SendMessage(rivi, SB_GETTEXT, 4, reinterpret_cast<LPARAM>(teksti));
  EXPECT_STREQ(teksti, "") << "the reader thread left it to the user interface";
  pftest::Pump();
  SendMessage(rivi, SB_GETTEXT, 4, reinterpret_cast<LPARAM>(teksti));
  EXPECT_STREQ(teksti, "Too long message from Mylaps");
  DestroyWindow(paaikkuna);
  paaikkuna = testin_ikkuna;
}

// With a tag window open the code is posted there as a WM_COMMAND and stays out of the network
// queue. The text in lParam is allocated by the sender and belongs to the receiver. The recording
// window procedure only notes the message, so the test frees the text itself.
TEST_F(P3, TunnisteikkunaSaaKoodin) {
  tunnisteikkuna = Luo_Testi_Ikkuna("P3Tunnisteet", Kirjaava_Proseduuri);
  kirjatut_viestit.clear();
  Syota(MOLEMMAT);
  pftest::Pump();
  const auto viestit = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, MAKEWPARAM(896, 5));
  char* teksti = reinterpret_cast<char*>(viestit[0].lParam);
  ASSERT_NE(teksti, nullptr);
  EXPECT_STREQ(teksti, "AB12");
  std::free(teksti);
  EXPECT_TRUE(Tunnisteet().empty());
}

// ---- The decoder on a socket and on a serial line ---------------------------------------------

TEST_F(P3, TcpDekooderi) {
  Tcp_Laite dekooderi;
  Yhdista_Tcp_Laitteeseen(dekooderi);
  Laite().TimeOut = 50;
  Kaynnista(Lue_TCP_Porttia_saie);
  // The first write ends inside a passing, so the reader has to keep the beginning of that record
  // until the rest arrives in the second write.
  ASSERT_TRUE(dekooderi.Kirjoita(STATUS + TRANSPONDERI.substr(0, 20)));
  ASSERT_TRUE(dekooderi.Kirjoita(TRANSPONDERI.substr(20) + LAUKAISU + ESCAPE));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tunnisteet().size() >= 2 && !Tapahtumat().empty(); }));
  EXPECT_EQ(Tunnisteet(), (std::vector<std::string>{"12:34:56.123 Q 1234567", "12:34:56.123 Q 1193102"}));
  EXPECT_EQ(Tapahtumat(), (std::vector<std::pair<char, std::int32_t>>{{'3', KLO_12_34_56_123}}));
  // Four records were framed: the Status, two transponder passings and the trigger. The counter
  // includes the Status even though it gives no event.
  EXPECT_EQ(Laite().sanomia.load(), 4u);
}

TEST_F(P3, SarjaporttiDekooderi) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  // A manual-reset event, not yet signalled. It has to be in place before the thread starts,
  // because the reader may look at it from its first round.
  Laite().lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  Laite().pysaytys_tapahtumalla = 1;
  Kaynnista(Lue_Sarjaporttia_saie);
  // Five bytes end the first write between the two CRC bytes, so even the header arrives in parts.
  ASSERT_TRUE(pty.Kirjoita(MOLEMMAT.substr(0, 5)));
  ASSERT_TRUE(pty.Kirjoita(MOLEMMAT.substr(5) + LAUKAISU));
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Tunnisteet().empty() && !Tapahtumat().empty(); }));
  EXPECT_EQ(Tunnisteet(), std::vector<std::string>{"12:34:56.123 Q AB12"});
  EXPECT_EQ(Tapahtumat(), (std::vector<std::pair<char, std::int32_t>>{{'3', KLO_12_34_56_123}}));
}

// ---- The service window -----------------------------------------------------------------------

std::string Heksana(const std::string& tavut) {
  std::string t;
  char h[4];
  // The loop variable must be unsigned: as a signed char, 8E would be widened to FFFFFF8E and the
  // small buffer would keep only FFF.
  for (unsigned char c : tavut) {
    std::snprintf(h, sizeof h, "%02X", c);
    t += h;
  }
  return t;
}

class P3_Ikkuna : public P3 {
 protected:
  // The port a serial port on the pseudo-terminal, COM number com, its window open.
  HWND Avaa_Sarjaportilla(const Pseudopaate& pty, int com = 4) {
    Avaa_Sarjaportti(pty);
    Laite().porttinumero = com;
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, MYLAPS, PORTTI);
    return Laite().ikkuna;
  }
  // A pseudo-terminal may hand over a record in several parts, so reading goes on until n bytes
  // are in or 50 reads are done. The result can be shorter or longer than n, and the caller's
  // comparison shows that.
  std::string Lue(Pseudopaate& pty, std::size_t n) {
    std::string saadut;
    for (int kerta = 0; kerta < 50 && saadut.size() < n; ++kerta) saadut += pty.Lue(200);
    return saadut;
  }
};

TEST_F(P3_Ikkuna, AukeaaPortinTiedoin) {
  Pseudopaate pty;
  Laite().ViimeksiSaatuAika = KLO_12_34_56_123;
  Laite().LiputC = LAITE_C_KELLOLOKI;
  HWND d = Avaa_Sarjaportilla(pty, 12);
  ASSERT_TRUE(IsWindow(d));
  char otsikko[64] = "";
  GetWindowText(d, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Mylaps maali");
  EXPECT_EQ(Teksti(d, P3_TILA), "MyLaps uses serial port \\\\.\\COM12:");
  EXPECT_EQ(Teksti(d, P3_AIKALEIMA), "12:34:56.123");
  EXPECT_EQ(Teksti(d, P3_MAARA), "1");
  EXPECT_EQ(Teksti(d, P3_ENSIMMAINEN), "1");
  EXPECT_EQ(Teksti(d, P3_AIKA), "  .  .  ");
  EXPECT_EQ(IsDlgButtonChecked(d, P3_LOKI), static_cast<UINT>(BST_CHECKED));
  // Clicking clears the box, and the flag in the port must follow at once, without the window
  // being closed first.
  pftest::Click(d, P3_LOKI);
  EXPECT_EQ(Laite().LiputC & LAITE_C_KELLOLOKI, 0);
  pftest::Click(d, P3_EXIT);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(d));
  EXPECT_EQ(Laite().ikkuna.load(), nullptr);
}

TEST_F(P3_Ikkuna, VerkkoportinTila) {
  Laite().osoite.sin_addr.s_addr = htonl(0x7F000001);
  Laite().porttinumero = 3097;
  MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, MYLAPS, PORTTI);
  HWND d = Laite().ikkuna;
  ASSERT_TRUE(IsWindow(d));
  EXPECT_EQ(Teksti(d, P3_TILA), "MyLaps not connected");
  // Nothing goes anywhere without the socket.
  pftest::Click(d, P3_ISTUNTO);
  EXPECT_EQ(Teksti(d, P3_TILA), "Number of passings asked");
  // The status line is composed on opening, so the window is closed and opened again to see the
  // connected state.
  DestroyWindow(d);
  Tcp_Laite dekooderi;
  Yhdista_Tcp_Laitteeseen(dekooderi);
  Laite().porttinumero = 3097;
  MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, MYLAPS, PORTTI);
  d = Laite().ikkuna;
  ASSERT_TRUE(IsWindow(d));
  EXPECT_EQ(Teksti(d, P3_TILA), "MyLaps uses IP 127.0.0.1 : 3097");
  pftest::Click(d, P3_VERKKO);
  EXPECT_TRUE(Odota_Kehysta_Tcp(dekooderi, TAVUT("\x8E\x02\x0D\x00\x06\x6B\x00\x00\x16\x00\x02\x00\x04\x00\x08\x00\x09"
                                                 "\x00\x0A\x00\x8F")));
  EXPECT_EQ(Teksti(d, P3_TILA), "Network configuration asked");
}

TEST_F(P3_Ikkuna, OhituskyselyJaMuutKomennotSarjaportille) {
  Pseudopaate pty;
  HWND d = Avaa_Sarjaportilla(pty);
  ASSERT_TRUE(IsWindow(d));
  // Fifty passings are wanted from 300 on, but one query asks for at most 30: the record covers
  // 300 to 329. The count field drops to 30 and the first number moves to 330, ready for the next
  // query.
  SetDlgItemText(d, P3_ENSIMMAINEN, "300");
  SetDlgItemText(d, P3_MAARA, "50");
  pftest::Click(d, P3_KYSY_OHITUKSET);
  const std::string kysely =
      TAVUT("\x8E\x02\x0D\x00\xFC\x95\x00\x00\x04\x00\x01\x04\x2C\x01\x00\x00\x02\x04\x49\x01\x00\x00\x8F");
  EXPECT_EQ(Lue(pty, kysely.size()), kysely);
  EXPECT_EQ(Teksti(d, P3_ENSIMMAINEN), "330");
  EXPECT_EQ(Teksti(d, P3_MAARA), "30");
  EXPECT_EQ(Teksti(d, P3_TILA), "Asked passings between 300 - 330");
  // A count below 1 asks nothing.
  SetDlgItemText(d, P3_MAARA, "0");
  pftest::Click(d, P3_KYSY_OHITUKSET);
  EXPECT_EQ(Teksti(d, P3_ENSIMMAINEN), "330");
  SetDlgItemText(d, P3_PING_TEKSTI, "hello");
  pftest::Click(d, P3_PING);
  pftest::Click(d, P3_KYSY_AIKA);
  pftest::Click(d, P3_ISTUNTO);
  // The three commands are read back as one stream, so this checks their order as well as their
  // bytes. It also shows that the count of 0 sent nothing in between.
  const std::string odotettu =
      TAVUT("\x8E\x02\x0D\x00\x65\x81\x00\x00\x20\x00\x01\x05\x68\x65\x6C\x6C\x6F\x8F") +
      TAVUT("\x8E\x02\x0D\x00\xB1\xA4\x00\x00\x24\x00\x01\x00\x04\x00\x8F") +
      TAVUT("\x8E\x02\x0D\x00\x6E\x6C\x00\x00\x15\x00\x03\x00\x04\x00\x8F");
  EXPECT_EQ(Lue(pty, odotettu.size()), odotettu);
  EXPECT_EQ(Teksti(d, P3_TILA), "Number of passings asked");
}

TEST_F(P3_Ikkuna, AnnettuAikaKelloon) {
  Pseudopaate pty;
  HWND d = Avaa_Sarjaportilla(pty);
  ASSERT_TRUE(IsWindow(d));
  // The operator may type dots; the field is rewritten with colons. As in the direct test, the
  // record carries the following second: 12:34:56 becomes 45297, and the race clock's 10:05:03,
  // which is 36303, becomes 36304.
  SetDlgItemText(d, P3_AIKA, "12.34.56");
  const std::time_t ennen = std::time(nullptr);
  pftest::Click(d, P3_ASETA_AIKA);
  EXPECT_EQ(Teksti(d, P3_AIKA), "12:34:56");
  EXPECT_EQ(Teksti(d, P3_TILA), "Send time to MyLaps");
  const std::uint32_t arvo = Kellotietueen_Arvo(Lue(pty, 19));
  EXPECT_EQ(arvo % 86400, 45297u);
  EXPECT_EQ(arvo / 86400, static_cast<std::uint32_t>(ennen / 86400));
  // The race clock stands at 10:05:03.120 in these tests.
  pftest::Click(d, P3_KISAAIKA);
  EXPECT_EQ(Teksti(d, P3_TILA), "Sent racetime to MyLaps");
  EXPECT_EQ(Kellotietueen_Arvo(Lue(pty, 19)) % 86400, 36304u);
}

TEST_F(P3_Ikkuna, LohkotListataanJaTietueNaytetaan) {
  Pseudopaate pty;
  HWND d = Avaa_Sarjaportilla(pty);
  ASSERT_TRUE(IsWindow(d));
  Laheta_Lohko(d, STATUS);
  pftest::Pump();
  EXPECT_TRUE(Rivit(d, P3_LISTA).empty());
  CheckDlgButton(d, P3_STATUKSET, BST_CHECKED);
  Laheta_Lohko(d, STATUS);
  pftest::Pump();
  // A passing across two blocks, the second's hexadecimal text cut at 96 characters.
  const std::string pitka = TAVUT("\x8E\x02\x63\x00\x00\x00\x00\x00\x01\x00\x0A\x50") + std::string(80, 'A') +
                            TAVUT("\x03\x04\x87\xD6\x12\x00\x8F");
  Laheta_Lohko(d, pitka.substr(0, 30));
  pftest::Pump();
  Laheta_Lohko(d, pitka.substr(30));
  pftest::Pump();
  const std::string h = Heksana(pitka);
  EXPECT_EQ(Rivit(d, P3_LISTA),
            (std::vector<std::string>{h.substr(156), h.substr(60, 96), h.substr(0, 60), Heksana(STATUS)}));
  EXPECT_EQ(SendDlgItemMessage(d, P3_LISTA, LB_GETITEMDATA, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessage(d, P3_LISTA, LB_GETITEMDATA, 2, 0), 0);
  // Picking the middle line shows the whole record.
  Nayta_P3_Tietue(1, d);
  const std::vector<std::string> kentat = Rivit(d, P3_TIETUE);
  // Stops the test before the fixed indexes below, up to 7, could reach past the end of a shorter
  // list.
  ASSERT_GE(kentat.size(), 8u);
  EXPECT_EQ(kentat[0], "8e 02 63 00 00 00 00 ");
  EXPECT_EQ(kentat[1], "Version: 2");
  EXPECT_EQ(kentat[5], "Passing:");
  EXPECT_EQ(kentat[6], "Transponder code: " + std::string(80, 'A'));
  EXPECT_EQ(kentat[7], "Transponder: 1234567");
  EXPECT_EQ(IsDlgButtonChecked(d, P3_CRC_OK), static_cast<UINT>(BST_UNCHECKED));
  // A sound record checks its CRC.
  Laheta_Lohko(d, TRANSPONDERI);
  pftest::Pump();
  Nayta_P3_Tietue(0, d);
  EXPECT_EQ(IsDlgButtonChecked(d, P3_CRC_OK), static_cast<UINT>(BST_CHECKED));
  const std::vector<std::string> ohitus = Rivit(d, P3_TIETUE);
  EXPECT_NE(std::find(ohitus.begin(), ohitus.end(), "RTC: 12:34:56.123"), ohitus.end());
  EXPECT_NE(std::find(ohitus.begin(), ohitus.end(), "03.05.2024"), ohitus.end());
  EXPECT_NE(std::find(ohitus.begin(), ohitus.end(), "Passing number: 8"), ohitus.end());
  EXPECT_NE(std::find(ohitus.begin(), ohitus.end(), "Angle: 16"), ohitus.end());
  pftest::Click(d, P3_TYHJAA);
  EXPECT_TRUE(Rivit(d, P3_LISTA).empty());
}

TEST_F(P3_Ikkuna, LukijanLohkotIkkunaan) {
  Tcp_Laite dekooderi;
  Yhdista_Tcp_Laitteeseen(dekooderi);
  Laite().TimeOut = 50;
  MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, MYLAPS, PORTTI);
  HWND d = Laite().ikkuna;
  ASSERT_TRUE(IsWindow(d));
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(dekooderi.Kirjoita(TRANSPONDERI));
  // The block's copy to the window and the parsed event travel separately and may arrive in either
  // order, so both are awaited.
  ASSERT_TRUE(Odota_Ehtoa([&] { return !Rivit(d, P3_LISTA).empty() && !Tunnisteet().empty(); }));
  EXPECT_EQ(Rivit(d, P3_LISTA), std::vector<std::string>{Heksana(TRANSPONDERI)});
  // The window shows the last time as of each block it gets, and a block's
  // copy may reach it before the reader has parsed it: the next block shows it.
  ASSERT_TRUE(dekooderi.Kirjoita(std::string(1, '\0')));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Teksti(d, P3_AIKALEIMA) == "12:34:56.123"; }));
}

TEST_F(P3_Ikkuna, Kuva) {
  Pseudopaate pty;
  HWND d = Avaa_Sarjaportilla(pty, 3);
  ASSERT_TRUE(IsWindow(d));
  ASSERT_NE(GetDlgItem(d, P3_TIETUE), nullptr) << "the decoder's own window";
  CheckDlgButton(d, P3_STATUKSET, BST_CHECKED);
  Laheta_Lohko(d, STATUS);
  pftest::Pump();
  Laheta_Lohko(d, TRANSPONDERI);
  pftest::Pump();
  Laheta_Lohko(d, MOLEMMAT);
  pftest::Pump();
  Nayta_P3_Tietue(0, d);
  // Selecting a line by message does not notify the dialog the way a click does, so the record is
  // shown by the direct call above and this only paints the highlight for the picture.
  SendDlgItemMessage(d, P3_LISTA, LB_SETCURSEL, 0, 0);
  SetDlgItemText(d, P3_ENSIMMAINEN, "300");
  SetDlgItemText(d, P3_MAARA, "30");
  EXPECT_FALSE(pftest::SavePicture(d, "mylaps_p3").empty());
}

}  // namespace
