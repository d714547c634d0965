// An athlete's overall row of a heat competition printed to the print file:
// the heat cells at their columns, the club line, part classes of a total
// heat, the pair line-up and the comments held back for the warnings block.
#include "results/erarivit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// The class group shared by the six heat classes; Eraksi writes it into each class, which ties the
// levels together as one competition.
constexpr int RYHMA = 3;

// Fixture that prints one overall row at a time. A test makes heat records with Tietue, gathers
// their indices into a row with Rivi, prints the row with Tulosta and compares the file's lines
// from Rivit with lines built by column. SetUp makes one class for each heat level, and erat_ is
// indexed by that level, so erat_[1] is level 1 and slot 0 stays unused.
class Erarivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    // Indexed by level; slot 0 only pads the table so that the loop can start at 1.
    const char* koodit[] = {"", "SP-Q", "SP-A", "SP-J", "SP-N", "SP-V", "SP-F"};
    for (int taso = 1; taso <= 6; ++taso) {
      erat_[taso] = Tee_Testisarja(koodit[taso]);
      ASSERT_GE(erat_[taso], 1);
      Eraksi(erat_[taso], taso);
    }
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
    // Both globals steer what is printed and some tests change them, so their values are kept here
    // and put back in TearDown.
    varoitukset_ = varoitukset;
    viesti_ = SPVIESTIVIEJA;
    // The global settings path gets the same kind of test path as the print file, so that what is
    // stored through it stays among this test's files.
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
  }
  void TearDown() override {
    asetustiedosto[0] = '\0';
    varoitukset = varoitukset_;
    SPVIESTIVIEJA = viesti_;
    // Printing to the file ends before the base class tears down its own part, the reverse of the
    // order in SetUp.
    Lopeta_Tulostus_Tiedostoon();
    Kisatesti::TearDown();
  }

  // Makes the class a finished heat class ranked by time, with the result as its first sort key.
  // Tests that need another sort key or other flags overwrite them afterwards.
  static void Eraksi(int sarja, int taso) {
    Sarja& s = sarjat[sarja];
    s.LiputA |= SARJA_A_ERAMUOTOINEN | SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_VALMIS;
    // The level shares LiputB with other fields, so its old bits are cleared first. Without that,
    // level 5 written over level 2 would read as 7, because 2 | 5 = 7.
    s.LiputB = (s.LiputB & ~SARJA_B_ERAN_TASO_MASKI) | (static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO);
    s.ClassGroup = RYHMA;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  }

  // The athlete's record in the class: result (ms) and rank.
  int Tietue(int sarja, int numero, const char* nimi, std::int32_t aika, int sija, const char* seura = "Kiri") {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    // EXPECT_GE records the failure but does not stop the function, so this return keeps a
    // negative index from reaching kilpailijat. Callers then get -1, which in a row means no
    // record.
    if (k < 0) return -1;
    kilpailijat[k]->Totaltime = aika;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    return k;
  }

  // A row whose heats hold the records given by level (-1 none).
  static Kokonaistulosrivi Rivi(std::vector<std::pair<int, int>> erat) {
    Kokonaistulosrivi r{};
    for (int taso = 1; taso <= 6; ++taso) {
      // A level the caller does not give keeps a large time and rank along with karsina -1, so it
      // does not look like a result of zero. An index of 0 could be a real record, which is why
      // the mark has to be negative.
      r.kierros[taso].Totaltime = 86400001;
      r.kierros[taso].Rank = 9999;
      r.kierros[taso].karsina = -1;
    }
    r.finaali = 9999;
    r.urheilija = -1;
    for (const auto& [taso, karsina] : erat) {
      r.kierros[taso].karsina = static_cast<std::int16_t>(karsina);
      // The row's athlete is the first record in the list, so the order of the list matters: {{1,
      // q}, {2, a}} names q. With an empty list it stays -1.
      if (r.urheilija < 0) r.urheilija = static_cast<std::int16_t>(karsina);
    }
    return r;
  }

  int Tulosta(const Kokonaistulosrivi& r, int sija, const std::int16_t* tasot, int sarja = 0) {
    // The row under test is the first of two; the second holds no heats. When no class is given
    // the row is printed for the final's class, erat_[6], even if the athlete has only a
    // qualification result.
    Kokonaistulosrivi rivit[2] = {r, Rivi({})};
    return Tulosta_Erakokonaisrivi(static_cast<std::int16_t>(sija), 0, r.urheilija,
                                   static_cast<std::int16_t>(sarja > 0 ? sarja : erat_[6]), rivit, tasot, '>');
  }

  std::vector<std::string> Rivit() {
    // The file is still open for printing, so lines waiting in the stdio buffer must be written
    // out before it is read by name.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }

  int erat_[7] = {};
  std::string tiedosto_;
  int varoitukset_ = 0;
  unsigned char viesti_ = 0;
};

