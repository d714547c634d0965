// Attempt summaries: best performances, marks, the height-raise plan, the
// heights tried in a class and the jump history as text and as lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostiedosto.h"
#include "splits/korkeushypyt.h"
#include "support/testikansio.h"

namespace {

// Marks as written in the tables below.
constexpr int E = 0;  // no attempt
// The marks run from 0 to 3 because each has two bits in a stored word.
constexpr int P = 1;  // passed
constexpr int X = 2;  // missed
constexpr int O = 3;  // cleared

// Packs one bar height as it is stored: the height in bits 0-9, so at most 1023, and the three
// attempts in two bits each from bit 10 up. Rima(155, X, O) is 155 + 2 * 1024 + 3 * 4096 = 14491.
std::uint16_t Rima(int korkeus, int y1 = E, int y2 = E, int y3 = E) {
  return static_cast<std::uint16_t>(korkeus | y1 << 10 | y2 << 12 | y3 << 14);
}

// Gives a record exactly these words. All slots are zeroed first, so slots after the given ones
// read as empty.
void Aseta_Sanat(int karsina, const std::vector<std::uint16_t>& sanat) {
  Kilpailija* k = kilpailijat[karsina];
  std::memset(k->Yritykset, 0, sizeof k->Yritykset);
  ASSERT_LE(sanat.size(), 16u);
  // An empty vector may have a null data pointer, which memcpy must not be given even for a size
  // of 0.
  if (!sanat.empty()) std::memcpy(k->Yritykset, sanat.data(), sanat.size() * sizeof(std::uint16_t));
}

// Copies out all 16 slots, 32 bytes, so that a comparison also covers the unused ones.
std::vector<std::uint16_t> Sanat(int karsina) {
  std::vector<std::uint16_t> sanat(16);
  std::memcpy(sanat.data(), kilpailijat[karsina]->Yritykset, 32);
  return sanat;
}

class Korkeushypyt : public Kisatesti {
 protected:
  // Makes a class whose discipline decides how the attempt words are read: as bar heights with
  // three marks, or as pairs of result and mark. It may return a value below 1, so callers ASSERT
  // on it before they use it as an index.
  int Sarja(const char* koodi, int alalaji, int yrityksia = 0) {
    const int sarja = Tee_Testisarja(koodi);
    EXPECT_GE(sarja, 1);
    if (sarja < 1) return sarja;
    sarjat[sarja].Sporttype_Family = 100;
    sarjat[sarja].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    sarjat[sarja].Lajin_Tietuetyyppi = 5;
    sarjat[sarja].Kierroksia = static_cast<std::uint8_t>(yrityksia);
    return sarja;
  }
  // The words are given newest first, so the highest bar normally stands at the front. The return
  // value is the index into kilpailijat, checked by the caller before use.
  int Hyppaaja(int sarja, int numero, const std::vector<std::uint16_t>& sanat) {
    const int karsina = Lisaa_Kilpailija(sarja, numero, "Hyppaaja", 0);
    EXPECT_GE(karsina, 0);
    if (karsina >= 0) Aseta_Sanat(karsina, sanat);
    return karsina;
  }
};

// ---- Best performance ---------------------------------------------------------------

TEST_F(Korkeushypyt, IssueCheckRawWordsGiveBestOf155) {
  // The words are plain numbers here and not built with Rima, so the stored bit layout is checked
  // apart from the helper.
  const int sarja = Sarja("KORK", 22);
  ASSERT_GE(sarja, 1);
  // 160 xxx, 155 xo, 150 o: newest first, as stored.
  const int karsina = Hyppaaja(sarja, 1, {43168, 14491, 3222});
  ASSERT_GE(karsina, 0);
  EXPECT_EQ(Paras_Suoritus(karsina), 155);
  EXPECT_EQ(Paras_Ylitetty_Korkeus(karsina), 155);
}

// There are two expected values because the two functions do not agree on every input.
struct Rimatapaus {
  const char* nimi;
  int alalaji;
  std::vector<std::uint16_t> sanat;
  int paras_suoritus;
  int paras_ylitetty;
};

// Paras_Suoritus stops at the first empty word and gives 0 for a class that is not a bar event.
// Paras_Ylitetty_Korkeus reads on past empty words and does not look at the discipline. So {150 o,
// empty, 190 o} gives 150 from the first and 190 from the second.
TEST_F(Korkeushypyt, BestBarHeightTable) {
  const std::vector<Rimatapaus> tapaukset = {
      {"cleared at the third", 22, {Rima(170, X, X, X), Rima(165, X, X, O), Rima(160, O)}, 165, 165},
      {"pole vault", 24, {Rima(420, X, X, X), Rima(400, P), Rima(380, O)}, 380, 380},
      {"nothing cleared", 22, {Rima(150, X, X, X)}, 0, 0},
      {"no words", 22, {}, 0, 0},
      {"an empty word ends the list", 22, {Rima(150, O), 0, Rima(190, O)}, 150, 190},
      {"not a bar event", 10, {Rima(150, O)}, 0, 150},
  };
  int numero = 1;
  for (const Rimatapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int sarja = Sarja(t.nimi, t.alalaji);
    ASSERT_GE(sarja, 1);
    const int karsina = Hyppaaja(sarja, numero++, t.sanat);
    ASSERT_GE(karsina, 0);
    EXPECT_EQ(Paras_Suoritus(karsina), t.paras_suoritus);
    EXPECT_EQ(Paras_Ylitetty_Korkeus(karsina), t.paras_ylitetty);
  }
}

// An attempt takes two words here, so the 16 slots hold eight attempts. The last field is what the
// record's Rounds must be after the call.
struct Tulostapaus {
  const char* nimi;
  int alalaji;
  int yrityksia;
  std::vector<std::uint16_t> sanat;  // result, mark (+ wind << 2) per attempt
  int paras;
  int kierrokset;
};

// Paras_Suoritus also stores the number of attempts done in Rounds. In the long jump row 640 is a
// foul, and 3 | 15 << 2 has mark 3 in its low two bits and wind above them, so 633 counts. The
// pass is an attempt as well, which makes four.
TEST_F(Korkeushypyt, BestFieldResultAndAttemptsDoneTable) {
  const std::vector<Tulostapaus> tapaukset = {
      {"long jump", 23, 6, {612, 3, 640, 2, 633, 3 | 15 << 2, 0, 1}, 633, 4},
      {"throw, fouls only", 25, 3, {5210, 2, 5400, 2}, 0, 2},
      {"no attempts yet", 26, 6, {}, 0, 0},
      {"class without attempt count", 27, 0, {4100, 3}, 0, 1},
      {"attempts past the count are not read", 28, 2, {6010, 3, 6100, 2, 7000, 3}, 6010, 2},
      {"all eight", 21, 8, {1301, 3, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1422, 3}, 1422, 8},
      {"not a field event", 1, 6, {612, 3}, 0, 77},
  };
  int numero = 1;
  for (const Tulostapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int sarja = Sarja(t.nimi, t.alalaji, t.yrityksia);
    ASSERT_GE(sarja, 1);
    const int karsina = Hyppaaja(sarja, numero++, t.sanat);
    ASSERT_GE(karsina, 0);
    // The 77 shows whether the call writes Rounds: field events overwrite it, even with 0, while
    // the last row must keep it.
    kilpailijat[karsina]->Rounds = 77;
    EXPECT_EQ(Paras_Suoritus(karsina), t.paras);
    EXPECT_EQ(kilpailijat[karsina]->Rounds, t.kierrokset);
  }
}

TEST_F(Korkeushypyt, AttemptCountAboveTheRoomReadsOnlyTheRecordsAttempts) {
  // An attempt count of 200 is far above the eight that fit, so the reading must be limited by the
  // record and not by the class.
  const int sarja = Sarja("KIEKKO", 27, 200);
  ASSERT_GE(sarja, 1);
  const int karsina = Hyppaaja(sarja, 1, {4100, 3, 4350, 3});
  ASSERT_GE(karsina, 0);
  // The words after the 16 slots: a ninth "attempt" of 10000 with a valid mark.
  kilpailijat[karsina]->PersonBest = 0x00032710;
  // If reading went past the slots, the low word of PersonBest, 0x2710, would be taken as a result
  // of 10000 with the high word 3 as its mark, and would beat 4350.
  EXPECT_EQ(Paras_Suoritus(karsina), 4350);
  EXPECT_EQ(kilpailijat[karsina]->Rounds, 2);
}

// ---- Marks ----------------------------------------------------------------------------

TEST_F(Korkeushypyt, AttemptMarkTable) {
  const int sarja = Sarja("KORK", 22);
  ASSERT_GE(sarja, 1);
  const int karsina = Hyppaaja(sarja, 1, {Rima(160, X, X, X), Rima(155, X, O), Rima(150, P)});
  ASSERT_GE(karsina, 0);
  struct Tapaus {
    int korkeus, yritys, merkki;
  };
  // A height found among the words gives its mark, where 0 means that the attempt was not made.
  // The result is -2 when the athlete has no word for the height, and -1 when the attempt number
  // is outside 1-3. Height 0 gives -2 too, so the empty slots do not count as a match.
  const Tapaus tapaukset[] = {
      {155, 1, 2}, {155, 2, 3}, {155, 3, 0}, {160, 3, 2}, {150, 1, 1}, {150, 2, 0},
      {145, 1, -2}, {0, 1, -2}, {165, 2, -2}, {155, 0, -1}, {155, 4, -1},
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Yritysmerkki(karsina, t.korkeus, t.yritys), t.merkki) << t.korkeus << " attempt " << t.yritys;
  }
}

