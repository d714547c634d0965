// The press text of a group of clubs, read back from the print file, and the
// number and time texts it shares with the press text of whole classes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/lehdistotulokset.h"
#include "results/seuratulokset.h"
#include "support/seuratesti.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

constexpr std::int32_t MIN = 60000;

// The cases fix three decimals as the finest step: 2.0004 becomes "2", and -0.0004 becomes "0"
// without a leftover minus sign. 0.1f, which has no exact binary form, must still read "0.1", and
// 1.0e10 must come out in full digits, not with an exponent.
TEST(LukuTekstiksi, WholeNumbersWithoutPointOthersWithoutTrailingZeros) {
  struct {
    float luku;
    const char* teksti;
  } const tapaukset[] = {{1.5f, "1.5"},   {2.0f, "2"},          {0.125f, "0.125"}, {-3.0f, "-3"},
                         {0.1f, "0.1"},   {12.25f, "12.25"},    {2.0004f, "2"},    {-0.0004f, "0"},
                         {0.0f, "0"},     {1.0e10f, "10000000000"}};
  for (const auto& t : tapaukset) {
    char teksti[LUVUN_KOKO];
    // Filling the buffer with 'x' makes a missing end mark visible, since the comparison would
    // then run on into the filler.
    std::memset(teksti, 'x', sizeof teksti);
    // The return value is the length without the end mark, which lets a caller append at teksti +
    // n.
    const int n = Luku_Tekstiksi_Ilman_Nollia(teksti, t.luku);
    EXPECT_STREQ(teksti, t.teksti) << t.luku;
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.teksti))) << t.luku;
  }
}

// Keeps the two global print settings that the cases overwrite and puts them back afterwards, so
// that the order of the tests does not matter.
class Aikaero : public ::testing::Test {
 protected:
  void SetUp() override { erotus_ = Erotus, plussa_ = Plussaero; }
  void TearDown() override { Erotus = erotus_, Plussaero = plussa_; }
  unsigned char erotus_ = 0;
  char plussa_ = ' ';
};

// Erotus 0 asks for differences and 1 for own times. In the first case 65 min 4.567 s against 60
// min leaves 5 min 4.567 s, which precision '=' cuts to "+5.04" and '>' to "+5.04,5"; neither
// rounds up.
TEST_F(Aikaero, DeficitLedByThePlusOnlyWhenWorseThanANonZeroReference) {
  Plussaero = '+';
  struct {
    unsigned char erotus;
    std::int32_t aika, vertailu;
    char tarkkuus;
    const char* teksti;
  } const tapaukset[] = {
      {0, 65 * MIN + 4567, 60 * MIN, '=', "+5.04"},      // the difference, cut to seconds
      {0, 65 * MIN + 4567, 60 * MIN, '>', "+5.04,5"},    // and to tenths
      {0, 60 * MIN, 60 * MIN, '=', "1.00.00"},           // equal to the reference: the time itself
      {0, 59 * MIN, 60 * MIN, '=', "59.00"},             // better: the time itself
      {0, 61 * MIN, 0, '=', "1.01.00"},                  // no reference: the difference to 0, no plus
      {1, 65 * MIN, 60 * MIN, '=', "1.05.00"},           // own results chosen
      {0, 60 * MIN, LEHDISTO_OMA_TULOS, '=', "1.00.00"},  // no one to compare with
  };
  for (const auto& t : tapaukset) {
    Erotus = t.erotus;
    char teksti[AIKAERON_KOKO];
    std::memset(teksti, 'x', sizeof teksti);
    const int n = Kirjoita_Aikaero_Tekstiin(teksti, t.aika, t.vertailu, t.tarkkuus);
    EXPECT_STREQ(teksti, t.teksti) << t.aika << " " << t.vertailu;
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.teksti)));
  }
}