// Show flags indexed by level: slots 1 to 6 are on, and slots 0 and 7 belong to no level.
const std::int16_t KAIKKI[8] = {0, 1, 1, 1, 1, 1, 1, 0};

// Cells are aligned by their right edge. Counting columns from zero, the first slot ends at 47 and
// the second at 63, so an 11-character cell starts at 37 or 53. The semi-final goes to the second
// slot of the club line, directly below the level 2 cell. The return value is 0 because no comment
// was held back.
TEST_F(Erarivit, HeatsOneTwoAndFiveGiveTwoLinesWithTheClubAndTheSemiFinalOnTheSecond) {
  const int q = Tietue(erat_[1], 11, "Aho Antti", 185000, 1);
  const int a = Tietue(erat_[2], 11, "Aho Antti", 178400, 3);
  const int v = Tietue(erat_[5], 11, "Aho Antti", 170200, 2);
  EXPECT_EQ(Tulosta(Rivi({{1, q}, {2, a}, {5, v}}), 4, KAIKKI), 0);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{0, "  4."}, {5, "Aho Antti"}, {37, "3:05.0 (1.)"}, {53, "2:58.4 (3.)"}}),
                         Sarakerivi({{5, "Kiri"}, {53, "2:50.2 (2.)"}}),
                     }));
}

// The cell "3:10.0 (17.)" has 12 characters, one more than with a one-digit place, and therefore
// starts at 36 instead of 37 to end at the same column 47.
TEST_F(Erarivit, OneHeatStillGetsTheClubLine) {
  const int q = Tietue(erat_[1], 12, "Aalto Aapo", 190000, 17);
  Tulosta(Rivi({{1, q}}), 17, KAIKKI);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{0, " 17."}, {5, "Aalto Aapo"}, {36, "3:10.0 (17.)"}}),
                         Sarakerivi({{5, "Kiri"}}),
                     }));
}

TEST_F(Erarivit, DnfInTheFinalShowsFourBlanksAndTheStatusWithoutPlace) {
  const int v = Tietue(erat_[5], 13, "Eno Eero", 171000, 1);
  const int f = Tietue(erat_[6], 13, "Eno Eero", 0, 0);
  // The status bits decide the cell's text: four blanks and three letters, seven characters from
  // 73 to 79, which is where the third slot ends. No place in parentheses follows.
  kilpailijat[f]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  Tulosta(Rivi({{5, v}, {6, f}}), 6, KAIKKI);
  // Nothing before the semi-final: the first line holds only the name.
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{0, "  6."}, {5, "Eno Eero"}}),
                         Sarakerivi({{5, "Kiri"}, {53, "2:51.0 (1.)"}, {73, "    DNF"}}),
                     }));
}

TEST_F(Erarivit, BelowPositionOneTheStatusStandsFromColumnOne) {
  const int q = Tietue(erat_[1], 14, "Oja Olli", 0, 0);
  kilpailijat[q]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DSQ;
  // With position 0 there is no number to print, so the status takes its place at the start of the
  // line. The heat cell still shows the same status, from 41 to 47.
  Tulosta(Rivi({{1, q}}), 0, KAIKKI);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{1, "DSQ"}, {5, "Oja Olli"}, {41, "    DSQ"}}),
                         Sarakerivi({{5, "Kiri"}}),
                     }));
}

TEST_F(Erarivit, AHeatWhoseFlagIsBelowOneIsNotShown) {
  const int q = Tietue(erat_[1], 15, "Ilo Into", 185000, 1);
  const int a = Tietue(erat_[2], 15, "Ilo Into", 178400, 3);
  // Slot 2 is 0, so the level 2 cell is left out although the row holds a record for it. The other
  // levels are unaffected.
  const std::int16_t ilman_alkueria[8] = {0, 1, 0, 1, 1, 1, 1, 0};
  Tulosta(Rivi({{1, q}, {2, a}}), 2, ilman_alkueria);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{0, "  2."}, {5, "Ilo Into"}, {37, "3:05.0 (1.)"}}),
                         Sarakerivi({{5, "Kiri"}}),
                     }));
}

