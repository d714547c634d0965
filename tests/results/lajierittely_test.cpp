// The printed rows under a competitor's line that show what a total is made
// of: the breakdown over the part classes of a total class and the part
// races of a series, both wrapped into lines that never end with ';'.
#include "results/lajierittely.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/tulostus.h"
#include "results/erarivit.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// Prints the breakdown rows of a total class and the part-race rows of a series into a file and
// compares the text. The fixture makes the total class "YHT", which finds its athletes in the part
// classes by name. Tests choose a summing code with Summaus, add parts with Osa and records with
// Tietue, or give a competitor part races with Osatulokset. Rivit returns everything printed since
// the file was opened, so tests that loop over cases reopen it each time. The series settings are
// globals, saved in SetUp and put back in TearDown.
constexpr int TULOSTIN = -1;
constexpr int NIMELLA = 3;  // individual matching by name

class Lajierittely : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // set-up would go on with a half-made competition.
    if (HasFatalFailure()) return;
    summa_ = Tee_Testisarja("YHT");
    ASSERT_GE(summa_, 1);
    Sarja& s = sarjat[summa_];
    // The type, matching and summing fields share one word with other flags, so each is cleared
    // through its mask before new bits are added. The summing code stays 0 until Summaus sets it.
    s.LiputB = (s.LiputB & ~(SARJA_B_TYYPPI_MASKI | SARJA_B_YKSILON_KOHDISTUS_MASKI | SARJA_B_SUMMAUS_MASKI)) |
               SARJATYYPPI_KOKONAISTULOS | (NIMELLA << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
    osakisoja_ = osakisojen_maara, tyyppi_ = sarjakisan_tyyppi, pistejako_ = sarjakisan_pistejako;
    tuplat_ = sarjakisan_tuplat, kokonaisluvut_ = Pisteetkokonaislukuina, pisteet_ = pisteasetukset;
  }
  void TearDown() override {
    // The part results are freed while the number of part races is still the one they were made
    // for.
    Vapauta_Kaikki_Osatulokset();
    osakisojen_maara = osakisoja_, sarjakisan_tyyppi = tyyppi_, sarjakisan_pistejako = pistejako_;
    sarjakisan_tuplat = tuplat_, Pisteetkokonaislukuina = kokonaisluvut_, pisteasetukset = pisteet_;
    Lopeta_Tulostus_Tiedostoon();
    Kisatesti::TearDown();
  }

  void Summaus(int koodi, std::uint32_t liput_a = 0) {
    Sarja& s = sarjat[summa_];
    // The old code is cleared first, so a test can call this repeatedly with different codes.
    s.LiputB = (s.LiputB & ~SARJA_B_SUMMAUS_MASKI) | (static_cast<std::uint32_t>(koodi) << SARJA_B_SUMMAUS_SIIRTO);
    // Flags are only added here; a test that needs one off again has to clear it itself.
    s.LiputA |= liput_a;
  }
  // A part class summed into the total; by time unless told otherwise.
  int Osa(const char* koodi, bool ajalla = true) {
    const int o = Tee_Testisarja(koodi);
    EXPECT_GE(o, 1);
    if (o < 1) return o;
    // This link is what makes the class a part of the total.
    sarjat[o].SumClass = static_cast<std::int16_t>(summa_);
    // With the flag a result is in milliseconds and 65400 prints as 1:05.4; without it 1234 prints
    // as 12.34.
    if (ajalla) sarjat[o].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    return o;
  }
  int Tietue(int sarja, const char* nimi, std::int32_t tulos, int sija) {
    // The number grows with the records already reserved, so each record gets its own bib.
    const int k = Lisaa_Kilpailija(sarja, 100 + Kilpailijoita_Varattu(), nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    return k;
  }
  std::vector<std::string> Rivit() {
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }
  // The competitor's part-race entries (place, result) in race order.
  void Osatulokset(int k, std::vector<std::pair<int, std::uint32_t>> osat) {
    // The length of the list sets the number of part races for the whole competition, not just for
    // this competitor.
    osakisojen_maara = static_cast<int>(osat.size());
    Osakisatulos* t = Varmista_Osatulokset(k, osakisojen_maara);
    ASSERT_NE(t, nullptr);
    for (std::size_t i = 0; i < osat.size(); ++i) {
      // The position in the list is the race: entry 0 prints as race 1. Place 0 means that the
      // competitor has none there.
      t[i].Sija = static_cast<std::int16_t>(osat[i].first);
      t[i].Tulos = osat[i].second;
      t[i].Laskettu = 7;
    }
  }

  int summa_ = 0;
  std::string tiedosto_;
  int osakisoja_ = 0, tyyppi_ = 0, pistejako_ = 0, tuplat_ = 0;
  unsigned char kokonaisluvut_ = 0;
  Pisteasetukset pisteet_{};
};

