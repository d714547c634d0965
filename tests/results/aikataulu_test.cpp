// The schedule print, the season statistics line and the followers of a
// timing point.
#include "results/aikataulu.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "classes/kommentit.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "timing/kisakello.h"

namespace {

// 5 March 2026, 09:07:05 on the PC.
void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
  aika->wSecond = 5;
}

// Replaces the clocks with Testin_Aika and gives the race in sarjat[0] a name, code and date.
// AIKAERO, Kisa_aika and Seurantatarkkuus are globals that outlive a test, so their values are
// kept in members and put back in TearDown, which gtest runs also after a failed ASSERT.
class Aikataulu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Both sources are replaced, so the printed "5.3.2026" and "09:07" do not depend on the day of
    // the run.
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    Aseta_Kisakellon_Lahde(Testin_Aika, nullptr);
    aikaero_ = AIKAERO;
    AIKAERO = 0;
    kisa_aika_ = Kisa_aika;
    Kisa_aika = 0;
    seurantatarkkuus_ = Seurantatarkkuus;
    ei_sivun_aikaleimaa = false;
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "KS26", sizeof sarjat[0].Class);
    sarjat[0].Racedate_Day = 14;
    sarjat[0].Racedate_Month = 6;
    sarjat[0].Racedate_Year = 2025;
  }
  void TearDown() override {
    Lopeta_Tulostus_Tiedostoon();
    Seurantatarkkuus = seurantatarkkuus_;
    Kisa_aika = kisa_aika_;
    AIKAERO = aikaero_;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    Kisatesti::TearDown();
  }
  void Tulostustiedostoon() {
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_, EI_ARKKIA);
  }
  std::vector<std::string> Tulostetut_Rivit() {
    // The print file is still open, so its buffered lines are pushed out before the file is read
    // by name.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }
  // A class in use with its first start, first bib and interval, and
  // competitors with the bibs.
  static int Sarja_(const char* koodi, std::int32_t eka_lahto, int eka_numero, int vali,
                    std::initializer_list<int> numerot) {
    // Returns the class number, or a value below 1 on failure; record 0 is the race itself and not
    // a class. gtest's ASSERT macros work only in void functions, so the caller must check what is
    // returned.
    const int s = Tee_Testisarja(koodi, eka_numero);
    if (s < 1) return s;
    for (int numero : numerot)
      if (Lisaa_Kilpailija(s, numero, "Testi", 0) < 0) return -1;
    sarjat[s].Firststart = eka_lahto;
    sarjat[s].Interval = static_cast<std::uint16_t>(vali);
    sarjat[s].Athletes = static_cast<std::uint16_t>(numerot.size());
    return s;
  }
  // A competitor of a class placed by time, its result and status bits.
  static int Tuloksellinen(int sarja, int numero, std::int32_t tulos, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    if (k < 0) return k;
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Flags = tila;
    return k;
  }
  // Call it once in a test: ikkuna_ holds one window, and a second call would leave the first with
  // nothing to destroy it. tyyli adds styles, such as CBS_SORT.
  HWND Yhdistelma(DWORD tyyli) {
    ikkuna_ = Luo_Testi_Ikkuna("AikatauluTesti", DefWindowProc);
    return CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | tyyli, 0, 0, 300, 200,
                          ikkuna_, nullptr, GetModuleHandle(nullptr), nullptr);
  }
  static std::vector<std::pair<std::string, LRESULT>> Rivit(HWND yhdistelma) {
    std::vector<std::pair<std::string, LRESULT>> rivit;
    const LRESULT n = SendMessage(yhdistelma, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      // CB_GETLBTEXT is not told the size of the buffer, so it must be longer than any row the
      // tests make.
      char teksti[128] = {};
      SendMessage(yhdistelma, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.emplace_back(teksti, SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    return rivit;
  }

  std::string tiedosto_;
  std::int32_t aikaero_ = 0;
  unsigned char kisa_aika_ = 0;
  char seurantatarkkuus_ = '=';
  HWND ikkuna_ = nullptr;
  char rivi_[LISTARIVIN_LEVEYS + 1] = {};
};

// Times of day are milliseconds since midnight: 10 * 3600000 = 36000000, and 9.5 * 3600000 =
// 34200000.
constexpr std::int32_t K10_00 = 36000000;
constexpr std::int32_t K09_30 = 34200000;

// ---- Schedule -------------------------------------------------------------------------

TEST_F(Aikataulu, AikatauluSarjoittainIlmanXxSarjaa) {
  // The rows follow the order in which the classes are made, not the start times: H21 at 10.00
  // comes before D16 at 9.30. XX1 is made between them and must leave no gap in the print.
  const int h21 = Sarja_("H21", K10_00, 1, 30, {1, 2, 3});
  const int xx = Sarja_("XX1", K09_30, 50, 60, {50});
  const int d16 = Sarja_("D16", K09_30, 101, 120, {101, 105});
  ASSERT_GT(h21, 0);
  ASSERT_GT(xx, 0);
  ASSERT_GT(d16, 0);
  sarjat[h21].Startplace = 'A';
  sarjat[d16].Startplace = '\0';
  Tulostustiedostoon();

  EXPECT_EQ(Tulosta_Aikataulu(rivi_), 0);  // no advertisement file
  const std::vector<std::string> odotetut = {
      Sarakerivi({{0, "Testikisat"}, {47, "A I K A T A U L U"}, {71, "5.3.2026"}}),
      Sarakerivi({{47, "-----------------"}, {74, "09:07"}}),
      "",
      "",
      "   Sarjan  Ensimmäisen   Kilpailijoita     Lähtö-",
      "   tunnus  lähtöaika    kpl  lähtönumerot    väli",
      "",
      Sarakerivi({{0, "A"}, {3, "H21"}, {13, "10.00."}, {24, "3"}, {31, "1 --   3"}, {45, "30 s"}}),
      Sarakerivi({{3, "D16"}, {13, " 9.30."}, {24, "2"}, {29, "101 -- 105"}, {44, "120 s"}}),
  };
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_GE(rivit.size(), odotetut.size());
  for (std::size_t i = 0; i < odotetut.size(); ++i) EXPECT_EQ(rivit[i], odotetut[i]) << i;
  // Nothing of the class "XX1" anywhere.
  for (const std::string& rivi : rivit) EXPECT_EQ(rivi.find("XX1"), std::string::npos) << rivi;
  // A start place below 32 stays a blank in the class record.
  EXPECT_EQ(sarjat[d16].Startplace, ' ');
  EXPECT_EQ(sarjat[h21].Startplace, 'A');
}

TEST_F(Aikataulu, AikatauluIlmanKaytossaOleviaSarjojaOnPelkkaOtsikko) {
  Tulostustiedostoon();
  EXPECT_EQ(Tulosta_Aikataulu(rivi_), 0);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_GE(rivit.size(), 7u);
  EXPECT_EQ(rivit[5], "   tunnus  lähtöaika    kpl  lähtönumerot    väli");
  // After the heading only blanks and a form feed, \x0C, may come.
  for (std::size_t i = 6; i < rivit.size(); ++i) EXPECT_EQ(rivit[i].find_first_not_of(" \x0C"), std::string::npos) << i;
}

// A start place letter above 127 is a letter, not a control character.
TEST_F(Aikataulu, LahtopaikkaAakkosellaSailyy) {
  const int s = Sarja_("H21", K10_00, 1, 30, {1});
  ASSERT_GT(s, 0);
  // Where char is signed this letter is a negative number, so a plain comparison with 32 would
  // take it for a control character and blank it.
  sarjat[s].Startplace = 'Ä';
  Tulostustiedostoon();
  Tulosta_Aikataulu(rivi_);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_GE(rivit.size(), 8u);
  EXPECT_EQ(rivit[7], Sarakerivi({{0, "Ä"}, {3, "H21"}, {13, "10.00."}, {24, "1"}, {31, "1 --   1"}, {45, "30 s"}}));
  EXPECT_EQ(sarjat[s].Startplace, 'Ä');
}

// Labels from the label section; a heading line is cut to 50 columns.
TEST_F(Aikataulu, OtsikotAsetuksistaEnintaan50Saraketta) {
  WritePrivateProfileString("Otsikot", "AIRIY", "\"Luokka     Alkaa ja niin edelleen 123456789012345678901234567890\"",
                            ini_polku);
  WritePrivateProfileString("Otsikot", "AIOT", "OHJELMA", ini_polku);
  const int b = Sarja_("B", K10_00, 1, 30, {1});
  const int a = Sarja_("A", K09_30, 20, 15, {20});
  // B is made first and starts later, so its coming first in the print rules out an order by name
  // or by start time.
  ASSERT_GT(a, b);
  Tulostustiedostoon();
  Tulosta_Aikataulu(rivi_);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_GE(rivit.size(), 9u);
  EXPECT_EQ(rivit[0], Sarakerivi({{0, "Testikisat"}, {47, "OHJELMA"}, {71, "5.3.2026"}}));
  // 34 columns come before the digits, so 16 of the 30 digits fit in the 50.
  EXPECT_EQ(rivit[4], "Luokka     Alkaa ja niin edelleen 1234567890123456");
  EXPECT_EQ(rivit[7], Sarakerivi({{3, "B"}, {13, "10.00."}, {24, "1"}, {31, "1 --   1"}, {45, "30 s"}}));
  EXPECT_EQ(rivit[8], Sarakerivi({{3, "A"}, {13, " 9.30."}, {24, "1"}, {30, "20 --  20"}, {45, "15 s"}}));
}

// ---- Statistics line ------------------------------------------------------------------

class Kilpailun_Tilasto : public Aikataulu {
 protected:
  // H21: 10 competitors, 1 DNS, 1 DNF and 8 results; a relay team class, a
  // leg class, a club total class and a class "XX1".
  void Tee_Kisa() {
    const int h21 = Tee_Testisarja("H21");
    ASSERT_GT(h21, 0);
    sarjat[h21].BestSeqFields_First = 105;
    sarjat[h21].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
    for (int i = 1; i <= 8; ++i) ASSERT_GE(Tuloksellinen(h21, i, 3000000 + i * 1000), 0);
    ASSERT_GE(Tuloksellinen(h21, 9, 0, 0x41), 0);       // DNS
    // This time is shorter than all the results, so the status bits and not the time must keep it
    // out of the count of 8.
    ASSERT_GE(Tuloksellinen(h21, 10, 2700000, 0x10), 0);  // DNF
    sarjat[h21].Athletes = 10;
    const int viesti = Tee_Testisarja("V");
    const int osuus = Tee_Testisarja("V-1");
    const int seurat = Tee_Testisarja("SEURAT");
    const int xx = Tee_Testisarja("XX1");
    ASSERT_GT(xx, 0);
    // Team and leg classes have counts of their own: the 4 teams and the 12 of the leg class end
    // the line, while the 5 of the club total class show up in no column.
    sarjat[viesti].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    sarjat[viesti].Athletes = 4;
    sarjat[osuus].LiputB = SARJATYYPPI_OSUUS;
    sarjat[osuus].Athletes = 12;
    sarjat[seurat].LiputB = SARJATYYPPI_JOUKKUE;
    sarjat[seurat].Athletes = 5;
    // With XX1 counted in there would be 9 results and not 8.
    ASSERT_GE(Tuloksellinen(xx, 50, 0, 0x41), 0);
    ASSERT_GE(Tuloksellinen(xx, 51, 3100000), 0);
  }
};

TEST_F(Kilpailun_Tilasto, RiviLisataanTiedostonLoppuun) {
  Tee_Kisa();
  const std::string polku = Polku("kausitilasto.csv");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, "Vanha;rivi\r\n"));
  EXPECT_EQ(Kirjaa_Kilpailun_Tilasto(polku.c_str()), 1);
  EXPECT_EQ(Lue_Tiedosto(polku), "Vanha;rivi\r\nKS26;2025-6-14;Testikisat;10;8;1;10;4;12\r\n");
  // A second run appends again.
  EXPECT_EQ(Kirjaa_Kilpailun_Tilasto(polku.c_str()), 1);
  EXPECT_EQ(Lue_Tiedosto(polku), "Vanha;rivi\r\nKS26;2025-6-14;Testikisat;10;8;1;10;4;12\r\n"
                                 "KS26;2025-6-14;Testikisat;10;8;1;10;4;12\r\n");
}

