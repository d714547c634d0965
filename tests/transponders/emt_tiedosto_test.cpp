// The punch file beside the race file: lines as stored cards give them, read
// back whole however long, cards read again without stale punches, and a
// save that cannot be finished leaving the old file and saying so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/testikansio.h"
#include "transponders/emitkortit.h"
#include "transponders/emt_tiedosto.h"

namespace {

// Checks that the card table in memory and the kisa.EMT file beside the race file carry the same
// punches in both directions. Tests either save cards and compare the file's bytes through
// Sisalto, or plant a file with Kirjoita, load it and copy cards back out. The card table outlives
// a single test, so it is emptied both before and after each one. The race path given to the calls
// is kisa.dat, while the file that appears is kisa.EMT.
class EmtTiedosto : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Tyhjenna_Emitkortit();
  }
  void TearDown() override {
    Tyhjenna_Emitkortit();
    Testikansio::TearDown();
  }
  std::string Kisa() const { return Polku("kisa.dat"); }
  std::string Sisalto() const {
    std::ifstream f(Polku("kisa.EMT"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void Kirjoita(const std::string& sisalto) const {
    std::ofstream f(Polku("kisa.EMT"), std::ios::binary);
    f << sisalto;
  }
};

struct Leima {
  int koodi;
  int aika;
};

// Positions beyond the given list stay 0,0 because the card is value-initialised. The list must
// fit the card's punch array, as nothing here checks its length; the longest used is 50. Codes are
// cut to 8 bits and times to 16.
Emitkortti Kortti(std::int32_t numero, const std::vector<Leima>& leimat) {
  Emitkortti k{};
  k.numero = numero;
  for (std::size_t i = 0; i < leimat.size(); ++i) {
    k.leimat[i].koodi = static_cast<std::uint8_t>(leimat[i].koodi);
    k.leimat[i].aika = static_cast<std::uint16_t>(leimat[i].aika);
  }
  return k;
}

TEST_F(EmtTiedosto, TyhjaLeimaPaattaaRivinMuttaEiKohdassaNolla) {
  // Position 3 empty: three pairs. Position 0 empty: it is the card's zero, written.
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(555, {{0, 0}, {31, 100}, {32, 200}, {0, 0}, {33, 300}})));
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(777, {{0, 0}, {41, 1}, {250, 65535}})));
  // Two cards give 1 here and one card gives 0 in the fifty-punch test, so the save returns the
  // count less one. Loading returns the count itself. The card stored last, 777, comes first in
  // the file.
  EXPECT_EQ(Talleta_EMT_Tiedosto(Kisa().c_str()), 1);
  EXPECT_EQ(Sisalto(),
            "E;777; 0,0; 41,1; 250,65535\n"
            "E;555; 0,0; 31,100; 32,200\n");
}

TEST_F(EmtTiedosto, NollaAikaKoodinKanssaPaattaaLukemisen) {
  Kirjoita("E;123; 31,0; 32,50; 33,60\n");
  // The pair 31,0 is itself kept in position 0, but the zero time stops the reading there, so
  // 32,50 and 33,60 are dropped and position 1 stays empty.
  EXPECT_EQ(Lue_EMT_Tiedosto(Kisa().c_str()), 1);
  Emitkortti k{};
  ASSERT_TRUE(Kopioi_Emitkortti(123, &k));
  EXPECT_EQ(k.leimat[0].koodi, 31);
  EXPECT_EQ(k.leimat[0].aika, 0);
  EXPECT_EQ(k.leimat[1].koodi, 0);
  EXPECT_EQ(k.leimat[1].aika, 0);
}

TEST_F(EmtTiedosto, ViisikymmentaLeimaaPalaaKokonaan) {
  std::vector<Leima> leimat;
  for (int i = 0; i < 50; ++i) leimat.push_back({31 + i, 1000 + i * 1300});  // 1000 .. 64700
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(16777215, leimat)));
  EXPECT_EQ(Talleta_EMT_Tiedosto(Kisa().c_str()), 0);
  // The fifty pairs make one line of over 500 characters, so a reader working through a short line
  // buffer would lose the later punches.
  EXPECT_GT(Sisalto().size(), 500u);
  // Without this the values checked below could come from memory instead of the file.
  Tyhjenna_Emitkortit();
  EXPECT_EQ(Lue_EMT_Tiedosto(Kisa().c_str()), 1);
  Emitkortti k{};
  ASSERT_TRUE(Kopioi_Emitkortti(16777215, &k));
  EXPECT_EQ(k.leimat[0].koodi, 31);
  EXPECT_EQ(k.leimat[0].aika, 1000);
  EXPECT_EQ(k.leimat[7].aika, 10100);
  EXPECT_EQ(k.leimat[48].koodi, 79);
  EXPECT_EQ(k.leimat[48].aika, 63400);
  EXPECT_EQ(k.leimat[49].koodi, 80);
  EXPECT_EQ(k.leimat[49].aika, 64700);
}

