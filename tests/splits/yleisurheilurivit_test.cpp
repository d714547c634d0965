// Athletics texts: the height-raise plan, the semicolon line and the
// athletics line of the statistics exports, and the attempts as tab and
// column texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "splits/korkeushypyt.h"
#include "splits/yleisurheilurivit.h"
#include "support/testikansio.h"

namespace {

// Marks as written in the tables below.
constexpr int E = 0;  // no attempt
// The marks run from 0 to 3 because each is stored in two bits: Rima packs three of them above a
// height, and Aseta_Yritys puts one below the wind. A fifth mark would spill into the neighbouring
// bits.
constexpr int P = 1;  // passed
constexpr int X = 2;  // missed or foul
constexpr int O = 3;  // cleared or valid

// The printer's handle of the list writers.
constexpr int TULOSTIN_KAHVA = -1;

// A plan pair keeps the height in the low ten bits and the raise step in the upper six, so
// Pari(150, 5) is 150 + 5 * 1024 = 5270. Nothing is masked here: a height above 1023 would run
// into the step.
std::uint16_t Pari(int korkeus, int nousu) { return static_cast<std::uint16_t>(korkeus | nousu << 10); }

// One bar of a height event in a word: the height in bits 0-9, then the three tries in bits 10-11,
// 12-13 and 14-15. Rima(155, X, O) is 155 + 2 * 1024 + 3 * 4096 = 14491, a miss and then a
// clearance.
std::uint16_t Rima(int korkeus, int y1 = E, int y2 = E, int y3 = E) {
  return static_cast<std::uint16_t>(korkeus | y1 << 10 | y2 << 12 | y3 << 14);
}

// A piece of a line: its text from a column.
struct Osa {
  std::size_t sarake;
  std::string teksti;
};

// A line of texts at their columns, blanks between.
std::string Rivi(std::initializer_list<Osa> osat) {
  std::string rivi;
  for (const auto& osa : osat) {
    // The line grows only as far as the end of the piece, so it has no trailing blanks and a
    // comparison with it also checks the length of the built line. A piece that overlaps an
    // earlier one overwrites it.
    if (rivi.size() < osa.sarake + osa.teksti.size()) rivi.resize(osa.sarake + osa.teksti.size(), ' ');
    rivi.replace(osa.sarake, osa.teksti.size(), osa.teksti);
  }
  return rivi;
}

std::vector<std::uint16_t> Suunnitelma(int sarja) {
  // All the slots are copied, the empty ones too, so an expected plan must be written out with its
  // zeros up to eight pairs.
  return std::vector<std::uint16_t>(sarjat[sarja].Nostosuunnitelma, sarjat[sarja].Nostosuunnitelma + NOSTORAJOJA);
}

void Aseta_Suunnitelma(int sarja, const std::vector<std::uint16_t>& parit) {
  // The old pairs are cleared first, since a zero height ends the plan and leftovers behind the
  // new pairs would still count. Pairs past NOSTORAJOJA are dropped.
  std::memset(sarjat[sarja].Nostosuunnitelma, 0, sizeof sarjat[sarja].Nostosuunnitelma);
  for (std::size_t i = 0; i < parit.size() && i < NOSTORAJOJA; ++i) sarjat[sarja].Nostosuunnitelma[i] = parit[i];
}

// Attempt n (1..8) of a result event: the result word and the mark-and-wind word.
void Aseta_Yritys(Kilpailija& k, int n, int tulos, int merkki, int tuuli = 0) {
  const auto tulossana = static_cast<std::uint16_t>(tulos);
  // The mark takes the two lowest bits and the wind, in tenths of m/s, the rest. A negative wind
  // survives the cast: -0.3 with a valid mark is -3 * 4 + 3 = -9, stored as 65527, whose low bits
  // are still 3 and whose signed upper part is -3.
  const auto merkkisana = static_cast<std::uint16_t>(tuuli * 4 + merkki);
  // The attempts lie in a byte array, four bytes each with the result word first, so they are
  // copied in rather than written through a wider pointer. Attempt 8 fills bytes 28-31; n = 0
  // would write before the array.
  std::memcpy(k.Yritykset + 4 * (n - 1), &tulossana, 2);
  std::memcpy(k.Yritykset + 4 * (n - 1) + 2, &merkkisana, 2);
}

void Aseta_Rimat(Kilpailija& k, const std::vector<std::uint16_t>& sanat) {
  std::memset(k.Yritykset, 0, sizeof k.Yritykset);
  // The bars use the same bytes as the attempts of the other events: 16 words of two bytes take
  // the 32 bytes of 8 attempts. A record therefore holds either bars or attempts, and the clearing
  // above removes whichever was there.
  std::memcpy(k.Yritykset, sanat.data(), std::min<std::size_t>(sanat.size(), 16) * 2);
}

class Yleisurheilurivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The printing precision is a global that outlives the test, so it is kept here and put back
    // in TearDown. The expected times are written for '>', tenths.
    tarkkuus_ = Maali_Tulostustarkkuus;
    Maali_Tulostustarkkuus = '>';
    Sivu = 64;
    tulostusrivi = EI_ARKKIA;
    // The filling shows how far a builder wrote: the helpers expect the byte at LISTARIVIN_LEVEYS
    // to be '#' still.
    std::memset(rivi_, '#', sizeof rivi_);
  }
  void TearDown() override {
    // A failed ASSERT leaves the test at once, possibly with the output file open. Tests that
    // close it themselves store the answer of the closing in tiedosto_, which keeps it from being
    // closed twice.
    if (tiedosto_ != EI_TULOSTIEDOSTOA) tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Sivu = 64;
    tulostusrivi = EI_ARKKIA;
    Maali_Tulostustarkkuus = tarkkuus_;
    Kisatesti::TearDown();
  }

  // Creates a class of the given athletics discipline; the discipline number decides which line
  // layout the tests get. The attempt count goes to Kierroksia, which limits how many attempts are
  // shown.
  int Luokka(const char* koodi, int alalaji, int yrityksia = 6) {
    const int sarja = Tee_Testisarja(koodi);
    EXPECT_GE(sarja, 1);
    // ASSERT macros cannot be used in a function that returns a value, so a failed creation is
    // handed back before sarjat is indexed with it. The callers stop on their own ASSERT_GE.
    if (sarja < 1) return sarja;
    sarjat[sarja].Sporttype_Family = 100;
    sarjat[sarja].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    sarjat[sarja].Lajin_Tietuetyyppi = 5;
    sarjat[sarja].Kierroksia = static_cast<std::uint8_t>(yrityksia);
    return sarja;
  }
  // A competitor of the class, or null when it could not be added.
  Kilpailija* Urheilija(int sarja, int numero, const char* nimi, const char* maa, std::int32_t tulos) {
    // karsina_ always tells the competitor added last, and the line helpers are called with it. A
    // test that adds more competitors and needs an earlier one must save the number before the
    // next call.
    karsina_ = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(karsina_, 0);
    if (karsina_ < 0) return nullptr;
    Kilpailija* k = Kilpailija_Paikassa(karsina_);
    Kopioi_Teksti_Kenttaan(k->Nation, maa, sizeof k->Nation);
    // Totaltime carries the result of every event: milliseconds in running, centimetres in jumps
    // and throws. 645 is thus 6.45 m in a jump class.
    k->Totaltime = tulos;
    return k;
  }

  // The athletics line of the competitor into an output file: the lines
  // written there, then the line left in the buffer (cut at the length).
  std::vector<std::string> Yleisurheilurivit_Tiedostoon(int sarja, int karsina, int sija) {
    const std::string polku = Polku("tilasto.txt");
    tiedosto_ = Luo_Tulostiedosto(polku.c_str());
    EXPECT_NE(tiedosto_, EI_TULOSTIEDOSTOA);
    if (tiedosto_ == EI_TULOSTIEDOSTOA) return {};
    const int pituus = Tee_Yleisurheilun_Tulosrivi(sarja, karsina, tiedosto_, rivi_, sija);
    // Closed before it is read back, so that everything buffered has reached the file.
    tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
    EXPECT_GE(pituus, 0);
    EXPECT_LE(pituus, LISTARIVIN_LEVEYS);
    // Nothing past the 150 columns.
    EXPECT_EQ(rivi_[LISTARIVIN_LEVEYS], '#');
    const std::string sisalto = Lue_Tiedosto(polku);
    // The file begins with the three-byte UTF-8 mark, which is cut off before the lines are split;
    // otherwise it would stick to the first line and shift its columns.
    EXPECT_EQ(sisalto.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> rivit = Jaa_Riveiksi(sisalto.size() >= 3 ? sisalto.substr(3) : sisalto);
    // The builder leaves its last line in the buffer for the caller to write, so it is added after
    // the lines of the file. The clamp keeps the string inside the buffer even when the length
    // checks above have failed, as EXPECT does not stop the test.
    rivit.emplace_back(rivi_, static_cast<std::size_t>(std::clamp(pituus, 0, LISTARIVIN_LEVEYS)));
    return rivit;
  }

  std::string Puolipisterivi(int sarja, int karsina, int sija) {
    // This builder takes no output handle: the whole line comes in the buffer, and the returned
    // length, not a NUL, marks its end here.
    const int pituus = Tee_Tulosrivi_Puolipisteilla(sarja, karsina, rivi_, sija);
    EXPECT_GE(pituus, 0);
    EXPECT_LE(pituus, LISTARIVIN_LEVEYS);
    EXPECT_EQ(rivi_[LISTARIVIN_LEVEYS], '#');
    return std::string(rivi_, static_cast<std::size_t>(std::clamp(pituus, 0, LISTARIVIN_LEVEYS)));
  }

  // The ten bytes past the line width give the tests a place to look for writes beyond it.
  char rivi_[LISTARIVIN_LEVEYS + 10];
  int karsina_ = -1;
  int tiedosto_ = EI_TULOSTIEDOSTOA;

 private:
  char tarkkuus_ = '>';
};

