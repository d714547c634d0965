#include <gtest/gtest.h>

#include <vector>

#include "timing/isokello.h"

namespace {

// Empties the queue before and after, whatever the test did.
class Maalijono : public ::testing::Test {
 protected:
  void SetUp() override { Alusta_Maalijono(); }
  void TearDown() override { Alusta_Maalijono(); }

  static void Lisaa(int alku, int loppu) {
    for (int k = alku; k <= loppu; ++k) Lisaa_Maalijonoon(k);
  }
  // Everything waiting, in the order taken.
  static std::vector<int> Ota_Kaikki() {
    std::vector<int> otetut;
    for (int k = Ota_Maalijonosta(); k >= 0 && otetut.size() < 100; k = Ota_Maalijonosta()) otetut.push_back(k);
    return otetut;
  }
  static std::vector<int> Valilta(int alku, int loppu) {
    std::vector<int> v;
    for (int k = alku; k <= loppu; ++k) v.push_back(k);
    return v;
  }
};

TEST_F(Maalijono, TyhjastaEiSaaMitaan) {
  EXPECT_EQ(Ota_Maalijonosta(), -1);
  Lisaa(5, 7);
  EXPECT_EQ(Ota_Kaikki(), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(Ota_Maalijonosta(), -1);
}

// 32 finishers between two ticks of the clock are all shown, in order: the
// ring came round to the slot taken last and looked empty before.
TEST_F(Maalijono, KolmekymmentakaksiKahdenTikinValillaSailyvat) {
  Lisaa(100, 104);
  ASSERT_EQ(Ota_Kaikki(), Valilta(100, 104));
  Lisaa(1, 32);
  EXPECT_EQ(Ota_Kaikki(), Valilta(1, 32));
}

// Past a full ring the oldest waiting finishers give way, one per newcomer.
TEST_F(Maalijono, TaysiRengasPudottaaVanhimman) {
  struct Tapaus {
    int luettu_ensin;  // taken before the burst (0: the ring as emptied)
    int lisataan;
    std::vector<int> saadaan;
  };
  const Tapaus tapaukset[] = {
      {0, 33, Valilta(2, 33)},
      {0, 40, Valilta(9, 40)},
      {3, 33, Valilta(2, 33)},
      {10, 70, Valilta(39, 70)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.luettu_ensin);
    Alusta_Maalijono();
    Lisaa(500, 500 + t.luettu_ensin - 1);
    ASSERT_EQ(static_cast<int>(Ota_Kaikki().size()), t.luettu_ensin);
    Lisaa(1, t.lisataan);
    EXPECT_EQ(Ota_Kaikki(), t.saadaan);
    EXPECT_EQ(Ota_Maalijonosta(), -1);
    // The ring goes on normally after it was full.
    Lisaa(900, 901);
    EXPECT_EQ(Ota_Kaikki(), (std::vector<int>{900, 901}));
  }
}

}  // namespace