TEST_F(EmtTiedosto, UudelleenLuettuKorttiEiPidaVanhojaLeimoja) {
  std::vector<Leima> leimat;
  // Filling fifty positions makes a leftover show: any position the load did not reset would still
  // hold 100,5000.
  for (int i = 0; i < 50; ++i) leimat.push_back({100, 5000});
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(2024, leimat)));
  Kirjoita("E;2024; 0,0; 31,120\n");
  EXPECT_EQ(Lue_EMT_Tiedosto(Kisa().c_str()), 1);
  Emitkortti k{};
  ASSERT_TRUE(Kopioi_Emitkortti(2024, &k));
  EXPECT_EQ(k.leimat[1].koodi, 31);
  EXPECT_EQ(k.leimat[1].aika, 120);
  EXPECT_EQ(k.leimat[2].koodi, 0);
  EXPECT_EQ(k.leimat[2].aika, 0);
  EXPECT_EQ(k.leimat[49].koodi, 0);
  EXPECT_EQ(k.leimat[49].aika, 0);
}

TEST_F(EmtTiedosto, JarjestysSailyyJaKelvottomatRivitOhitetaan) {
  Kirjoita(
      "E;30; 0,0; 31,10\r\n"
      "E;1; 0,0\n"           // too short to be a card
      "X;40; 0,0; 31,10\n"   // not a card line
      "E;abc; 0,0; 31,10\n"  // no card number
      "E;20; 0,0; 300,10; 32,20\n"  // a code above 255 ends the card
      "E;10; 0,0; 31,70000\n");     // so does a time above 65535
  EXPECT_EQ(Lue_EMT_Tiedosto(Kisa().c_str()), 3);
  // Loaded cards keep the order of the file. Cards 20 and 10 count although their second pair is
  // out of range: they keep the pairs before it and lose the rest.
  EXPECT_EQ(Emitkorttien_Numerot(), (std::vector<std::int32_t>{30, 20, 10}));
  Emitkortti k{};
  ASSERT_TRUE(Kopioi_Emitkortti(30, &k));
  EXPECT_EQ(k.leimat[1].koodi, 31);
  EXPECT_EQ(k.leimat[1].aika, 10);
  ASSERT_TRUE(Kopioi_Emitkortti(20, &k));
  EXPECT_EQ(k.leimat[1].koodi, 0);
  ASSERT_TRUE(Kopioi_Emitkortti(10, &k));
  EXPECT_EQ(k.leimat[1].aika, 0);
}

TEST_F(EmtTiedosto, PuuttuvaTiedostoJaTyhjaLista) {
  EXPECT_EQ(Lue_EMT_Tiedosto(Kisa().c_str()), 0);
  Kirjoita("E;30; 0,0; 31,10\n");
  // The planted file was not loaded, so the table is empty here. Saving then removes the old file
  // and returns its own code for having no cards.
  EXPECT_EQ(Talleta_EMT_Tiedosto(Kisa().c_str()), EMT_EI_KORTTEJA);
  struct stat tila;
  EXPECT_NE(stat(Polku("kisa.EMT").c_str(), &tila), 0);
}

TEST_F(EmtTiedosto, EpaonnistunutTalletusJattaaVanhanJaKertoo) {
  // A folder in the file's place: the finished file cannot be moved there.
  ASSERT_EQ(mkdir(Polku("kisa.EMT").c_str(), 0755), 0);
  ASSERT_TRUE(Talleta_Emitkortti(Kortti(555, {{0, 0}, {31, 100}})));
  EXPECT_EQ(Talleta_EMT_Tiedosto(Kisa().c_str()), EMT_EI_ONNISTUNUT);
  struct stat tila;
  ASSERT_EQ(stat(Polku("kisa.EMT").c_str(), &tila), 0);
  EXPECT_TRUE(S_ISDIR(tila.st_mode));
}

}  // namespace