// ---- The height-raise plan -------------------------------------------------------------

TEST_F(Yleisurheilurivit, RaisePlanFilledAndAlignedAsInTheExample) {
  const int sarja = Luokka("KORK", 22);
  ASSERT_GE(sarja, 1);
  // Each accepted call raises the change counter by one, also when it only moves or replaces
  // pairs; three accepted calls give the + 3 below.
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Aseta_Nostoraja(sarja, 150, 5), 0);
  EXPECT_EQ(Aseta_Nostoraja(sarja, 180, 3), 1);
  // 172 lies two above 150 + 4 x 5: the pair comes in at 170, before 180.
  EXPECT_EQ(Aseta_Nostoraja(sarja, 172, 3), 1);
  EXPECT_EQ(Suunnitelma(sarja), (std::vector<std::uint16_t>{Pari(150, 5), Pari(170, 3), Pari(180, 3), 0, 0, 0, 0, 0}));
  EXPECT_EQ(muutoslaskuri, laskuri + 3);
}

// One call on a prepared plan: tulos is the index of the pair that was set, or -1 for a refusal,
// and jalkeen the plan afterwards with all its eight slots.
struct Nostotapaus {
  const char* nimi;
  std::vector<std::uint16_t> ennen;
  int korkeus;
  int nousu;
  int tulos;
  std::vector<std::uint16_t> jalkeen;
};