TEST_F(Kilpailun_Tilasto, PuolipisteJaRivinvaihtoNimessaEivatSiirraSarakkeita) {
  // A ';' or a line break in a name would shift the columns or split the row, so each such
  // character becomes one blank: the two in "Syys\r\nkisa " give two. Blanks at the end are then
  // cut, also one made from a line break as in "  Kisa\n", while leading blanks stay.
  const struct {
    const char* tunnus;
    const char* nimi;
    const char* odotettu;
  } tapaukset[] = {
      {"A;B", "Kisa;1", "A B;2025-6-14;Kisa 1;0;0;0;0;0;0\r\n"},
      {"K\tS", "Syys\r\nkisa ", "K S;2025-6-14;Syys  kisa;0;0;0;0;0;0\r\n"},
      {" KS", "  Kisa\n", " KS;2025-6-14;  Kisa;0;0;0;0;0;0\r\n"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The record's fields are padded with blanks and have no NUL at the end, so the field is
    // blanked first and just the characters of the text are copied.
    std::memset(sarjat[0].Class, ' ', sizeof sarjat[0].Class);
    std::memcpy(sarjat[0].Class, t.tunnus, std::strlen(t.tunnus));
    std::memset(sarjat[0].Classname, ' ', sizeof sarjat[0].Classname);
    std::memcpy(sarjat[0].Classname, t.nimi, std::strlen(t.nimi));
    const std::string polku = Polku("tilasto.csv");
    // The function appends, so the line of the case before has to go.
    std::remove(polku.c_str());
    EXPECT_EQ(Kirjaa_Kilpailun_Tilasto(polku.c_str()), 1);
    EXPECT_EQ(Lue_Tiedosto(polku), t.odotettu);
  }
}

TEST_F(Kilpailun_Tilasto, TiedostoEiAukeaPalauttaaMiinusYksi) {
  Tee_Kisa();
  const std::string polku = Polku("puuttuva/kausitilasto.csv");
  EXPECT_EQ(Kirjaa_Kilpailun_Tilasto(polku.c_str()), -1);
  EXPECT_EQ(Lue_Tiedosto(polku), "");
}

// A write that fails part-way (the disk full) leaves no half line for the
// next race's line to run into.
TEST_F(Kilpailun_Tilasto, KeskenJaanytKirjoitusEiJataPuolikastaRivia) {
  Tee_Kisa();
  const std::string polku = Polku("kausitilasto.csv");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, "Vanha;rivi\r\n"));
  int tulos = 0;
  {
    // Files of this process may grow to 22 bytes: 10 bytes of the line fit.
    struct Kokoraja {
      // The old limit and signal handler are kept here for the destructor. The scope ends before
      // the checks, so neither gtest's own output nor the next run meets the limit.
      rlimit ennen{};
      void (*signaali)(int) = SIG_DFL;
      Kokoraja() {
        getrlimit(RLIMIT_FSIZE, &ennen);
        // Ignored, the signal lets the write fail with an error; its default action would end the
        // test program. It is set before the limit and put back after it, so the low limit does
        // not stand without it.
        signaali = std::signal(SIGXFSZ, SIG_IGN);
        rlimit raja = ennen;
        // The old line is 12 bytes long, which leaves 10. Only the soft limit changes, and a
        // process may raise that again up to rlim_max without special rights.
        raja.rlim_cur = 22;
        setrlimit(RLIMIT_FSIZE, &raja);
      }
      ~Kokoraja() {
        setrlimit(RLIMIT_FSIZE, &ennen);
        std::signal(SIGXFSZ, signaali);
      }
    } raja;
    tulos = Kirjaa_Kilpailun_Tilasto(polku.c_str());
  }
  EXPECT_EQ(tulos, -1);
  EXPECT_EQ(Lue_Tiedosto(polku), "Vanha;rivi\r\n");
  // The next run appends a whole line after the old one.
  EXPECT_EQ(Kirjaa_Kilpailun_Tilasto(polku.c_str()), 1);
  EXPECT_EQ(Lue_Tiedosto(polku), "Vanha;rivi\r\nKS26;2025-6-14;Testikisat;10;8;1;10;4;12\r\n");
}

