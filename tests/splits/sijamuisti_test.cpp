// Places kept sorted while a list runs: the same places as the scan, only
// for the run and the thread that keeps them.
#include "splits/sijamuisti.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

constexpr std::uint32_t K10_00 = 36000000;

struct Tietue {
  std::int32_t avain;
  char tyyppi;
  std::uint32_t arvo;
};

class Sijamuistit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    bonusvajat_ = Bonusvajat;
    Bonusvajat = 1;
  }
  void TearDown() override {
    Bonusvajat = bonusvajat_;
    Kisatesti::TearDown();
  }

  static int Sarja(const char* koodi, const std::vector<std::int32_t>& pisteet = {}) {
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    for (std::int32_t m : pisteet) Lisaa_Valiaikapiste(s, m, 1);
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(pisteet.size());
    return s;
  }
  static int Kilpailija(int sarja, int numero, std::uint32_t lahto, const std::vector<Tietue>& tietueet = {}) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    if (k < 0) return k;
    kilpailijat[k]->Starttime = lahto;
    for (const Tietue& t : tietueet)
      if (Aseta_Aikatietue(k, t.avain, t.arvo, t.tyyppi) < 0) return -1;
    return k;
  }

 private:
  unsigned char bonusvajat_ = 1;
};

struct Tapaus {
  const char* nimi;
  std::function<std::uint16_t(std::int32_t*)> sija;
  std::uint16_t odotettu;
  std::int32_t paras;  // -1: the function gives no best
};

// Each case outside a run, then twice inside one run (the first asks build
// the tables, the second read them), the cases sharing the run's tables.
void Tarkista(const std::vector<Tapaus>& tapaukset) {
  const auto yksi = [](const Tapaus& t, const char* missa) {
    std::int32_t paras = -1;
    EXPECT_EQ(t.sija(&paras), t.odotettu) << t.nimi << " " << missa;
    EXPECT_EQ(paras, t.paras) << t.nimi << " " << missa;
  };
  for (const Tapaus& t : tapaukset) yksi(t, "scanned");
  Sijamuisti ajo;
  for (const Tapaus& t : tapaukset) yksi(t, "first in the run");
  for (const Tapaus& t : tapaukset) yksi(t, "again in the run");
}

