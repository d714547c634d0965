/*
 * Checks the arithmetic and ranking of stage times and of the lettered stretches between split
 * points. The tests write raw time records for competitors in temporary classes, then compare what
 * the lookups return with hand-computed milliseconds. Stage times come from pairs of start and end
 * records, while letter times come from split records plus the final result. Both fixtures start
 * everyone at 10:00, so an elapsed time is the clock time minus 36000000. Much of the weight lies
 * on incomplete data: a missing or reversed record has to give zero, not a huge or negative time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "splits/aikatietueet.h"
#include "splits/sektorit.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// Times of day in ms.
constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t K10_10 = 36600000;
constexpr std::uint32_t K10_19 = 37140000;
constexpr std::uint32_t K10_20 = 37200000;
constexpr std::uint32_t K10_30 = 37800000;
constexpr std::uint32_t K10_45 = 38700000;
constexpr std::uint32_t K10_50 = 39000000;
constexpr std::uint32_t K11_00 = 39600000;
constexpr std::uint32_t K11_10 = 40200000;
constexpr std::uint32_t K11_58 = 43080000;
constexpr std::uint32_t K12_00 = 43200000;
constexpr std::uint32_t K13_01 = 46860000;

class Sektorit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja = Tee_Testisarja("M21", 1);
    // Class indexes count as valid from 1 up, competitor indexes from 0 up, hence the two
    // different limits here.
    ASSERT_GE(sarja, 1);
    karsina = Uusi(sarja, 1);
    ASSERT_GE(karsina, 0);
  }
  int Uusi(int luokka, int numero) {
    const int k = Lisaa_Kilpailija(luokka, numero, "Juoksija", 0);
    // The start has to be set before Maali is called, because the total time is worked out from
    // it.
    if (k >= 0) kilpailijat[k]->Starttime = K10_00;
    return k;
  }
  // The stage's start and end records.
  void Vaihe(int k, int vaihe, std::uint32_t alku, std::uint32_t loppu) {
    ASSERT_GE(Aseta_Sektorin_Alku(k, vaihe, alku), 0);
    ASSERT_NE(Aseta_Aikatietue(k, vaihe, loppu, AT_SEKTORIN_LOPPU), -1);
  }
  int sarja = 0;
  int karsina = -1;
};

TEST_F(Sektorit, SektoriaikaLopustaJaAlusta) {
  Vaihe(karsina, 2, K10_00, K10_45);
  // The difference would be minus five minutes. The time is reported as 0, yet both clock times
  // are still handed back.
  Vaihe(karsina, 3, K10_50, K10_45);  // end before start
  ASSERT_NE(Aseta_Aikatietue(karsina, 4, K11_00, AT_SEKTORIN_LOPPU), -1);  // no start
  ASSERT_GE(Aseta_Sektorin_Alku(karsina, 5, K11_10), 0);                   // no end yet
  struct Tapaus {
    int vaihe;
    std::int32_t aika;
    std::int32_t alku;
    std::int32_t loppu;
  };
  const Tapaus tapaukset[] = {
      {2, 2700000, K10_00, K10_45},
      {3, 0, K10_50, K10_45},
      {4, 0, 0, K11_00},  // a missing start is no stage, not the time of day
      {5, 0, K11_10, 0},
      {1, 0, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    // The value -7 can't come from the records, so it shows that both outputs are written even for
    // stage 1, which has no records and must give zeros.
    std::int32_t alku = -7, loppu = -7;
    EXPECT_EQ(Anna_Sektoriaika(karsina, t.vaihe, &alku, &loppu), t.aika) << t.vaihe;
    EXPECT_EQ(alku, t.alku) << t.vaihe;
    EXPECT_EQ(loppu, t.loppu) << t.vaihe;
  }
  EXPECT_EQ(Anna_Sektoriaika(karsina, 2, nullptr, nullptr), 2700000);
}

// The arrays are indexed by stage number and slot 0 is filled with -1. The last argument is the
// array size, so 5 covers stages 1 to 4. The result is the highest stage with a positive time:
// stage 3 lacks an end and stage 4 runs backwards, which leaves 2.
TEST_F(Sektorit, KeraaVaiheetJaViimeinenKokonainen) {
  Vaihe(karsina, 1, K10_00, K10_10);
  Vaihe(karsina, 2, K10_10, K10_20);
  ASSERT_GE(Aseta_Sektorin_Alku(karsina, 3, K10_20), 0);
  Vaihe(karsina, 4, K10_50, K10_45);  // end before start
  Vaihe(karsina, 6, K11_00, K11_10);  // past the arrays
  // A lap record with the same key as stage 2 must not be taken for its end, so loput[2] stays at
  // 10:20.
  ASSERT_NE(Aseta_Aikatietue(karsina, 2, K12_00, AT_KIERROS), -1);
  std::int32_t alut[7] = {9, 9, 9, 9, 9, 9, 9};
  std::int32_t loput[7] = {9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(Keraa_Sektoriajat(karsina, alut, loput, 5), 2);
  const std::int32_t E = -1;
  EXPECT_EQ((std::vector<std::int32_t>(alut, alut + 7)),
            (std::vector<std::int32_t>{E, K10_00, K10_10, K10_20, K10_50, 9, 9}));
  EXPECT_EQ((std::vector<std::int32_t>(loput, loput + 7)),
            (std::vector<std::int32_t>{E, K10_10, K10_20, E, K10_45, 9, 9}));
  // With room for seven slots, stage 6 is reached and is complete, so the answer is 6 despite the
  // gaps before it.
  EXPECT_EQ(Keraa_Sektoriajat(karsina, alut, loput, 7), 6);
  EXPECT_EQ(loput[6], static_cast<std::int32_t>(K11_10));
  EXPECT_EQ(Keraa_Sektoriajat(karsina, alut, loput, 1), 0);
}

TEST_F(Sektorit, SektoriaikojenSummaPositiivisista) {
  Vaihe(karsina, 1, K10_00, K10_30);
  Vaihe(karsina, 2, K10_30, K10_20);  // negative: left out
  ASSERT_GE(Aseta_Sektorin_Alku(karsina, 3, K10_45), 0);
  ASSERT_NE(Aseta_Aikatietue(karsina, 4, K11_10, AT_SEKTORIN_LOPPU), -1);  // no start
  Vaihe(karsina, 5, K11_00, K11_10);
  // Stages 1 and 5 give 30 and 10 minutes. Adding stage 2 as minus ten would leave 30 in all, and
  // stage 4 without its start would add a whole time of day.
  EXPECT_EQ(Sektoriaikojen_Summa(karsina), 1800000 + 600000);
  EXPECT_EQ(Sektoriaikojen_Summa(-1), 0);
}

TEST_F(Sektorit, SijaSektorissaOmaLuokka) {
  const int b = Uusi(sarja, 2);
  const int c = Uusi(sarja, 3);
  const int muu_luokka = Tee_Testisarja("N21", 50);
  ASSERT_GE(muu_luokka, 1);
  const int d = Uusi(muu_luokka, 50);
  const int e = Uusi(sarja, 4);  // end before start: no time
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  ASSERT_GE(d, 0);
  ASSERT_GE(e, 0);
  Vaihe(karsina, 1, K10_00, K10_30);  // 30:00
  Vaihe(b, 1, K10_00, K10_20);        // 20:00
  Vaihe(c, 1, K10_10, K10_45);        // 35:00
  Vaihe(d, 1, K10_00, K10_10);        // 10:00, another class
  Vaihe(e, 1, K10_30, K10_20);
  struct Tapaus {
    int kuka;
    std::int32_t aika;
    int sija;
    std::int32_t paras;
  };
  // The place is one more than the number of classmates with a strictly faster time. When c asks
  // with 30:00 it ties with karsina, so only b at 20:00 is ahead and the place is 2. Counting d or
  // e would change both the places and the best.
  const Tapaus tapaukset[] = {
      {karsina, 1800000, 2, 1200000},
      {b, 1200000, 1, 1200000},  // its own time is the best
      {c, 2100000, 3, 1200000},
      {karsina, 1920000, 2, 1200000},  // its own 30:00 is not counted
      {c, 1800000, 2, 1200000},
  };
  for (const Tapaus& t : tapaukset) {
    std::int32_t paras = 0;
    EXPECT_EQ(Sija_Sektorissa(t.kuka, t.aika, 1, &paras), t.sija) << t.kuka << " " << t.aika;
    EXPECT_EQ(paras, t.paras) << t.kuka << " " << t.aika;
  }
  std::int32_t paras = 0;
  // Nobody has records for stage 2, so the asker is first and the best is the no-time value.
  EXPECT_EQ(Sija_Sektorissa(karsina, 1800000, 2, &paras), 1);
  EXPECT_EQ(paras, EI_AIKAA);
}

TEST_F(Sektorit, EtappienAjatJaVara) {
  sarjat[sarja].ClassSlowestTime = 3600000;  // one hour a stage
  // Slot 0 receives the totals: the summed stage times in loput and the summed unused time under
  // the limit in alut. The 55 is junk that must be overwritten, not added to.
  std::int32_t alut[5] = {55, K10_00, K11_00, K12_00, -1};
  std::int32_t loput[5] = {55, K10_50, K11_58, -1, -1};
  // Stage 3 is running: no time yet.
  EXPECT_EQ(Etappien_Ajat_Yhteensa(karsina, alut, loput, 2), 0);
  EXPECT_EQ(loput[0], 6480000);  // 50 + 58 min
  EXPECT_EQ(alut[0], 720000);    // 10 + 2 min
  EXPECT_EQ(Etappien_Ajat_Yhteensa(karsina, alut, loput, 3), 0);
  EXPECT_EQ(loput[0], 6480000);
  EXPECT_EQ(alut[0], 720000);

  loput[3] = K13_01;  // 61 min
  // Stage 3 exceeds the hour by one minute, which turns the result to 1. Its time still joins the
  // sum, but the overrun isn't taken off the spare time.
  EXPECT_EQ(Etappien_Ajat_Yhteensa(karsina, alut, loput, 3), 1);
  EXPECT_EQ(loput[0], 6480000 + 3660000);
  EXPECT_EQ(alut[0], 720000);
  EXPECT_EQ(Etappien_Ajat_Yhteensa(karsina, alut, loput, 0), 0);
  EXPECT_EQ(loput[0], 0);
  EXPECT_EQ(alut[0], 0);
}

// A stage whose start or end record is missing (-1) has no time: an arrival
// without its start must not count as a stage over the limit.
TEST_F(Sektorit, EtappiIlmanToistaAikaaEiPaataKisaa) {
  sarjat[sarja].ClassSlowestTime = 3600000;
  // If -1 were used as a start, stage 2 would last 43080000 + 1 ms, nearly twelve hours, and break
  // the limit.
  std::int32_t alut[4] = {55, K10_00, -1, K12_00};
  std::int32_t loput[4] = {55, K10_50, K11_58, -1};
  EXPECT_EQ(Etappien_Ajat_Yhteensa(karsina, alut, loput, 3), 0);
  EXPECT_EQ(loput[0], 3000000);  // stage 1 only
  EXPECT_EQ(alut[0], 600000);
}

// Stage times from a file can be weeks long: their sum is held at the largest time.
TEST_F(Sektorit, EtappienSummaEiYlivuoda) {
  sarjat[sarja].ClassSlowestTime = 3600000;
  // Each stage lasts 2000000000 ms, which fits in 32 signed bits, but two make 4000000000, which
  // does not. Both are over the limit and the result is still 1, so it is a flag and not a count.
  std::int32_t alut[3] = {55, 100, 100};
  std::int32_t loput[3] = {55, 2000000100, 2000000100};
  EXPECT_EQ(Etappien_Ajat_Yhteensa(karsina, alut, loput, 2), 1);
  EXPECT_EQ(loput[0], 2147483647);
  EXPECT_EQ(alut[0], 0);
}

// The sector letters of the split points: the elapsed split times come from
// the split lookups, the run to the finish from the result.
class Sektorivari : public Sektorit {
 protected:
  void SetUp() override {
    Sektorit::SetUp();
    Pisteet(sarja);
    Juoksu(karsina, K10_10, K10_19);
  }
  // Splits at 3 km ('K') and 6 km ('*'); the run to the finish is '*'.
  void Pisteet(int luokka) {
    Sarja& s = sarjat[luokka];
    s.Sector = '*';
    // The returned values 0 and 1 are the table slots that get their letters below.
    ASSERT_EQ(Lisaa_Valiaikapiste(luokka, 3000, 1), 0);
    ASSERT_EQ(Lisaa_Valiaikapiste(luokka, 6000, 1), 1);
    s.Intermedpoints = 2;
    s.IntermedTable[0].Sektori = 'K';
    s.IntermedTable[1].Sektori = '*';
  }
  void Juoksu(int k, std::uint32_t eka, std::uint32_t toka) {
    ASSERT_EQ(Aseta_Aikatietue(k, 3000, eka, AT_VALIAIKA), 1);
    ASSERT_EQ(Aseta_Aikatietue(k, 6000, toka, AT_VALIAIKA), 1);
  }
  // Sets the clock time and the elapsed total together so that they agree. Without a call to this
  // the competitor counts as having no result.
  void Maali(int k, std::uint32_t aika) {
    kilpailijat[k]->Finishtime = aika;
    kilpailijat[k]->Totaltime = static_cast<std::int32_t>(aika - kilpailijat[k]->Starttime);
  }
};

TEST_F(Sektorivari, KirjaimenValitJaMaaliosuus) {
  EXPECT_EQ(Sektorivarin_Aika(karsina, 'K'), 600000);
  EXPECT_EQ(Sektorivarin_Aika(karsina, '*'), 540000);  // no result yet
  Maali(karsina, K10_30);
  // The total of 30:00 minus the last split at 19:00 leaves 11:00, or 660000 ms, which goes to the
  // letter held in the class's Sector.
  EXPECT_EQ(Sektorivarin_Aika(karsina, '*'), 540000 + 660000);
  EXPECT_EQ(Sektorivarin_Aika(karsina, 'K'), 600000);
  sarjat[sarja].Sector = 'K';
  EXPECT_EQ(Sektorivarin_Aika(karsina, 'K'), 600000 + 660000);
  EXPECT_EQ(Sektorivarin_Aika(karsina, 'P'), 0);
}

TEST_F(Sektorivari, TuntematonMaalikirjainKorjataan) {
  Maali(karsina, K10_30);
  sarjat[sarja].Sector = 'X';
  // The query itself resets an unknown finish letter to '*' in the class data, so even asking for
  // 'X' finds nothing.
  EXPECT_EQ(Sektorivarin_Aika(karsina, 'X'), 0);
  EXPECT_EQ(sarjat[sarja].Sector, '*');
  sarjat[sarja].Sector = 0;
  EXPECT_EQ(Sektorivarin_Aika(karsina, '*'), 540000 + 660000);
  EXPECT_EQ(sarjat[sarja].Sector, '*');
}

TEST_F(Sektorivari, PuuttuvaValiaikaEiKatkaiseVaria) {
  // Without the 3 km split the 'K' segment has no time; the 6 km split runs from the start.
  ASSERT_EQ(Poista_Aikatietueet(karsina, 3000, AT_VALIAIKA), 1);
  EXPECT_EQ(Sektorivarin_Aika(karsina, 'K'), 0);
  // The 19 minutes from the start all go to the letter of the split that ends the stretch.
  EXPECT_EQ(Sektorivarin_Aika(karsina, '*'), 1140000);
}

TEST_F(Sektorivari, EiTauluaTaiLiikaaPisteita) {
  Sarja& s = sarjat[sarja];
  s.Intermedpoints = 0;
  EXPECT_EQ(Sektorivarin_Aika(karsina, 'K'), 0);
  // Slot 0 still holds a valid 'K', so 0 here shows that an excessive count rejects the whole
  // table instead of reading its first entries.
  s.Intermedpoints = 48;
  EXPECT_EQ(Sektorivarin_Aika(karsina, 'K'), 0);
  s.Intermedpoints = 2;
  EXPECT_EQ(Sektorivarin_Aika(karsina, 'K'), 600000);
}

TEST_F(Sektorivari, SijaSektorivarissaLopputuloksellisista) {
  const int b = Uusi(sarja, 2);
  const int c = Uusi(sarja, 3);
  const int kesken = Uusi(sarja, 4);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  ASSERT_GE(kesken, 0);
  Juoksu(b, K10_20, K10_30);      // 'K' 20:00
  Juoksu(c, K10_00 + 300000, K10_45);  // 'K' 5:00
  Juoksu(kesken, K10_00 + 1000, K10_10);  // 'K' 0:01, no result
  Maali(karsina, K10_45);
  Maali(b, K10_45);
  Maali(c, K11_00);
  struct Tapaus {
    int kuka;
    std::int32_t aika;
    int sija;
    std::int32_t paras;
  };
  // Unlike Sija_Sektorissa, the best leaves out the asker's own time: c at 5:00 is told 10:00,
  // which is karsina's. The one-second stretch of kesken would lead every row if runs without a
  // result were counted.
  const Tapaus tapaukset[] = {
      {karsina, 600000, 2, 300000},
      {karsina, 300000, 1, 300000},  // c equal: not ahead
      {c, 300000, 1, 600000},        // itself left out of the best too
      {b, 1200000, 3, 300000},
      {c, 1500000, 3, 600000},
  };
  for (const Tapaus& t : tapaukset) {
    std::int32_t paras = 0;
    EXPECT_EQ(Sija_Sektorivarissa(t.kuka, sarja, 'K', t.aika, &paras), t.sija) << t.kuka << " " << t.aika;
    EXPECT_EQ(paras, t.paras) << t.kuka << " " << t.aika;
  }
  std::int32_t paras = 0;
  EXPECT_EQ(Sija_Sektorivarissa(karsina, sarja, 'P', 600000, &paras), 1);
  EXPECT_EQ(paras, EI_AIKAA);
}

TEST_F(Sektorivari, SijaSektorivarissaYhdistelmaJasenista) {
  const int muu = Tee_Testisarja("N21", 50);
  const int yhd = Tee_Testisarja("YHD", 90);
  ASSERT_GE(muu, 1);
  ASSERT_GE(yhd, 1);
  // The letters are set in the members' own classes; yhd gets none here.
  Pisteet(muu);
  sarjat[yhd].LiputB = SARJATYYPPI_VIRTUAALI;
  const int b = Uusi(muu, 50);
  ASSERT_GE(b, 0);
  Juoksu(b, K10_00 + 300000, K10_19);  // 'K' 5:00
  Maali(karsina, K10_30);
  Maali(b, K10_30);
  std::int32_t paras = 0;
  // Asker -1 leaves nobody out. Both runners have results already, but the combined class ranks
  // only its listed members and has none yet.
  EXPECT_EQ(Sija_Sektorivarissa(-1, yhd, 'K', 600000, &paras), 1);
  EXPECT_EQ(paras, EI_AIKAA);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(yhd, b), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(yhd, karsina), 0);
  EXPECT_EQ(Sija_Sektorivarissa(-1, yhd, 'K', 600000, &paras), 2);
  EXPECT_EQ(paras, 300000);
  // At 600000 karsina ties and only b is ahead; one millisecond more puts karsina ahead too.
  EXPECT_EQ(Sija_Sektorivarissa(-1, yhd, 'K', 600001, &paras), 3);
}

}  // namespace