// ---- Point followers -------------------------------------------------------------------

class Pisteelle_Tulevat : public Aikataulu {
 protected:
  // A class with split points at the distances.
  static int Valiaikasarja(const char* koodi, std::initializer_list<std::int32_t> matkat) {
    // A point's number is its place in matkat: with {1000, 2000, 3000} point 2 is at 2000.
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    for (std::int32_t m : matkat) Lisaa_Valiaikapiste(s, m, 1);
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(matkat.size());
    return s;
  }
  static int Kilpailija_(int sarja, int numero, const char* nimi, std::uint32_t lahto,
                         std::initializer_list<std::pair<std::int32_t, std::uint32_t>> valiajat,
                         std::uint32_t maali = 0) {
    // lahto, maali and the times in valiajat are times of day in milliseconds; each pair is a
    // distance and the time there. A maali of 0 means not yet in the finish.
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    if (k < 0) return k;
    kilpailijat[k]->Starttime = lahto;
    kilpailijat[k]->Finishtime = maali;
    for (const auto& [matka, aika] : valiajat)
      if (Aseta_Aikatietue(k, matka, aika, 'V') < 0) return -1;
    return k;
  }
};

// A competitor is listed for a point when the time there is missing and no status bit rules the
// competitor out. The row shows the time at the point just before, or the start time if that is
// missing too, even when an earlier split exists: at 4000 Koski Eero has split 2 but not 3, so the
// row says 10.01.00, from 36060000.
TEST_F(Pisteelle_Tulevat, MaaliinTulevatViimeisenValiajanAjalla) {
  Seurantatarkkuus = '=';
  const int s = Valiaikasarja("H21", {1000, 2000, 3000});
  ASSERT_GT(s, 0);
  const int kaikki = Kilpailija_(s, 7, "Virta Aino", 36000000, {{1000, 36300000}, {2000, 36600000}, {3000, 36905000}});
  const int maalissa = Kilpailija_(s, 8, "Maali Matti", 36030000, {{3000, 36800000}}, 37000000);
  const int kaksi = Kilpailija_(s, 12, "Koski Eero", 36060000, {{1000, 36400000}, {2000, 36700000}});
  const int pois = Kilpailija_(s, 15, "Poissa Pia", 36090000, {});
  ASSERT_GE(kaikki, 0);
  ASSERT_GE(maalissa, 0);
  ASSERT_GE(kaksi, 0);
  ASSERT_GE(pois, 0);
  kilpailijat[pois]->Flags = TILA_EI_LOPPUTULOSTA;
  HWND lista = Yhdistelma(0);
  ASSERT_NE(lista, nullptr);

  // Rows come in the order the competitors were added, not by time: for 4000, 10.15.05 stands
  // before 10.01.00. For points 1 and 2 Maali Matti is listed despite a finish time, as the split
  // there is missing.
  const struct {
    int piste;
    std::vector<std::pair<std::string, LRESULT>> rivit;
  } tapaukset[] = {
      // Split 3 time, or the start time without one.
      {4000, {{"10.15.05    7 Virta Aino", kaikki}, {"10.01.00   12 Koski Eero", kaksi}}},
      // The last split point: the time at the one before it.
      {3, {{"10.11.40   12 Koski Eero", kaksi}}},
      {2, {{"10.00.30    8 Maali Matti", maalissa}}},
      // Split point 1: everyone without a split 1 time with the start time.
      {1, {{"10.00.30    8 Maali Matti", maalissa}}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.piste);
    EXPECT_EQ(Tayta_Pisteelle_Tulevat(static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(t.piste), lista),
              t.rivit.front().second);
    EXPECT_EQ(Rivit(lista), t.rivit);
    EXPECT_EQ(SendMessage(lista, CB_GETCURSEL, 0, 0), 0);
  }
}