TEST_F(Sijamuistit, ValiaikojenSijatSamatMuistissaKuinHaettuina) {
  const int h = Sarja("H21", {2500, 5000});
  const int muu = Sarja("H35", {5000});
  const int yhd = Tee_Testisarja("YHD");
  const int sakko = Sarja("M21", {5000});
  const int tyhja = Sarja("D21", {5000});
  const int vailla = Sarja("D35", {5000});
  ASSERT_GE(h, 1);
  ASSERT_GE(muu, 1);
  ASSERT_GE(yhd, 1);
  ASSERT_GE(sakko, 1);
  ASSERT_GE(tyhja, 1);
  ASSERT_GE(vailla, 1);
  const int a = Kilpailija(h, 1, K10_00, {{2500, 'V', 36300000}, {5000, 'V', 36600000}, {999999, 'V', 36940000}});
  const int b = Kilpailija(h, 2, K10_00, {{5000, 'V', 36600000}});
  const int c = Kilpailija(h, 3, K10_00, {{5000, 'V', 36590000}});
  const int d = Kilpailija(h, 4, K10_00);  // no time anywhere
  const int w = Kilpailija(muu, 5, K10_00, {{5000, 'V', 36500000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  ASSERT_GE(d, 0);
  ASSERT_GE(w, 0);
  kilpailijat[a]->Finishtime = 36950000;  // its 'V' record at the finish comes first
  kilpailijat[c]->Finishtime = 36900000;

  // The combined class of a and w.
  sarjat[yhd].LiputB = (sarjat[yhd].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhd, a), a);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhd, w), w);

  // Two misses before the split cost 60 s each.
  sarjat[sakko].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[sakko].PenaltyBaseValue = 60;
  ASSERT_EQ(Lisaa_Ammuntapaikka(sakko, 2500, 1), 0);
  sarjat[sakko].ClassPenaltyPoints = 1;
  const int p1 = Kilpailija(sakko, 6, K10_00, {{2500, 'B', 2}, {5000, 'V', 36600000}});  // 12:00
  const int p2 = Kilpailija(sakko, 7, K10_00, {{5000, 'V', 36650000}});                  // 10:50
  const int z = Kilpailija(vailla, 8, K10_00);
  ASSERT_GE(p1, 0);
  ASSERT_GE(p2, 0);
  ASSERT_GE(z, 0);

  const auto valiaika = [](int kysyja, int sarja, std::int32_t aika, std::int32_t avain) {
    return [=](std::int32_t* p) { return Sija_Valiajalla(kysyja, sarja, aika, avain, p); };
  };
  Tarkista({
      // At 5 km: a and b 10:00, c 9:50, d none.
      {"tasan_toinen", valiaika(b, h, 600000, 5000), 2, 590000},
      {"paras", valiaika(c, h, 590000, 5000), 1, 590000},
      // c's own best gives way to the time it asks about.
      {"oma_paras_vaistyy", valiaika(c, h, 600000, 5000), 1, 600000},
      {"kysytty_nopein", valiaika(a, h, 580000, 5000), 1, 580000},
      {"kysytty_hitain", valiaika(a, h, 600001, 5000), 3, 590000},
      {"nolla", valiaika(a, h, 0, 5000), 0, 86400001},
      // Not a member: its time counts neither way, nor in the best.
      {"muu_kysyja", valiaika(w, h, 580000, 5000), 1, 590000},
      {"muu_kysyja_hitaampi", valiaika(w, h, 595000, 5000), 2, 590000},
      {"ei_kysyjaa", valiaika(-1, h, 600000, 5000), 2, 590000},
      // d has no time of its own; the one it asks about takes its part.
      {"ilman_aikaa", valiaika(d, h, 700000, 5000), 4, 590000},
      // 9:50.049 cut to tenths ties with c; uncut it is behind.
      {"katkaistu_tasan", valiaika(-1, h, 590000, 5000), 1, 590000},
      {"katkaisematon", valiaika(-1, h, 590049, 5000), 2, 590000},
      {"toinen_piste", valiaika(b, h, 310000, 2500), 2, 300000},
      {"toinen_piste_oma", valiaika(a, h, 310000, 2500), 1, 310000},
      // At the finish: a's record 15:40, c's finish time 15:00.
      {"maali", valiaika(b, h, 920000, 999999), 2, 900000},
      {"yhdistelma", valiaika(a, yhd, 600000, 5000), 2, 500000},
      {"yhdistelma_ei_kysyjaa", valiaika(-1, yhd, 550000, 5000), 2, 500000},
      {"yhdistelma_muu_kysyja", valiaika(c, yhd, 400000, 5000), 1, 500000},
      {"sakot", valiaika(-1, sakko, 700000, 5000), 2, 650000},
      {"sakot_oma", valiaika(p1, sakko, 720000, 5000), 2, 650000},
      {"sakot_paras", valiaika(p2, sakko, 650000, 5000), 1, 650000},
      {"tyhja_sarja", valiaika(-1, tyhja, 600000, 5000), 1, 86400001},
      {"ei_aikoja", valiaika(-1, vailla, 600000, 5000), 1, 86400001},
      {"ei_aikoja_oma", valiaika(z, vailla, 600000, 5000), 1, 600000},
      {"ohitus", [&](std::int32_t* p) { return Ohitusjarjestys(h, 36600000, 5000, p); }, 2, 36590000},
  });
}