// Prints into a file in the test folder and compares its text lines. SetUp gives each test the
// same settings: own times, three best, lines of 74 characters. A test then changes just the
// globals it is about, adds competitors and calls Tulosta.
class Seuralehdisto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be checked
    // here before the class tables are used.
    if (HasFatalFailure()) return;
    // The values are matched to the members of vanhat_ by position, so this list and the struct
    // must keep the same order.
    vanhat_ = {seurojen_sijat_uusiksi, Seurat_Parhaat, Leveys, STTULKOPUOLISET, Erotus, Seurat_Tulostustarkkuus,
               Plussaero, Seuranimi, STTEXTRA};
    seurojen_sijat_uusiksi = false;
    Seurat_Parhaat = 3, Leveys = 74, STTULKOPUOLISET = 1, Erotus = 1, Seurat_Tulostustarkkuus = '=';
    Plussaero = '+', Seuranimi = 0, STTEXTRA = -1;
    // The name in class record 0 is printed as the first heading line, which is why the expected
    // texts begin with "Testikisat".
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    h21_ = Luokka("H21", "Miehet");
    d21_ = Luokka("D21", "Naiset");
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    // Printing is ended first, while the test's own settings still hold, and the base class is
    // torn down last.
    Lopeta_Tulostus_Tiedostoon();
    seurojen_sijat_uusiksi = vanhat_.uusiksi;
    Seurat_Parhaat = vanhat_.parhaat, Leveys = vanhat_.leveys, STTULKOPUOLISET = vanhat_.ulkopuoliset;
    Erotus = vanhat_.erotus, Seurat_Tulostustarkkuus = vanhat_.tarkkuus, Plussaero = vanhat_.plussa;
    Seuranimi = vanhat_.seuranimi, STTEXTRA = vanhat_.extra;
    Kisatesti::TearDown();
  }
  int Luokka(const char* koodi, const char* nimi) { return Tee_Aikasarja(koodi, nimi); }
  // Returns the competitor's index. A test hands one such index per club to Tulosta, so a club is
  // chosen through any one of its members and not by its name.
  std::int16_t Uusi(int sarja, int numero, const char* nimi, const char* seura, std::int32_t tulos,
                    std::uint32_t tila = 0) {
    return Lisaa_Seuran_Kilpailija(sarja, numero, nimi, seura, tulos, tila);
  }
  // Adds the -1 that ends a class list and returns the number of competitors written. The list is
  // a local copy, so the callers pass plain class indices without an end mark.
  int Tulosta(const std::vector<std::int16_t>& seurat, const std::vector<int>& sarjat_) {
    std::vector<std::int16_t> sarjalista(sarjat_.begin(), sarjat_.end());
    sarjalista.push_back(-1);
    return Tulosta_Seurojen_Lehdistotulokset(seurat.data(), static_cast<int>(seurat.size()), sarjalista.data());
  }
  // The printed lines that are not empty, without the page changes.
  std::vector<std::string> Tekstirivit() {
    // The print file is still open here; without the flush the last lines could still sit in the
    // stream's buffer and be missing from the read text.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    std::vector<std::string> rivit;
    // A line of blanks and form feeds alone is dropped, and leading form feeds are cut off, so
    // "\fTestikisat" is compared as "Testikisat".
    for (const std::string& r : Jaa_Riveiksi(Lue_Tiedosto(tiedosto_)))
      if (r.find_first_not_of(" \f") != std::string::npos) rivit.push_back(r.substr(r.find_first_not_of('\f')));
    return rivit;
  }

  int h21_ = 0, d21_ = 0;
  std::string tiedosto_;
  // The member order is the order of the list assigned in SetUp.
  struct {
    bool uusiksi;
    std::int16_t parhaat, leveys;
    unsigned char ulkopuoliset, erotus;
    char tarkkuus, plussa;
    int seuranimi;
    std::int16_t extra;
  } vanhat_{};
};

using Rivit = std::vector<std::string>;

