#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "draws/erakoodit.h"
#include "racedata/lajiasetukset.h"

namespace {

struct Erakoodi {
  const char* pohja;
  char erotin;
  int taso, era, paikka;
  const char* odotettu;
};

class Erakoodit : public ::testing::TestWithParam<Erakoodi> {
 protected:
  void SetUp() override { ennen_ = sprinttiasetukset; }
  void TearDown() override { sprinttiasetukset = ennen_; }
  Sprinttiasetukset ennen_;
};

TEST_P(Erakoodit, KoodiMallinAlusta) {
  const Erakoodi& e = GetParam();
  sprinttiasetukset.Erotin = e.erotin;
  std::strcpy(sprinttiasetukset.HEATS, "QSFX");
  char koodi[24] = {};
  std::strcpy(koodi, e.pohja);
  EXPECT_EQ(Muodosta_Erakoodi(koodi, e.taso, e.era, e.paikka), static_cast<int>(std::strlen(e.odotettu)));
  EXPECT_STREQ(koodi, e.odotettu);
}

INSTANTIATE_TEST_SUITE_P(Muodot, Erakoodit,
                         ::testing::Values(Erakoodi{"M20", '_', 2, 3, -1, "M20_Q3"},
                                           Erakoodi{"M20", '_', 5, 1, 4, "M20_S1_4"},
                                           Erakoodi{"M20", '_', 6, 2, -1, "M20_FB"},
                                           Erakoodi{"M20", '_', 6, 1, 0, "M20_FA_V"},
                                           Erakoodi{"H", '_', 2, 1, -1, "H___Q1"},
                                           Erakoodi{"M20", 0, 2, 3, -1, "M20Q3"},
                                           Erakoodi{"M20     ", '_', 7, 0, -1, "M20_Y"}));

// A heat and a place number of more than five digits keep the code within
// the 17 characters the caller gives room for.
TEST(ErakoodiPituus, SuuretNumerotMahtuvat) {
  const Sprinttiasetukset ennen = sprinttiasetukset;
  sprinttiasetukset.Erotin = '_';
  std::strcpy(sprinttiasetukset.HEATS, "QSFX");
  char koodi[17] = "M20";
  const int pituus = Muodosta_Erakoodi(koodi, 5, 1234567, 7654321);
  sprinttiasetukset = ennen;
  EXPECT_EQ(pituus, 16);
  EXPECT_STREQ(koodi, "M20_S99999_99999");
}

}  // namespace