TEST_F(Pisteelle_Tulevat, KierroskisassaEdellinenKierros) {
  Seurantatarkkuus = '>';
  const int s = Tee_Testisarja("K");
  ASSERT_GT(s, 0);
  // In a lap class the time records go by lap number and type 'C', not by distance and 'V'.
  // TotalLaps 3 makes lap 3 the one before the finish.
  sarjat[s].LiputA = SARJA_A_KIERROSLASKENTA;
  sarjat[s].TotalLaps = 3;
  const int a = Kilpailija_(s, 3, "Kierros Kaisa", 36000000, {});
  ASSERT_GE(a, 0);
  ASSERT_GE(Aseta_Aikatietue(a, 1, 36120500, 'C'), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 2, 36240700, 'C'), 0);
  HWND lista = Yhdistelma(0);
  // Lap 3 is missing, so the list for 3 shows lap 2: 36240700 is 10.04.00,7. Lap 1 has been
  // passed, which leaves nobody for point 1.
  const struct {
    int piste;
    const char* rivi;
  } tapaukset[] = {
      {4000, "10.00.00,0    3 Kierros Kaisa"},  // no lap 3: the start time
      {3, "10.04.00,7    3 Kierros Kaisa"},
      {1, nullptr},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.piste);
    const int k = Tayta_Pisteelle_Tulevat(static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(t.piste), lista);
    if (t.rivi == nullptr) {
      EXPECT_EQ(k, -1);
      EXPECT_TRUE(Rivit(lista).empty());
    } else {
      EXPECT_EQ(k, a);
      EXPECT_EQ(Rivit(lista), (std::vector<std::pair<std::string, LRESULT>>{{t.rivi, a}}));
    }
  }
}