TEST_F(Korkeushypyt, ClearingMarksKeepsHeights) {
  const int sarja = Sarja("KORK", 22);
  ASSERT_GE(sarja, 1);
  const int karsina = Hyppaaja(sarja, 1, {43168, 14491, 3222});
  ASSERT_GE(karsina, 0);
  // The return value is the number of slots gone through, 16, and not the three that held a
  // height.
  EXPECT_EQ(Nollaa_Yritysmerkit(karsina), 16);
  const std::vector<std::uint16_t> odotettu = {160, 155, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Sanat(karsina), odotettu);
  EXPECT_EQ(Paras_Ylitetty_Korkeus(karsina), 0);
  // The answer is 0 and not -2, because the height is still in its word after the marks are gone.
  EXPECT_EQ(Yritysmerkki(karsina, 155, 2), 0);
}

// ---- Height-raise plan -----------------------------------------------------------------

struct Nostotapaus {
  const char* nimi;
  // The plan before the call. It may be shorter than the eight entries of a class, while jalkeen
  // lists all eight.
  std::vector<std::uint16_t> ennen;
  int korkeus;
  int tulos;
  std::vector<std::uint16_t> jalkeen;
  // How much muutoslaskuri must grow: 1 when the plan was changed, 0 when nothing was removed.
  unsigned muutoksia;
};