TEST_F(Lajierittely, PastSeventyTwoCharactersTheLineIsWrittenWithoutItsSemicolon) {
  Summaus(SUMMAUS_TULOKSET);
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  const char* koodit[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7"};
  // Each part takes 16 characters with its semicolon, "P1: 1:05.4 (1) ;". Four make 64, and the
  // fifth brings the line to 80, past 72, so the line is written there and the sixth starts a new
  // one.
  for (int i = 0; i < 7; ++i) Tietue(Osa(koodit[i]), "Aho Antti", 65400 + 1000 * i, i + 1);
  // The returned count includes the blank line after the rows.
  EXPECT_EQ(Tulosta_Lajierittely(TULOSTIN, static_cast<std::int16_t>(k), static_cast<std::uint16_t>(summa_)), 3);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         "P1: 1:05.4 (1) ;P2: 1:06.4 (2) ;P3: 1:07.4 (3) ;P4: 1:08.4 (4) ;P5: 1:09.4 (5)",
                         "P6: 1:10.4 (6) ;P7: 1:11.4 (7)",
                         "",
                     }));
}

// A record in the part class itself is not taken for its athlete's record
// there: only another record of the same athlete is.
TEST_F(Lajierittely, ARecordIsNeverItsOwnAthletesRecordInItsPartClass) {
  const int p1 = Osa("P1");
  const int oma = Tietue(p1, "Aho Antti", 65400, 1);
  // The matching name is the record's own, so the search finds nobody and gives -1.
  EXPECT_EQ(Urheilija_Osasarjassa(summa_, p1, oma), -1);
  const int toinen = Tietue(p1, "Aho Antti", 66400, 2);
  EXPECT_EQ(Urheilija_Osasarjassa(summa_, p1, oma), toinen);
}

TEST_F(Lajierittely, PartWithoutTheAthleteIsLeftOutAndOneWithoutResultShowsItsStatus) {
  Summaus(SUMMAUS_TULOKSET);
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  Tietue(Osa("P1"), "Aho Antti", 65400, 2);
  const int p2 = Osa("P2");
  // The class has a record, but of another athlete, so P2 must not appear even as a label.
  Tietue(p2, "Muu Matti", 60000, 1);
  const int dnf = Tietue(Osa("P3"), "Aho Antti", 0, 0);
  kilpailijat[dnf]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  Tietue(Osa("P4"), "Aho Antti", 0, 0);  // no result, no status: an empty value
  Tulosta_Lajierittely(TULOSTIN, static_cast<std::int16_t>(k), static_cast<std::uint16_t>(summa_));
  // A status takes the place of both result and place. P4 keeps its label because the athlete has
  // a record there, though there is nothing to show after it.
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"P1: 1:05.4 (2) ;P3:  ---- ---  (DNF);P4:", ""}));
}