TEST_F(Sijamuistit, KierrostenRastienJaAsemienSijatSamatMuistissa) {
  const int s = Sarja("H21", {5000});
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 3;
  const int a = Kilpailija(s, 1, K10_00,
                           {{1, 'C', 36300000}, {2, 'C', 36600000}, {1, 'R', 36120000}, {2, 'R', 36240000}});
  const int b = Kilpailija(s, 2, K10_00, {{1, 'C', 36290000}, {2, 'C', 36620000}, {1, 'R', 36100000}});
  // c's laps are not counted in its Rounds.
  const int c = Kilpailija(s, 3, 36060000, {{1, 'C', 36400000}, {2, 'C', 36650000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  kilpailijat[a]->Rounds = 2;
  kilpailijat[b]->Rounds = 2;
  kilpailijat[b]->Finishtime = 36900000;

  const int x = Sarja("HYR");
  ASSERT_GE(x, 1);
  sarjat[x].Sporttype_Family = LAJI_HYROX;
  sarjat[x].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
  sarjat[x].Distance = 1000;
  sarjat[x].HyroxPhase = 2;
  const int x1 = Kilpailija(x, 4, K10_00, {{1000, 'O', 36380000}});
  const int x2 = Kilpailija(x, 5, K10_00, {{1000, 'O', 36400000}});
  const int x3 = Kilpailija(x, 6, K10_00, {{1000, 'O', 36450000}});
  const int muu = Kilpailija(s, 7, K10_00, {{1000, 'O', 36100000}});
  ASSERT_GE(x1, 0);
  ASSERT_GE(x2, 0);
  ASSERT_GE(x3, 0);
  ASSERT_GE(muu, 0);

  const auto lahdosta = [&](std::int32_t kulunut, int kierros) {
    return [=](std::int32_t*) { return Sija_Kierroksella_Lahdosta(s, kulunut, kierros); };
  };
  Tarkista({
      {"kierros_1", [&](std::int32_t* p) { return Sija_Kierroksella(s, 300000, 1, p, 0); }, 2, 290000},
      {"kierros_1_kello", [&](std::int32_t* p) { return Sija_Kierroksella(s, 36300000, 1, p, 1); }, 2, 36290000},
      {"kierros_2_tasan", [&](std::int32_t* p) { return Sija_Kierroksella(s, 600000, 2, p, 0); }, 2, 590000},
      // Lap 3 comes from b's finish.
      {"kierros_3_maali", [&](std::int32_t* p) { return Sija_Kierroksella(s, 950000, 3, p, 0); }, 2, 900000},
      {"kierrosvali", [&](std::int32_t* p) { return Sija_Kierrosvalilla(s, 300000, 1, 2, p); }, 1, 300000},
      {"kierrosvali_2_3", [&](std::int32_t* p) { return Sija_Kierrosvalilla(s, 300000, 2, 3, p); }, 2, 280000},
      {"lahdosta_1", lahdosta(300000, 1), 2, -1},
      {"lahdosta_2", lahdosta(590001, 2), 2, -1},
      {"lahdosta_2_hitaampi", lahdosta(600001, 2), 3, -1},
      {"lahdosta_3", lahdosta(900000, 3), 1, -1},
      {"rasti_2", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 300000, 2, p, 0); }, 2, 240000},
      {"rasti_2_ilman_a", [&](std::int32_t* p) { return Sija_Rastilla(s, a, 300000, 2, p, 0); }, 1, 900000},
      {"rasti_1", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 300000, 1, p, 0); }, 3, 100000},
      // b, the best, left out: a's 2:00 is the best.
      {"rasti_1_ilman_parasta", [&](std::int32_t* p) { return Sija_Rastilla(s, b, 300000, 1, p, 0); }, 2, 120000},
      {"rasti_2_kello", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 36500000, 2, p, 1); }, 2, 36240000},
      {"rasti_9_maalista", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 1000, 9, p, 0); }, 1, 900000},
      // The asker's own time is in the best, not in the count.
      {"asema_oma_parhaaseen", [&](std::int32_t* p) { return Sija_Asemalla(x1, 420000, 1, p, 'O'); }, 2, 380000},
      {"asema_oma_ei_laskuun", [&](std::int32_t* p) { return Sija_Asemalla(x1, 390000, 1, p, 'O'); }, 1, 380000},
      {"asema_toinen", [&](std::int32_t* p) { return Sija_Asemalla(x2, 420000, 1, p, 'O'); }, 2, 380000},
      {"asema_3_tyhja", [&](std::int32_t* p) { return Sija_Asemalla(x2, 420000, 2, p, 'O'); }, 1, 86400001},
  });
}