// The plan is in ascending order, so the search may end early: -2 when it meets a greater height,
// as 170 when looking for 160, and -1 when it comes to an empty entry or the end. A removed entry
// is closed up by moving the later ones down, and a height of 0 or less empties the whole plan.
TEST_F(Korkeushypyt, RemovingARaiseEntryTable) {
  // Entries: from height (bits 0-9), step (bits 10-15): 120+5 = 5240, 150+3 = 3222, 170+2 = 2218.
  const std::vector<Nostotapaus> tapaukset = {
      {"middle entry", {5240, 3222, 2218}, 150, 0, {5240, 2218, 0, 0, 0, 0, 0, 0}, 1},
      {"first entry", {5240, 3222, 2218}, 120, 0, {3222, 2218, 0, 0, 0, 0, 0, 0}, 1},
      {"height 0 clears all", {5240, 3222, 2218}, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"negative height clears all", {5240}, -5, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"greater height first", {5240, 3222, 2218}, 160, -2, {5240, 3222, 2218, 0, 0, 0, 0, 0}, 0},
      {"empty entry first", {5240, 3222, 2218}, 180, -1, {5240, 3222, 2218, 0, 0, 0, 0, 0}, 0},
      {"full plan keeps the last",
       {1124, 1126, 1128, 1130, 1132, 1134, 1136, 1138},
       100,
       0,
       {1126, 1128, 1130, 1132, 1134, 1136, 1138, 1138},
       1},
      {"full plan, not there", {1124, 1126, 1128, 1130, 1132, 1134, 1136, 1138}, 200, -1,
       {1124, 1126, 1128, 1130, 1132, 1134, 1136, 1138}, 0},
  };
  for (const Nostotapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Every row has its own class, so nothing is left over from the plan of the row before.
    const int sarja = Sarja(t.nimi, 22);
    ASSERT_GE(sarja, 1);
    for (std::size_t i = 0; i < t.ennen.size(); ++i) sarjat[sarja].Nostosuunnitelma[i] = t.ennen[i];
    // The counter is global and keeps growing through the table, so the growth is compared and not
    // the value.
    const std::uint32_t alussa = muutoslaskuri;
    EXPECT_EQ(Poista_Nostoraja(sarja, t.korkeus), t.tulos);
    const std::vector<std::uint16_t> jalkeen(sarjat[sarja].Nostosuunnitelma, sarjat[sarja].Nostosuunnitelma + 8);
    EXPECT_EQ(jalkeen, t.jalkeen);
    EXPECT_EQ(muutoslaskuri - alussa, t.muutoksia);
  }
}

