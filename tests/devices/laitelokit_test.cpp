// The daily device logs: file names by the clock's date, every line format,
// and whole lines when several threads write.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "frame/kehys.h"
#include "racedata/kilpailija.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

namespace fs = std::filesystem;

// Shared fake clock time. Lue_Testiaika copies it out when the clock reads its source, so a test
// changes the time by assigning here first and reading the clock afterwards.
SYSTEMTIME testiaika{};
void Lue_Testiaika(SYSTEMTIME* st) { *st = testiaika; }
// Stands in for the clock's wait function and returns at once, so no test spends real time
// waiting.
void Ei_Odotusta(DWORD) {}

void Aseta_Testiaika(int vuosi, int kuukausi, int paiva, int tunti, int minuutti, int sekunti) {
  // SYSTEMTIME holds the weekday between month and day. It is left 0 here whatever the date, and
  // so are the milliseconds at the end.
  testiaika = SYSTEMTIME{static_cast<WORD>(vuosi), static_cast<WORD>(kuukausi), 0, static_cast<WORD>(paiva),
                         static_cast<WORD>(tunti), static_cast<WORD>(minuutti), static_cast<WORD>(sekunti), 0};
}

// Fixture that fixes the race clock at 1 May 2024, 12:00:00, so the expected file names end in
// 20240501 unless a test moves the date.
class Laitelokit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // AIKAERO is global, so its value is kept for TearDown and zeroed before the clock is read.
    aiempi_aikaero_ = AIKAERO;
    AIKAERO = 0;
    Aseta_Testiaika(2024, 5, 1, 12, 0, 0);
    Aseta_Kisakellon_Lahde(Lue_Testiaika, Ei_Odotusta);
    // The reading must come after the source is set: log names follow the date of the clock's last
    // reading, not the source itself.
    Lue_Kisakello('=');
  }
  void TearDown() override {
    // The source and AIKAERO are both put back before the clock is read again, otherwise the test
    // date would stay in the shared clock state for later tests.
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aiempi_aikaero_;
    // The shared date of the clock is the PC's again.
    Lue_Kisakello('=');
    Kisatesti::TearDown();
  }
  // Reads in binary so that the CR LF pairs are compared exactly as written. A file that cannot be
  // opened gives an empty string.
  std::string Sisalto(const std::string& nimi) {
    std::ifstream f(Polku(nimi), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::int32_t aiempi_aikaero_ = 0;
};

TEST_F(Laitelokit, PolkuPaivamaarasta) {
  char polku[300];
  // The third field is the weekday, 3 for Wednesday. It must not show up in the name, where month
  // 5 and day 1 are padded to 0501.
  const SYSTEMTIME paiva{2024, 5, 3, 1, 0, 0, 0, 0};
  ASSERT_GT(Laitelokin_Polku(polku, sizeof polku, "kelloloki", paiva), 0);
  EXPECT_EQ(std::string(polku), Kansio() + "/kelloloki_20240501.log");
  const SYSTEMTIME joulu{2026, 12, 4, 24, 0, 0, 0, 0};
  ASSERT_GT(Laitelokin_Polku(polku, sizeof polku, "tavuloki", joulu), 0);
  EXPECT_EQ(std::string(polku), Kansio() + "/tavuloki_20261224.log");
  // The file name part alone is longer than ten characters, so the path cannot fit and the result
  // is -1 instead of a length.
  char lyhyt[10];
  EXPECT_EQ(Laitelokin_Polku(lyhyt, sizeof lyhyt, "tavuloki", joulu), -1);
}

TEST_F(Laitelokit, KasinLisattyAikaNumerollaJaIlman) {
  // Milliseconds since midnight: 12 hours make 43200000, plus 123, printed as 12.00.00,123.
  const std::int32_t aika = ((12 * 60 + 0) * 60 + 0) * 1000 + 123;
  EXPECT_EQ(Kirjaa_Lisays_Kellolokiin('N', 7, aika), 0);
  // Number 0 means no number: the line then ends in the space after the word. Other numbers are
  // right-aligned to four places.
  EXPECT_EQ(Kirjaa_Lisays_Kellolokiin('N', 0, aika), 0);
  EXPECT_EQ(Kirjaa_Lisays_Kellolokiin('J', 1234, aika), 0);
  EXPECT_EQ(Sisalto("kelloloki_20240501.log"),
            "N   12.00.00,123 + Lis\xe4ys    7\r\n"
            "N   12.00.00,123 + Lis\xe4ys \r\n"
            "J   12.00.00,123 + Lis\xe4ys 1234\r\n");
}

// The inner block closes the stream, so the old line is in the file before the logger opens it for
// appending.
TEST_F(Laitelokit, LokiLisataanEikaKirjoitetaUudelleen) {
  {
    std::ofstream f(Polku("kelloloki_20240501.log"), std::ios::binary);
    f << "aiempi\r\n";
  }
  char rivi[] = "12:00:00.12 A 0007";
  EXPECT_EQ(Kirjaa_Rivi_Kellolokiin(rivi, static_cast<int>(std::strlen(rivi))), 0);
  EXPECT_EQ(Sisalto("kelloloki_20240501.log"), "aiempi\r\n12:00:00.12 A 0007\r\n");
}

TEST_F(Laitelokit, KellonEnsimmainenLukuKeskiyonJalkeenVaihtaaTiedoston) {
  Aseta_Testiaika(2024, 5, 1, 23, 59, 59);
  Lue_Kisakello('=');
  Kirjaa_Lisays_Kellolokiin('N', 1, 1000);
  // The PC's day has changed, the clock has not been read since.
  Aseta_Testiaika(2024, 5, 2, 0, 0, 1);
  // Still goes to the 1 May file, because the date changes only when the clock is read. The next
  // entry, after a reading, opens the 2 May file.
  Kirjaa_Lisays_Kellolokiin('N', 2, 1000);
  Lue_Kisakello('=');
  Kirjaa_Lisays_Kellolokiin('N', 3, 1000);
  EXPECT_EQ(Sisalto("kelloloki_20240501.log"),
            "N    1,000 + Lis\xe4ys    1\r\n"
            "N    1,000 + Lis\xe4ys    2\r\n");
  EXPECT_EQ(Sisalto("kelloloki_20240502.log"), "N    1,000 + Lis\xe4ys    3\r\n");
}

TEST_F(Laitelokit, VastaanotettuSanomaPituuteenKatkaistuna) {
  Nollaa_Kellolaitteet();
  // The port's receive buffer lent from the test; taken back before the end.
  Kellolaite& portti = kellolaitteet[2];
  // Points the port at a local array. Each array must outlive its use, and the port must be set
  // back to null before the test returns.
  auto puskuriin = [&](char* puskuri, std::uint32_t koko) {
    portti.puskuri = puskuri;
    portti.kapasiteetti = koko;
  };
  char puskuri[32] = "12:00:00.12 A 0007XYZ";
  puskuriin(puskuri, sizeof puskuri);
  // Length 13 covers "12:00:00.12 A". The NUL is written at index 13, over the first 0 of 0007, so
  // the rest of the buffer is not logged.
  EXPECT_EQ(Kirjaa_Kellolokiin(2, 13), 0);
  EXPECT_EQ(puskuri[13], '\0');
  char aikaa[8] = "abc";
  puskuriin(aikaa, sizeof aikaa);
  // The time is added after the three received bytes with hundredths only: 780 ms becomes ,78.
  EXPECT_EQ(Kirjaa_Sanoma_Ajalla_Kellolokiin(2, 3, ((12 * 60 + 34) * 60 + 56) * 1000 + 780), 0);
  // A length beyond the buffer is cut to it; the NUL stays inside.
  char tayteen[4] = {'W', 'X', 'Y', 'Z'};
  puskuriin(tayteen, sizeof tayteen);
  // With a capacity of 4, length 40 is cut to 3, so WXY is logged and Z gives way to the NUL.
  EXPECT_EQ(Kirjaa_Kellolokiin(2, 40), 0);
  EXPECT_EQ(tayteen[3], '\0');
  // A port without a buffer is refused with -1, as are port indexes just outside the table at both
  // ends. None of these adds a line.
  puskuriin(nullptr, 0);
  EXPECT_EQ(Kirjaa_Kellolokiin(2, 5), -1);
  EXPECT_EQ(Kirjaa_Kellolokiin(KELLOLAITTEITA, 5), -1);
  EXPECT_EQ(Kirjaa_Kellolokiin(-1, 5), -1);
  EXPECT_EQ(Sisalto("kelloloki_20240501.log"), "12:00:00.12 A\r\nabc 12.34.56,78\r\nWXY\r\n");
}

// Trailing control bytes are cut from the caller's buffer, but the first byte stays even if it is
// one. Bytes 0x7f and above are kept. What is left is logged at four bytes, as with ABCD, but not
// at three, as with ABC; the call returns 0 either way.
TEST_F(Laitelokit, TekstirivinLoppumerkitJaLyhytRivi) {
  struct Tapaus {
    const char* teksti;
    const char* jaa;  // the text after the call, up to its first NUL
  } tapaukset[] = {
      {"ABCD\r\n", "ABCD"},
      {"ABC\r\n", "ABC"},
      {"AB\x01\x02\x03\x04", "AB"},
      {"\r\r\r\r\r", "\r"},
      {"A\x7f\x80\xe4\r", "A\x7f\x80\xe4"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.jaa);
    char puskuri[16] = "";
    std::strcpy(puskuri, t.teksti);
    EXPECT_EQ(Kirjaa_Rivi_Kellolokiin(puskuri, static_cast<int>(std::strlen(t.teksti))), 0);
    EXPECT_STREQ(puskuri, t.jaa);
  }
  EXPECT_EQ(Sisalto("kelloloki_20240501.log"), "ABCD\r\nA\x7f\x80\xe4\r\n");
}

TEST_F(Laitelokit, PoistettuAikariviKilpailijallaJaIlman) {
  const int sarja = Tee_Testisarja("H21", 1);
  ASSERT_GT(sarja, 0);
  const int kilpailija = Lisaa_Kilpailija(sarja, 7, "Virtanen Ville", 0);
  // The result is an index into kilpailijat, so 0 is valid here, while the class number above must
  // be positive.
  ASSERT_GE(kilpailija, 0);
  ASSERT_NE(kilpailijat[kilpailija], nullptr);
  const std::int32_t aika = ((12 * 60 + 0) * 60 + 0) * 1000 + 123;
  EXPECT_EQ(Kirjaa_Aikarivi_Kellolokiin('N', true, aika, 2, kilpailija), 0);
  EXPECT_EQ(Kirjaa_Aikarivi_Kellolokiin('M', false, aika, 1, -1), 0);
  EXPECT_EQ(Kirjaa_Aikarivi_Kellolokiin('V', false, aika, 6, -1), 0);
  // Index Maximi is treated like -1: the line is written without number and name. Point codes 6
  // and 200 have no text, so those lines end after the dash.
  EXPECT_EQ(Kirjaa_Aikarivi_Kellolokiin('V', false, aika, 3, Maximi), 0);
  EXPECT_EQ(Kirjaa_Aikarivi_Kellolokiin('V', false, aika, 200, -1), 0);
  EXPECT_EQ(Sisalto("kelloloki_20240501.log"),
            "N 1 12.00.00,123 - L\xe4ht\xf6    7 Virtanen Ville\r\n"
            "M 0 12.00.00,123 - Maali\r\n"
            "V 0 12.00.00,123 - \r\n"
            "V 0 12.00.00,123 - V\xe4liaika\r\n"
            "V 0 12.00.00,123 - \r\n");
}

TEST_F(Laitelokit, AikariviIlmanAvattavaaTiedostoa) {
  // Points the log directory at one that does not exist. The logger does not create it; the time
  // line reports -1, while the added-time line still returns 0.
  std::snprintf(kansio, sizeof kansio, "%s/puuttuva/", Kansio().c_str());
  EXPECT_EQ(Kirjaa_Aikarivi_Kellolokiin('M', false, 1000, 1, -1), -1);
  EXPECT_EQ(Kirjaa_Lisays_Kellolokiin('M', 1, 1000), 0);
  EXPECT_FALSE(fs::exists(Polku("puuttuva")));
}

TEST_F(Laitelokit, TavulokiinKymmenenVastaanotettua) {
  const unsigned char tavut[] = {0x00, 0x01, 0xab, 0xff, 0x10, 0x20, 0x30, 0x40, 0x50, 0x6e};
  EXPECT_EQ(Kirjaa_Tavulokiin(tavut, 10, true), 0);
  const std::string sisalto = Sisalto("tavuloki_20240501.log");
  // Each entry starts with its line break instead of ending with one. The time is matched only by
  // its form, and a dot follows the eighth byte.
  EXPECT_TRUE(std::regex_match(sisalto, std::regex("\r\n[0-2][0-9]:[0-5][0-9]:[0-5][0-9],[0-9]{3} << "
                                                   "0001abff10203040\\.506e")))
      << sisalto;
}

TEST_F(Laitelokit, TavulokiinLahetetytPisteKahdeksanTavunValein) {
  unsigned char tavut[17];
  for (int i = 0; i < 17; ++i) tavut[i] = static_cast<unsigned char>(0xa0 + i);
  EXPECT_EQ(Kirjaa_Tavulokiin(tavut, 17, false), 0);
  // Zero bytes still write an entry, with just the time and the direction mark.
  EXPECT_EQ(Kirjaa_Tavulokiin(tavut, 0, true), 0);
  const std::string sisalto = Sisalto("tavuloki_20240501.log");
  EXPECT_TRUE(std::regex_match(sisalto, std::regex("\r\n[0-9:]{8},[0-9]{3} >> "
                                                   "a0a1a2a3a4a5a6a7\\.a8a9aaabacadaeaf\\.b0"
                                                   "\r\n[0-9:]{8},[0-9]{3} << ")))
      << sisalto;
}

TEST_F(Laitelokit, RiviOdottaaLokilukkoa) {
  // The first write sets the lock up.
  Kirjaa_Rivi_Kellolokiin(nullptr, 0);
  Kirjaa_Lisays_Kellolokiin('N', 1, 1000);
  const std::string ennen = Sisalto("kelloloki_20240501.log");

  // Holding the lock here must stop the writer thread before it touches the file.
  EnterCriticalSection(&laitelokilukko);
  std::atomic<bool> valmis{false};
  std::thread kirjoittaja([&] {
    Kirjaa_Lisays_Kellolokiin('N', 2, 1000);
    valmis = true;
  });
  while (CriticalSectionWaiters(&laitelokilukko) == 0 && !valmis) std::this_thread::yield();
  // The wait above ends when the writer queues for the lock or finishes, so a writer that ignored
  // the lock would fail here, not hang the test. EXPECT lets the test go on to the join, which the
  // thread needs before it is destroyed.
  EXPECT_FALSE(valmis);
  EXPECT_EQ(Sisalto("kelloloki_20240501.log"), ennen);
  // The lock must be released before the join, or both threads would wait for each other.
  LeaveCriticalSection(&laitelokilukko);
  kirjoittaja.join();
  EXPECT_TRUE(valmis);
  EXPECT_EQ(Sisalto("kelloloki_20240501.log"), ennen + "N    1,000 + Lis\xe4ys    2\r\n");
}

TEST_F(Laitelokit, SaikeidenRivitPysyvatEhjina) {
  constexpr int SAIKEITA = 4, RIVEJA = 50;
  // Longer lines than one buffer of the C library, so a line takes several writes.
  unsigned char tavut[3000];
  std::memset(tavut, 0x5a, sizeof tavut);
  std::thread saikeet[SAIKEITA];
  for (std::thread& s : saikeet)
    s = std::thread([&] {
      for (int i = 0; i < RIVEJA; ++i) Kirjaa_Tavulokiin(tavut, sizeof tavut, true);
    });
  for (std::thread& s : saikeet) s.join();
  const std::string sisalto = Sisalto("tavuloki_20240501.log");
  std::string rivi;
  // 3000 bytes make 375 groups of eight, each followed by a dot, the last one too.
  for (int i = 0; i < 375; ++i) rivi += "5a5a5a5a5a5a5a5a.";
  const std::regex kokonainen("[0-9:]{8},[0-9]{3} << " + rivi);
  int riveja = 0;
  std::size_t alku = 2;  // the first line break
  while (alku <= sisalto.size()) {
    std::size_t loppu = sisalto.find("\r\n", alku);
    // The last entry has no line break after it, so it runs to the end of the file. The step of 2
    // then moves past the size and ends the loop.
    if (loppu == std::string::npos) loppu = sisalto.size();
    EXPECT_TRUE(std::regex_match(sisalto.substr(alku, loppu - alku), kokonainen)) << "line " << riveja;
    ++riveja;
    alku = loppu + 2;
  }
  // 4 threads with 50 lines each give 200; a lost or split line would change the count or fail the
  // match.
  EXPECT_EQ(riveja, SAIKEITA * RIVEJA);
}

}  // namespace
