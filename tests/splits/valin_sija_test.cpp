// The places of legs between split points and of the final leg.
#include "splits/valin_sija.h"

#include <gtest/gtest.h>

#include "splits/sijamuisti.h"

#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "splits/valiaikarivit_testi.h"

namespace {

using namespace valiaikarivit_testi;

class ValinSija : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    s_ = Pistesarja("H21", {2500, 5000});
    ASSERT_GE(s_, 1);
    a_ = Juoksija(s_, 1, {{2500, 600000}, {5000, 1230000}}, 1800000, 1);
    b_ = Juoksija(s_, 2, {{2500, 590000}, {5000, 1260000}}, 1860000, 2);
    // 10:00.04 is 10:00.0 at tenths; no time at 5 km.
    c_ = Juoksija(s_, 3, {{2500, 600040}}, 1920000, 3);
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    ASSERT_GE(c_, 0);
  }
  int s_ = 0, a_ = -1, b_ = -1, c_ = -1;
};

TEST_F(ValinSija, LeginSijaJaParas) {
  struct Tapaus {
    std::int32_t matkalle, matkalta, aika;
    char tarkkuus;
    std::uint16_t sija;
    std::int32_t paras;
  };
  const Tapaus tapaukset[] = {
      // Equal legs share the place: A and C (10:00.0) are second after B.
      {2500, 0, 600000, '>', 2, 590000},
      {2500, 0, 590000, '>', 1, 590000},
      // The leg is cut to the precision before it is compared.
      {2500, 0, 600099, '>', 2, 590000},
      {2500, 0, 600040, '@', 3, 590000},
      // C has no time at 5 km: passed over.
      {5000, 2500, 630000, '>', 1, 630000},
      {5000, 2500, 670001, '>', 2, 630000},
      {5000, 2500, 670100, '>', 3, 630000},
      // To the finish: the finish times.
      {999999, 5000, 600000, '>', 2, 570000},
      {999999, 0, 1900000, '>', 3, 1800000},
      // No leg, no place; nobody with a leg, no best.
      {2500, 0, 0, '>', 0, 86400001},
      {2500, 0, -3, '>', 0, 86400001},
      {7500, 5000, 500000, '>', 1, 86400001},
  };
  for (const Tapaus& t : tapaukset) {
    std::int32_t paras = 0;
    EXPECT_EQ(Valin_Sija(s_, t.matkalle, t.matkalta, t.aika, t.tarkkuus, &paras), t.sija)
        << t.matkalle << " " << t.matkalta << " " << t.aika;
    EXPECT_EQ(paras, t.paras) << t.matkalle << " " << t.matkalta << " " << t.aika;
  }
  EXPECT_EQ(Valin_Sija(s_, 2500, 0, 600000, '>', nullptr), 2);
}

// A split recorded after the next one gives no leg: it neither counts as
// shorter nor becomes the best.
TEST_F(ValinSija, KaantynytValiEiOsuus) {
  // 5 km before 2.5 km, and a result before the 5 km split.
  const int d = Juoksija(s_, 4, {{2500, 700000}, {5000, 650000}}, 640000, 4);
  ASSERT_GE(d, 0);
  std::int32_t paras = 0;
  EXPECT_EQ(Valin_Sija(s_, 5000, 2500, 630000, '>', &paras), 1);
  EXPECT_EQ(paras, 630000);
  EXPECT_EQ(Loppuosuuden_Sija(a_, s_, 5000, 570000, '>', &paras), 1);
  EXPECT_EQ(paras, 570000);
}

TEST_F(ValinSija, YhdistelmasarjaJasenistaan) {
  const int v = Tee_Testisarja("YHD");
  ASSERT_GE(v, 1);
  sarjat[v].LiputB = (sarjat[v].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(v, a_), a_);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(v, c_), c_);
  std::int32_t paras = 0;
  // B (9:50) is not a member.
  EXPECT_EQ(Valin_Sija(v, 2500, 0, 600000, '>', &paras), 1);
  EXPECT_EQ(paras, 600000);
  EXPECT_EQ(Loppuosuuden_Sija(c_, v, 0, 1920000, '>', &paras), 2);
  EXPECT_EQ(paras, 1800000);
}