// A run keeps what it found; the next run, and every place asked outside a
// run, sees a time changed in between.
TEST_F(Sijamuistit, MuutettuAikaNakyySeuraavassaAjossa) {
  const int h = Sarja("H21", {5000});
  ASSERT_GE(h, 1);
  const int a = Kilpailija(h, 1, K10_00, {{5000, 'V', 36600000}});
  const int c = Kilpailija(h, 2, K10_00, {{5000, 'V', 36590000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(c, 0);
  std::int32_t paras = 0;
  {
    Sijamuisti ajo;
    EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, &paras), 2);
    EXPECT_EQ(paras, 590000);
    ASSERT_EQ(Aseta_Aikatietue(c, 5000, 36599000, 'V'), 0);  // c now 9:59
    EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, &paras), 2);
    EXPECT_EQ(paras, 590000);
  }
  EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, &paras), 1);
  EXPECT_EQ(paras, 595000);
  {
    Sijamuisti ajo;
    EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, &paras), 1);
    EXPECT_EQ(paras, 595000);
  }
}

// A run started inside another is a run of its own; the outer one keeps its tables.
TEST_F(Sijamuistit, SisakkainenAjoOnOmansa) {
  const int h = Sarja("H21", {5000});
  ASSERT_GE(h, 1);
  const int c = Kilpailija(h, 1, K10_00, {{5000, 'V', 36590000}});
  ASSERT_GE(c, 0);
  Sijamuisti ulompi;
  EXPECT_EQ(Sija_Valiajalla(-1, h, 595000, 5000, nullptr), 2);
  ASSERT_EQ(Aseta_Aikatietue(c, 5000, 36599000, 'V'), 0);
  {
    Sijamuisti sisempi;
    EXPECT_EQ(Sija_Valiajalla(-1, h, 595000, 5000, nullptr), 1);
  }
  EXPECT_EQ(Sija_Valiajalla(-1, h, 595000, 5000, nullptr), 2);
}

// The online-list writer and the user-interface thread each write lists: a
// run on one thread is nothing to the other.
TEST_F(Sijamuistit, AjoKuuluuVainOmalleSaikeelle) {
  const int h = Sarja("H21", {5000});
  ASSERT_GE(h, 1);
  const int a = Kilpailija(h, 1, K10_00, {{5000, 'V', 36600000}});
  const int c = Kilpailija(h, 2, K10_00, {{5000, 'V', 36590000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(c, 0);

  std::promise<std::uint16_t> ennen;
  std::promise<void> muutettu;
  std::promise<std::uint16_t> jalkeen;
  std::thread toinen([&] {
    Sijamuisti ajo;
    ennen.set_value(Sija_Valiajalla(a, h, 595000, 5000, nullptr));
    muutettu.get_future().wait();
    jalkeen.set_value(Sija_Valiajalla(a, h, 595000, 5000, nullptr));
  });
  EXPECT_EQ(ennen.get_future().get(), 2);
  ASSERT_EQ(Aseta_Aikatietue(c, 5000, 36599000, 'V'), 0);
  // This thread runs no list: the other thread's tables are not its own.
  EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, nullptr), 1);
  {
    Sijamuisti ajo;
    EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, nullptr), 1);
  }
  muutettu.set_value();
  EXPECT_EQ(jalkeen.get_future().get(), 2);
  toinen.join();
}

}  // namespace