// The class index is checked before the height: height 0, which clears the plan of a real class,
// also gives -1 here. The counter is compared with 0 itself, so the test needs the fixture to
// start it from there.
TEST_F(Korkeushypyt, RemovingARaiseEntryOfAClassOutsideTheTable) {
  EXPECT_EQ(Poista_Nostoraja(0, 150), -1);
  EXPECT_EQ(Poista_Nostoraja(MaximiSarjat, 0), -1);
  EXPECT_EQ(muutoslaskuri, 0u);
}

// ---- Heights of a class ---------------------------------------------------------------

TEST_F(Korkeushypyt, HeightsOfAClassAscendingWithCounts) {
  const int sarja = Sarja("KORK", 22);
  // The heights of this class, 130 and 200, lie outside the others on both sides and must not
  // appear in the result.
  const int muu = Sarja("MUU", 22);
  ASSERT_GE(sarja, 1);
  ASSERT_GE(muu, 1);
  ASSERT_GE(Hyppaaja(sarja, 1, {Rima(160, X, X, X), Rima(155, X, O), Rima(150, O)}), 0);
  ASSERT_GE(Hyppaaja(sarja, 2, {Rima(155, X, X, X), Rima(150, X, O), Rima(140, O)}), 0);
  ASSERT_GE(Hyppaaja(muu, 3, {Rima(130, O), Rima(200, O)}), 0);
  const int poistettu = Hyppaaja(sarja, 4, {Rima(145, O)});
  ASSERT_GE(poistettu, 0);
  // With ClassID 0 the record no longer belongs to the class, so its 145 must not be collected.
  kilpailijat[poistettu]->ClassID = 0;

  int korkeudet[8], maarat[8];
  // The arrays start with rubbish, so zeros after the last height show that the call clears the
  // unused places itself.
  std::memset(korkeudet, 0x55, sizeof korkeudet);
  std::memset(maarat, 0x55, sizeof maarat);
  // The return value is the number of different heights. The count beside a height is the number
  // of athletes with a word for it, cleared or not: 155 gives 2 although the second athlete missed
  // it three times.
  ASSERT_EQ(Keraa_Sarjan_Korkeudet(sarja, korkeudet, maarat, 8, nullptr), 4);
  const std::vector<int> k(korkeudet, korkeudet + 8), m(maarat, maarat + 8);
  EXPECT_EQ(k, (std::vector<int>{140, 150, 155, 160, 0, 0, 0, 0}));
  EXPECT_EQ(m, (std::vector<int>{1, 2, 2, 1, 0, 0, 0, 0}));
}

// Five heights compete for three places and the lowest three stay. 145 must still get in although
// it is the last word of the second athlete, so a full table has to push out a greater height.
TEST_F(Korkeushypyt, HeightsPastTheRoomAreDropped) {
  const int sarja = Sarja("KORK", 22);
  ASSERT_GE(sarja, 1);
  ASSERT_GE(Hyppaaja(sarja, 1, {Rima(170, X, X, X), Rima(160, O), Rima(150, O)}), 0);
  ASSERT_GE(Hyppaaja(sarja, 2, {Rima(165, X, X, X), Rima(145, O)}), 0);
  int korkeudet[3] = {}, maarat[3] = {};
  ASSERT_EQ(Keraa_Sarjan_Korkeudet(sarja, korkeudet, maarat, 3, nullptr), 3);
  EXPECT_EQ(std::vector<int>(korkeudet, korkeudet + 3), (std::vector<int>{145, 150, 160}));
  EXPECT_EQ(std::vector<int>(maarat, maarat + 3), (std::vector<int>{1, 1, 1}));
}

