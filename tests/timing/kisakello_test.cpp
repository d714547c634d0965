// The competition clock driven by a time source of the test's own: reading
// at each precision, the wrap into one day, the texts for device clocks,
// setting the clock, the clock message and the elapsed time over days.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/kehys.h"
#include "network/verkkosanomat.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// The tests replace the clock's time source with a SYSTEMTIME they fill in themselves, so expected
// values are exact milliseconds of the day and do not depend on the real time. Aseta_Aika writes
// testiaika, the clock code fetches it through Lue_Testiaika, and the waits it asks for land in
// odotukset through Kirjaa_Odotus. AIKAERO is the millisecond offset between the PC's time and the
// competition clock. These values and the message queue are global, so the fixtures install and
// restore them around each test, and table tests set them again for each case.
SYSTEMTIME testiaika{};
std::vector<DWORD> odotukset;

void Lue_Testiaika(SYSTEMTIME* aika) { *aika = testiaika; }
void Kirjaa_Odotus(DWORD ms) { odotukset.push_back(ms); }

// Changes only what the source will return; the clock's shared copies keep the previous reading
// until the clock reads again. The struct is zeroed first, so the weekday, which is not set here,
// stays 0.
void Aseta_Aika(int h, int min, int s, int ms, int vuosi = 2026, int kuukausi = 3, int paiva = 15) {
  testiaika = SYSTEMTIME{};
  testiaika.wYear = static_cast<WORD>(vuosi);
  testiaika.wMonth = static_cast<WORD>(kuukausi);
  testiaika.wDay = static_cast<WORD>(paiva);
  testiaika.wHour = static_cast<WORD>(h);
  testiaika.wMinute = static_cast<WORD>(min);
  testiaika.wSecond = static_cast<WORD>(s);
  testiaika.wMilliseconds = static_cast<WORD>(ms);
}

class Kisakello_Testi : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // From here a wait is only recorded and takes no time, so a test can check its exact length.
    Aseta_Kisakellon_Lahde(Lue_Testiaika, Kirjaa_Odotus);
    odotukset.clear();
    verkkoon_jonotetut.clear();
    tietueiden_jako = false;
    AIKAERO = 0;
  }
  // Puts the globals back before the base class cleans up. Passing two nulls removes the test's
  // source and wait recorder, so that later tests do not run on testiaika.
  void TearDown() override {
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aikaero_ennen_;
    tietueiden_jako = verkkolahetys_ennen_;
    verkkoon_jonotetut.clear();
    odotukset.clear();
    Testikansio::TearDown();
  }
  // Read in binary so that the \r\n line ends stay as written and can be matched. A log that
  // cannot be opened gives an empty string, which the callers see as text not found.
  std::string Loki() const {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

 private:
  // Initialised when the fixture is constructed, which is before SetUp sets the offset to 0, so
  // this holds the value that was in force before the test.
  const std::int32_t aikaero_ennen_ = AIKAERO;
  const bool verkkolahetys_ennen_ = tietueiden_jako;
};

// Whole seconds plus the offset stay within one day, however large the
// offset; exactly one day stays.
TEST_F(Kisakello_Testi, LukemaTarkkuuksittainJaVuorokaudenSisalla) {
  struct Tapaus {
    const char* nimi;
    std::int32_t ero;
    int h, min, s, ms;
    char tarkkuus;
    std::int32_t odotettu;
  } tapaukset[] = {
      {"tunti taaksepäin yli keskiyön", -3600000, 0, 30, 0, 0, '=', 84600000},
      {"kaksi sekuntia eteen yli keskiyön", 2000, 23, 59, 59, 999, '@', 1999},
      {"kymmenykset", 0, 10, 0, 0, 987, '>', 36000900},
      {"sadasosat", 0, 10, 0, 0, 987, '?', 36000980},
      {"sekunnit", 0, 10, 0, 0, 987, '=', 36000000},
      {"tuhannekset", 0, 10, 0, 0, 987, '@', 36000987},
      {"muu koodi on sekunnit", 0, 10, 0, 0, 987, 'x', 36000000},
      {"yli kaksi vuorokautta taaksepäin", -200000000, 12, 0, 0, 0, '=', 16000000},
      {"pienin ero", std::numeric_limits<std::int32_t>::min(), 0, 0, 0, 0, '=', 12516000},
      {"suurin ero", std::numeric_limits<std::int32_t>::max(), 0, 0, 0, 0, '=', 73883000},
      {"suurin ero tuhannesosin", std::numeric_limits<std::int32_t>::max(), 0, 0, 0, 0, '@', 73883647},
      // An offset of part seconds moves the edge of the second too.
      {"puolitoista sekuntia, sekunnit", 1500, 12, 0, 0, 0, '=', 43201000},
      {"puolitoista sekuntia, kymmenykset", 1500, 12, 0, 0, 987, '>', 43202400},
      {"tasan vuorokausi taaksepäin", -86400000, 0, 0, 0, 0, '@', 0},
      {"tasan vuorokausi pysyy", 1000, 23, 59, 59, 500, '@', 86400500},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    AIKAERO = t.ero;
    Aseta_Aika(t.h, t.min, t.s, t.ms);
    EXPECT_EQ(Lue_Kisakello(t.tarkkuus), t.odotettu);
  }
}