TEST_F(Erarivit, AFifthPlainCellBeginsANewLineEndingAtSixtyThree) {
  std::vector<std::pair<int, int>> erat;
  // Indexed by level. The value at 5 is never read, because the loop below skips the semi-final.
  const std::int32_t ajat[] = {0, 185000, 184000, 183000, 182000, 0, 181000};
  // The level doubles as the rank, so the place printed in each cell tells which level it came
  // from: the final must show (6.).
  for (int taso : {1, 2, 3, 4, 6}) erat.emplace_back(taso, Tietue(erat_[taso], 16, "Uro Urho", ajat[taso], taso));
  // Four cells fill the first line up to column 95. The final is the fifth and goes to the second
  // slot of the club line, 53 to 63, leaving the first slot blank.
  Tulosta(Rivi(erat), 1, KAIKKI);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{0, "  1."},
                                     {5, "Uro Urho"},
                                     {37, "3:05.0 (1.)"},
                                     {53, "3:04.0 (2.)"},
                                     {69, "3:03.0 (3.)"},
                                     {85, "3:02.0 (4.)"}}),
                         Sarakerivi({{5, "Kiri"}, {53, "3:01.0 (6.)"}}),
                     }));
}

// A total class of the qualification made of part classes of heat level 0.
class Erarivien_Osat : public Erarivit {
 protected:
  // Turns the qualification class into a total, so that its row cell is preceded by cells of the
  // part classes made with Osa. The other five levels stay plain heat classes.
  void SetUp() override {
    Erarivit::SetUp();
    if (HasFatalFailure()) return;
    Sarja& q = sarjat[erat_[1]];
    q.LiputB = (q.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_KOKONAISTULOS;
    // Athletes matched by bib.
    q.LiputB = (q.LiputB & ~SARJA_B_YKSILON_KOHDISTUS_MASKI) | (2u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
  }
  // Makes a part class and ties it to the qualification through SumClass. It is not passed through
  // Eraksi, so it gets neither a heat level nor the class group, and is found only by way of its
  // total.
  int Osa(const char* koodi) {
    const int o = Tee_Testisarja(koodi);
    EXPECT_GE(o, 1);
    sarjat[o].SumClass = static_cast<std::uint16_t>(erat_[1]);
    sarjat[o].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[o].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    return o;
  }
};

TEST_F(Erarivien_Osat, PartCellsComeFirstThenTheTotalOnALineOfItsOwn) {
  const int o1 = Osa("SP-Q1");
  const int o2 = Osa("SP-Q2");
  // The bib, 21, is the same as in the total class below; that is what joins the part's record to
  // the row.
  Tietue(o1, 21, "Aho Antti", 61000, 2);
  (void)o2;  // the athlete has no record in the second part
  const int q = Tietue(erat_[1], 21, "Aho Antti", 125000, 1);
  // The second part gives the placeholder cell " - (-)", six characters from 58 to 63, so the
  // slots still line up with the parts. The total, 125000 ms or 2:05.0, then goes to the first
  // slot of the club line.
  Tulosta(Rivi({{1, q}}), 1, KAIKKI);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{0, "  1."}, {5, "Aho Antti"}, {37, "1:01.0 (2.)"}, {58, " - (-)"}}),
                         Sarakerivi({{5, "Kiri"}, {37, "2:05.0 (1.)"}}),
                     }));
}

TEST_F(Erarivien_Osat, ACellThatWouldNotFitTheLineBeginsTheNextOne) {
  // Nine parts: seven fit the 150 columns (the last ends at 143), the eighth
  // would end at 159.
  const int q = Tietue(erat_[1], 22, "Aho Antti", 500000, 1);
  for (int i = 1; i <= 9; ++i) {
    // Part i gets the time 60 + i seconds and the rank i, so each printed cell shows which part it
    // belongs to: part 8 gives 1:08.0 (8.).
    const int o = Osa(("SP-O" + std::to_string(i)).c_str());
    Tietue(o, 22, "Aho Antti", 60000 + i * 1000, i);
  }
  // Slots are 16 columns apart, so the seventh starts at 37 + 6 * 16 = 133. Parts eight and nine
  // share the club line, and the total still takes a new line, the third.
  Tulosta(Rivi({{1, q}}), 1, KAIKKI);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{0, "  1."},
                                     {5, "Aho Antti"},
                                     {37, "1:01.0 (1.)"},
                                     {53, "1:02.0 (2.)"},
                                     {69, "1:03.0 (3.)"},
                                     {85, "1:04.0 (4.)"},
                                     {101, "1:05.0 (5.)"},
                                     {117, "1:06.0 (6.)"},
                                     {133, "1:07.0 (7.)"}}),
                         Sarakerivi({{5, "Kiri"}, {37, "1:08.0 (8.)"}, {53, "1:09.0 (9.)"}}),
                         Sarakerivi({{37, "8:20.0 (1.)"}}),
                     }));
}