TEST_F(Yleisurheilurivit, RaisePlanCases) {
  const std::vector<std::uint16_t> taysi = {Pari(100, 5), Pari(110, 5), Pari(120, 5), Pari(130, 5),
                                            Pari(140, 5), Pari(150, 5), Pari(160, 5), Pari(170, 5)};
  // A new height is lowered to the sequence of the pair before it. 152 after (150, 5) is 2 over,
  // so it becomes 150, meets the existing pair and only changes its step to 2. 143 has no pair
  // before it and stays. In the full plan 135 lies on 130 + 5, takes index 4 and pushes 170 out.
  // 1023 and 63 are the largest values of ten and six bits; refused calls leave the plan as it
  // was.
  const std::vector<Nostotapaus> tapaukset = {
      {"the pair of the height gets the new step", {Pari(150, 5), Pari(170, 3)}, 170, 4, 1,
       {Pari(150, 5), Pari(170, 4), 0, 0, 0, 0, 0, 0}},
      {"before the first pair, not aligned", {Pari(150, 5)}, 143, 2, 0, {Pari(143, 2), Pari(150, 5), 0, 0, 0, 0, 0, 0}},
      {"on the sequence of the pair before", {Pari(150, 5)}, 160, 2, 1, {Pari(150, 5), Pari(160, 2), 0, 0, 0, 0, 0, 0}},
      {"a full plan loses its last pair", taysi, 135, 2, 4,
       {Pari(100, 5), Pari(110, 5), Pari(120, 5), Pari(130, 5), Pari(135, 2), Pari(140, 5), Pari(150, 5),
        Pari(160, 5)}},
      {"aligned onto the pair before: that pair's step", {Pari(150, 5), Pari(180, 3)}, 152, 2, 0,
       {Pari(150, 2), Pari(180, 3), 0, 0, 0, 0, 0, 0}},
      {"the greatest height and step", {}, 1023, 63, 0, {Pari(1023, 63), 0, 0, 0, 0, 0, 0, 0}},
      {"height 0", {Pari(150, 5)}, 0, 5, -1, {Pari(150, 5), 0, 0, 0, 0, 0, 0, 0}},
      {"height past ten bits", {Pari(150, 5)}, 1024, 5, -1, {Pari(150, 5), 0, 0, 0, 0, 0, 0, 0}},
      {"step past six bits", {Pari(150, 5)}, 160, 64, -1, {Pari(150, 5), 0, 0, 0, 0, 0, 0, 0}},
      {"negative step", {Pari(150, 5)}, 160, -1, -1, {Pari(150, 5), 0, 0, 0, 0, 0, 0, 0}},
  };
  const int sarja = Luokka("KORK", 22);
  ASSERT_GE(sarja, 1);
  for (const Nostotapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Each case starts from its own plan, so one class serves them all and the order of the cases
    // does not matter.
    Aseta_Suunnitelma(sarja, t.ennen);
    EXPECT_EQ(Aseta_Nostoraja(sarja, t.korkeus, t.nousu), t.tulos);
    EXPECT_EQ(Suunnitelma(sarja), t.jalkeen);
  }
  // Class numbers 0 and MaximiSarjat are refused before any plan is touched.
  EXPECT_EQ(Aseta_Nostoraja(0, 150, 5), -1);
  EXPECT_EQ(Aseta_Nostoraja(MaximiSarjat, 150, 5), -1);
}

// Eight pairs below the height: nothing is written past the plan (the bar
// height that follows it in the class record stays).
TEST_F(Yleisurheilurivit, NinthRaisePairIsRefused) {
  const int sarja = Luokka("KORK", 22);
  ASSERT_GE(sarja, 1);
  const std::vector<std::uint16_t> taysi = {Pari(100, 5), Pari(110, 5), Pari(120, 5), Pari(130, 5),
                                            Pari(140, 5), Pari(150, 5), Pari(160, 5), Pari(170, 5)};
  Aseta_Suunnitelma(sarja, taysi);
  // With a known value in the field behind the plan, a ninth pair written there would show at
  // once.
  sarjat[sarja].Riman_Korkeus = 0;
  const std::uint32_t laskuri = muutoslaskuri;
  // 200 lies on the sequence of 170 with step 5 and is no pair's height, so it would need index 8,
  // one past the last. Unlike a height in the middle of a full plan, which drops the last pair, it
  // is refused, and the change counter stays.
  EXPECT_EQ(Aseta_Nostoraja(sarja, 200, 5), -1);
  EXPECT_EQ(sarjat[sarja].Riman_Korkeus, 0);
  EXPECT_EQ(Suunnitelma(sarja), taysi);
  EXPECT_EQ(muutoslaskuri, laskuri);
  // The last pair's own height still takes a new step.
  EXPECT_EQ(Aseta_Nostoraja(sarja, 170, 2), 7);
  EXPECT_EQ(sarjat[sarja].Nostosuunnitelma[7], Pari(170, 2));
  EXPECT_EQ(sarjat[sarja].Riman_Korkeus, 0);
}

// A pair before with step 0 gives nothing to align to: the height stays as given.
TEST_F(Yleisurheilurivit, ZeroStepBeforeGivesNoAlignment) {
  const int sarja = Luokka("SEIV", 24);
  ASSERT_GE(sarja, 1);
  Aseta_Suunnitelma(sarja, {Pari(150, 0)});
  // Aligning takes the remainder by the step of the pair before, which does not exist for step 0.
  // With step 5 the same 172 would have become 170.
  EXPECT_EQ(Aseta_Nostoraja(sarja, 172, 3), 1);
  EXPECT_EQ(Suunnitelma(sarja), (std::vector<std::uint16_t>{Pari(150, 0), Pari(172, 3), 0, 0, 0, 0, 0, 0}));
  // A zero step may be set: a later pair after it is not aligned either.
  EXPECT_EQ(Aseta_Nostoraja(sarja, 172, 0), 1);
  EXPECT_EQ(Aseta_Nostoraja(sarja, 181, 4), 2);
  EXPECT_EQ(Suunnitelma(sarja),
            (std::vector<std::uint16_t>{Pari(150, 0), Pari(172, 0), Pari(181, 4), 0, 0, 0, 0, 0}));
}