// A reading in whole seconds still leaves the full milliseconds in the shared copy: 36000000 + 500
// + 987 = 36001487, though the call itself returns 36001000. The local time copy is the source's
// time without the offset, so its milliseconds stay 987.
TEST_F(Kisakello_Testi, LukemaJaaYhteisiksiKopioiksi) {
  AIKAERO = 500;
  Aseta_Aika(10, 0, 0, 987, 2027, 1, 2);
  EXPECT_EQ(Lue_Kisakello('='), 36001000);
  EXPECT_EQ(Kisakello_Millisekunnein(), 36001487);
  SYSTEMTIME kopio = Kisakellon_Paikallisaika();
  EXPECT_EQ(kopio.wYear, 2027);
  EXPECT_EQ(kopio.wMonth, 1);
  EXPECT_EQ(kopio.wDay, 2);
  EXPECT_EQ(kopio.wHour, 10);
  EXPECT_EQ(kopio.wMilliseconds, 987);
}

// A reader of the shared copies waits for a reading in progress and then
// gets that reading, never the one before it.
std::atomic<int> lukuvaihe{0};
// Holds a reading open: stage 1 tells the test that the clock is inside its source, and the source
// returns only when the test sets stage 2.
void Pysahtyva_Lahde(SYSTEMTIME* aika) {
  lukuvaihe = 1;
  while (lukuvaihe.load() != 2) std::this_thread::yield();
  *aika = testiaika;
}

TEST_F(Kisakello_Testi, KopionLukijaOdottaaKeskenOlevanLukeman) {
  Aseta_Aika(8, 0, 0, 0, 2026, 1, 1);
  // Leaves an older reading, 08:00 on 1 January, in the shared copies, so a copier that did not
  // wait would show a different month, day and hour.
  Lue_Kisakello('@');
  Aseta_Aika(9, 30, 0, 250, 2026, 6, 7);
  lukuvaihe = 0;
  Aseta_Kisakellon_Lahde(Pysahtyva_Lahde, Kirjaa_Odotus);
  std::thread lukija([] { Lue_Kisakello('@'); });
  while (lukuvaihe.load() != 1) std::this_thread::yield();
  std::atomic<bool> valmis{false};
  SYSTEMTIME nahty{};
  std::int32_t nahty_kello = 0;
  std::thread kopioija([&] {
    nahty = Kisakellon_Paikallisaika();
    nahty_kello = Kisakello_Millisekunnein();
    valmis = true;
  });
  // Either the copier is seen waiting, or it has finished without waiting.
  while (Kisakellon_Lukon_Odottajat() < 1 && !valmis.load()) std::this_thread::yield();
  // Released only after the copier has been seen waiting or finished; an earlier release could let
  // the new reading complete first and the test would pass without any waiting. Without this line
  // the reader would never end and the join would hang.
  lukuvaihe = 2;
  lukija.join();
  kopioija.join();
  // Both threads are joined by now, so the plain variables the copier wrote can be read without a
  // lock. 09:30:00.250 is 34200250 ms.
  EXPECT_EQ(nahty.wMonth, 6);
  EXPECT_EQ(nahty.wDay, 7);
  EXPECT_EQ(nahty.wHour, 9);
  EXPECT_EQ(nahty_kello, 34200250);
}

