// The list of stored Emit cards: a card stored by a reader's thread is
// seen whole by the user-interface thread, never half old and half new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "transponders/emitkortit.h"

namespace {

class Emitkortit : public ::testing::Test {
 protected:
  void SetUp() override { Tyhjenna_Emitkortit(); }
  void TearDown() override { Tyhjenna_Emitkortit(); }
};

// Every punch of the card carries the same value: a copy that mixes two
// stores shows two values.
Emitkortti Kortti(std::int32_t numero, std::uint16_t arvo) {
  Emitkortti k{};
  k.numero = numero;
  for (Emitleima& l : k.leimat) {
    l.koodi = static_cast<std::uint8_t>(arvo);
    l.aika = arvo;
  }
  return k;
}

TEST_F(Emitkortit, TalletusJaKopioTallessa) {
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(1001, 7)));
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(1002, 8)));
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(1001, 9)));
  EXPECT_EQ(Emitkorttien_Numerot(), (std::vector<std::int32_t>{1002, 1001}));
  Emitkortti kopio{};
  ASSERT_TRUE(Kopioi_Emitkortti(1001, &kopio));
  EXPECT_EQ(kopio.seuraava, nullptr);
  EXPECT_EQ(kopio.leimat[0].aika, 9);
  EXPECT_EQ(kopio.leimat[49].koodi, 9);
  EXPECT_FALSE(Kopioi_Emitkortti(1003, &kopio));
}

TEST_F(Emitkortit, LukijanTalletusNakyyKokonaisena) {
  constexpr int KIERROKSIA = 20000;
  std::atomic<bool> valmis{false};
  std::thread lukija([&] {
    for (int i = 1; i <= KIERROKSIA; ++i) {
      // Now and then a new card, so that the links change as well.
      const std::int32_t numero = 2000 + (i % 97 == 0 ? i : 0);
      Talleta_Emitkortti(Kortti(numero, static_cast<std::uint16_t>(i)));
    }
    valmis = true;
  });
  int sekaisin = 0;
  int kopioita = 0;
  while (!valmis) {
    Emitkortti kopio{};
    if (!Kopioi_Emitkortti(2000, &kopio)) continue;
    ++kopioita;
    for (const Emitleima& l : kopio.leimat)
      if (l.aika != kopio.leimat[0].aika || l.koodi != kopio.leimat[0].koodi) {
        ++sekaisin;
        break;
      }
    Emitkorttien_Numerot();
  }
  lukija.join();
  EXPECT_EQ(sekaisin, 0) << "of " << kopioita << " copies";
  Emitkortti kopio{};
  ASSERT_TRUE(Kopioi_Emitkortti(2000, &kopio));
  EXPECT_EQ(kopio.leimat[0].aika, KIERROKSIA);
}

}  // namespace