// ---- Semicolon line ----------------------------------------------------------------------

struct Puolipistetapaus {
  // The competitor's fields, the place given to the builder and the whole expected line. The place
  // is a parameter, not read from the record.
  const char* nimi;
  const char* kilpailijan_nimi;
  const char* maa;
  const char* seura;
  std::int32_t tulos;
  std::uint32_t liput;
  int sija;
  const char* odotettu;
};

TEST_F(Yleisurheilurivit, SemicolonLines) {
  // The club is written only when the nation is empty. A field without content at the end is left
  // out with its semicolon, and so is the given name of a one-word name. A status takes the
  // position of the place and also suppresses the time, even when Totaltime is set. 3725400 ms is
  // 1 h 2 min 5.4 s; the hours are written even when zero.
  const std::vector<Puolipistetapaus> tapaukset = {
      {"middle name out, surname first", "Aamu Sade Rinne", "FIN", "Kalevan Kisa", 3725400, 0, 3,
       "3;Rinne;Aamu;FIN;1:02:05.4"},
      {"club without a nation", "Veera Virta", "", "Kalevan Kisa", 3725400, 0, 12, "12;Virta;Veera;Kalevan Kisa;1:02:05.4"},
      {"one word", "Rinne", "SWE", "", 61000, 0, 1, "1;Rinne;SWE;0:01:01.0"},
      {"without a result the line ends at the nation", "Aamu Rinne", "FIN", "Kalevan Kisa", 0, 0, 4,
       "4;Rinne;Aamu;FIN"},
      {"without a result the line ends at the club", "Aamu Rinne", "", "Kalevan Kisa", 0, 0, 4,
       "4;Rinne;Aamu;Kalevan Kisa"},
      {"no final result: status, no time", "Aamu Rinne", "FIN", "", 3725400, TILA_EI_LOPPUTULOSTA | TILA_DNF, 4,
       "DNF;Rinne;Aamu;FIN"},
      {"disqualified", "Aamu Rinne", "FIN", "", 0, TILA_EI_LOPPUTULOSTA | TILA_DSQ, 0, "DSQ;Rinne;Aamu;FIN"},
  };
  const int sarja = Luokka("H21", 20);
  ASSERT_GE(sarja, 1);
  int numero = 1;
  for (const Puolipistetapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Every case adds a new competitor to the same class with a number of its own; karsina_ then
    // points at the one just added.
    Kilpailija* k = Urheilija(sarja, numero++, t.kilpailijan_nimi, t.maa, t.tulos);
    ASSERT_NE(k, nullptr);
    Kopioi_Teksti_Kenttaan(k->Clubname, t.seura, sizeof k->Clubname);
    k->Flags = t.liput;
    EXPECT_EQ(Puolipisterivi(sarja, karsina_, t.sija), t.odotettu);
  }
}

TEST_F(Yleisurheilurivit, SemicolonLineOfALapRaceTellsTheLapsMissing) {
  const int sarja = Luokka("KIER", 20);
  ASSERT_GE(sarja, 1);
  sarjat[sarja].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[sarja].TotalLaps = 10;
  Kilpailija* k = Urheilija(sarja, 5, "Aamu Rinne", "FIN", 3725400);
  ASSERT_NE(k, nullptr);
  // The laps field is the difference 8 - 10 = -2. With all ten laps done the field is left out
  // altogether, semicolon included, rather than written as 0.
  k->Rounds = 8;
  EXPECT_EQ(Puolipisterivi(sarja, karsina_, 2), "2;Rinne;Aamu;FIN;1:02:05.4;-2");
  k->Rounds = 10;
  EXPECT_EQ(Puolipisterivi(sarja, karsina_, 2), "2;Rinne;Aamu;FIN;1:02:05.4");
  // Not a lap race: laps are not told.
  sarjat[sarja].LiputA &= ~SARJA_A_KIERROSLASKENTA;
  k->Rounds = 8;
  EXPECT_EQ(Puolipisterivi(sarja, karsina_, 2), "2;Rinne;Aamu;FIN;1:02:05.4");
  // The printing precision cuts the time.
  Maali_Tulostustarkkuus = '=';
  EXPECT_EQ(Puolipisterivi(sarja, karsina_, 2), "2;Rinne;Aamu;FIN;1:02:05");
}

// ---- Athletics line ------------------------------------------------------------------------

// The best jump 6.45 m came in a wind of -0.3 m/s; a later 6.45 in +0.5 is not the one.
TEST_F(Yleisurheilurivit, LongJumpLinesWithWindsOfTheValidAttempts) {
  const int sarja = Luokka("PITU", 23, 6);
  ASSERT_GE(sarja, 1);
  Kilpailija* k = Urheilija(sarja, 7, "Liisa Loikka", "FIN", 645);
  ASSERT_NE(k, nullptr);
  // Attempt 6 is left unset to see that it adds nothing to the lines. The winds are in tenths: 12
  // is +1.2 m/s.
  Aseta_Yritys(*k, 1, 612, O, 12);
  Aseta_Yritys(*k, 2, 0, X);
  Aseta_Yritys(*k, 3, 645, O, -3);
  Aseta_Yritys(*k, 4, 0, P);
  Aseta_Yritys(*k, 5, 645, O, 5);
  const std::vector<std::string> rivit = Yleisurheilurivit_Tiedostoon(sarja, karsina_, 2);
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[0], Rivi({{0, "  2."}, {5, "Liisa Loikka"}, {45, "FIN"}, {63, "   6,45"}, {71, "-0,3"}}));
  // Attempt n starts at column 10 + 6 * (n - 1), and a foul or a pass stands under the last digit
  // of its field: attempt 2 starts at 16, so its X is at 19. The wind line uses the same starts
  // but stays blank for attempts without a valid mark.
  EXPECT_EQ(rivit[1], Rivi({{10, "6,12"}, {19, "X"}, {22, "6,45"}, {31, "-"}, {34, "6,45"}}));
  EXPECT_EQ(rivit[2], Rivi({{10, "+1,2"}, {22, "-0,3"}, {34, "+0,5"}}));
}