TEST_F(ValinSija, LoppuosuudenSijaMuidenJoukossa) {
  struct Tapaus {
    int kilpailija;
    std::int32_t matkalta, aika;
    std::uint16_t sija;
    std::int32_t paras;
  };
  const Tapaus tapaukset[] = {
      {a_, 5000, 570000, 1, 570000},
      {b_, 5000, 600000, 2, 570000},
      // From the start: the results.
      {c_, 0, 1920000, 3, 1800000},
      {c_, -1, 1920000, 3, 1800000},
      // C's own final leg from 2.5 km (21:59.9) is not counted against it.
      {c_, 2500, 1320000, 3, 1200000},
      // The competitor itself is left out: A's own 30:00 does not push it back.
      {a_, 0, 1900000, 2, 1800000},
      {a_, 0, 0, 0, 86400001},
  };
  for (const Tapaus& t : tapaukset) {
    std::int32_t paras = 0;
    EXPECT_EQ(Loppuosuuden_Sija(t.kilpailija, s_, t.matkalta, t.aika, '>', &paras), t.sija)
        << t.kilpailija << " " << t.matkalta << " " << t.aika;
    EXPECT_EQ(paras, t.paras) << t.kilpailija << " " << t.matkalta << " " << t.aika;
  }
}

TEST_F(ValinSija, KierroskisanLoppuosuusKierroksen_Ohitusajasta) {
  // Laps of 2 500 m: the point at 5 000 m is lap 2.
  const int k = Pistesarja("KIER", {5000}, '>', 7500);
  ASSERT_GE(k, 1);
  sarjat[k].TotalLaps = 3;
  sarjat[k].FirstLapLen = 2500;
  sarjat[k].LapLength = 2500;
  sarjat[k].LastLapLen = 2500;
  sarjat[k].LiputA |= SARJA_A_KIERROSLASKENTA;
  ASSERT_EQ(On_Kierroskisa(k), 1);
  const int x = Juoksija(k, 11, {}, 1800000, 1);
  const int y = Juoksija(k, 12, {}, 1900000, 2);
  ASSERT_GE(x, 0);
  ASSERT_GE(y, 0);
  ASSERT_EQ(Aseta_Aikatietue(x, 2, LAHTO + 1200000, AT_KIERROS), 1);
  ASSERT_EQ(Aseta_Aikatietue(y, 2, LAHTO + 1250000, AT_KIERROS), 1);
  std::int32_t paras = 0;
  // Final legs from lap 2: x 10:00, y 10:50.
  EXPECT_EQ(Loppuosuuden_Sija(y, k, 5000, 650000, '>', &paras), 2);
  EXPECT_EQ(paras, 600000);
}

// Inside a list run a leg's values are sorted once and every place comes
// from that table, with the places of the scan.
TEST_F(ValinSija, ListanAjossaSamatSijatYhdestaTaulusta) {
  Sijamuisti ajo;
  const long alussa = Taytetyt_Sijataulut();
  struct Tapaus {
    std::int32_t aika;
    std::uint16_t sija;
  };
  for (const Tapaus& t : {Tapaus{600000, 2}, Tapaus{590000, 1}, Tapaus{600099, 2}, Tapaus{700000, 4}}) {
    std::int32_t paras = 0;
    EXPECT_EQ(Valin_Sija(s_, 2500, 0, t.aika, '>', &paras), t.sija) << t.aika;
    EXPECT_EQ(paras, 590000);
  }
  EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 1);
  std::int32_t paras = 0;
  EXPECT_EQ(Loppuosuuden_Sija(a_, s_, 5000, 570000, '>', &paras), 1);
  EXPECT_EQ(Loppuosuuden_Sija(b_, s_, 5000, 600000, '>', &paras), 2);
  EXPECT_EQ(paras, 570000);
  // A's own leg does not push it back, from the table as in the scan.
  EXPECT_EQ(Loppuosuuden_Sija(a_, s_, 0, 1900000, '>', &paras), 2);
  EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 3);
}

}  // namespace
