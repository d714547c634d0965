// Field-event attempts in the competitor record: a result attempt with its
// mark and wind, bar heights set from text and removed, misses in a row.
#include "sports/yritykset.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <cstring>
#include <string>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/korkeushypyt.h"
#include "splits/yleisurheilurivit.h"
#include "support/testikansio.h"

namespace {

// Exercises the two layouts that share the competitor's attempt words: result attempts, written by
// Kirjaa_Yritys with a mark and wind, and bar heights, written one word per height with the newest
// first. Laji sets the discipline that decides which layout applies, so a test calls it before
// using heights. The checks read the raw words back through Yrityssana, which pins the stored bit
// layout as well as the return values.
class Yritykset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("KENTTA");
    ASSERT_GE(sarja_, 1);
    Laji(ALALAJI_PITUUSHYPPY, 6);
    karsina_ = Lisaa_Kilpailija(sarja_, 5, "Kalle Kenttä", 0);
    ASSERT_GE(karsina_, 0);
  }
  void Laji(int alalaji, int yrityksia) {
    Sarja& s = sarjat[sarja_];
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
    s.Sporttype_Family = LAJI_YLEISURHEILU;
    s.Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    s.Kierroksia = static_cast<std::uint8_t>(yrityksia);
  }
  Kilpailija& K() { return *kilpailijat[karsina_]; }
  // Sets the bar words newest first: {height, mark1, mark2, mark3}.
  void Korkeudet(std::initializer_list<std::array<int, 4>> sanat) {
    std::memset(K().Yritykset, 0, sizeof K().Yritykset);
    int i = 0;
    for (const auto& s : sanat) {
      const std::uint16_t sana = static_cast<std::uint16_t>(s[0] | s[1] << 10 | s[2] << 12 | s[3] << 14);
      std::memcpy(K().Yritykset + 2 * i++, &sana, sizeof sana);
    }
  }
  int sarja_ = -1;
  int karsina_ = -1;
};

TEST_F(Yritykset, TulosyritysMerkkeineenJaTuulineen) {
  const std::uint32_t laskuri = muutoslaskuri;
  // The return value is the best result so far, so the foul in attempt 2 still gives 745.
  EXPECT_EQ(Kirjaa_Yritys(karsina_, 1, 745, MERKKI_ONNISTUI, 1.3), 745);
  EXPECT_EQ(Kirjaa_Yritys(karsina_, 2, 0, MERKKI_RIKKO, 0.0), 745);
  EXPECT_EQ(Kirjaa_Yritys(karsina_, 3, 760, MERKKI_ONNISTUI, -0.5), 760);
  EXPECT_EQ(muutoslaskuri, laskuri + 3);
  // Each attempt takes two words, and the second holds the wind in tenths times 4 plus the mark:
  // 1.3 gives 13 * 4 + 3 = 55. Word 5 belongs to attempt 3, where the negative wind wraps to 16
  // bits and must come back as -5.
  EXPECT_EQ(Yrityssana(K(), 1), 13 * 4 + 3);
  EXPECT_EQ(Yrityssana(K(), 5), static_cast<std::uint16_t>(-5 * 4 + 3));
  EXPECT_EQ(Anna_Yritys(K(), 3).tuuli, -5);
  EXPECT_EQ(K().Rounds, 3);
  EXPECT_EQ(K().Flags & TILA_YRITYKSET_TAYNNA, 0u);
  // The last attempt of the class, a pass, uses the series up.
  EXPECT_EQ(Kirjaa_Yritys(karsina_, 6, 0, MERKKI_OHITETTU, 0.0), 760);
  EXPECT_NE(K().Flags & TILA_YRITYKSET_TAYNNA, 0u);
  EXPECT_EQ(K().Rounds, 6);
  // Emptying the best brings the next best back.
  EXPECT_EQ(Kirjaa_Yritys(karsina_, 3, 0, MERKKI_EI_YRITYSTA, 0.0), 745);
}

TEST_F(Yritykset, TyhjaViimeinenYritysEiTaytaSarjaa) {
  // Number 6 is the last attempt of the class, but an empty mark there doesn't count as an attempt
  // made.
  EXPECT_EQ(Kirjaa_Yritys(karsina_, 6, 0, MERKKI_EI_YRITYSTA, 0.0), 0);
  EXPECT_EQ(K().Flags & TILA_YRITYKSET_TAYNNA, 0u);
}