TEST_F(Erarivit, PairLineUpNamesThatWouldNotFitGoOnTheNextLine) {
  Sarja& f = sarjat[erat_[6]];
  f.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
  // Sets the number of pair members to five. The OR relies on the field being zero in a newly made
  // class.
  f.LiputB |= 5u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
  SPVIESTIVIEJA = 1;
  // The team's own record is the only one put into the row. The members are further records in the
  // same class with the same bib and TeamID, told apart by their leg number in Legno.
  const int joukkue = Tietue(erat_[6], 31, "Kiri 1", 900000, 1);
  kilpailijat[joukkue]->TeamID = 31;
  const char* nimet[] = {"", "Aho Antti", "Eno Eero", "Ilo Into", "Oja Olli", "Uro Urho"};
  for (int osuus = 1; osuus <= 5; ++osuus) {
    const int j = Tietue(erat_[6], 31, nimet[osuus], 0, 0);
    kilpailijat[j]->TeamID = 31;
    kilpailijat[j]->Legno = static_cast<std::uint8_t>(osuus);
  }
  // Names stand 32 columns apart, at 10, 42, 74 and 106. The fifth goes back to column 10 on the
  // next line, where the bib is not repeated, and an empty line ends the row.
  Tulosta(Rivi({{6, joukkue}}), 1, KAIKKI);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{0, "  1."}, {5, "31"}, {10, "Kiri 1"}, {36, "15:00.0 (1.)"}}),
                         Sarakerivi({{5, "Kiri"}}),
                         Sarakerivi({{5, "31"}, {10, "Aho Antti"}, {42, "Eno Eero"}, {74, "Ilo Into"}, {106, "Oja Olli"}}),
                         Sarakerivi({{10, "Uro Urho"}}),
                         "",
                     }));
}

TEST_F(Erarivit, WithWarningsThreeCommentedHeatsAreCountedAndNotPrinted) {
  const int q = Tietue(erat_[1], 41, "Aho Antti", 185000, 1);
  const int a = Tietue(erat_[2], 41, "Aho Antti", 178400, 3);
  const int f = Tietue(erat_[6], 41, "Aho Antti", 170000, 1);
  for (int k : {q, a, f}) ASSERT_EQ(Aseta_Kilpailijan_Kommentti(k, "Kaatui lähdössä"), 1);
  varoitukset = 1;
  // Under warnings the function returns how many comments it held back, one for each of the three
  // heats, so that the caller can print them later.
  EXPECT_EQ(Tulosta(Rivi({{1, q}, {2, a}, {6, f}}), 1, KAIKKI), 3);
  const std::vector<std::string> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 2u);
  for (const std::string& r : rivit) EXPECT_EQ(r.find("Kaatui"), std::string::npos) << r;
}

TEST_F(Erarivit, WithoutWarningsEachCommentFollowsTheRow) {
  const int q = Tietue(erat_[1], 42, "Aho Antti", 185000, 1);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(q, "Kaatui lähdössä"), 1);
  varoitukset = 0;
  // Nothing is held back here, so the count is 0. The comment comes after the club line and is
  // followed by an empty line.
  EXPECT_EQ(Tulosta(Rivi({{1, q}}), 1, KAIKKI), 0);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         Sarakerivi({{0, "  1."}, {5, "Aho Antti"}, {37, "3:05.0 (1.)"}}),
                         Sarakerivi({{5, "Kiri"}}),
                         "Kaatui l\xE4hd\xF6ss\xE4",  // the print file is 8-bit
                         "",
                     }));
}

// ---- Heat cells ------------------------------------------------------------