TEST_F(Yleisurheilurivit, TripleJumpOfTwoDigitMetres) {
  const int sarja = Luokka("KOLM", 21, 3);
  ASSERT_GE(sarja, 1);
  Kilpailija* k = Urheilija(sarja, 3, "Kalle Kolmonen", "SWE", 1712);
  ASSERT_NE(k, nullptr);
  Aseta_Yritys(*k, 1, 1650, O, 0);
  Aseta_Yritys(*k, 2, 1712, O, 21);
  Aseta_Yritys(*k, 3, 1690, O, -10);
  const std::vector<std::string> rivit = Yleisurheilurivit_Tiedostoon(sarja, karsina_, 1);
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[0], Rivi({{0, "  1."}, {5, "Kalle Kolmonen"}, {45, "SWE"}, {63, "  17,12"}, {71, "+2,1"}}));
  // Results of ten metres or more take five of the six columns, leaving one blank between them;
  // the winds below take four and leave two.
  EXPECT_EQ(rivit[1], Rivi({{10, "16,50 17,12 16,90"}}));
  EXPECT_EQ(rivit[2], Rivi({{10, "+0,0  +2,1  -1,0"}}));
}

TEST_F(Yleisurheilurivit, HighJumpLinesUnderTheHeightsOfTheClass) {
  const int sarja = Luokka("KORK", 22);
  ASSERT_GE(sarja, 1);
  Kilpailija* toinen = Urheilija(sarja, 1, "Toinen Hyppaaja", "NOR", 145);
  ASSERT_NE(toinen, nullptr);
  // The height line covers the bars of the whole class. Only this jumper has tried 145, and that
  // is why 145 appears in the other jumper's lines. The bars are stored highest first, while the
  // line runs upwards.
  Aseta_Rimat(*toinen, {Rima(150, X, X, X), Rima(145, O)});
  Kilpailija* k = Urheilija(sarja, 2, "Riikka Rima", "FIN", 155);
  ASSERT_NE(k, nullptr);
  Aseta_Rimat(*k, {Rima(160, X, X, X), Rima(155, X, O), Rima(150, O), Rima(140, P)});
  const std::vector<std::string> rivit = Yleisurheilurivit_Tiedostoon(sarja, karsina_, 1);
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[0], Rivi({{0, "  1."}, {5, "Riikka Rima"}, {45, "FIN"}, {64, "   155"}}));
  EXPECT_EQ(rivit[1], Rivi({{8, " 140 145 150 155 160"}}));
  // Each height has four columns, and the tries are written from the second of them, under its
  // first digit. The blank field is 145, where this jumper has no tries.
  EXPECT_EQ(rivit[2], Rivi({{8, std::string(" -  ") + "    " + " O  " + " XO " + " XXX"}}));
}

TEST_F(Yleisurheilurivit, ThrowLines) {
  const int sarja = Luokka("KEIH", 25, 4);
  ASSERT_GE(sarja, 1);
  Kilpailija* k = Urheilija(sarja, 9, "Heikki Heittaja", "EST", 6235);
  ASSERT_NE(k, nullptr);
  Aseta_Yritys(*k, 1, 6235, O);
  Aseta_Yritys(*k, 2, 0, X);
  Aseta_Yritys(*k, 3, 0, P);
  Aseta_Yritys(*k, 4, 905, O);
  const std::vector<std::string> rivit = Yleisurheilurivit_Tiedostoon(sarja, karsina_, 11);
  // Throws have no wind line, so two lines are enough. The fields are seven columns apart, at 10,
  // 17, 24 and 31, and a result below ten metres is filled with a blank in front.
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0], Rivi({{0, " 11."}, {5, "Heikki Heittaja"}, {45, "EST"}, {63, "  62,35"}}));
  EXPECT_EQ(rivit[1], Rivi({{10, "62,35"}, {21, "X"}, {28, "-"}, {31, " 9,05"}}));
}

// The result in milliseconds and the text expected of it, right-aligned with its leading blanks.
struct Aikatapaus {
  const char* koodi;
  int alalaji;
  std::int32_t tulos;
  const char* aika;  // from column 57
};

TEST_F(Yleisurheilurivit, RunningLinesInHundredthsAndOthersInTenths) {
  // The digits past the precision are cut, not rounded: 10567 ms gives 10,56 and 4725490 ms gives
  // 1.18.45,4. A full stop separates hours, minutes and seconds, and a comma the decimals.
  const std::vector<Aikatapaus> tapaukset = {
      {"100M", 20, 10567, "       10,56"},
      {"110MA", 17, 13081, "       13,08"},
      {"20KMK", 18, 4725490, "  1.18.45,4"},
      {"MARA", 29, 7512345, "  2.05.12,3"},
  };
  int numero = 1;
  for (const Aikatapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    const int sarja = Luokka(t.koodi, t.alalaji, 0);
    ASSERT_GE(sarja, 1);
    ASSERT_NE(Urheilija(sarja, numero, "Juoksija", "JAM", t.tulos), nullptr);
    const std::vector<std::string> rivit = Yleisurheilurivit_Tiedostoon(sarja, karsina_, numero);
    // With no attempts to show, the only line is the one left in the buffer, and the file holds
    // just its opening mark.
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0], Rivi({{0, "  " + std::to_string(numero) + "."}, {5, "Juoksija"}, {45, "JAM"}, {57, t.aika}}));
    ++numero;
  }
}