// The faster Veto runner is neither printed nor counted in the places, so Berg starts at 1. The
// two results of 12.00 share place 2 and the next is 4, not 3. The first line breaks after 73
// characters, because "12.00," would pass the width of 74.
TEST_F(Seuralehdisto, ReRankingSharesPlacesOfEqualResults) {
  seurojen_sijat_uusiksi = true;
  Seurat_Parhaat = 0;
  Uusi(h21_, 1, "Aalto Antti", "Veto", 9 * MIN);
  const auto kiri = Uusi(h21_, 2, "Berg Bo", "Kiri", 10 * MIN);
  Uusi(h21_, 3, "Cid Carl", "Kiri", 12 * MIN);
  Uusi(h21_, 4, "Dahl Dan", "Kiri", 12 * MIN);
  Uusi(h21_, 5, "Ek Erik", "Kiri", 15 * MIN);
  EXPECT_EQ(Tulosta({kiri}, {h21_}), 4);
  EXPECT_EQ(Tekstirivit(), (Rivit{"Testikisat", "Tuloksia",
                                  "Miehet  :1) Berg Bo Kiri 10.00, 2) Cid Carl Kiri 12.00, 2) Dahl Dan Kiri ",
                                  "12.00, 4) Ek Erik Kiri 15.00, "}));
}

