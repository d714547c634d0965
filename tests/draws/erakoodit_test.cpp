/*
 * Checks how the class code of a heat is put together and how many qualifiers a heat chart gives
 * by default. Both depend on the global sprint settings, so each test that changes them saves the
 * whole structure first and puts it back afterwards. The code tests build the text in place in a
 * buffer that starts with the base class code. The qualifier tests need the test tables and a
 * class whose flags carry the heat level; the result is read both from a global pair and from the
 * class record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "draws/erakoodit.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"

namespace {

// One code to build: erotin 0 leaves the separator out, paikka -1 leaves the place out, and paikka
// 0 is written as V.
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
  // Levels 2, 5 and 6 take Q, S and F from here; the level 7 row expects Y, which is not among
  // these letters.
  std::strcpy(sprinttiasetukset.HEATS, "QSFX");
  char koodi[24] = {};
  std::strcpy(koodi, e.pohja);
  // The return value is the length of the finished code, base included. In the rows below, H is
  // filled to three characters before the separator, H__ + _ + Q1, while the trailing blanks of
  // M20 are dropped. Level 6 writes the heat as a letter: 1 is A and 2 is B.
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
  // The expected code fills the array exactly: 3 + 1 + 1 + 5 + 1 + 5 = 16 characters and the end
  // zero. Both numbers are held to 99999.
  char koodi[17] = "M20";
  const int pituus = Muodosta_Erakoodi(koodi, 5, 1234567, 7654321);
  sprinttiasetukset = ennen;
  EXPECT_EQ(pituus, 16);
  EXPECT_STREQ(koodi, "M20_S99999_99999");
}

// ---- Default qualifiers of a heat chart ----------------------------------------------

struct Eramuoto {
  int taso, kaavio;
  int sijoilta, ajoilta;
};

class Eramuodot : public ::testing::TestWithParam<Eramuoto> {
 protected:
  void SetUp() override {
    ennen_ = sprinttiasetukset;
    // Starts from cleared settings and gives each field a different value, so that a wrong field
    // shows in the result: 6 and 1, 7 and 3, 5 and 4 are the pairs the table expects.
    sprinttiasetukset = Sprinttiasetukset{};
    sprinttiasetukset.AlkuParhaat = 6;
    sprinttiasetukset.AlkuLucky = 1;
    sprinttiasetukset.Parasta = 7;
    sprinttiasetukset.Ajalla = 3;
    sprinttiasetukset.FIN_Parasta = 5;
    sprinttiasetukset.FIN_Ajalla = 4;
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    sarja_ = Tee_Testisarja("M20_Q1");
    ASSERT_GE(sarja_, 1);
    sarjat[sarja_].Athletes = 42;
  }
  void TearDown() override {
    Vapauta_Testitaulut();
    sprinttiasetukset = ennen_;
    eramuodon_jatkajat = Eramuodon_Jatkajat{};
  }
  Sprinttiasetukset ennen_;
  int sarja_ = 0;
};

TEST_P(Eramuodot, TasonJaKaavionJatkajat) {
  const Eramuoto& e = GetParam();
  // A level without defaults leaves this pair alone and copies it to the class, which is why the
  // level 4 rows expect 9 and 8.
  eramuodon_jatkajat = Eramuodon_Jatkajat{9, 8};  // left by an earlier call
  sarjat[sarja_].LiputB = static_cast<std::uint32_t>(e.taso) << SARJA_B_ERAN_TASO_SIIRTO;
  EXPECT_EQ(Aseta_Eramuodon_Oletukset(sarja_, e.kaavio), e.taso);
  EXPECT_EQ(eramuodon_jatkajat.sijoilta, e.sijoilta);
  EXPECT_EQ(eramuodon_jatkajat.ajoilta, e.ajoilta);
  EXPECT_EQ(sarjat[sarja_].Jatkoon_Sijoilta, e.sijoilta);
  EXPECT_EQ(sarjat[sarja_].Jatkoon_Ajoilta, e.ajoilta);
}

INSTANTIATE_TEST_SUITE_P(Kaaviot, Eramuodot,
                         ::testing::Values(Eramuoto{1, 0, 30, 0}, Eramuoto{1, 1, 24, 0}, Eramuoto{1, 3, 16, 0},
                                           Eramuoto{1, 4, 42, 0},   // "HS": every competitor
                                           Eramuoto{1, 5, 6, 1},    // "Muu": the settings
                                           Eramuoto{2, 1, 2, 4}, Eramuoto{2, 2, 3, 3}, Eramuoto{2, 3, 2, 0},
                                           Eramuoto{2, 4, 7, 3}, Eramuoto{5, 0, 2, 2}, Eramuoto{5, 3, 2, 0},
                                           Eramuoto{5, 5, 5, 4}, Eramuoto{6, 1, 0, 0},
                                           Eramuoto{4, 5, 9, 8},    // no defaults: the earlier pair
                                           Eramuoto{4, 0, 9, 8}));

// The record holds a byte: a big field does not wrap to a few qualifiers.
TEST_F(Eramuodot, SuuriKenttaEiKierraTavussa) {
  // There is no parameter in a TEST_F, so GetParam must not be called here. Cut to a byte, 300
  // would become 300 - 256 = 44; the record gets 255 instead, while the global pair keeps 300.
  sarjat[sarja_].Athletes = 300;
  sarjat[sarja_].LiputB = static_cast<std::uint32_t>(ERATASO_KARSINTA) << SARJA_B_ERAN_TASO_SIIRTO;
  EXPECT_EQ(Aseta_Eramuodon_Oletukset(sarja_, 4), ERATASO_KARSINTA);
  EXPECT_EQ(eramuodon_jatkajat.sijoilta, 300);
  EXPECT_EQ(sarjat[sarja_].Jatkoon_Sijoilta, 255);
  EXPECT_EQ(sarjat[sarja_].Jatkoon_Ajoilta, 0);
}

TEST(EramuotoEiSarjaa, PalauttaaMiinusYksi) {
  ASSERT_EQ(Varaa_Testitaulut(), 0);
  // An index past the classes and a negative one are both refused with -1.
  EXPECT_EQ(Aseta_Eramuodon_Oletukset(MaximiSarjat, 0), -1);
  EXPECT_EQ(Aseta_Eramuodon_Oletukset(-1, 0), -1);
  Vapauta_Testitaulut();
}

}  // namespace
