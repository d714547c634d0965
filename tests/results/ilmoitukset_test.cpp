// The table of the model's functions that the race data calls: the start-up's
// registration puts each function in its own place (several share a
// signature, so a swap would compile), and without it each call does nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame/kuuntelijat.h"
#include "racedata/tuloslaskenta.h"
#include "results/ilmoitukset.h"
#include "results/tulokset.h"
#include "results/tuloslistat.h"
#include "splits/aikatietueet.h"
#include "sports/hirvenhiihto.h"
#include "sports/yritykset.h"

namespace {

// Registration changes a table that outlives the test, so the listeners are put back afterwards;
// otherwise a later test in the same run would find functions that do nothing.
class Tuloslaskentakutsut : public ::testing::Test {
 protected:
  void TearDown() override { Rekisteroi_Tulosteiden_Kuuntelijat(); }
};

TEST_F(Tuloslaskentakutsut, KaynnistyksenRekisterointiAntaaMallinFunktiot) {
  // The null registration comes first, so that a match below can come only from the start-up call
  // and not from an earlier test.
  Rekisteroi_Tuloslaskenta(nullptr);
  Rekisteroi_Tulosteiden_Kuuntelijat();
  const Tuloslaskenta& t = Tuloslaskennan_Kutsut();
  EXPECT_EQ(t.kilpailijan_tulos, &Laske_Kilpailijan_Tulos);
  EXPECT_EQ(t.tulosjarjestykseen, &Jarjesta_Tulosjarjestykseen);
  EXPECT_EQ(t.tuloslistat, &Tulosta_Tuloslistat);
  EXPECT_EQ(t.hirvenhiihtopisteet, &Laske_Sarjan_Hirvenhiihtopisteet);
  EXPECT_EQ(t.lajittele_yritykset, &Lajittele_Yritykset);
  EXPECT_EQ(t.yritykset_korkeudella, &Yritykset_Korkeudella);
  EXPECT_EQ(t.epaonnistuneet_yritykset, &Epaonnistuneet_Yritykset);
  EXPECT_EQ(t.viimeisin_aika, &Viimeisin_Aika);
  EXPECT_EQ(t.viimeisin_valiaika, &Viimeisin_Valiaika);
  EXPECT_EQ(t.kierroksen_matka, &Kierroksen_Matka);
  EXPECT_EQ(t.kierroksen_ohitusaika, &Kierroksen_Ohitusaika);

  // Again the same: the same table.
  Rekisteroi_Tulosten_Kuuntelijat();
  EXPECT_EQ(&Tuloslaskennan_Kutsut(), &t);
}

TEST_F(Tuloslaskentakutsut, IlmanRekisterointiaKutsuEiTeeMitaan) {
  // After a null registration the table holds callable functions, not null pointers, so callers
  // need no check before a call.
  Rekisteroi_Tuloslaskenta(nullptr);
  const Tuloslaskenta& t = Tuloslaskennan_Kutsut();
  EXPECT_EQ(t.kilpailijan_tulos(3, 1), 0);
  // Sorting hands back the count it was given, 3, and leaves the slots and the end mark -1 in
  // their order.
  std::int16_t lista[4] = {5, 2, 7, -1};
  EXPECT_EQ(t.tulosjarjestykseen(1, lista, 3, 0), 3);
  EXPECT_EQ(lista[0], 5);
  EXPECT_EQ(lista[1], 2);
  EXPECT_EQ(lista[2], 7);
  EXPECT_EQ(lista[3], -1);
  const std::int16_t sarjat[2] = {1, -1};
  EXPECT_EQ(t.tuloslistat(sarjat, 2), 0);
  EXPECT_EQ(t.hirvenhiihtopisteet(1, 2), 0);
  std::int32_t yritykset[YRITYKSIA_ENINTAAN] = {11, 12, 13, 14, 15, 16, 17, 18};
  EXPECT_EQ(t.lajittele_yritykset(3, yritykset), 0);
  EXPECT_EQ(yritykset[0], 11);
  EXPECT_EQ(yritykset[7], 18);
  EXPECT_EQ(t.yritykset_korkeudella(3, 180), 0);
  EXPECT_EQ(t.epaonnistuneet_yritykset(3), 0);

  // The outputs start non-zero to show that they are written even when no time is found: both
  // times go to 0 and the letter becomes the one asked for, 'V' in place of 'C'.
  std::int32_t aika = 36000000, sakot = 4000;
  char loydetty = 'C';
  EXPECT_EQ(t.viimeisin_aika(3, &aika, &sakot, 'V', &loydetty), 0);
  EXPECT_EQ(aika, 0);
  EXPECT_EQ(sakot, 0);
  EXPECT_EQ(loydetty, 'V');
  EXPECT_EQ(t.viimeisin_aika(3, nullptr, nullptr, '*', nullptr), 0);
  int matka = 2500;
  // A missing split time is -1, not 0 as for viimeisin_aika, and the distance is still cleared.
  EXPECT_EQ(t.viimeisin_valiaika(3, &matka), -1);
  EXPECT_EQ(matka, 0);
  EXPECT_EQ(t.viimeisin_valiaika(3, nullptr), -1);
  EXPECT_EQ(t.kierroksen_matka(1, 2), 0u);
  EXPECT_EQ(t.kierroksen_ohitusaika(3, 2), 0);
}

}  // namespace