TEST_F(Yleisurheilurivit, WithoutAFinalResultTheStatusEndsTheLine) {
  const int sarja = Luokka("PITU", 23, 6);
  ASSERT_GE(sarja, 1);
  Kilpailija* k = Urheilija(sarja, 4, "Liisa Loikka", "FIN", 0);
  ASSERT_NE(k, nullptr);
  k->Flags = TILA_EI_LOPPUTULOSTA | TILA_DNS;
  // A valid attempt is recorded on purpose: the status must still end the output after one line.
  // The given place 5 is not shown either; a tab stands in its position.
  Aseta_Yritys(*k, 1, 612, O, 12);
  const std::vector<std::string> rivit = Yleisurheilurivit_Tiedostoon(sarja, karsina_, 5);
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0], Rivi({{0, "\t"}, {5, "Liisa Loikka"}, {45, "FIN"}, {65, "DNS"}}));
}

// Fields with leading blanks: only their text reaches the line, the rest stays blank.
TEST_F(Yleisurheilurivit, FieldsWithLeadingBlanksLeaveNoBytesBehind) {
  const int sarja = Luokka("PITU", 23, 6);
  ASSERT_GE(sarja, 1);
  Kilpailija* k = Urheilija(sarja, 4, "Liisa Loikka", "     FIN", 0);
  ASSERT_NE(k, nullptr);
  // Urheilija has already stored the plain name; this puts the indented one over it. The expected
  // line is the same as without the blanks, so the columns are counted from the first character of
  // the text.
  Kopioi_Teksti_Kenttaan(k->Name, "        Liisa Loikka", sizeof k->Name);
  k->Flags = TILA_EI_LOPPUTULOSTA | TILA_DNS;
  const std::vector<std::string> rivit = Yleisurheilurivit_Tiedostoon(sarja, karsina_, 5);
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0], Rivi({{0, "\t"}, {5, "Liisa Loikka"}, {45, "FIN"}, {65, "DNS"}}));
}

// A four-runner team: the line of one runner names the three others.
TEST_F(Yleisurheilurivit, RelayRunningLineNamesTheOtherRunners) {
  const int sarja = Luokka("4X100", 16, 0);
  ASSERT_GE(sarja, 1);
  sarjat[sarja].Cluniqid = 30;
  sarjat[sarja].SumClass = 30;
  // Team members matched by club.
  sarjat[sarja].LiputB = 10u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO;
  const char* nimet[] = {"Aino Ankkuri", "Bea Kakkonen", "Cecilia Kolmonen", "Doris Nelonen"};
  int eka = -1;
  for (int i = 0; i < 4; ++i) {
    Kilpailija* k = Urheilija(sarja, 11 + i, nimet[i], "FIN", 43210 + i);
    ASSERT_NE(k, nullptr);
    Kopioi_Teksti_Kenttaan(k->Clubname, "Kalevan Kisa", sizeof k->Clubname);
    k->Rank = 1;
    // The next Urheilija call overwrites karsina_, so the first runner's number is kept for the
    // builder call after the loop.
    if (i == 0) eka = karsina_;
  }
  // A runner of another club in the same class, who must not be picked for the team.
  Kilpailija* muu = Urheilija(sarja, 20, "Muu Seura", "SWE", 45000);
  ASSERT_NE(muu, nullptr);
  Kopioi_Teksti_Kenttaan(muu->Clubname, "Muu Seura", sizeof muu->Clubname);
  const std::vector<std::string> rivit = Yleisurheilurivit_Tiedostoon(sarja, eka, 1);
  ASSERT_EQ(rivit.size(), 1u);
  // The relay line has a layout of its own: the time moves to column 29, the nation is left out,
  // and the three others follow 20 columns apart from 44. The time is the runner's own 43210 ms,
  // cut to 43,21.
  EXPECT_EQ(rivit[0], Rivi({{0, "  1."},
                            {5, "Aino Ankkuri"},
                            {29, "       43,21"},
                            {44, "Bea Kakkonen"},
                            {64, "Cecilia Kolmonen"},
                            {84, "Doris Nelonen"}}));
}

// Lines before the last go to the print sink; the counter takes its answer.
TEST_F(Yleisurheilurivit, LinesBeforeTheLastArePrinted) {
  const std::string polku = Polku("tuloste.txt");
  Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  Sivu = 64;
  tulostustiedosto = std::fopen(polku.c_str(), "wb");
  ASSERT_NE(tulostustiedosto, nullptr);
  // Three bytes take the terminating NUL along, while the length set below counts only the two
  // characters to be written.
  std::memcpy(rivinloppu, "\r\n", 3);
  rivinlopun_pituus = 2;
  tulostusrivi = 5;
  const int sarja = Luokka("KUULA", 26, 2);
  ASSERT_GE(sarja, 1);
  Kilpailija* k = Urheilija(sarja, 9, "Kuulantyontaja", "FIN", 2012);
  ASSERT_NE(k, nullptr);
  Aseta_Yritys(*k, 1, 1988, O);
  Aseta_Yritys(*k, 2, 2012, O);
  const int pituus = Tee_Yleisurheilun_Tulosrivi(sarja, karsina_, TULOSTIN_KAHVA, rivi_, 1);
  EXPECT_EQ(std::string(rivi_, static_cast<std::size_t>(std::clamp(pituus, 0, LISTARIVIN_LEVEYS))),
            Rivi({{10, "19,88  20,12"}}));
  // Only the result line went to the printer, so the counter moves from 5 to 6. The attempt line
  // is still in the buffer, waiting for the caller.
  EXPECT_EQ(tulostusrivi, 6);
  // The print file is still open when it is read back, so its buffer must be flushed first.
  std::fflush(tulostustiedosto);
  EXPECT_EQ(Lue_Tiedosto(polku), Rivi({{0, "  1."}, {5, "Kuulantyontaja"}, {45, "FIN"}, {63, "  20,12"}}) + "\r\n");
}

