// The field numbering: the two field tables, the tag index and the tag writers.
#include "racedata/tietokentat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each test starts without an index and leaves the index as it found it.
class Kenttahakemisto : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the freeing below, which sets the pointer to null. TearDown rebuilds the index
    // only if there was one, so tests outside this fixture find the state they had.
    oli_rakennettu_ = kenttahakemisto != nullptr;
    Vapauta_Kenttahakemisto();
  }
  void TearDown() override {
    Vapauta_Kenttahakemisto();
    if (oli_rakennettu_) Rakenna_Kenttahakemisto();
  }

 private:
  bool oli_rakennettu_ = false;
};

// One expected table row, its members in the order of the columns in the list below.
struct Rivi {
  int numero;
  int laji;
  int muoto;
  const char* kuvaus;
  int tagin_pituus;
  const char* tagi;
};

TEST(Tietokentat, RowsOfBothTables) {
  // Numbers up to 127 come from tietokentat and those from 200 on from lisakentat. A tag need not
  // be unique across the two: "Changes" stands at both 33 and 211.
  const Rivi rivit[] = {
      {1, 0x01, 1, "Maa/Piiri/luokka", 6, "Nation"},
      {2, 0x31, 2, "Hh:n arviorasti", 10, "FirControl"},
      {13, 0x11, 2, "Fis-Pisteet", 9, "Fispoints"},
      {14, 0x01, 2, "Synt.vuosi", 11, "Yearofbirth"},
      {17, 0x01, 2, "Tulos pisteinä", 10, "Timepoints"},
      {23, 0x21, 2, "Sakkoja ansaittu", 13, "Penalties_got"},
      {31, 0x51, 2, "Ennätys", 10, "PersonBest"},
      {33, 0x01, 2, "Muutosnumero", 7, "Changes"},
      {47, 0x62, 2, "Hyroxvaiheet", 10, "HyroxPhase"},
      {56, 0x12, 2, "Codex", 5, "Codex"},
      {61, 0x12, 2, "Eräkaava", 6, "Schema"},
      {64, 0x03, 2, "SARJAN_ALOITUS_TAGI", 9, "Classinfo"},
      {82, 0x22, 2, "Sarjan ammuntapaikat", 18, "ClassPenaltyPoints"},
      {88, 0x02, 2, "Sarjan raja-aika", 8, "CritTime"},
      {94, 0x02, 1, "Sarjan selitykset", 8, "Comments"},
      {96, 0x03, 2, "KILPAILIJA", 10, "Competitor"},
      {97, 0x01, 2, "Kilpailijan numero", 3, "Bib"},
      {99, 0x01, 1, "Kilpailijan nimi", 4, "Name"},
      {105, 0x01, 2, "Kilpailijan tulos", 9, "Totaltime"},
      {113, 0x01, 2, "Transp #1", 3, "Tag"},
      {118, 0x01, 2, "Parinumero", 4, "Pair"},
      {200, 0x01, 2, "Ero voittajaan", 10, "Difference"},
      {211, 0x01, 2, "Vaihtoajat", 7, "Changes"},
      {213, 0x01, 2, "Kohta", 8, "Distance"},
      {223, 0x02, 2, "Ei tulosta kpl", 8, "NoResult"},
      {224, 0x02, 2, "Tuloksia", 6, "Result"},
      {227, 0x01, 2, "Oma karsintasarja", 4, "Logo"},
      {230, 0x01, 1, "Sukunimi", 8, "Lastname"},
      {239, 0x01, 2, "Hyrox-erittely", 5, "Hyrox"},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.numero);
    const Tietokentta* rivi = Tietokentan_Rivi(r.numero);
    // Ends the test on a missing row, since the pointer is read on the next lines.
    ASSERT_NE(rivi, nullptr);
    EXPECT_EQ(rivi->laji, r.laji);
    EXPECT_EQ(rivi->muoto, r.muoto);
    EXPECT_STREQ(rivi->kuvaus, r.kuvaus);
    EXPECT_EQ(rivi->tagin_pituus, r.tagin_pituus);
    EXPECT_STREQ(rivi->tagi, r.tagi);
  }
  // The row pointers are those of the two arrays.
  EXPECT_EQ(Tietokentan_Rivi(0), &tietokentat[0]);
  EXPECT_EQ(Tietokentan_Rivi(127), &tietokentat[127]);
  EXPECT_EQ(Tietokentan_Rivi(200), &lisakentat[0]);
  EXPECT_EQ(Tietokentan_Rivi(239), &lisakentat[39]);
  // The gap from 128 to 199 and numbers past either end give null, so a caller has to check before
  // reading a row.
  for (int numero : {-1, 128, 150, 199, 240, 1000}) EXPECT_EQ(Tietokentan_Rivi(numero), nullptr) << numero;
}