TEST_F(Lajierittely, ThirdValueBySummingCode) {
  const struct {
    int koodi;
    std::uint32_t liput;
    std::uint8_t laji;
    const char* odotettu;
  } tapaukset[] = {
      {SUMMAUS_PISTEET, 0, 0, "P1: 12.34 (2)  87.125"},
      {SUMMAUS_PISTEET, SARJA_A_KOKONAISLUVUT, 0, "P1: 12.34 (2)      87"},
      {SUMMAUS_PISTEET, 0, LAJI_YLEISURHEILU, "P1: 12.34 (2)      87"},
      {SUMMAUS_SIJAPISTEET, 0, 0, "P1: 12.34 (2)  3.5"},
      {SUMMAUS_SIJAPISTEET, SARJA_A_KOKONAISLUVUT, 0, "P1: 12.34 (2)    4"},
      {SUMMAUS_TULOSPISTEET, 0, 0, "P1: 12.34 (2) 612.500"},
      {SUMMAUS_TULOSPISTEET, SARJA_A_KOKONAISLUVUT, 0, "P1: 12.34 (2)     612"},
      {SUMMAUS_OSATULOKSET, 0, 0, "P1: 12.34 (2)"},
      {7, 0, 0, "P1:"},
  };
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  const int r = Tietue(Osa("P1", false), "Aho Antti", 1234, 2);
  // The three values differ, so each case shows which field its summing code reads.
  kilpailijat[r]->Points = 87.125f;
  kilpailijat[r]->Rankpoints = 3.5f;
  kilpailijat[r]->Timepoints = 612.5f;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.odotettu);
    // Summaus never takes a flag away, so the whole-number flag of an earlier case would otherwise
    // stay on.
    sarjat[summa_].LiputA &= ~SARJA_A_KOKONAISLUVUT;
    sarjat[summa_].Sporttype_Family = t.laji;
    Summaus(t.koodi, t.liput);
    // Reopening starts the file afresh; otherwise the rows of earlier cases would be compared too.
    Lopeta_Tulostus_Tiedostoon();
    Aloita_Tulostus_Tiedostoon(tiedosto_);
    Tulosta_Lajierittely(TULOSTIN, static_cast<std::int16_t>(k), static_cast<std::uint16_t>(summa_));
    EXPECT_EQ(Rivit(), (std::vector<std::string>{t.odotettu, ""}));
  }
}

TEST_F(Lajierittely, SpeedSkatingPartsAreLabelledByDistance) {
  Summaus(SUMMAUS_TULOKSET);
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  const int m500 = Osa("500");
  sarjat[m500].Sporttype_Family = LAJI_PIKALUISTELU;
  sarjat[m500].Distance = 500;
  // The flag makes the label "500 m."; the 10000 below lacks it and is shown as " 10.000 km". In
  // both the distance replaces the class code.
  sarjat[m500].LiputA |= SARJA_A_MATKAT_METREINA;
  const int km10 = Osa("10K");
  sarjat[km10].Sporttype_Family = LAJI_PIKALUISTELU;
  sarjat[km10].Distance = 10000;
  Tietue(m500, "Aho Antti", 38120, 1);
  // 790 seconds, 13 * 60 + 10, printed as 13:10.0.
  Tietue(km10, "Aho Antti", 790000, 3);
  Tulosta_Lajierittely(TULOSTIN, static_cast<std::int16_t>(k), static_cast<std::uint16_t>(summa_));
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"500 m.: 38.1 (1) ; 10.000 km: 13:10.0 (3)", ""}));
}

TEST_F(Lajierittely, ClassWithoutPartsPrintsNothing) {
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  // Without parts not even the blank line is written, so the count is 0.
  EXPECT_EQ(Tulosta_Lajierittely(TULOSTIN, static_cast<std::int16_t>(k), static_cast<std::uint16_t>(summa_)), 0);
  EXPECT_EQ(Rivit(), std::vector<std::string>{});
}

// ---- Part races of a series ------------------------------------------------------------------

TEST_F(Lajierittely, MissingFromRaceTwoOfThreeShowsADash) {
  sarjakisan_tyyppi = 0;
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  // With series type 0 the results are times in milliseconds: 3723400 is 1 h 2 min 3.4 s. The
  // missed race keeps its number, so the later ones do not move up.
  Osatulokset(k, {{3, 3723400}, {0, 0}, {1, 3600000}});
  EXPECT_EQ(Tulosta_Osakilpailut(TULOSTIN, static_cast<std::int16_t>(k)), 2);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{" 1:  1.02.03,4 (3); 2: - (-); 3:  1.00.00,0 (1)", ""}));
}

TEST_F(Lajierittely, NoSeriesOrNoPartResultsPrintNoRow) {
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  const int toinen = Tietue(summa_, "Oja Olli", 0, 2);
  Osatulokset(k, {{1, 3600000}});
  // This competitor was never given part results, although the series has a race.
  EXPECT_EQ(Tulosta_Osakilpailut(TULOSTIN, static_cast<std::int16_t>(toinen)), 0);
  // The first competitor still has part results, but a race count of 0 means there is no series.
  osakisojen_maara = 0;
  EXPECT_EQ(Tulosta_Osakilpailut(TULOSTIN, static_cast<std::int16_t>(k)), 0);
  EXPECT_EQ(Rivit(), std::vector<std::string>{});
}

