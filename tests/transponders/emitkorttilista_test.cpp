// The list of stored Emit cards: a card stored by a reader's thread is
// seen whole by the user-interface thread, never half old and half new;
// emptying the list and the start-up reset work on the same list.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "transponders/emitkortit.h"

namespace {

class Emitkorttilista : public ::testing::Test {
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

TEST_F(Emitkorttilista, TalletusJaKopioTallessa) {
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

TEST_F(Emitkorttilista, LukijanTalletusNakyyKokonaisena) {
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

TEST_F(Emitkorttilista, KopioIlmanKohdettaKertooOnkoKortti) {
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(1001, 7)));
  EXPECT_TRUE(Kopioi_Emitkortti(1001, nullptr));
  EXPECT_FALSE(Kopioi_Emitkortti(1002, nullptr));
}

TEST_F(Emitkorttilista, TyhjennetytTietueetKaytetaanUudelleen) {
  Nollaa_ECB_Tila();
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(1001, 7)));
  Emitkortti* vanha = Hae_Tai_Luo_Emitkortti(1001);
  ASSERT_NE(vanha, nullptr);
  EXPECT_EQ(Emitkortteja_Luotu(), 1);
  Tyhjenna_Emitkortit();
  EXPECT_TRUE(Emitkorttien_Numerot().empty());
  EXPECT_FALSE(Kopioi_Emitkortti(1001, nullptr));
  // The released record comes back zeroed as the next new card; every new
  // card counts, a reused record as well.
  Emitkortti* uusi = Hae_Tai_Luo_Emitkortti(1002);
  EXPECT_EQ(uusi, vanha);
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->numero, 1002);
  EXPECT_EQ(uusi->leimat[0].aika, 0);
  EXPECT_EQ(uusi->leimat[49].koodi, 0);
  EXPECT_EQ(Emitkortteja_Luotu(), 2);
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(1003, 9)));
  EXPECT_EQ(Emitkorttien_Numerot(), (std::vector<std::int32_t>{1003, 1002}));
  EXPECT_EQ(Emitkortteja_Luotu(), 3);
}

TEST_F(Emitkorttilista, AlkutilaTyhjentaaSamanListan) {
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(1001, 7)));
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(1002, 8)));
  Nollaa_ECB_Tila();
  EXPECT_TRUE(Emitkorttien_Numerot().empty());
  EXPECT_FALSE(Kopioi_Emitkortti(1001, nullptr));
  EXPECT_EQ(Emitkortteja_Luotu(), 0);
  EXPECT_EQ(Viimeisin_Emitkortti(), 0);
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(1003, 9)));
  EXPECT_EQ(Emitkorttien_Numerot(), std::vector<std::int32_t>{1003});
  EXPECT_EQ(Emitkortteja_Luotu(), 1);
}

}  // namespace