// The list line writer of the result lists writes both statistics kinds whole.
TEST_F(Yleisurheilurivit, ResultListWriterWritesBothStatisticsKinds) {
  const int sarja = Luokka("PITU", 23, 2);
  ASSERT_GE(sarja, 1);
  Kilpailija* k = Urheilija(sarja, 7, "Liisa Sade Loikka", "FIN", 645);
  ASSERT_NE(k, nullptr);
  Aseta_Yritys(*k, 1, 0, X);
  Aseta_Yritys(*k, 2, 645, O, -3);
  const std::string polku = Polku("tilasto.txt");
  tiedosto_ = Luo_Tulostiedosto(polku.c_str());
  ASSERT_NE(tiedosto_, EI_TULOSTIEDOSTOA);
  // Kind 39 gives the athletics lines and kind 40 below the semicolon line. Unlike the builders,
  // this writer also puts the last line into the file, so nothing needs to be fetched from the
  // buffer.
  EXPECT_EQ(Tulosta_Kilpailijan_Tulosrivi(tiedosto_, rivi_, 39, static_cast<std::int16_t>(sarja),
                                          static_cast<std::int16_t>(karsina_), 645, 1),
            1);
  const int maantie = Luokka("M40", 30, 0);
  ASSERT_GE(maantie, 1);
  ASSERT_NE(Urheilija(maantie, 8, "Pekka Polkija", "", 3725400), nullptr);
  EXPECT_EQ(Tulosta_Kilpailijan_Tulosrivi(tiedosto_, rivi_, 40, static_cast<std::int16_t>(maantie),
                                          static_cast<std::int16_t>(karsina_), 3725400, 2),
            1);
  tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
  // The opening mark comes once, before the first list. In the semicolon line neither nation nor
  // club is set, yet their field stays as ;; because the time follows it. The middle name is kept
  // in the athletics line.
  EXPECT_EQ(Lue_Tiedosto(polku), "\xEF\xBB\xBF" +
                                     Rivi({{0, "  1."}, {5, "Liisa Sade Loikka"}, {45, "FIN"}, {63, "   6,45"},
                                           {71, "-0,3"}}) +
                                     "\r\n" + Rivi({{13, "X"}, {16, "6,45"}}) + "\r\n" + Rivi({{16, "-0,3"}}) +
                                     "\r\n" + "2;Polkija;Pekka;;1:02:05.4\r\n");
}

// ---- Attempts as tab and column texts ------------------------------------------------------------

TEST_F(Yleisurheilurivit, AttemptsWithTabsAndInColumns) {
  const int sarja = Luokka("PITU", 23, 5);
  ASSERT_GE(sarja, 1);
  Kilpailija* k = Urheilija(sarja, 1, "Liisa Loikka", "FIN", 1205);
  ASSERT_NE(k, nullptr);
  Aseta_Yritys(*k, 1, 645, O, -3);
  Aseta_Yritys(*k, 2, 0, X);
  Aseta_Yritys(*k, 3, 0, P);
  Aseta_Yritys(*k, 5, 1205, O, 7);
  // Past the attempt count: not shown.
  Aseta_Yritys(*k, 6, 999, O);
  char teksti[YRITYSTEKSTIN_PITUUS];
  // Every attempt up to the count ends in a tab, the last one too, and the unset fourth gives a
  // bare tab: 5 + 2 + 2 + 1 + 6 = 16 characters. These texts use a decimal point and a small x,
  // unlike the athletics line.
  EXPECT_EQ(Yritykset_Sarkaimin(karsina_, teksti), 16);
  EXPECT_STREQ(teksti, "6.45\tx\t-\t\t12.05\t");
  // Each attempt is right-aligned in eight columns, an unset one being all blanks: 5 * 8 = 40.
  EXPECT_EQ(Yritykset_Sarakkeina(karsina_, teksti), 40);
  EXPECT_EQ(std::string(teksti), std::string("    6.45") + "       x" + "       -" + "        " + "   12.05");

  sarjat[sarja].Kierroksia = 0;
  // Without attempts the text is still terminated, so an old text in the buffer cannot be mistaken
  // for a new one.
  EXPECT_EQ(Yritykset_Sarkaimin(karsina_, teksti), 0);
  EXPECT_STREQ(teksti, "");
  EXPECT_EQ(Yritykset_Sarakkeina(karsina_, teksti), 0);
  EXPECT_STREQ(teksti, "");
}

// A count above the record's 8 attempts reads 8; the largest word fits the room.
TEST_F(Yleisurheilurivit, AttemptTextsStayWithinTheRoom) {
  const int sarja = Luokka("KIEK", 27, 200);
  ASSERT_GE(sarja, 1);
  Kilpailija* k = Urheilija(sarja, 1, "Kiekonheittaja", "FIN", 65535);
  ASSERT_NE(k, nullptr);
  // 65535 is the largest result word and gives the longest text, 655.35. With its tab that is 7
  // characters, so eight attempts take 56, and in columns 8 * 8 = 64.
  for (int n = 1; n <= 8; ++n) Aseta_Yritys(*k, n, 65535, O);
  char teksti[YRITYSTEKSTIN_PITUUS + 1];
  teksti[YRITYSTEKSTIN_PITUUS] = '#';
  EXPECT_EQ(Yritykset_Sarkaimin(karsina_, teksti), 56);
  EXPECT_EQ(std::string(teksti, 7), "655.35\t");
  EXPECT_EQ(Yritykset_Sarakkeina(karsina_, teksti), 64);
  EXPECT_EQ(std::string(teksti, 8), "  655.35");
  EXPECT_EQ(teksti[YRITYSTEKSTIN_PITUUS], '#');
  // A competitor number of -1 and a missing buffer both give length 0 instead of a write.
  EXPECT_EQ(Yritykset_Sarkaimin(-1, teksti), 0);
  EXPECT_EQ(Yritykset_Sarkaimin(0, nullptr), 0);
}