// The next second for a device's clock: the text, and the wait until 50 ms
// before that second.
TEST_F(Kisakello_Testi, SeuraavaSekuntiJaOdotus) {
  struct Tapaus {
    const char* nimi;
    std::int32_t ero;
    int h, min, s, ms;
    bool millisekunnein;
    const char* teksti;
    std::vector<DWORD> odotukset;
  } tapaukset[] = {
      {"kesken sekunnin", 0, 12, 0, 0, 300, false, "12:00:01", {650}},
      {"lähellä seuraavaa", 0, 12, 0, 0, 960, false, "12:00:01", {}},
      {"tasan .950", 0, 12, 0, 0, 950, false, "12:00:01", {}},
      {"juuri ennen .950", 0, 12, 0, 0, 949, false, "12:00:01", {1}},
      {"keskiyö", 0, 23, 59, 59, 400, false, "00:00:00", {550}},
      {"ero vie keskiyön yli", 1000, 23, 59, 58, 0, false, "00:00:00", {950}},
      {"millisekunnein", 0, 12, 0, 0, 300, true, "12:00:00:300", {}},
      {"ero ei tasasekunteja", 1500, 12, 0, 0, 300, false, "12:00:02", {150}},
      {"ero ei tasasekunteja, millisekunnein", 1500, 12, 0, 0, 300, true, "12:00:01:800", {}},
      {"millisekunnein vuorokauden kohdalla", 1000, 23, 59, 59, 250, true, "00:00:00:250", {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    AIKAERO = t.ero;
    Aseta_Aika(t.h, t.min, t.s, t.ms);
    odotukset.clear();
    // Old content in the buffer shows up in the comparison if the text is not written or not
    // terminated.
    char teksti[20] = "roskaa";
    EXPECT_EQ(Kisakellon_Seuraava_Sekunti(teksti, t.millisekunnein), static_cast<int>(std::string(t.teksti).size()));
    EXPECT_STREQ(teksti, t.teksti);
    EXPECT_EQ(odotukset, t.odotukset);
  }
}

TEST_F(Kisakello_Testi, LyhytPuskuriKatkaiseeTekstin) {
  Aseta_Aika(12, 0, 0, 300);
  char teksti[5];
  // The size includes the terminating null, so five bytes hold four characters, and the return
  // value is the length actually stored.
  EXPECT_EQ(Kisakellon_Seuraava_Sekunti(teksti, sizeof teksti, true), 4);
  EXPECT_STREQ(teksti, "12:0");
  char iso[11];
  EXPECT_EQ(Kisakellon_ISO_Aikaleima(iso, sizeof iso), 10);
  EXPECT_STREQ(iso, "2026-03-15");
}

// The text carries the time from before the wait, and the wait runs to .800 of the offset clock's
// second. 56.900 with -1500 is 55.400, which waits 400; with -2000 it is 54.900, already past
// .800, so nothing is waited.
TEST_F(Kisakello_Testi, IsoAikaleimaJaOdotusKohtaan800) {
  struct Tapaus {
    std::int32_t ero;
    int h, min, s, ms;
    const char* teksti;
    std::vector<DWORD> odotukset;
  } tapaukset[] = {
      {0, 12, 34, 56, 123, "2026-03-15T12:34:56.123", {677}},
      {0, 12, 34, 56, 800, "2026-03-15T12:34:56.800", {}},
      {-1500, 12, 34, 56, 900, "2026-03-15T12:34:55.400", {400}},
      {-2000, 12, 34, 56, 900, "2026-03-15T12:34:54.900", {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    AIKAERO = t.ero;
    Aseta_Aika(t.h, t.min, t.s, t.ms);
    odotukset.clear();
    char teksti[32];
    EXPECT_EQ(Kisakellon_ISO_Aikaleima(teksti), 23);
    EXPECT_STREQ(teksti, t.teksti);
    EXPECT_EQ(odotukset, t.odotukset);
  }
}

// The new offset makes the clock show the text's time at this moment; it is
// not wrapped.
TEST_F(Kisakello_Testi, AsetusMuuttaaEronJaKirjoittaaSen) {
  struct Tapaus {
    const char* teksti;
    std::int32_t ero;
    int h, min, s, ms;
    std::int32_t aika, uusi_ero;
    const char* ini;
  } tapaukset[] = {
      {"12.00.00,000", 0, 11, 59, 58, 500, 43200000, 1500, "1500"},
      {"12.00.00,000", 250, 11, 59, 58, 500, 43200000, 1500, "1500"},
      {"23.59.59,000", -2000, 0, 0, 1, 0, 86399000, -2000, "-2000"},
      {"00.00.01,000", 0, 23, 59, 59, 0, 1000, -86398000, "-86398000"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    AIKAERO = t.ero;
    Aseta_Aika(t.h, t.min, t.s, t.ms);
    EXPECT_EQ(Aseta_Kisakello(t.teksti, false), t.aika);
    EXPECT_EQ(AIKAERO, t.uusi_ero);
    char ini[32] = "";
    // The empty default makes a missing key fail the comparison.
    GetPrivateProfileString("Oletus", "AIKAERO", "", ini, sizeof ini, ini_polku);
    EXPECT_STREQ(ini, t.ini);
    EXPECT_EQ(Lue_Kisakello('@'), t.aika);
  }
  EXPECT_TRUE(verkkoon_jonotetut.empty());
}

TEST_F(Kisakello_Testi, AsetusKirjataanLokiin) {
  Aseta_Aika(11, 59, 58, 500);
  Aseta_Kisakello("12.00.00,000", false);
  const std::string loki = Loki();
  const auto asetettu = loki.find("  Vantra asetettu uuteen aikaan 12.00.00,000\r\n");
  const auto ero = loki.find("  Eroa PC:n kelloon sekunteina 1500\r\n");
  ASSERT_NE(asetettu, std::string::npos) << loki;
  ASSERT_NE(ero, std::string::npos) << loki;
  EXPECT_LT(asetettu, ero);
}

// The other PCs are told only when asked and the PC network is on.
TEST_F(Kisakello_Testi, AsetusKerrotaanMuilleVerkonOllessaPaalla) {
  struct Tapaus {
    bool kerro, verkko;
    std::vector<std::string> sanomat;
  } tapaukset[] = {
      {true, true, {"<timestamp>12.00.00,120</timestamp>"}},
      {true, false, {}},
      {false, true, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.kerro ? "kerro" : "älä kerro") + (t.verkko ? ", verkko" : ""));
    AIKAERO = 0;
    tietueiden_jako = t.verkko;
    verkkoon_jonotetut.clear();
    Aseta_Aika(11, 59, 58, 500);
    // The message carries the time just set plus 120 ms, hence 12.00.00,120.
    Aseta_Kisakello("12.00.00,000", t.kerro);
    EXPECT_EQ(verkkoon_jonotetut, t.sanomat);
  }
}

// 09:05:04.950 less one second plus 120 ms is 09:05:04.070, and a one-digit hour is padded with a
// blank. SetUp left tietueiden_jako off, yet the message is queued: that switch is not applied in
// Laheta_Aikaleima itself.
TEST_F(Kisakello_Testi, AikaleimaLisaa120Millisekuntia) {
  AIKAERO = -1000;
  Aseta_Aika(9, 5, 4, 950);
  Laheta_Aikaleima();
  ASSERT_EQ(verkkoon_jonotetut.size(), 1u);
  EXPECT_EQ(verkkoon_jonotetut[0], "<timestamp> 9.05.04,070</timestamp>");
}

class Monipaivainen_Testi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Aseta_Kisakellon_Lahde(Lue_Testiaika, Kirjaa_Odotus);
    AIKAERO = 0;
    sarja_ = Tee_Testisarja("H21");
    // A fatal failure here makes gtest skip the test body, which would otherwise index sarjat with
    // an invalid number; TearDown still runs.
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aikaero_ennen_;
    Kisatesti::TearDown();
  }
  int sarja_ = -1;

 private:
  const std::int32_t aikaero_ennen_ = AIKAERO;
};

// Today is 2026-03-15 and the competitor started at 10:00:00.
TEST_F(Monipaivainen_Testi, JokainenAlkanutPaivaLisaaVuorokauden) {
  struct Tapaus {
    const char* nimi;
    bool yli_vuorokauden;
    int vuosi, kuukausi, paiva;
    std::int32_t kello;
    std::int32_t kulunut, sovitettu;
  } tapaukset[] = {
      {"yhden päivän sarja", false, 2026, 3, 14, 3600000, -32400000, 3600000},
      {"kisapäivä eilen", true, 2026, 3, 14, 3600000, 54000000, 90000000},
      {"kisapäivä toissapäivänä", true, 2026, 3, 13, 3600000, 140400000, 176400000},
      {"kisapäivä edellisessä kuussa", true, 2026, 2, 28, 3600000, 1263600000, 1299600000},
      {"kisapäivä tänään", true, 2026, 3, 15, 39600000, 3600000, 39600000},
      {"kisapäivä huomenna", true, 2026, 3, 16, 39600000, 3600000, 39600000},
      {"kisapäivän vuosi 0 on tänään", true, 0, 3, 14, 3600000, -32400000, 3600000},
      {"kello jo yli vuorokauden", true, 2026, 3, 14, 86400000 + 3600000, 54000000, 90000000},
  };
  Kilpailija k{};
  k.Starttime = 36000000;
  k.ClassID = static_cast<std::uint16_t>(sarja_);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Sarja& s = sarjat[sarja_];
    // The same class serves all cases, so the flag must be cleared as well as set, or it would
    // carry over from the case before.
    if (t.yli_vuorokauden)
      s.LiputC |= SARJA_C_YLI_VUOROKAUDEN;
    else
      s.LiputC &= ~SARJA_C_YLI_VUOROKAUDEN;
    s.Racedate_Year = static_cast<std::uint16_t>(t.vuosi);
    s.Racedate_Month = static_cast<std::uint8_t>(t.kuukausi);
    s.Racedate_Day = static_cast<std::uint8_t>(t.paiva);
    Aseta_Aika(1, 0, 0, 0, 2026, 3, 15);
    // Brings the shared local time to 15 March; Aseta_Aika alone would leave the date of an
    // earlier reading there.
    Lue_Kisakello('@');
    // No case expects -1, so an output left unwritten is noticed.
    std::int32_t sovitettu = -1;
    EXPECT_EQ(Kulunut_Aika_Monipaivainen(sarja_, k, t.kello, &sovitettu), t.kulunut);
    EXPECT_EQ(sovitettu, t.sovitettu);
  }
}

// Where a planned start lies on the clock's time line: a start stored on the
// next day is still to come before midnight and the day's own after it.
TEST(Lahto_Kellon_Paivassa, SeuraavanPaivanLahtoKeskiyonKummallaPuolella) {
  struct Tapaus {
    const char* nimi;
    std::uint32_t lahto;
    long long kello;
    long long tulos;
  } tapaukset[] = {
      {"huomenna 00:00:30, kello 23:59:00", 86430000, 86340000, 86430000},
      {"huomenna 00:00:30, kello 00:01:00", 86430000, 60000, 30000},
      {"huomenna 00:00:30, kello 00:00:00", 86430000, 0, 30000},
      {"huomenna 11:59:53.999, kello 12:00:00", 86400000 + 43193999, 43200000, 43193999},
      {"huomenna 02:00:00, kello 18:00:00", 93600000, 64800000, 93600000},
      {"ylihuomenna 00:00:30, kello 23:59:00", 2 * 86400000 + 30000, 86340000, 86430000},
      {"tänään 23:50:00, kello 00:01:00", 85800000, 60000, 85800000},
      {"tänään 00:00:30, kello 23:59:00", 30000, 86340000, 30000},
      {"tasan vuorokausi, kello 23:59:00", 86400000, 86340000, 86400000},
      {"ei lähtöaikaa", 0, 86340000, 0},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Lahto_Kellon_Paivassa(t.lahto, t.kello), t.tulos) << t.nimi;
}

}  // namespace