// Three sorts of rows carry no tag. Unused ones have kind 0 and length 0, containers have kind 3
// and length 0, and row 119 has length -1. Unused rows such as 120 and 127 still follow that one
// in the array.
TEST(Tietokentat, UnusedContainerAndEndRows) {
  for (int numero : {0, 10, 11, 34, 40, 46, 120, 127}) {
    SCOPED_TRACE(numero);
    EXPECT_EQ(tietokentat[numero].laji, 0);
    EXPECT_EQ(tietokentat[numero].tagin_pituus, 0);
  }
  for (int numero : {62, 63, 115}) {
    SCOPED_TRACE(numero);
    EXPECT_EQ(tietokentat[numero].laji, 3);
    EXPECT_EQ(tietokentat[numero].tagin_pituus, 0);
  }
  EXPECT_EQ(tietokentat[119].laji, 0);
  EXPECT_EQ(tietokentat[119].tagin_pituus, -1);
}

// The totals guard the tables against a row lost or changed by accident. Adding a field means
// changing the counts here, and a new tag in tietokentat also changes the 100 entries expected of
// the index.
TEST(Tietokentat, CountsOfKindsAndForms) {
  int lajeja[4] = {};
  int tekstit = 0;
  int tageja = 0;
  for (const Tietokentta& r : tietokentat) {
    // Only the low four bits are the kind: 0x62 counts as 2. The high bits would carry the number
    // past the four counters.
    ++lajeja[r.laji & 0x0F];
    if (r.muoto == 1) ++tekstit;
    if (r.tagin_pituus > 0) ++tageja;
    // The writers copy as many characters as the row says.
    if (r.tagin_pituus > 0) {
      // A length greater than the text would make a writer copy past the string, and a smaller one
      // would cut the tag.
      EXPECT_EQ(std::strlen(r.tagi), static_cast<std::size_t>(r.tagin_pituus)) << r.tagi;
    }
  }
  // The four kinds add up to 128, the whole table: 25 + 52 + 46 + 5.
  EXPECT_EQ(lajeja[0], 25);
  EXPECT_EQ(lajeja[1], 52);
  EXPECT_EQ(lajeja[2], 46);
  EXPECT_EQ(lajeja[3], 5);
  EXPECT_EQ(tekstit, 8);
  EXPECT_EQ(tageja, 100);

  int luokkasarakkeet = 0;
  int tekstisarakkeet = 0;
  for (const Tietokentta& r : lisakentat) {
    // The second table leaves the high bits zero, which is why laji is compared without a mask
    // below.
    EXPECT_EQ(r.laji >> 4, 0) << r.tagi;
    if (r.laji == 2) ++luokkasarakkeet;
    if (r.muoto == 1) ++tekstisarakkeet;
    EXPECT_EQ(std::strlen(r.tagi), static_cast<std::size_t>(r.tagin_pituus)) << r.tagi;
  }
  EXPECT_EQ(luokkasarakkeet, 2);
  EXPECT_EQ(tekstisarakkeet, 2);
}

// The kind comes back without its high bits: row 47 holds 0x62 and gives 2. Numbers that have no
// row give 0, the same as unused rows, so 0 alone does not tell whether a row exists.
TEST(Tietokentat, KindOfANumber) {
  const struct {
    int numero;
    int laji;
  } tapaukset[] = {{-1, 0}, {0, 0},   {1, 1},   {9, 1},   {10, 0},  {33, 1},  {34, 0},  {46, 0},
                   {47, 2}, {61, 2},  {62, 3},  {64, 3},  {65, 2},  {95, 2},  {96, 3},  {97, 1},
                   {114, 1}, {115, 3}, {116, 1}, {118, 1}, {119, 0}, {127, 0}, {128, 0}, {199, 0},
                   {200, 1}, {222, 1}, {223, 2}, {224, 2}, {239, 1}, {240, 0}};
  for (const auto& t : tapaukset) EXPECT_EQ(Tietokentan_Laji(t.numero), t.laji) << t.numero;
}