// ---- Random attempt data ----------------------------------------------------------------------------

// Random attempt words, names, statuses, disciplines, counts and plans: the
// builders stay within their buffers, the plan stays ascending.
TEST_F(Yleisurheilurivit, RandomAttemptDataStaysInBounds) {
  // A fixed seed repeats the same data on every run with the same library, so a failure can be
  // traced again.
  std::mt19937 satunnainen(20261215u);
  auto luku = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(satunnainen); };
  const int sarja = Luokka("SEKA", 22);
  const int muu = Luokka("MUU", 23);
  ASSERT_GE(sarja, 1);
  ASSERT_GE(muu, 1);
  std::vector<int> karsinat;
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(Urheilija(i % 2 ? muu : sarja, i + 1, "Satunnainen Urheilija", "FIN", 0), nullptr);
    karsinat.push_back(karsina_);
  }
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  for (int kierros = 0; kierros < 3000; ++kierros) {
    // The class is drawn separately from the competitor, so the builders also get competitors who
    // belong to the other class. The athletics builder is at times given class 0 as well.
    const int s = luku(0, 1) ? sarja : muu;
    sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(luku(0, 35));
    sarjat[s].Kierroksia = static_cast<std::uint8_t>(luku(0, 255));
    sarjat[s].LiputA = luku(0, 1) ? SARJA_A_KIERROSLASKENTA : 0;
    sarjat[s].TotalLaps = static_cast<std::uint16_t>(luku(0, 5));
    const int kenen = karsinat[static_cast<std::size_t>(luku(0, 5))];
    Kilpailija& k = *Kilpailija_Paikassa(kenen);
    for (unsigned char& tavu : k.Yritykset) tavu = static_cast<unsigned char>(luku(0, 255));
    // Whole fields of any bytes, no NUL at the end.
    for (char& c : k.Name) c = static_cast<char>(luku(0, 255));
    for (char& c : k.Nation) c = static_cast<char>(luku(0, 255));
    for (char& c : k.Clubname) c = static_cast<char>(luku(0, 255));
    k.Totaltime = luku(-100000, 100000000);
    k.Flags = static_cast<std::uint32_t>(luku(0, 0xFF));
    k.Rounds = static_cast<std::uint16_t>(luku(0, 6));
    const int sija = luku(-5, 40000);

    std::memset(rivi_, '#', sizeof rivi_);
    int pituus = Tee_Yleisurheilun_Tulosrivi(luku(0, 1) ? s : 0, kenen, TULOSTIN_KAHVA, rivi_, sija);
    ASSERT_GE(pituus, 0);
    ASSERT_LE(pituus, LISTARIVIN_LEVEYS);
    ASSERT_EQ(rivi_[LISTARIVIN_LEVEYS], '#');
    pituus = Tee_Tulosrivi_Puolipisteilla(s, kenen, rivi_, sija);
    ASSERT_GE(pituus, 0);
    ASSERT_LE(pituus, LISTARIVIN_LEVEYS);
    ASSERT_EQ(rivi_[LISTARIVIN_LEVEYS], '#');

    char teksti[YRITYSTEKSTIN_PITUUS + 1];
    teksti[YRITYSTEKSTIN_PITUUS] = '#';
    pituus = Yritykset_Sarkaimin(kenen, teksti);
    // Strictly less, because the terminating NUL needs a byte of the room as well. The strlen
    // check then ties the returned length to the text.
    ASSERT_LT(pituus, YRITYSTEKSTIN_PITUUS);
    ASSERT_EQ(static_cast<int>(std::strlen(teksti)), pituus);
    pituus = Yritykset_Sarakkeina(kenen, teksti);
    ASSERT_EQ(pituus % 8, 0);
    ASSERT_EQ(static_cast<int>(std::strlen(teksti)), pituus);
    ASSERT_EQ(teksti[YRITYSTEKSTIN_PITUUS], '#');

    // The plan: any bar and step, now and then an emptied plan.
    if (luku(0, 50) == 0) Aseta_Suunnitelma(sarja, {});
    // This field lies right behind the plan, so any change to 777 would reveal a write past the
    // last pair.
    sarjat[sarja].Riman_Korkeus = 777;
    // The ranges reach past both ends of what a pair can hold, heights 1-1023 and steps 0-63, so
    // refusals are met too. The plan is carried from round to round and gets full between the
    // emptyings.
    const int korkeus = luku(-5, 1100);
    const int nousu = luku(-2, 70);
    const int indeksi = Aseta_Nostoraja(sarja, korkeus, nousu);
    ASSERT_GE(indeksi, -1);
    ASSERT_LT(indeksi, NOSTORAJOJA);
    ASSERT_EQ(sarjat[sarja].Riman_Korkeus, 777);
    if (indeksi >= 0) {
      const std::uint16_t pari = sarjat[sarja].Nostosuunnitelma[indeksi];
      ASSERT_EQ(pari >> 10, nousu);
      // Aligning may only lower the height, whereas the step is stored exactly as given.
      ASSERT_LE(pari & 0x3FF, korkeus);
    }
    int edellinen = 0;
    for (int i = 0; i < NOSTORAJOJA; ++i) {
      const int h = sarjat[sarja].Nostosuunnitelma[i] & 0x3FF;
      // The first zero height ends the plan. Before it the heights must rise strictly, so two
      // pairs of the same height would fail as well.
      if (h == 0) break;
      ASSERT_GT(h, edellinen) << "pair " << i;
      edellinen = h;
    }
  }
}

}  // namespace
