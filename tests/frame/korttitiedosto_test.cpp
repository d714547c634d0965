// Saving a race saves the stored punch cards beside it; a punch file that
// cannot be written is told to the operator.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kisatiedosto.h"
#include "support/testikansio.h"
#include "transponders/emitkortit.h"

namespace {

class Korttitiedosto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Tyhjenna_Emitkortit();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    ASSERT_EQ(Tee_Testisarja("H21", 1), 1);
    Emitkortti k{};
    k.numero = 4321;
    k.leimat[1] = {31, 95};
    ASSERT_TRUE(Talleta_Emitkortti(k));
  }
  void TearDown() override {
    Tyhjenna_Emitkortit();
    Kisatesti::TearDown();
  }
};

TEST_F(Korttitiedosto, TallennusKirjoittaaKortit) {
  pftest::ScriptedResponder vastaaja;
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, Polku("kisa.dat").c_str(), 0), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Lue_Tiedosto(Polku("kisa.EMT")), "E;4321; 0,0; 31,95\n");
}

TEST_F(Korttitiedosto, IlmanKorttejaEiTiedostoaEikaViestia) {
  Tyhjenna_Emitkortit();
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kisa.EMT"), "E;4321; 0,0; 31,95\n"));
  pftest::ScriptedResponder vastaaja;
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, Polku("kisa.dat").c_str(), 0), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  struct stat tila;
  EXPECT_NE(stat(Polku("kisa.EMT").c_str(), &tila), 0);
}

TEST_F(Korttitiedosto, KirjoittamatonKorttitiedostoKerrotaan) {
  // A folder in the file's place: the written file cannot be moved there.
  ASSERT_EQ(mkdir(Polku("kisa.EMT").c_str(), 0755), 0);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, Polku("kisa.dat").c_str(), 0), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, Polku("kisa.EMT"));
  EXPECT_EQ(vastaaja.shown[0].caption, "Talletus ei onnistu");
}

}  // namespace