TEST_F(Lajierittely, PointsAsDecimalsOrWholeNumbers) {
  sarjakisan_tyyppi = 1;
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  // With series type 1 the result is points in thousandths, so 87125 prints as 87.125.
  Osatulokset(k, {{2, 87125}, {1, 912000}});
  Tulosta_Osakilpailut(TULOSTIN, static_cast<std::int16_t>(k));
  Pisteetkokonaislukuina = 1;
  // Printed into the same file on purpose: the decimal row, its blank line and the whole-number
  // row are compared together.
  Tulosta_Osakilpailut(TULOSTIN, static_cast<std::int16_t>(k));
  EXPECT_EQ(Rivit(),
            (std::vector<std::string>{" 1:  87.125 (2); 2:  912.000 (1)", "", " 1:  87 (2); 2:  912 (1)", ""}));
}

TEST_F(Lajierittely, PlacingPointsByScaleAndDoubling) {
  // With type 2 the points come from the place and the scale, so the results in the cases below
  // are left at 0.
  sarjakisan_tyyppi = 2;
  const struct {
    int pistejako, tuplat, osanotto;
    std::vector<std::pair<int, std::uint32_t>> osat;
    const char* odotettu;
  } tapaukset[] = {
      {10, 0, 0, {{1, 0}, {30, 0}, {31, 0}}, " 1:  100 (1); 2:  1 (30); 3:  -- (31)"},
      {10, 1, 0, {{1, 0}, {2, 0}, {31, 0}}, " 1:  200 (1); 2:  160 (2); 3:  -- (31)"},
      {3, 1, 0, {{50, 0}, {51, 0}}, " 1:  2 (50); 2:  -- (51)"},
      {1, 1, 5, {{1, 0}, {31, 0}, {32, 0}}, " 1:  60 (1); 2:  0 (31); 3:  5 (32)"},
      {1, 0, 0, {{2, 0}, {40, 0}}, " 1:  29 (2); 2:  -- (40)"},
  };
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.odotettu);
    sarjakisan_pistejako = t.pistejako;
    sarjakisan_tuplat = t.tuplat;
    pisteasetukset.Osanotto = t.osanotto;
    // Also resets the number of part races, as the cases have two or three.
    Osatulokset(k, t.osat);
    Lopeta_Tulostus_Tiedostoon();
    Aloita_Tulostus_Tiedostoon(tiedosto_);
    Tulosta_Osakilpailut(TULOSTIN, static_cast<std::int16_t>(k));
    EXPECT_EQ(Rivit(), (std::vector<std::string>{t.odotettu, ""}));
  }
}

TEST_F(Lajierittely, SixteenPartRacesWrapAndNoLineEndsWithASemicolon) {
  sarjakisan_tyyppi = 2;
  sarjakisan_pistejako = 10;
  sarjakisan_tuplat = 0;
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  std::vector<std::pair<int, std::uint32_t>> osat;
  for (int i = 1; i <= 16; ++i) osat.push_back({i, 0});
  Osatulokset(k, osat);
  // Three rows of races and the blank line.
  EXPECT_EQ(Tulosta_Osakilpailut(TULOSTIN, static_cast<std::int16_t>(k)), 4);
  const std::vector<std::string> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 4u);
  // The first race takes 13 characters with its semicolon and the next five 12 each. Five races
  // make 61 and the sixth 73, past 72, so the row ends there and its last semicolon is dropped.
  EXPECT_EQ(rivit[0], " 1:  100 (1); 2:  80 (2); 3:  60 (3); 4:  50 (4); 5:  45 (5); 6:  40 (6)");
  for (const std::string& r : rivit) {
    EXPECT_LE(r.size(), 80u);
    // The blank line is let through first, because back() must not be called on an empty string.
    EXPECT_TRUE(r.empty() || r.back() != ';') << r;
  }
  EXPECT_EQ(rivit[3], "");
}

}  // namespace