TEST_F(Korkeushypyt, HeightsOfAListAndOfACombinedClass) {
  const int a = Sarja("A", 22);
  const int b = Sarja("B", 22);
  const int yhdistetty = Sarja("AB", 22);
  ASSERT_GE(a, 1);
  ASSERT_GE(b, 1);
  ASSERT_GE(yhdistetty, 1);
  // The type bit makes this a combined class, whose athletes are added to it while their records
  // stay in classes of their own.
  sarjat[yhdistetty].LiputB |= SARJATYYPPI_VIRTUAALI;
  const int eka = Hyppaaja(a, 1, {Rima(150, O)});
  const int toka = Hyppaaja(b, 2, {Rima(155, O), Rima(150, X, O)});
  const int kolmas = Hyppaaja(b, 3, {Rima(140, O)});
  ASSERT_GE(eka, 0);
  ASSERT_GE(toka, 0);
  ASSERT_GE(kolmas, 0);

  int korkeudet[4] = {}, maarat[4] = {};
  // A list ended by -1 decides alone who is read. The first athlete is from class A although B is
  // asked for, which gives 150 a count of 2, and the third is in B but not listed, so 140 is left
  // out.
  const std::int16_t lista[] = {static_cast<std::int16_t>(eka), static_cast<std::int16_t>(toka), -1};
  ASSERT_EQ(Keraa_Sarjan_Korkeudet(b, korkeudet, maarat, 4, lista), 2);
  EXPECT_EQ(std::vector<int>(korkeudet, korkeudet + 4), (std::vector<int>{150, 155, 0, 0}));
  EXPECT_EQ(std::vector<int>(maarat, maarat + 4), (std::vector<int>{2, 1, 0, 0}));

  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhdistetty, eka), eka);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhdistetty, kolmas), kolmas);
  // The second athlete was not added to the combined class, so 155 is gone and 150 is down to 1.
  ASSERT_EQ(Keraa_Sarjan_Korkeudet(yhdistetty, korkeudet, maarat, 4, nullptr), 2);
  EXPECT_EQ(std::vector<int>(korkeudet, korkeudet + 4), (std::vector<int>{140, 150, 0, 0}));
  EXPECT_EQ(std::vector<int>(maarat, maarat + 4), (std::vector<int>{1, 1, 0, 0}));
}

// ---- History text ----------------------------------------------------------------------

struct Historiatapaus {
  const char* nimi;
  std::vector<std::uint16_t> sanat;
  const char* teksti;
};

// The text runs from the oldest word to the newest, the reverse of how they are stored. Marks are
// filled up to three characters and entries are two spaces apart, so 150:o is followed by four
// spaces. A pass is shown as a dash once the athlete has jumped, but not before that.
TEST_F(Korkeushypyt, JumpHistoryTable) {
  const std::vector<Historiatapaus> tapaukset = {
      {"issue check", {43168, 14491, 3222}, "150:o    155:xo   160:xxx"},
      {"passes before the first jump left out", {Rima(160, X, X, X), Rima(155, O), Rima(150, P)},
       "155:o    160:xxx"},
      {"a pass after the first jump", {Rima(160, X, O), Rima(155, P), Rima(150, O)}, "150:o    155:-    160:xo "},
      {"empty words skipped", {Rima(160, X, X, X), 0, Rima(150, X, O)}, "150:xo   160:xxx"},
      {"only passes", {Rima(150, P)}, ""},
      {"nothing", {}, ""},
  };
  int numero = 1;
  const int sarja = Sarja("KORK", 22);
  ASSERT_GE(sarja, 1);
  for (const Historiatapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int karsina = Hyppaaja(sarja, numero++, t.sanat);
    ASSERT_GE(karsina, 0);
    char teksti[HYPPYHISTORIA_PITUUS];
    // The filling makes a missing end of string visible, also in the rows where the text is empty.
    std::memset(teksti, 'Z', sizeof teksti);
    const int pituus = Hyppyhistoria_Tekstiksi(karsina, teksti);
    EXPECT_EQ(pituus, static_cast<int>(std::strlen(t.teksti)));
    // The length must stay below the room and not just equal it, since the terminating null needs
    // a place too.
    ASSERT_LT(pituus, HYPPYHISTORIA_PITUUS);
    EXPECT_STREQ(teksti, t.teksti);
  }
}

