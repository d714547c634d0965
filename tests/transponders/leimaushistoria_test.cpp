// Places at a control within a class: by the time from each one's own start,
// and by the leg from each one's previous control (or the start).
#include <gtest/gtest.h>

#include <cstdint>

#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"
#include "transponders/leimaushistoria.h"

namespace {

constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t K10_01 = 36060000;

class Leimaushistoria : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("H21", 1);
    ASSERT_GT(sarja_, 0);
    const int muu = Tee_Testisarja("D21", 100);
    ASSERT_GT(muu, 0);
    // A: controls 1 and 2 at 5:00 and 10:00.
    Kilpailija_Rasteilla(sarja_, 1, K10_00, {{1, K10_00 + 300000}, {2, K10_00 + 600000}});
    // B: a minute later, control 1 at 5:00 too, control 2 at 8:20.
    Kilpailija_Rasteilla(sarja_, 2, K10_01, {{1, K10_01 + 300000}, {2, K10_01 + 500000}});
    // C: no control 1, control 2 at 11:40 (its leg from the start).
    Kilpailija_Rasteilla(sarja_, 3, K10_00, {{2, K10_00 + 700000}});
    // D: control 1 without a time.
    Kilpailija_Rasteilla(sarja_, 4, K10_00, {{1, 0}});
    // E: control 1 at 1:40 and control 3 at 6:40, no control 2.
    Kilpailija_Rasteilla(sarja_, 5, K10_00, {{1, K10_00 + 100000}, {3, K10_00 + 400000}});
    // Another class, faster everywhere.
    Kilpailija_Rasteilla(muu, 100, K10_00, {{1, K10_00 + 1000}, {2, K10_00 + 2000}, {3, K10_00 + 3000}});
  }

  struct Rasti {
    int avain;
    std::uint32_t aika;
  };
  static void Kilpailija_Rasteilla(int sarja, int numero, std::uint32_t lahto, std::initializer_list<Rasti> rastit) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Nimi", 0);
    ASSERT_GE(k, 0);
    Kilpailija_Paikassa(k)->Starttime = lahto;
    for (const Rasti& r : rastit) ASSERT_GE(Aseta_Aikatietue(k, r.avain, r.aika, AT_RASTI), 0);
  }

  int sarja_ = 0;
};

TEST_F(Leimaushistoria, RastiajanSija) {
  struct Tapaus {
    std::int32_t kulunut;
    int rasti;
    int sija;
  } tapaukset[] = {
      {300000, 1, 2},  // after E; A and B equal: they share it
      {300001, 1, 4},  // after E, A and B
      {100000, 1, 1},  // E's time itself
      {100001, 1, 2},
      {1, 1, 1},       // a control without a time counts for nobody
      {650000, 2, 3},  // B 8:20, A 10:00
      {700001, 2, 4},
      {1, 3, 1},
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Rastiajan_Sija(sarja_, t.kulunut, t.rasti), t.sija) << t.kulunut << " " << t.rasti;
  }
}

TEST_F(Leimaushistoria, RastivalinSija) {
  struct Tapaus {
    std::int32_t vali;
    int rasti;
    int sija;
  } tapaukset[] = {
      {200000, 2, 1},  // B's leg 3:20 is the shortest
      {300000, 2, 2},  // A's leg 5:00
      {300001, 2, 3},
      {700000, 2, 3},  // C's leg is from its start, 11:40
      {700001, 2, 4},
      {300000, 3, 1},  // E's leg to 3 runs from control 1: 5:00
      {300001, 3, 2},
      {100001, 1, 2},  // the first control's leg is from the start
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Rastivalin_Sija(sarja_, t.vali, t.rasti), t.sija) << t.vali << " " << t.rasti;
  }
}

TEST_F(Leimaushistoria, TuntematonSarja) {
  EXPECT_EQ(Rastiajan_Sija(0, 999999, 1), 1);
  EXPECT_EQ(Rastivalin_Sija(-1, 999999, 1), 1);
}

}  // namespace