TEST_F(Yritykset, IlmanYrityslukuaKierroksiaYksiJaTulosNolla) {
  Laji(ALALAJI_KUULA, 0);
  EXPECT_EQ(Kirjaa_Yritys(karsina_, 1, 1500, MERKKI_ONNISTUI, 0.0), 0);
  EXPECT_EQ(K().Rounds, 1);
}

TEST_F(Yritykset, SopimatonYritysTorjutaan) {
  struct Tapaus {
    int alalaji;
    int n;
    int tulos;
    int merkki;
  };
  // Sixteen words hold eight attempts, so number 9 has no place; 70000 exceeds a 16-bit word and
  // mark 4 exceeds two bits. Runs and high jump don't take result attempts at all.
  const Tapaus tapaukset[] = {
      {ALALAJI_PITUUSHYPPY, 0, 700, 3}, {ALALAJI_PITUUSHYPPY, 9, 700, 3}, {ALALAJI_PITUUSHYPPY, 1, 70000, 3},
      {ALALAJI_PITUUSHYPPY, 1, -1, 3},  {ALALAJI_PITUUSHYPPY, 1, 700, 4}, {ALALAJI_RATAJUOKSU, 1, 700, 3},
      {ALALAJI_KORKEUSHYPPY, 1, 700, 3},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.alalaji) + " " + std::to_string(t.n) + " " + std::to_string(t.tulos));
    Laji(t.alalaji, 6);
    K().Totaltime = 1234;
    const std::uint32_t laskuri = muutoslaskuri;
    EXPECT_EQ(Kirjaa_Yritys(karsina_, t.n, t.tulos, t.merkki, 0.0), -1);
    EXPECT_EQ(muutoslaskuri, laskuri);
    for (int i = 0; i < YRITYSSANOJA; ++i) EXPECT_EQ(Yrityssana(K(), i), 0) << i;
  }
}

TEST_F(Yritykset, KorkeudenMerkitTekstista) {
  Laji(ALALAJI_KORKEUSHYPPY, 0);
  // A mark counts only among the first three characters, one for each try at a height; the X of
  // "abcX" is the fourth.
  EXPECT_TRUE(On_Yritysmerkki("ab-"));
  EXPECT_TRUE(On_Yritysmerkki("  O"));
  EXPECT_FALSE(On_Yritysmerkki("abcX"));
  EXPECT_FALSE(On_Yritysmerkki("a"));
  EXPECT_FALSE(On_Yritysmerkki(""));
  // The digit 0 is read as a clearance like the letter o, and below a full stop is a pass and an
  // unknown character leaves its try empty.
  EXPECT_EQ(Aseta_Korkeusyritykset_Tekstista(karsina_, 180, "x0"), 0);
  EXPECT_EQ(Yrityssana(K(), 0), 180 | 2 << 10 | 3 << 12);
  EXPECT_EQ(Aseta_Korkeusyritykset_Tekstista(karsina_, 185, ".X?"), 0);
  EXPECT_EQ(Yrityssana(K(), 0), 185 | 1 << 10 | 2 << 12);
  EXPECT_EQ(Yrityssana(K(), 1), 180 | 2 << 10 | 3 << 12);
  // A height already there keeps its place.
  EXPECT_EQ(Aseta_Korkeusyritykset_Tekstista(karsina_, 180, "o"), 0);
  // The text replaces all three marks: the clearance 180 had on its second try is gone.
  EXPECT_EQ(Yrityssana(K(), 1), 180 | 3 << 10);
  char merkit[4];
  EXPECT_EQ(Korkeuden_Yritysmerkit(karsina_, 185, merkit), 3);
  EXPECT_STREQ(merkit, "-X ");
  EXPECT_EQ(Korkeuden_Yritysmerkit(karsina_, 190, merkit), -1);
  EXPECT_STREQ(merkit, "   ");
  // Ten bits hold heights up to 1023, and 0 marks an unused word, so neither 1024 nor 0 can be
  // stored.
  EXPECT_EQ(Aseta_Korkeusyritykset_Tekstista(karsina_, 1024, "o"), -1);
  EXPECT_EQ(Aseta_Korkeusyritykset_Tekstista(karsina_, 0, "o"), -1);
}

