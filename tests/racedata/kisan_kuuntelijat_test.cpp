// Emptying, opening and saving the race reach the folders above through the
// race's listener slots, in a fixed order whatever registered first.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/kisatiedoston_kuuntelijat.h"
#include "platform/testing.h"
#include "racedata/aloita_alusta.h"
#include "racedata/kilpailija.h"
#include "racedata/kisan_kuuntelijat.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lajialustus.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"

namespace {

// One call as a listener received it. The path is kept as a string of its own, so a record can
// still be checked after the event and its pointer are gone.
struct Kuultu {
  Kisan_Kuulija paikka;
  std::string polku;
  int karsina;
  int sarja;
  int numero;
  int maski;
};

std::vector<Kuultu> kuullut;
// What the recorder of each slot answers.
int vastaukset[KISAN_KUULIJOITA] = {};

// The event does not say which slot it came through, so the slot number is a template argument and
// each slot gets a function of its own. The answer is read from vastaukset at call time, which
// lets a test change it after registration.
template <Kisan_Kuulija P>
int Kirjaa(const Kisatapahtuma& t) {
  // A std::string must not be built from a null pointer, so an event without a path is recorded
  // with an empty one.
  kuullut.push_back({P, t.polku != nullptr ? t.polku : "", t.karsina, t.sarja, t.numero, t.maski});
  return vastaukset[P];
}

// The fold expression runs over 0 to KISAN_KUULIJOITA - 1 and registers the matching Kirjaa for
// each number, so a new slot is covered without touching the tests.
template <int... I>
void Rekisteroi_Kirjaajat(std::integer_sequence<int, I...>) {
  (Rekisteroi_Kisan_Kuuntelija(static_cast<Kisan_Kuulija>(I), &Kirjaa<static_cast<Kisan_Kuulija>(I)>), ...);
}

std::vector<Kisan_Kuulija> Paikat() {
  std::vector<Kisan_Kuulija> paikat;
  for (const Kuultu& k : kuullut) paikat.push_back(k.paikka);
  return paikat;
}

class KisanKuuntelijat : public Kisatesti {
 protected:
  // The class and the two competitors, in slots 0 and 1, are made before the recorders are
  // registered. Registered earlier, the recorders would also hear the additions, and kuullut would
  // not be empty when a test begins.
  void SetUp() override {
    Kisatesti::SetUp();
    kuullut.clear();
    for (int& v : vastaukset) v = 0;
    ASSERT_EQ(Tee_Testisarja("H21", 1), 1);
    ASSERT_EQ(Lisaa_Kilpailija(1, 1, "Aalto Antti", 0), 0);
    ASSERT_EQ(Lisaa_Kilpailija(1, 2, "Berg Bror", 0), 1);
    Rekisteroi_Kirjaajat(std::make_integer_sequence<int, KISAN_KUULIJOITA>{});
  }
  // The program's own listeners back for the other tests.
  void TearDown() override {
    Rekisteroi_Kisatiedoston_Kuuntelijat();
    kuullut.clear();
    Kisatesti::TearDown();
  }
};

TEST_F(KisanKuuntelijat, TallennusKirjoittaaKumppanitiedostotJarjestyksessa) {
  const std::string polku = Polku("kisa.dat");
  EXPECT_EQ(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), 2);
  const std::vector<Kisan_Kuulija> odotettu = {KISA_TALLENNA_VALIAJAT, KISA_TALLENNA_AIKARIVIT,
                                               KISA_TALLENNA_LISASARJAT, KISA_TALLENNA_KORTIT};
  EXPECT_EQ(Paikat(), odotettu);
  for (const Kuultu& k : kuullut) EXPECT_EQ(k.polku, polku) << k.paikka;
}

TEST_F(KisanKuuntelijat, ValiaikatiedostonVirheKerrotaanJaTallennusEiOleEhja) {
  const std::string polku = Polku("kisa.dat");
  // A non-zero answer from this slot turns the result of the whole save into -1, whereas the same
  // answer from KISA_TALLENNA_KORTIT leaves it at 2, the number of competitors.
  vastaukset[KISA_TALLENNA_VALIAJAT] = 1;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  EXPECT_EQ(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, Polku("kisa.VAJ"));
  EXPECT_EQ(vastaaja.shown[0].caption, "Talletus ei onnistu");
  // The other files are still saved after it.
  EXPECT_EQ(Paikat().size(), 4u);
}

TEST_F(KisanKuuntelijat, KorttitiedostonVirheKerrotaan) {
  const std::string polku = Polku("kisa.dat");
  vastaukset[KISA_TALLENNA_KORTIT] = 1;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  // The race file itself is whole.
  EXPECT_EQ(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), 2);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, Polku("kisa.EMT"));
  EXPECT_EQ(vastaaja.shown[0].caption, "Talletus ei onnistu");
}