TEST_F(Pisteelle_Tulevat, KaikkiOhittaneetTyhjentavatListan) {
  Seurantatarkkuus = '=';
  const int s = Valiaikasarja("H21", {1000});
  ASSERT_GT(s, 0);
  ASSERT_GE(Kilpailija_(s, 1, "Eka", 36000000, {{1000, 36300000}}), 0);
  ASSERT_GE(Kilpailija_(s, 2, "Toka", 36030000, {{1000, 36330000}}), 0);
  HWND lista = Yhdistelma(0);
  // An old row shows that the box is emptied also when nobody is added.
  SendMessage(lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha"));
  EXPECT_EQ(Tayta_Pisteelle_Tulevat(static_cast<std::uint16_t>(s), 1, lista), -1);
  EXPECT_EQ(SendMessage(lista, CB_GETCOUNT, 0, 0), 0);
}

// A class number from outside the class table (or the header record 0,
// the class of deleted records) lists nobody and empties the box.
TEST_F(Pisteelle_Tulevat, SarjaTaulukonUlkopuoleltaEiListaaKetaan) {
  const int s = Valiaikasarja("H21", {1000});
  ASSERT_GT(s, 0);
  const int poistettu = Kilpailija_(s, 1, "Poistettu", 36000000, {});
  ASSERT_GE(poistettu, 0);
  // The record now matches class 0, so asking for 0 would list it if the number were not refused.
  kilpailijat[poistettu]->ClassID = 0;
  HWND lista = Yhdistelma(0);
  for (int sarja : {0, 65535}) {
    SCOPED_TRACE(sarja);
    SendMessage(lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha"));
    EXPECT_EQ(Tayta_Pisteelle_Tulevat(static_cast<std::uint16_t>(sarja), 4000, lista), -1);
    EXPECT_EQ(SendMessage(lista, CB_GETCOUNT, 0, 0), 0);
  }
}

// A sorted combo box: the first item after sorting is selected and given.
TEST_F(Pisteelle_Tulevat, LajiteltuListaAntaaEnsimmaisenRivinKilpailijan) {
  Seurantatarkkuus = '=';
  const int s = Valiaikasarja("H21", {1000});
  ASSERT_GT(s, 0);
  // The later starter is added first. The rows begin with the time, 10.10.00 and 10.00.00, so
  // sorting turns them round, and the returned competitor must come from the first row of the
  // sorted box, not from the first one added.
  const int myohainen = Kilpailija_(s, 1, "Myöhä", 36600000, {});
  const int aikainen = Kilpailija_(s, 2, "Aikaisin", 36000000, {});
  ASSERT_LT(myohainen, aikainen);
  HWND lista = Yhdistelma(CBS_SORT);
  EXPECT_EQ(Tayta_Pisteelle_Tulevat(static_cast<std::uint16_t>(s), 1, lista), aikainen);
  EXPECT_EQ(Rivit(lista).front().second, aikainen);
}

}  // namespace