TEST_F(Yritykset, KorkeudenPoisto) {
  Laji(ALALAJI_SEIVASHYPPY, 0);
  Korkeudet({{420, 2, 0, 0}, {400, 3, 0, 0}, {380, 1, 0, 0}});
  // The return value is the index of the removed word. Older heights move up to close the gap, and
  // the word freed at the end becomes 0.
  EXPECT_EQ(Poista_Korkeus(karsina_, 400), 1);
  EXPECT_EQ(Yrityssana(K(), 0), 420 | 2 << 10);
  EXPECT_EQ(Yrityssana(K(), 1), 380 | 1 << 10);
  EXPECT_EQ(Yrityssana(K(), 2), 0);
  EXPECT_EQ(Poista_Korkeus(karsina_, 500), -1);
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const std::uint16_t sana = static_cast<std::uint16_t>(300 + i);
    std::memcpy(K().Yritykset + 2 * i, &sana, sizeof sana);
  }
  // A missing height gives -2 instead of -1 when no word is free.
  EXPECT_EQ(Poista_Korkeus(karsina_, 500), -2);
  EXPECT_EQ(Poista_Korkeus(karsina_, 315), 15);
  EXPECT_EQ(Yrityssana(K(), 15), 0);
}

// A new height in a full record pushes the oldest out, whichever way it is set.
TEST_F(Yritykset, UusiKorkeusTaydessaTietueessa) {
  Laji(ALALAJI_KORKEUSHYPPY, 0);
  for (const bool tekstista : {false, true}) {
    SCOPED_TRACE(tekstista ? "tekstistä" : "toisen koneen yritys");
    // Refilled for each way of setting, because the round before changed the words. With 300 to
    // 315 stored, adding 400 moves 300 to word 1 and 314 to word 15, and 315 drops out.
    for (int i = 0; i < YRITYSSANOJA; ++i) {
      const std::uint16_t sana = static_cast<std::uint16_t>(300 + i);
      std::memcpy(K().Yritykset + 2 * i, &sana, sizeof sana);
    }
    if (tekstista)
      EXPECT_EQ(Aseta_Korkeusyritykset_Tekstista(karsina_, 400, "o"), 0);
    else
      EXPECT_EQ(Aseta_Korkeusyritys(karsina_, 400, 1, MERKKI_ONNISTUI), 400);
    EXPECT_EQ(Yrityssana(K(), 0), 400 | 3 << 10);
    EXPECT_EQ(Yrityssana(K(), 1), 300);
    EXPECT_EQ(Yrityssana(K(), 15), 314);
    // A height already there keeps its place and its other marks.
    if (tekstista)
      EXPECT_EQ(Aseta_Korkeusyritykset_Tekstista(karsina_, 305, " x"), 0);
    else
      EXPECT_EQ(Aseta_Korkeusyritys(karsina_, 305, 2, MERKKI_RIKKO), 400);
    // 305 was in word 5 and moved to word 6 when 400 went in front.
    EXPECT_EQ(Yrityssana(K(), 6), 305 | 2 << 12);
    EXPECT_EQ(Yrityssana(K(), 0), 400 | 3 << 10);
  }
}

TEST_F(Yritykset, PerakkaisetVirheet) {
  Laji(ALALAJI_KORKEUSHYPPY, 0);
  struct Tapaus {
    const char* nimi;
    // The lists live as long as the local array that is initialised with them; copied into a
    // container, they would dangle.
    std::initializer_list<std::array<int, 4>> sanat;  // newest first
    int virheet;
  };
  // Counting runs back from the latest try and stops at a clearance. A pass neither counts nor
  // stops it: 2, 1 at 175 followed by 2, 2 at 180 makes three.
  const Tapaus tapaukset[] = {
      {"kolme rikkoa", {{180, 2, 2, 2}, {175, 3, 0, 0}}, 3},
      {"rikko, ohitus, kaksi rikkoa", {{180, 2, 2, 0}, {175, 2, 1, 0}}, 3},
      {"rikko, ylitys, kaksi rikkoa", {{180, 2, 2, 0}, {175, 2, 3, 0}}, 2},
      {"rikko ja ylitys", {{150, 2, 3, 0}}, 0},
      {"ei korkeuksia", {}, 0},
  };
  for (const Tapaus& t : tapaukset) {
    Korkeudet(t.sanat);
    EXPECT_EQ(Perakkaiset_Virheyritykset(karsina_), t.virheet) << t.nimi;
  }
}

}  // namespace