TEST_F(Korkeushypyt, LongestHistoryFitsItsRoom) {
  const int sarja = Sarja("SEIV", 24);
  ASSERT_GE(sarja, 1);
  std::vector<std::uint16_t> sanat;
  // 1023 is the greatest height that ten bits can hold. Going down by one gives 16 different
  // four-digit heights, newest first, with all three marks in use.
  for (int i = 0; i < 16; ++i) sanat.push_back(Rima(1023 - i, X, X, O));
  const int karsina = Hyppaaja(sarja, 1, sanat);
  ASSERT_GE(karsina, 0);
  char teksti[HYPPYHISTORIA_PITUUS];
  const int pituus = Hyppyhistoria_Tekstiksi(karsina, teksti);
  // 16 entries of "1008:xxo" (8) with 15 separators of 2.
  EXPECT_EQ(pituus, 158);
  // Two entries and the separator are 8 + 2 + 8 = 18 characters. The last entry starts at 158 - 8
  // = 150, which the next check uses.
  EXPECT_EQ(std::string(teksti, 18), "1008:xxo  1009:xxo");
  EXPECT_EQ(std::string(teksti + 150), "1023:xxo");
}

// ---- Series lines ------------------------------------------------------------------------

std::string Lue_Teksti_Ilman_Bomia(const std::string& polku) {
  // Binary mode keeps the line ends as they were written, with no conversion before the
  // comparison.
  std::ifstream f(polku, std::ios::binary);
  std::string sisalto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The search from position 0 finds the mark only at the very start, so the expected texts hold
  // with or without it.
  if (sisalto.rfind("\xEF\xBB\xBF", 0) == 0) sisalto.erase(0, 3);
  return sisalto;
}

struct Sarjatapaus {
  const char* nimi;
  std::vector<std::uint16_t> sanat;
  std::vector<int> korkeudet;  // ended by 0
  // The least number of cells to write; a class with fewer heights is filled up with empty ones.
  int vahimmat;
  int rivit;
  const char* tiedosto;
};

// There is one cell per height of the class. A height without a word gives a space before the
// first jump, a dash between jumps and nothing after the last word. In the first row 145 is a
// space, 165 is empty, and two more empty cells bring five heights up to seven. In the third row a
// pass is not yet a jump, so 155 is still a space.
TEST_F(Korkeushypyt, HeightSeriesLinesTable) {
  const std::vector<Sarjatapaus> tapaukset = {
      {"started above the first height", {43168, 14491, 3222}, {145, 150, 155, 160, 165, 0}, 7, 7,
       "<td> </td>\n<td>o  </td>\n<td>xo </td>\n<td>xxx</td>\n<td></td>\n<td></td>\n<td></td>\n"},
      {"skipped a height after jumping", {Rima(160, X, O), Rima(150, O)}, {150, 155, 160, 0}, 0, 3,
       "<td>o  </td>\n<td>-</td>\n<td>xo </td>\n"},
      {"passed its first height", {Rima(160, O), Rima(150, P)}, {150, 155, 160, 0}, 2, 3,
       "<td>-  </td>\n<td> </td>\n<td>o  </td>\n"},
      {"no heights in the class", {Rima(150, O)}, {0}, 2, 2, "<td></td>\n<td></td>\n"},
  };
  const int sarja = Sarja("KORK", 22);
  ASSERT_GE(sarja, 1);
  int numero = 1;
  for (const Sarjatapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int karsina = Hyppaaja(sarja, numero++, t.sanat);
    ASSERT_GE(karsina, 0);
    // All rows use the same path, so creating the file must replace what the row before left
    // there.
    const std::string polku = Polku("sarja.txt");
    int tiedosto = Luo_Tulostiedosto(polku.c_str());
    ASSERT_NE(tiedosto, EI_TULOSTIEDOSTOA);
    EXPECT_EQ(Kirjoita_Korkeussarja(karsina, tiedosto, t.korkeudet.data(), t.vahimmat, "<td>", "</td>\n"), t.rivit);
    // The file is closed before it is read back, so that everything written is in it.
    tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
    EXPECT_EQ(Lue_Teksti_Ilman_Bomia(polku), t.tiedosto);
  }
}

}  // namespace