struct Solutapaus {
  // Also becomes part of the generated test's name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* nimi;
  int avain;
  std::uint32_t liput_a;
  int perhe;
  std::uint32_t tila;
  // 0 means no place: the parentheses are then left out of the text.
  int sija;
  const char* odotettu;
};

class Eran_Solu : public Erarivit, public ::testing::WithParamInterface<Solutapaus> {};

// One record carries a different value for each kind of sort key, so the text shows which field
// was used: 1234 in Totaltime, 12.5 points, 12 rounds and 65400 as the result passed in.
TEST_P(Eran_Solu, TextByTheFirstSortKey) {
  const Solutapaus& t = GetParam();
  Sarja& s = sarjat[erat_[1]];
  s.BestSeqFields_First = static_cast<std::uint8_t>(t.avain);
  // Assigned, not added with OR: the flags set by Eraksi must go, or the ranking by time would
  // stay on in the cases that test its absence.
  s.LiputA = t.liput_a;
  s.Sporttype_Family = static_cast<std::uint8_t>(t.perhe);
  const int k = Tietue(erat_[1], 51, "Aho Antti", 1234, t.sija);
  kilpailijat[k]->Flags |= t.tila;
  kilpailijat[k]->Points = 12.5f;
  kilpailijat[k]->Rounds = 12;
  char teksti[ERAN_TULOKSEN_KOKO];
  // The result passed differs from Totaltime: the time form shows the one passed.
  const int n = Eran_Tulos_Tekstiksi(static_cast<std::int16_t>(k), 65400, t.sija, '>', teksti);
  EXPECT_STREQ(teksti, t.odotettu);
  // The return value is the length of the text without its terminator.
  EXPECT_EQ(n, static_cast<int>(std::strlen(t.odotettu)));
}

// With ranking by time the passed result 65400 gives 1:05.4; without it Totaltime 1234 is shown as
// 12.34. A key with no form of its own, such as 99, leaves just the place. Trailing and leading
// blanks in the expected texts count, because the strings are compared in full.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, Eran_Solu,
    ::testing::Values(
        Solutapaus{"Aika", JARJESTYSKENTTA_TULOS, SARJA_A_AJAN_MUKAAN_SIJOITUS, 0, 0, 2, "1:05.4 (2.)"},
        Solutapaus{"Osakilpailut", JARJESTYSKENTTA_OSAKILPAILUT, SARJA_A_AJAN_MUKAAN_SIJOITUS, 0, 0, 0, "1:05.4"},
        Solutapaus{"EiAjanMukaan", JARJESTYSKENTTA_TULOS, 0, 0, 0, 3, "12.34 (3.)"},
        Solutapaus{"Kuntoilu", JARJESTYSKENTTA_TULOS, SARJA_A_AJAN_MUKAAN_SIJOITUS, LAJI_KUNTOILU, 0, 0, "-.-- "},
        Solutapaus{"EiAikaa", JARJESTYSKENTTA_TULOS, SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_EI_AIKAA, 0, 0, 1,
                   " -  (1.)"},
        Solutapaus{"PisteetKokonaislukuina", JARJESTYSKENTTA_PISTEET, SARJA_A_KOKONAISLUVUT, 0, 0, 4, "12 (4.)"},
        Solutapaus{"Pisteet", JARJESTYSKENTTA_PISTEET, 0, 0, 0, 0, "12.500"},
        Solutapaus{"Kierrokset", JARJESTYSKENTTA_KIERROKSET, 0, 0, 0, 1, "12 Krs (1.)"},
        Solutapaus{"MuuAvain", 99, SARJA_A_AJAN_MUKAAN_SIJOITUS, 0, 0, 5, " (5.)"},
        Solutapaus{"Ral", JARJESTYSKENTTA_TULOS, SARJA_A_AJAN_MUKAAN_SIJOITUS, 0, TILA_RAL, 0, "    RAL"},
        Solutapaus{"Lap", JARJESTYSKENTTA_TULOS, SARJA_A_AJAN_MUKAAN_SIJOITUS, 0, TILA_LAP, 0, "    LPD"},
        Solutapaus{"EiLopputulosta", JARJESTYSKENTTA_TULOS, SARJA_A_AJAN_MUKAAN_SIJOITUS, 0,
                   TILA_EI_LOPPUTULOSTA | TILA_DNS, 0, "    DNS"}),
    [](const ::testing::TestParamInfo<Solutapaus>& i) { return std::string(i.param.nimi); });

}  // namespace