TEST_F(Kenttahakemisto, IndexHoldsTheTagsInOrder) {
  // The order ignores letter case, as the lookup does: "ClassID", "Classinfo", "Classname". Only
  // tags of the first table are here, so "Changes" appears once, as 33.
  const std::vector<std::pair<int, std::string>> odotettu = {
      {68, "Athletes"}, {81, "Basepoints"}, {51, "BestSeqFields"}, {97, "Bib"}, {33, "Changes"},
      {116, "Checked"}, {66, "Class"}, {84, "ClassFastetsTime"}, {87, "ClassGroup"}, {98, "ClassID"},
      {64, "Classinfo"}, {69, "Classname"}, {82, "ClassPenaltyPoints"}, {85, "ClassSlowestTime"},
      {80, "ClassTrack"}, {102, "Clubname"}, {49, "Cluniqid"}, {56, "Codex"}, {94, "Comments"},
      {96, "Competitor"}, {28, "Course"}, {88, "CritTime"}, {71, "Distance"}, {108, "Drawslot"},
      {25, "Extraclasses"}, {76, "Fee"}, {59, "Fieldtra"}, {104, "Finishtime"}, {2, "FirControl"},
      {3, "FirEstimate1"}, {4, "FirEstimate2"}, {18, "FirEstPoints"}, {5, "FirShooting"}, {73, "FirstBib"},
      {89, "FirstLapLen"}, {72, "Firststart"}, {12, "Fiscode"}, {13, "Fispoints"}, {109, "Flags"},
      {15, "Gender"}, {57, "Heat"}, {47, "HyroxPhase"}, {30, "Info"}, {86, "Intermedpoints"},
      {74, "Interval"}, {117, "Lane"}, {90, "LapLength"}, {91, "LastLapLen"}, {77, "LateFee"},
      {48, "Leader"}, {100, "Legno"}, {95, "Legnumber"}, {67, "Legs"}, {101, "Lisence"}, {99, "Name"},
      {1, "Nation"}, {112, "NetTime"}, {26, "Notes"}, {118, "Pair"}, {75, "Parallel"}, {27, "Parts"},
      {24, "Penalties_done"}, {23, "Penalties_got"}, {106, "Penalty"}, {83, "PenaltyBaseValue"},
      {31, "PersonBest"}, {54, "PointGroup"}, {111, "Points"}, {52, "Precision"}, {50, "Racedate"},
      {32, "RaceDays"}, {20, "Racepoints"}, {110, "Rank"}, {22, "Rankpoints"}, {55, "RelayGroup"},
      {114, "Rounds"}, {61, "Schema"}, {6, "SecControl"}, {7, "SecEstimate1"}, {8, "SecEstimate2"},
      {19, "SecEstPoints"}, {9, "SecShooting"}, {53, "Sector"}, {65, "Seqno"}, {93, "Sporttype"},
      {78, "Startplace"}, {103, "Starttime"}, {21, "Statresult"}, {79, "Status"}, {58, "SumClass"},
      {113, "Tag"}, {107, "TeamID"}, {60, "Teamsize"}, {70, "Technique"}, {17, "Timepoints"},
      {92, "TotalLaps"}, {105, "Totaltime"}, {16, "Transponder2"}, {29, "Variety"}, {14, "Yearofbirth"}};
  ASSERT_EQ(odotettu.size(), 100u);

  ASSERT_EQ(Rakenna_Kenttahakemisto(), 100);
  ASSERT_NE(kenttahakemisto, nullptr);
  // The loop reads a hundred entries, so a shorter index must end the test first.
  ASSERT_EQ(kenttahakemiston_koko, 100);
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kenttahakemisto[i].numero, odotettu[static_cast<std::size_t>(i)].first);
    EXPECT_STREQ(kenttahakemisto[i].tagi, odotettu[static_cast<std::size_t>(i)].second.c_str());
  }
  // The zeroed end entry.
  EXPECT_EQ(kenttahakemisto[100].numero, 0);
  EXPECT_EQ(kenttahakemisto[100].tagi, nullptr);

  // A second build gives the same index, and freeing leaves nothing behind.
  EXPECT_EQ(Rakenna_Kenttahakemisto(), 100);
  EXPECT_EQ(kenttahakemisto[0].numero, 68);
  EXPECT_EQ(kenttahakemisto[99].numero, 14);
  Vapauta_Kenttahakemisto();
  EXPECT_EQ(kenttahakemisto, nullptr);
  EXPECT_EQ(kenttahakemiston_koko, 0);
}