TEST_F(KisanKuuntelijat, SarjakisaEiTallennaKumppanitiedostoja) {
  const std::string polku = Polku("kisa.dat");
  osakisojen_maara = 2;
  const int tulos = Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0);
  // The global is put back before the results are checked, so it does not stay at 2 for whatever
  // runs next.
  osakisojen_maara = 0;
  EXPECT_EQ(tulos, 2);
  EXPECT_TRUE(kuullut.empty());
}

TEST_F(KisanKuuntelijat, AvausLukeeKumppanitiedostotJaTarkistaaSarjatJarjestyksessa) {
  const std::string polku = Polku("kisa.dat");
  ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), 2);
  // The save has just recorded its own four calls. They are dropped so that the list holds what
  // opening does.
  kuullut.clear();
  EXPECT_EQ(Avaa_Kisatiedosto(nullptr, polku.c_str()), 2);
  const std::vector<Kisan_Kuulija> odotettu = {
      KISA_VAPAUTA_PISTETAULUT, KISA_LUE_VALIAJAT,    KISA_LUE_AIKARIVIT,  KISA_LUE_LISASARJAT, KISA_LUE_KORTIT,
      KISA_LASKE_KIERROKSET,    KISA_TARKISTA_SARJAT, KISA_NUMEROI_SARJAT, KISA_LUE_ARVIOT};
  EXPECT_EQ(Paikat(), odotettu);
  // Indexes 1 to 4 are the four companion files read with the path of the race file.
  for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(kuullut[i].polku, polku) << i;
}

TEST_F(KisanKuuntelijat, TyhjennysIlmanIkkunaaVapauttaaMyosPistetaulut) {
  EXPECT_EQ(Poista_Kaikki_Kilpailijat(nullptr), 0);
  ASSERT_EQ(kuullut.size(), 3u);
  EXPECT_EQ(kuullut[0].paikka, KISA_VAPAUTA_AIKARIVIT);
  // The same slot is called twice in a row, and the mask tells the calls apart: first 4, then 2.
  EXPECT_EQ(kuullut[1].paikka, KISA_VAPAUTA_VALIAIKAMUISTI);
  EXPECT_EQ(kuullut[1].maski, 4);
  EXPECT_EQ(kuullut[2].paikka, KISA_VAPAUTA_VALIAIKAMUISTI);
  EXPECT_EQ(kuullut[2].maski, 2);
}

TEST_F(KisanKuuntelijat, KilpailijanPoistoKysyyAikarivitJaPaikanUusiKayttoSiivoaa) {
  vastaukset[KISA_AIKARIVEJA] = 1;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  // The listener answers that slot 1 has time rows, so the deletion stops with -3, and the single
  // recorded call shows that nothing further was announced.
  EXPECT_EQ(Poista_Kilpailija(1, 1, 0), -3);
  ASSERT_EQ(kuullut.size(), 1u);
  EXPECT_EQ(kuullut[0].paikka, KISA_AIKARIVEJA);
  EXPECT_EQ(kuullut[0].karsina, 1);

  vastaukset[KISA_AIKARIVEJA] = 0;
  kuullut.clear();
  EXPECT_EQ(Poista_Kilpailija(1, 1, 0), 1);
  // The deleted slot is taken again: its comment goes with it.
  kilpailijat[1]->Flags |= TILA_KOMMENTTI;
  kuullut.clear();
  EXPECT_EQ(Varaa_Kilpailijapaikka(), 1);
  ASSERT_EQ(kuullut.size(), 1u);
  EXPECT_EQ(kuullut[0].paikka, KISA_POISTA_KOMMENTTI);
  EXPECT_EQ(kuullut[0].karsina, 1);
  // The record was already deleted, so its class is 0 when the event goes out, while its number is
  // still the 2 of Berg Bror.
  EXPECT_EQ(kuullut[0].sarja, 0);
  EXPECT_EQ(kuullut[0].numero, 2);
}

TEST_F(KisanKuuntelijat, ArvotunSarjanUusiKilpailijaSaaLahtoajanNumerolleen) {
  sarjat[1].LiputA |= SARJA_A_ARVOTTU;
  // The start time for bib 7 comes from the listener's answer, and the same 36000000 must end up
  // in the new record.
  vastaukset[KISA_LAHTOAIKA_NUMEROLLE] = 36000000;
  const int karsina = Lisaa_Kilpailija(1, 7, "Cajander Cai", 0);
  ASSERT_EQ(karsina, 2);
  ASSERT_FALSE(kuullut.empty());
  EXPECT_EQ(kuullut[0].paikka, KISA_LAHTOAIKA_NUMEROLLE);
  EXPECT_EQ(kuullut[0].sarja, 1);
  EXPECT_EQ(kuullut[0].numero, 7);
  EXPECT_EQ(kilpailijat[karsina]->Starttime, 36000000u);
}

}  // namespace