// With two best asked for, places 1 and 2 are written whatever their club, and after them the Kiri
// runner with his place 4 in the class. Cid, third and of another club, is left out, as is Ek
// without a result.
TEST_F(Seuralehdisto, WithoutReRankingTheRanksAndTheBestWhateverTheClub) {
  Erotus = 0;
  Seurat_Parhaat = 2;
  Uusi(h21_, 1, "Aalto Antti", "Veto", 9 * MIN);
  Uusi(h21_, 2, "Berg Bo", "Ahkera", 10 * MIN);
  Uusi(h21_, 3, "Cid Carl", "Veto", 11 * MIN);
  // 12 min 0.5 s is 3 min 0.5 s behind the winner; the half second is cut, giving "+3.00".
  const auto kiri = Uusi(h21_, 4, "Dahl Dan", "Kiri", 12 * MIN + 500);
  Uusi(h21_, 5, "Ek Erik", "Kiri", 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  // No group member here: the class is left out.
  Uusi(d21_, 11, "Holm Hanna", "Veto", 20 * MIN);
  EXPECT_EQ(Tulosta({kiri}, {h21_, d21_}), 3);
  EXPECT_EQ(Tekstirivit(), (Rivit{"Testikisat", "Tuloksia",
                                  "Miehet  :1) Aalto Antti Veto 9.00, 2) Berg Bo Ahkera +1.00, 4) Dahl Dan ",
                                  "Kiri +3.00, "}));
}

// In H21 the winner belongs to no chosen club and is not printed, so a difference would have
// nothing to refer to and Berg gets 10.00. In D21 the winner is in the group, so Ilves gets 21 -
// 20 min, "+1.00".
TEST_F(Seuralehdisto, OnlyTheGroupWithoutTheWinnerGetsItsOwnTimes) {
  Erotus = 0;
  Seurat_Parhaat = 0;
  Uusi(h21_, 1, "Aalto Antti", "Veto", 9 * MIN);
  const auto kiri = Uusi(h21_, 2, "Berg Bo", "Kiri", 10 * MIN);
  // The winner of the group: differences to her.
  const auto ahkera = Uusi(d21_, 11, "Holm Hanna", "Ahkera", 20 * MIN);
  Uusi(d21_, 12, "Ilves Iida", "Kiri", 21 * MIN);
  EXPECT_EQ(Tulosta({kiri, ahkera}, {h21_, d21_}), 3);
  EXPECT_EQ(Tekstirivit(), (Rivit{"Testikisat", "Tuloksia", "Miehet  :2) Berg Bo Kiri 10.00, ",
                                  "Naiset  :1) Holm Hanna Ahkera 20.00, 2) Ilves Iida Kiri +1.00, "}));
}

// Berg's 9.00 beats Aalto's 10.00, yet Aalto keeps place 1, since results outside the competition
// take no place. Cid is left out of the count of 1 because his club is not chosen.
TEST_F(Seuralehdisto, OutsideTheCompetitionInAParagraphOfTheirOwn) {
  Seurat_Parhaat = 1;
  const auto kiri = Uusi(h21_, 1, "Aalto Antti", "Kiri", 10 * MIN);
  Uusi(h21_, 2, "Berg Bo", "Kiri", 9 * MIN, TILA_ULKOPUOLINEN);
  Uusi(h21_, 3, "Cid Carl", "Veto", 8 * MIN, TILA_ULKOPUOLINEN);
  EXPECT_EQ(Tulosta({kiri}, {h21_}), 2);
  EXPECT_EQ(Tekstirivit(), (Rivit{"Testikisat", "Tuloksia", "Miehet  :1) Aalto Antti Kiri 10.00, ",
                                  "Kilpailun ulkopuolella 1 Kpl: Berg Bo Kiri 9.00, "}));
  // Switched off: counted, not written.
  STTULKOPUOLISET = 0;
  // Ending and restarting the output begins the file anew, so the second comparison sees the
  // second text alone.
  Lopeta_Tulostus_Tiedostoon();
  Aloita_Tulostus_Tiedostoon(tiedosto_);
  EXPECT_EQ(Tulosta({kiri}, {h21_}), 1);
  EXPECT_EQ(Tekstirivit(), (Rivit{"Testikisat", "Tuloksia", "Miehet  :1) Aalto Antti Kiri 10.00, "}));
}

// A class whose results are points held as hundredths: the winner's value
// is no time, so the deficits are taken to it as it is.
TEST_F(Seuralehdisto, PointsHeldAsHundredthsAreNotCutToTheTimePrecision) {
  Erotus = 0;
  Seurat_Parhaat = 0;
  const int p = Tee_Testisarja("P");
  ASSERT_GT(p, 0);
  Kopioi_Teksti_Kenttaan(sarjat[p].Classname, "Pisteet", sizeof sarjat[p].Classname);
  sarjat[p].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  // The winner prints as 123.45 and the second as 12999 - 12345 = 654, "6.54", without a plus.
  // Cutting the winner's value to full seconds would give 12000 and a wrong difference of 9.99.
  const auto kiri = Uusi(p, 1, "Aalto Antti", "Kiri", 12345);
  Uusi(p, 2, "Berg Bo", "Kiri", 12999);
  EXPECT_EQ(Tulosta({kiri}, {p}), 2);
  EXPECT_EQ(Tekstirivit(), (Rivit{"Testikisat", "Tuloksia", "Pisteet  :1) Aalto Antti Kiri 123.45, 2) Berg Bo Kiri 6.54, "}));
}

// A result of 0 means no result, so H21 has a group member but nothing to write, and D21 has no
// competitors. The headings still appear.
TEST_F(Seuralehdisto, AClassWithoutResultsOrAnEmptyChoiceWritesNoParagraph) {
  const auto kiri = Uusi(h21_, 1, "Aalto Antti", "Kiri", 0);
  EXPECT_EQ(Tulosta({kiri}, {h21_, d21_}), 0);
  EXPECT_EQ(Tekstirivit(), (Rivit{"Testikisat", "Tuloksia"}));
  EXPECT_EQ(tulostusrivi, EI_ARKKIA);
}

// The press text of whole classes writes points and differences as the club
// press text does.
TEST_F(Seuralehdisto, ThePressTextOfClassesWritesTheSameTexts) {
  Erotus = 0;
  Uusi(h21_, 1, "Aalto Antti", "Veto", 9 * MIN);
  // The extra 300 ms must vanish in the cut to seconds and leave "+1.00".
  Uusi(h21_, 2, "Berg Bo", "Kiri", 10 * MIN + 300);
  const std::vector<std::int16_t> luokat = {static_cast<std::int16_t>(h21_), -1};
  // This text goes to a file handle and not through the print output, so it is read back from a
  // file of its own.
  const std::string teksti = Tulostiedoston_Sisalto(
      Polku("stt.txt"), [&](int tiedosto) { Kirjoita_Lehdistotulokset(tiedosto, luokat.data()); });
  EXPECT_NE(teksti.find("1) Aalto Antti Veto 9.00, 2) Berg Bo Kiri +1.00, "), std::string::npos) << teksti;
}

}  // namespace