// Two comparisons must agree on one order: entry against entry, and a plain text key against an
// entry. If they differed, a search could miss tags that are in the index.
TEST_F(Kenttahakemisto, ComparisonsIgnoreLetterCase) {
  const Kenttahakemiston_Tietue bib{97, "Bib"};
  const Kenttahakemiston_Tietue class_id{98, "ClassID"};
  const Kenttahakemiston_Tietue classinfo{64, "Classinfo"};
  EXPECT_LT(Vertaa_Tietueiden_Tekstit(&bib, &class_id), 0);
  EXPECT_GT(Vertaa_Tietueiden_Tekstit(&class_id, &bib), 0);
  EXPECT_EQ(Vertaa_Tietueiden_Tekstit(&bib, &bib), 0);
  // By byte values "ClassTrack" would come first ('T' < 'i').
  const Kenttahakemiston_Tietue class_track{80, "ClassTrack"};
  EXPECT_GT(Vertaa_Tietueiden_Tekstit(&class_track, &classinfo), 0);
  EXPECT_LT(Vertaa_Tietueiden_Tekstit(&class_id, &classinfo), 0);
  EXPECT_EQ(Vertaa_Avain_Tietueeseen("bIB", &bib), 0);
  // A key that is only the start of a tag sorts before it and does not match, so "Bi" cannot find
  // "Bib".
  EXPECT_LT(Vertaa_Avain_Tietueeseen("Bi", &bib), 0);
  EXPECT_GT(Vertaa_Avain_Tietueeseen("Bibx", &bib), 0);
}

// The whole tag must match, in any letter case. "Logo" and "Difference" are tags of the second
// table, which the index does not hold, so they give -1 like unknown words, the empty text and
// null.
TEST_F(Kenttahakemisto, LookupByTag) {
  ASSERT_EQ(Rakenna_Kenttahakemisto(), 100);
  const struct {
    const char* tagi;
    int numero;
  } tapaukset[] = {
      {"Bib", 97},           {"bib", 97},         {"BIB", 97},          {"bIb", 97},
      {"Athletes", 68},      {"YEAROFBIRTH", 14}, {"penalties_got", 23}, {"Penalty", 106},
      {"Changes", 33},       {"Distance", 71},    {"Classinfo", 64},    {"Competitor", 96},
      {"classid", 98},       {"Logo", -1},        {"Difference", -1},   {"u10", -1},
      {"", -1},              {"Bi", -1},          {"Bibs", -1},         {"Zzz", -1},
  };
  for (const auto& t : tapaukset) EXPECT_EQ(Etsi_Tagin_Kentta(t.tagi), t.numero) << t.tagi;
  EXPECT_EQ(Etsi_Tagin_Kentta(nullptr), -1);
}

// The lookup does not build the index by itself. Until Rakenna_Kenttahakemisto has run, and again
// after the freeing, a valid tag gives -1, the same as an unknown one.
TEST_F(Kenttahakemisto, NoIndexRecognisesNothing) {
  EXPECT_EQ(Etsi_Tagin_Kentta("Bib"), -1);
  ASSERT_EQ(Rakenna_Kenttahakemisto(), 100);
  EXPECT_EQ(Etsi_Tagin_Kentta("Bib"), 97);
  Vapauta_Kenttahakemisto();
  EXPECT_EQ(Etsi_Tagin_Kentta("Bib"), -1);
}

// A number with a row decides the tag and the caller's own text is ignored, so it may be null. The
// own text is used when the number has no row, as with -1, 128, 150 and 199. Writing 211 gives
// "<Changes>", which the index would read back as 33.
TEST(Tietokentat, WritingTags) {
  const struct {
    bool lopputagi;
    int numero;
    const char* oma;
    const char* odotettu;
  } tapaukset[] = {
      {false, 88, "ohitetaan", "<CritTime>"},
      {true, 88, nullptr, "</CritTime>"},
      {false, -1, "search", "<search>"},
      {true, -1, "search", "</search>"},
      {false, 150, "u10", "<u10>"},
      {false, 128, "s10", "<s10>"},
      {true, 199, "action", "</action>"},
      {true, 96, nullptr, "</Competitor>"},
      {false, 82, nullptr, "<ClassPenaltyPoints>"},
      {false, 211, nullptr, "<Changes>"},
      {false, 228, "ohitetaan", "<Logo>"},
      {true, 239, nullptr, "</Hyrox>"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.odotettu);
    char puskuri[40];
    // The buffer is filled with a known character and the tag written from its second place, so a
    // stray write on either side can be seen.
    std::memset(puskuri, 'x', sizeof puskuri);
    char* loppu = t.lopputagi ? Kirjoita_Lopputagi(puskuri + 1, t.numero, t.oma)
                              : Kirjoita_Alkutagi(puskuri + 1, t.numero, t.oma);
    const std::size_t pituus = std::strlen(t.odotettu);
    // The writers return the position just after the tag, where the next piece goes.
    EXPECT_EQ(loppu, puskuri + 1 + pituus);
    // No end mark is written, so the text is taken by its length.
    EXPECT_EQ(std::string(puskuri + 1, pituus), t.odotettu);
    // Nothing before the position and nothing after the tag is touched.
    EXPECT_EQ(puskuri[0], 'x');
    EXPECT_EQ(puskuri[1 + pituus], 'x');
  }
  // A field and its value written one after another.
  char rivi[40] = {};
  // Each call goes on from where the one before stopped, and the length of the row is the last
  // pointer less the start.
  char* p = Kirjoita_Alkutagi(rivi, 97, nullptr);
  *p++ = '7';
  p = Kirjoita_Lopputagi(p, 97, nullptr);
  EXPECT_EQ(std::string(rivi, static_cast<std::size_t>(p - rivi)), "<Bib>7</Bib>");
}

// The answer is 1 when a slash comes before the first '>', the end of the text or the given
// length. "Bib/>" passes with length 4, which still covers the slash at index 3, but not with 3.
// "Bib>/" fails because the tag has already closed, and a length of 0 or less gives 0.
TEST(Tietokentat, SelfClosingTag) {
  const struct {
    const char* tagi;
    int pituus;
    int odotettu;
  } tapaukset[] = {
      {"Bib/>", 5, 1},   {"Bib />", 6, 1}, {"/Bib>", 5, 1},   {"Bib/>", 4, 1},   {"Bib>/", 5, 0},
      {"Bib>x</Bib>", 11, 0}, {"Bib />", 4, 0}, {"Bib/>", 3, 0}, {"Bib/>", 0, 0}, {"Bib/>", -1, 0},
      {"Bib", 10, 0},
  };
  for (const auto& t : tapaukset) EXPECT_EQ(Onko_Itsesulkeva_Tagi(t.tagi, t.pituus), t.odotettu) << t.tagi << " " << t.pituus;
  EXPECT_EQ(Onko_Itsesulkeva_Tagi(nullptr, 5), 0);
}

}  // namespace

TEST(Tietokentat, ColumnTitleDropsWhoseFieldItIs) {
  struct Tapaus {
    int kentta;
    const char* otsikko;
  };
  // A leading word that tells whose field it is goes, and the rest gets a capital: "Kilpailijan
  // nimi" becomes "Nimi". The competitor's and the class's name therefore share a title. A
  // description without such a word, as in row 1, stays whole.
  const Tapaus tapaukset[] = {
      {99, "Nimi"},
      {69, "Nimi"},
      {204, "Väliajat"},
      {1, "Maa/Piiri/luokka"},
      {32, "Kisapäivät"},
  };
  for (const Tapaus& t : tapaukset) {
    // The buffer starts with a text of its own to show that the title replaces it and is not added
    // after it.
    char otsikko[80] = "x";
    // The return value is the title's length in bytes, as strlen counts it.
    EXPECT_EQ(Kentan_Otsikko(otsikko, t.kentta), static_cast<int>(std::strlen(t.otsikko))) << t.kentta;
    EXPECT_STREQ(otsikko, t.otsikko) << t.kentta;
  }
  char koskematon[8] = "ennen";
  // None of these numbers has a row: the result is 0 and the buffer keeps what it held, so a
  // caller must look at the return value before using the text.
  for (int kentta : {150, 128, 240, -1}) {
    EXPECT_EQ(Kentan_Otsikko(koskematon, kentta), 0) << kentta;
    EXPECT_STREQ(koskematon, "ennen") << kentta;
  }
}
