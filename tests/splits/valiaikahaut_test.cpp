// Split, lap, station and control lookups and the positions they take.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "frame/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "splits/aikatietueet.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "timing/lahto_maali.h"

namespace {

// Times of day in ms.
constexpr std::uint32_t K10_00 = 36000000;

struct Tietue {
  std::int32_t avain;
  char tyyppi;
  std::uint32_t arvo;
};

class Valiaikahaut : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    bonusvajat_ = Bonusvajat;
    tarkkuus_ = Tarkkuus;
    ennuste_ = ennuste;
    Bonusvajat = 1;
    Tarkkuus = '@';
    ennuste = 0;
  }
  void TearDown() override {
    Bonusvajat = bonusvajat_;
    Tarkkuus = tarkkuus_;
    ennuste = ennuste_;
    Kisatesti::TearDown();
  }

  // A class with split points at the distances.
  static int Sarja(const char* koodi, const std::vector<std::int32_t>& pisteet = {}) {
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    for (std::int32_t m : pisteet) Lisaa_Valiaikapiste(s, m, 1);
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(pisteet.size());
    return s;
  }
  // A competitor of the class with its start and records (set in the order given).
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
  char tarkkuus_ = '>';
  int ennuste_ = 0;
};

// ---- Split times and their positions -------------------------------------------------------

TEST_F(Valiaikahaut, KymmenenMinuuttiaOnToinenJaNollaEiSijaa) {
  const int s = Sarja("H21", {2500, 5000});
  ASSERT_GE(s, 1);
  const int a = Kilpailija(s, 1, K10_00, {{5000, 'V', 36600000}});  // 10:00
  const int b = Kilpailija(s, 2, K10_00, {{5000, 'V', 36600000}});  // 10:00
  const int c = Kilpailija(s, 3, K10_00, {{5000, 'V', 36590000}});  // 9:50
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);

  struct Tapaus {
    int kysyja;
    std::int32_t aika;
    std::uint16_t sija;
    std::int32_t paras;
  };
  const Tapaus tapaukset[] = {
      {b, 600000, 2, 590000},
      {c, 590000, 1, 590000},
      {a, 0, 0, 86400001},
      {a, -5, 0, 86400001},
      // The asker's own split gives way to the time asked about.
      {a, 580000, 1, 580000},
      {a, 600001, 3, 590000},
  };
  for (const Tapaus& t : tapaukset) {
    std::int32_t paras = 0;
    EXPECT_EQ(Sija_Valiajalla(t.kysyja, s, t.aika, 5000, &paras), t.sija) << t.aika;
    EXPECT_EQ(paras, t.paras) << t.aika;
  }
}

TEST_F(Valiaikahaut, YhdistelmasarjanSijaJasenistaan) {
  const int s = Sarja("H21", {5000});
  const int v = Tee_Testisarja("YHD");
  ASSERT_GE(s, 1);
  ASSERT_GE(v, 1);
  sarjat[v].LiputB = (sarjat[v].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  const int a = Kilpailija(s, 1, K10_00, {{5000, 'V', 36600000}});
  const int b = Kilpailija(s, 2, K10_00, {{5000, 'V', 36500000}});  // not a member
  const int c = Kilpailija(s, 3, K10_00, {{5000, 'V', 36590000}});
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(v, a), a);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(v, c), c);
  ASSERT_GE(b, 0);
  std::int32_t paras = 0;
  EXPECT_EQ(Sija_Valiajalla(a, v, 600000, 5000, &paras), 2);
  EXPECT_EQ(paras, 590000);
  EXPECT_EQ(Sija_Valiajalla(a, s, 600000, 5000, &paras), 3);
  EXPECT_EQ(paras, 500000);
}

TEST_F(Valiaikahaut, SakkoluokanValiaikaanKaksiOhilaukaustaLisaa120Sekuntia) {
  const int s = Sarja("M21", {5000});
  ASSERT_GE(s, 1);
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[s].PenaltyBaseValue = 60;
  ASSERT_EQ(Lisaa_Ammuntapaikka(s, 2500, 1), 0);
  sarjat[s].ClassPenaltyPoints = 1;
  // Two misses before the split, one after it.
  const int k = Kilpailija(s, 1, K10_00, {{2500, 'B', 2}, {5000, 'V', 36600000}, {7500, 'B', 1}});
  ASSERT_GE(k, 0);
  std::int32_t kello = 0;
  std::int16_t ohi = 0;
  EXPECT_EQ(Anna_Valiaika(k, s, 5000, &kello, &ohi), 720000);
  EXPECT_EQ(kello, 36600000);
  EXPECT_EQ(ohi, 2);
  // Without a shooting place the misses are counted but cost nothing.
  sarjat[s].ClassPenaltyPoints = 0;
  EXPECT_EQ(Anna_Valiaika(k, s, 5000, &kello, &ohi), 600000);
  EXPECT_EQ(ohi, 2);
}

TEST_F(Valiaikahaut, ValiaikaMaalissaHyvityksetJaPuuttuvaAika) {
  const int s = Sarja("H21", {5000});
  ASSERT_GE(s, 1);
  const int k = Kilpailija(s, 1, K10_00, {{5000, 'V', 36600000}});
  ASSERT_GE(k, 0);
  kilpailijat[k]->Finishtime = 36900000;
  kilpailijat[k]->Penalty = -3000;

  struct Tapaus {
    std::int32_t avain;
    unsigned char bonusvajat;
    std::int32_t tulos;
    std::int32_t kello;
  };
  const Tapaus tapaukset[] = {
      {999999, 0, 900000, 36900000},  // no 'V' at the finish: the finish time
      {999999, 1, 897000, 36900000},
      {5000, 1, 597000, 36600000},
      {2500, 1, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    Bonusvajat = t.bonusvajat;
    std::int32_t kello = -1;
    std::int16_t ohi = -1;
    EXPECT_EQ(Anna_Valiaika(k, s, t.avain, &kello, &ohi), t.tulos) << t.avain;
    EXPECT_EQ(kello, t.kello) << t.avain;
    EXPECT_EQ(ohi, 0);
  }
}

TEST_F(Valiaikahaut, ValiaikapisteenAikaJaPisteenAika) {
  const int s = Sarja("H21", {2500, 5000});
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 3;
  const int k = Kilpailija(s, 1, K10_00, {{5000, 'V', 36612345}, {2, 'C', 36500000}});
  ASSERT_GE(k, 0);
  kilpailijat[k]->Totaltime = 955000;
  kilpailijat[k]->Finishtime = 36955000;
  Tarkkuus = '=';

  EXPECT_EQ(Anna_Valiaikapisteen_Kellonaika(k, 1), 612345);
  EXPECT_EQ(Anna_Valiaikapisteen_Kellonaika(k, 0), 0);   // 2500 not passed
  EXPECT_EQ(Anna_Valiaikapisteen_Kellonaika(k, 3), 0);   // above the end row

  EXPECT_EQ(Anna_Pisteen_Aika(k, 0, 'V'), 36000000);
  EXPECT_EQ(Anna_Pisteen_Aika(k, 4000, 'V'), 955000);
  EXPECT_EQ(Anna_Pisteen_Aika(k, 2, 'V'), 612000);       // cut to whole seconds
  EXPECT_EQ(Anna_Pisteen_Aika(k, 1, 'V'), 0);
  EXPECT_EQ(Anna_Pisteen_Aika(k, 3, 'C'), 0);            // lap 3 not among the laps: 0

  EXPECT_EQ(Anna_Pisteen_Kellonaika(k, 0), 36000000);
  EXPECT_EQ(Anna_Pisteen_Kellonaika(k, 4000), 36955000);
  EXPECT_EQ(Anna_Pisteen_Kellonaika(k, 2), 36612345);
  EXPECT_EQ(Anna_Pisteen_Kellonaika(k, 1), 0);
}

TEST_F(Valiaikahaut, PisteenAikaKierroksilta) {
  const int s = Sarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 4;
  sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
  const int k = Kilpailija(s, 1, K10_00, {{1, 'C', 36300000}, {2, 'C', 36650000}});
  ASSERT_GE(k, 0);
  EXPECT_EQ(Anna_Pisteen_Aika(k, 2, 'C'), 650000);
  EXPECT_EQ(Anna_Pisteen_Aika(k, 3, 'C'), 0);
  EXPECT_EQ(Anna_Pisteen_Kellonaika(k, 1), 36300000);
  EXPECT_EQ(Anna_Pisteen_Kellonaika(k, 3), 0);
}

TEST_F(Valiaikahaut, ViimeisinPiste) {
  const int s = Sarja("H21", {2500, 5000, 7500});
  ASSERT_GE(s, 1);
  sarjat[s].Distance = 10000;
  sarjat[s].FirstLapLen = 1200;
  sarjat[s].LapLength = 1000;

  struct Tapaus {
    const char* nimi;
    std::vector<Tietue> tietueet;
    std::uint32_t maali;
    std::int32_t tulos;
    std::int32_t matka;
    int numero;
    char tyyppi;
  };
  const Tapaus tapaukset[] = {
      {"maalissa", {{5000, 'V', 36300000}}, 36900000, 36900000, 4000, 10000, '?'},
      {"valiaika", {{5000, 'V', 36300000}, {1, 'C', 36200000}}, 0, 36300000, 5000, 2, 'V'},
      {"pisteiden_valissa", {{6000, 'V', 36400000}}, 0, 36400000, 6000, 0, 'V'},
      {"pisteiden_jalkeen", {{8000, 'V', 36400000}}, 0, 36400000, 8000, -1, 'V'},
      {"kierros", {{2500, 'V', 36100000}, {2, 'C', 36400000}}, 0, 36400000, 2200, 2, 'C'},
      {"asema", {{20000, 'I', 36500000}}, 0, 36500000, 20000, 2, 'I'},
      // Equal times keep the first in list order.
      {"tasan", {{2, 'C', 36400000}, {7500, 'V', 36400000}}, 0, 36400000, 7500, 3, 'V'},
      {"ei_mitaan", {{2500, 'B', 2}}, 0, -1, 0, 0, ' '},
  };
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    const int k = Kilpailija(s, numero++, K10_00, t.tietueet);
    ASSERT_GE(k, 0) << t.nimi;
    kilpailijat[k]->Finishtime = t.maali;
    std::int32_t matka = -7;
    int nro = -7;
    char tyyppi = '?';
    EXPECT_EQ(Viimeisin_Piste(k, &matka, &nro, &tyyppi), t.tulos) << t.nimi;
    EXPECT_EQ(matka, t.matka) << t.nimi;
    EXPECT_EQ(nro, t.numero) << t.nimi;
    EXPECT_EQ(tyyppi, t.tyyppi) << t.nimi;
  }
}

// ---- Laps -------------------------------------------------------------------------------------

TEST_F(Valiaikahaut, KierroksenOhitusaika) {
  const int s = Sarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 3;
  const int k = Kilpailija(s, 1, K10_00, {{1, 'C', 36300000}, {2, 'C', 36600000}});
  const int ilman = Kilpailija(s, 2, K10_00);
  ASSERT_GE(k, 0);
  ASSERT_GE(ilman, 0);
  kilpailijat[k]->Finishtime = 36900000;
  kilpailijat[ilman]->Finishtime = 36800000;

  struct Tapaus {
    int karsina;
    int kierros;
    std::int32_t aika;
  };
  const Tapaus tapaukset[] = {
      {k, 1, 36300000}, {k, 2, 36600000},
      {k, 3, 36900000},  // the laps end a lap early: the finish
      {k, 5, 36900000},
      {k, 0, 0},
      {ilman, 3, 36800000},  // no lap record at all: still the finish
      {ilman, 2, 0},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Kierroksen_Ohitusaika(t.karsina, t.kierros), t.aika) << t.kierros;
  // Not finished: the last lap has no passing.
  kilpailijat[k]->Finishtime = 0;
  EXPECT_EQ(Kierroksen_Ohitusaika(k, 3), 0);
  // The caller's lap count.
  kilpailijat[k]->Finishtime = 36900000;
  EXPECT_EQ(Kierroksen_Ohitusaika_Kierroksin(k, 3, 5), 0);
  EXPECT_EQ(Kierroksen_Ohitusaika_Kierroksin(k, 5, 5), 36900000);
}

TEST_F(Valiaikahaut, KierrosvalitJaKierrosaikataulu) {
  const int s = Sarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 3;
  sarjat[s].CritTime = 500000;
  const int k = Kilpailija(s, 1, K10_00, {{1, 'C', 36300000}, {3, 'C', 36950000}});
  ASSERT_GE(k, 0);
  kilpailijat[k]->Finishtime = 36960000;

  std::int32_t loppu = 0;
  EXPECT_EQ(Kierrosvalin_Aika(k, 0, 1, &loppu), 300000);
  EXPECT_EQ(loppu, 36300000);
  EXPECT_EQ(Kierrosvalin_Aika(k, 1, 3, &loppu), 650000);
  EXPECT_EQ(loppu, 36950000);
  // Lap 2 was not passed: no time from it, not lap 3's time of day.
  EXPECT_EQ(Kierrosvalin_Aika(k, 2, 3, &loppu), 0);
  EXPECT_EQ(loppu, 36950000);
  // To lap 2 neither: not minus the start.
  EXPECT_EQ(Kierrosvalin_Aika(k, 0, 2, &loppu), 0);
  EXPECT_EQ(loppu, 0);

  std::int32_t ajat[4] = {-1, -1, -1, -1};
  EXPECT_EQ(Anna_Kierrosaikataulu(k, ajat, 3, 1), 3);
  EXPECT_EQ(std::vector<std::int32_t>(ajat, ajat + 4), (std::vector<std::int32_t>{0, 300000, 0, 950000}));
  EXPECT_EQ(Anna_Kierrosaikataulu(k, ajat, 2, 0), 1);
  EXPECT_EQ(std::vector<std::int32_t>(ajat, ajat + 3), (std::vector<std::int32_t>{36000000, 36300000, 36960000}));

  // Laps 1 and 2 (missing) before the critical time, lap 3 after it.
  int ennen = -1, jalkeen = -1;
  EXPECT_EQ(Laske_Alku_Ja_Loppukierrokset(k, s, &ennen, &jalkeen), 3);
  EXPECT_EQ(ennen, 2);
  EXPECT_EQ(jalkeen, 1);
  EXPECT_EQ(Laske_Alku_Ja_Loppukierrokset(-1, s, &ennen, &jalkeen), -1);
  sarjat[s].TotalLaps = 256;
  EXPECT_EQ(Laske_Alku_Ja_Loppukierrokset(k, s, &ennen, &jalkeen), -1);
}

TEST_F(Valiaikahaut, MatkaKierroksellaPitkiinKierroksiinRajaajanJalkeen) {
  const int s = Sarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 4;
  sarjat[s].FirstLapLen = 1000;
  sarjat[s].LastLapLen = 400;
  sarjat[s].CritTime = 700000;
  const int k = Kilpailija(s, 1, K10_00,
                           {{1, 'C', 36300000}, {2, 'C', 36600000}, {3, 'C', 36800000}});
  ASSERT_GE(k, 0);
  kilpailijat[k]->Rounds = 3;
  struct Tapaus {
    int kierros;
    std::int32_t matka;
  };
  // Lap 3 at 13:20 is past the critical time: it and later laps are short.
  const Tapaus tapaukset[] = {{0, 0}, {1, 1000}, {2, 2000}, {3, 2400}, {4, 0}};
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Matka_Kierroksella(k, s, t.kierros), t.matka) << t.kierros;
  // Someone outside the class: the member with the most laps.
  EXPECT_EQ(Matka_Kierroksella(-1, s, 3), 2400);
}

// Written against the earliest-starter lookup of the class queries.
TEST_F(Valiaikahaut, MatkaKierroksellaIlmanKierroksiaAikaisimmanLahtijanMukaan) {
  const int s = Sarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 3;
  sarjat[s].FirstLapLen = 1000;
  sarjat[s].LastLapLen = 400;
  sarjat[s].CritTime = 400000;
  // Neither has laps counted yet; the earlier starter passed lap 2 late.
  const int myohempi = Kilpailija(s, 1, 36060000, {{1, 'C', 36200000}, {2, 'C', 36300000}});
  const int aiempi = Kilpailija(s, 2, K10_00, {{1, 'C', 36300000}, {2, 'C', 36500000}});
  ASSERT_GE(myohempi, 0);
  ASSERT_GE(aiempi, 0);
  EXPECT_EQ(Matka_Kierroksella(-1, s, 2), 1400);
}

// ---- Hyrox stations --------------------------------------------------------------------------

class Hyrox : public Valiaikahaut {
 protected:
  void SetUp() override {
    Valiaikahaut::SetUp();
    s = Sarja("HYR");
    ASSERT_GE(s, 1);
    sarjat[s].Sporttype_Family = LAJI_HYROX;
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
    sarjat[s].Distance = 1000;
    sarjat[s].HyroxPhase = 2;
  }
  int s = 0;
};

TEST_F(Hyrox, AsemaaikaSisaanJaUlosSakkoineen) {
  const int k = Kilpailija(s, 1, K10_00,
                           {{1000, 'I', 36300000}, {1000, 'O', 36420000}, {1000, 'D', 3000},
                            {2000, 'I', 36700000}, {2000, 'D', 1000}});
  const int vaarin = Kilpailija(s, 2, K10_00, {{1000, 'I', 36500000}, {1000, 'O', 36400000}});
  ASSERT_GE(k, 0);
  ASSERT_GE(vaarin, 0);
  std::int32_t sisaan = 0, ulos = 0;
  EXPECT_EQ(Anna_Hyrox_Asemaaika(k, 1, &sisaan, &ulos), 123000);
  EXPECT_EQ(sisaan, 36300000);
  EXPECT_EQ(ulos, 36420000);
  EXPECT_EQ(Anna_Hyrox_Asemaaika(k, 2, &sisaan, &ulos), 0);  // still at the station
  EXPECT_EQ(sisaan, 36700000);
  EXPECT_EQ(ulos, 0);
  EXPECT_EQ(Anna_Hyrox_Asemaaika(vaarin, 1, &sisaan, &ulos), 0);  // out before in
  const int ilman_sisaan = Kilpailija(s, 3, K10_00, {{1000, 'O', 36400000}});
  ASSERT_GE(ilman_sisaan, 0);
  EXPECT_EQ(Anna_Hyrox_Asemaaika(ilman_sisaan, 1, &sisaan, &ulos), 0);
  EXPECT_EQ(ulos, 36400000);

  std::int32_t kello = 0;
  std::int32_t sakko = 0;
  EXPECT_EQ(Anna_Asemaan_Kulunut_Aika(k, s, 2, &kello, &sakko, 'I'), 700000);
  EXPECT_EQ(kello, 36700000);
  EXPECT_EQ(sakko, 4000);
  EXPECT_EQ(Anna_Asemaan_Kulunut_Aika(k, s, 1, &kello, &sakko, 'O'), 420000);
  EXPECT_EQ(sakko, 3000);
  EXPECT_EQ(Anna_Asemaan_Kulunut_Aika(k, s, 2, &kello, &sakko, 'O'), 0);
  EXPECT_EQ(kello, 0);
  // Penalties of a minute and more: the sum is not cut to 16 bits.
  const int pitka = Kilpailija(s, 4, K10_00, {{1000, 'I', 36300000}, {1000, 'D', 30000}, {2000, 'D', 35000}});
  ASSERT_GE(pitka, 0);
  Anna_Asemaan_Kulunut_Aika(pitka, s, 2, &kello, &sakko, 'I');
  EXPECT_EQ(sakko, 65000);

  EXPECT_EQ(Anna_Aseman_Kellonaika(k, 1, &kello, 'O'), 420000);
  EXPECT_EQ(kello, 36420000);
  EXPECT_EQ(Anna_Aseman_Kellonaika(vaarin, 1, &kello, '*'), 500000);  // the later of in and out
  EXPECT_EQ(kello, 36500000);
}

// Laps and stations are 16 bits each in the race file; 65 535 of both are
// more laps than an int holds.
TEST_F(Hyrox, SuuretKierrosJaAsemamaaratEivatYlivuoda) {
  sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[s].TotalLaps = 65535;
  sarjat[s].HyroxPhase = 65535;
  sarjat[s].FirstLapLen = 1000;
  sarjat[s].LapLength = 1000;
  sarjat[s].CritTime = 3600000;
  const int k = Kilpailija(s, 1, K10_00, {{1, 'C', 36300000}, {2, 'C', 36600000}});
  ASSERT_GE(k, 0);
  kilpailijat[k]->Rounds = 3;
  int nro = -7;
  EXPECT_EQ(Seuraava_Piste(s, k, &nro), 4000);
  EXPECT_EQ(nro, 4);
  EXPECT_EQ(Matka_Kierroksella(k, s, 2), 2000);
}

TEST_F(Hyrox, AsemanSijaOmaAikaVainParhaaseen) {
  const int x = Kilpailija(s, 1, K10_00, {{1000, 'O', 36380000}});
  const int y = Kilpailija(s, 2, K10_00, {{1000, 'O', 36400000}});
  const int z = Kilpailija(s, 3, K10_00, {{1000, 'O', 36450000}});
  const int muu_sarja = Tee_Testisarja("MUU");
  ASSERT_GE(muu_sarja, 1);
  const int w = Kilpailija(muu_sarja, 4, K10_00, {{1000, 'O', 36100000}});
  ASSERT_GE(x, 0);
  ASSERT_GE(y, 0);
  ASSERT_GE(z, 0);
  ASSERT_GE(w, 0);
  std::int32_t paras = 0;
  EXPECT_EQ(Sija_Asemalla(x, 420000, 1, &paras, 'O'), 2);
  EXPECT_EQ(paras, 380000);
  EXPECT_EQ(Sija_Asemalla(y, 420000, 1, &paras, 'O'), 2);
  EXPECT_EQ(paras, 380000);
  EXPECT_EQ(Sija_Asemalla(y, 420000, 2, &paras, 'O'), 1);
  EXPECT_EQ(paras, 86400001);
}

// ---- Positions at laps, passings and controls ---------------------------------------------------

class Sijat : public Valiaikahaut {
 protected:
  void SetUp() override {
    Valiaikahaut::SetUp();
    s = Sarja("H21", {5000});
    ASSERT_GE(s, 1);
    sarjat[s].TotalLaps = 3;
    a = Kilpailija(s, 1, K10_00,
                   {{1, 'C', 36300000}, {2, 'C', 36600000}, {5000, 'V', 36300000}, {1, 'R', 36120000},
                    {2, 'R', 36240000}});
    b = Kilpailija(s, 2, K10_00, {{1, 'C', 36290000}, {2, 'C', 36620000}, {1, 'R', 36100000}});
    // The laps of c are not counted in Rounds.
    c = Kilpailija(s, 3, 36060000, {{1, 'C', 36400000}, {2, 'C', 36650000}, {5000, 'V', 36250000}});
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(c, 0);
    kilpailijat[a]->Rounds = 2;
    kilpailijat[b]->Rounds = 2;
    kilpailijat[b]->Finishtime = 36900000;
    tyhja = Tee_Testisarja("D21");
    ASSERT_GE(tyhja, 1);
  }
  int s = 0, a = -1, b = -1, c = -1, tyhja = 0;
};

TEST_F(Sijat, KaikkiSijatSamallaSaannolla) {
  struct Tapaus {
    const char* nimi;
    std::function<std::uint16_t(std::int32_t*)> sija;
    std::uint16_t odotettu;
    std::int32_t paras;
  };
  const Tapaus tapaukset[] = {
      {"kierros_1", [&](std::int32_t* p) { return Sija_Kierroksella(s, 300000, 1, p, 0); }, 2, 290000},
      {"kierros_1_kello", [&](std::int32_t* p) { return Sija_Kierroksella(s, 36300000, 1, p, 1); }, 2, 36290000},
      {"kierros_2_tasan", [&](std::int32_t* p) { return Sija_Kierroksella(s, 600000, 2, p, 0); }, 2, 590000},
      // Lap 3 comes from b's finish; a and c have none.
      {"kierros_3_maali", [&](std::int32_t* p) { return Sija_Kierroksella(s, 950000, 3, p, 0); }, 2, 900000},
      // c's laps 1-2 would be faster, but c's lap count does not reach lap 1.
      {"kierrosvali", [&](std::int32_t* p) { return Sija_Kierrosvalilla(s, 300000, 1, 2, p); }, 1, 300000},
      {"kierrosvali_2_3", [&](std::int32_t* p) { return Sija_Kierrosvalilla(s, 300000, 2, 3, p); }, 2, 280000},
      {"ohitus", [&](std::int32_t* p) { return Ohitusjarjestys(s, 36300000, 5000, p); }, 2, 36250000},
      {"ohitus_maali", [&](std::int32_t* p) { return Ohitusjarjestys(s, 36950000, 999999, p); }, 2, 36900000},
      {"rasti_2", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 300000, 2, p, 0); }, 2, 240000},
      {"rasti_2_ilman_a", [&](std::int32_t* p) { return Sija_Rastilla(s, a, 300000, 2, p, 0); }, 1, 900000},
      {"rasti_2_kello", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 36500000, 2, p, 1); }, 2, 36240000},
      {"tyhja_sarja", [&](std::int32_t* p) { return Sija_Kierroksella(tyhja, 1, 1, p, 0); }, 1, 86400001},
      // Past their last control only b has a finish.
      {"rasti_9_maalista", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 1000, 9, p, 0); }, 1, 900000},
  };
  for (const Tapaus& t : tapaukset) {
    std::int32_t paras = -1;
    EXPECT_EQ(t.sija(&paras), t.odotettu) << t.nimi;
    EXPECT_EQ(paras, t.paras) << t.nimi;
  }
}

// A member who did not pass the interval's first lap has no interval time;
// started just after midnight, lap 2's time of day (3:00) would otherwise
// beat a's 5:00.
TEST_F(Sijat, KierrosvaliIlmanAlkukierrostaEiSijoitu) {
  const int d = Kilpailija(s, 4, 60000, {{2, 'C', 180000}});
  ASSERT_GE(d, 0);
  kilpailijat[d]->Rounds = 2;
  std::int32_t paras = -1;
  EXPECT_EQ(Sija_Kierrosvalilla(s, 300000, 1, 2, &paras), 1);
  EXPECT_EQ(paras, 300000);
}

TEST_F(Sijat, SijaKierroksellaLahdosta) {
  EXPECT_EQ(Sija_Kierroksella_Lahdosta(s, 300000, 1), 2);
  EXPECT_EQ(Sija_Kierroksella_Lahdosta(s, 590001, 2), 2);
  EXPECT_EQ(Sija_Kierroksella_Lahdosta(s, 600001, 2), 3);
  EXPECT_EQ(Sija_Kierroksella_Lahdosta(s, 900000, 3), 1);  // only records count, not the finish
  EXPECT_EQ(Sija_Kierroksella_Lahdosta(tyhja, 1, 1), 1);
}

// ---- Next point ----------------------------------------------------------------------------------

TEST_F(Valiaikahaut, SeuraavaValiaikapiste) {
  const int s = Sarja("H21", {2500, 5000, 7500});
  const int ilman = Sarja("D21");
  ASSERT_GE(s, 1);
  ASSERT_GE(ilman, 1);
  sarjat[s].Distance = 10000;
  struct Tapaus {
    const char* nimi;
    std::vector<Tietue> tietueet;
    int seuraava;
    std::int32_t matka;
    int numero;
  };
  const Tapaus tapaukset[] = {
      {"ei_tietueita", {}, 1, -2, 0},
      {"eka", {{2500, 'V', 36100000}}, 2, 5000, 2},
      {"kaksi", {{2500, 'V', 36100000}, {5000, 'V', 36200000}, {2500, 'B', 1}}, 3, 7500, 3},
      {"kaikki", {{2500, 'V', 36100000}, {5000, 'V', 36200000}, {7500, 'V', 36300000}}, 0, 0, 4000},
      // A passing without a time leaves the point to be run.
      {"nolla_aika", {{2500, 'V', 36100000}, {5000, 'V', 0}}, 2, 5000, 2},
      {"vain_muita", {{2500, 'B', 1}}, 1, 2500, 1},
  };
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    const int k = Kilpailija(s, numero++, K10_00, t.tietueet);
    ASSERT_GE(k, 0) << t.nimi;
    EXPECT_EQ(Seuraava_Valiaikapiste(s, k), t.seuraava) << t.nimi;
    int nro = -7;
    EXPECT_EQ(Seuraava_Piste(s, k, &nro), t.matka) << t.nimi;
    EXPECT_EQ(nro, t.numero) << t.nimi;
  }
  const int k = Kilpailija(ilman, 50, K10_00, {{1, 'C', 36100000}});
  ASSERT_GE(k, 0);
  EXPECT_EQ(Seuraava_Valiaikapiste(ilman, k), 65535);
  int nro = -7;
  EXPECT_EQ(Seuraava_Piste(ilman, k, &nro), -2);
}

TEST_F(Valiaikahaut, SeuraavaPisteKierroskisassa) {
  const int s = Sarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 3;
  sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[s].FirstLapLen = 1200;
  sarjat[s].LapLength = 1000;
  const int k = Kilpailija(s, 1, K10_00, {{1, 'C', 36100000}});
  ASSERT_GE(k, 0);
  kilpailijat[k]->Rounds = 1;
  int nro = -7;
  EXPECT_EQ(Seuraava_Piste(s, k, &nro), 2200);
  EXPECT_EQ(nro, 2);
  kilpailijat[k]->Rounds = 3;
  EXPECT_EQ(Seuraava_Piste(s, k, &nro), 0);
  EXPECT_EQ(nro, 0);
}

// ---- Speed -------------------------------------------------------------------------------------

TEST_F(Valiaikahaut, NopeusKeskinopeutenaJaViimeisimmaltaValilta) {
  const int s = Sarja("H21", {2500, 5000});
  ASSERT_GE(s, 1);
  sarjat[s].Distance = 10000;
  const int k = Kilpailija(s, 1, K10_00, {{2500, 'V', 36500000}, {5000, 'V', 36900000}});
  ASSERT_GE(k, 0);

  std::int32_t kulunut = 0;
  // A time exactly at the key: the time, the stretch before it, no speed.
  kilpailijat[k]->Nopeus = 9.0f;
  EXPECT_EQ(Laske_Nopeus(k, 5000, &kulunut), 36900000);
  EXPECT_EQ(kulunut, 400000);
  EXPECT_EQ(kilpailijat[k]->Nopeus, 0.0f);
  // Average over the whole way: 5000 m in 900 s.
  EXPECT_EQ(Laske_Nopeus(k, 7000, &kulunut), 0);
  EXPECT_EQ(kulunut, 900000);
  EXPECT_FLOAT_EQ(kilpailijat[k]->Nopeus, 5000.0f / 900000.0f);
  // The latest stretch: 2500 m in 400 s.
  ennuste = 2;
  EXPECT_EQ(Laske_Nopeus(k, 7000, &kulunut), 0);
  EXPECT_EQ(kulunut, 400000);
  EXPECT_FLOAT_EQ(kilpailijat[k]->Nopeus, 2500.0f / 400000.0f);
}

// ---- Class aggregates -----------------------------------------------------------------------------

TEST_F(Valiaikahaut, JohtajaRadallaPisimmallaJaNopeimmalla) {
  const int s = Sarja("H21", {2500, 5000});
  ASSERT_GE(s, 1);
  const int a = Kilpailija(s, 1, K10_00, {{2500, 'V', 36500000}, {5000, 'V', 37200000}});  // 20:00
  const int b = Kilpailija(s, 2, K10_00, {{5000, 'V', 37140000}});                          // 19:00
  const int c = Kilpailija(s, 3, K10_00, {{5000, 'V', 37170000}});                          // 19:30
  const int d = Kilpailija(s, 4, K10_00, {{2500, 'V', 36300000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(c, 0);
  ASSERT_GE(d, 0);
  int kuka = -7;
  std::int32_t kello = 0;
  EXPECT_EQ(Johtaja_Radalla(s, &kuka, &kello), 5000);
  EXPECT_EQ(kuka, b);
  EXPECT_EQ(kello, 37140000);
  const int tyhja = Sarja("D21");
  EXPECT_EQ(Johtaja_Radalla(tyhja, &kuka, &kello), 0);
  EXPECT_EQ(kuka, -1);
}

TEST_F(Valiaikahaut, ParasValiaikaJaAikahaarukka) {
  const int s = Sarja("H21", {2500, 5000});
  ASSERT_GE(s, 1);
  const int a = Kilpailija(s, 1, K10_00, {{2500, 'V', 36500000}, {999999, 'V', 37800000}});
  const int b = Kilpailija(s, 2, K10_00, {{2500, 'V', 36450000}});
  const int c = Kilpailija(s, 3, 36060000, {{2500, 'V', 36510000}});  // also 7:30
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  int kuka = -7;
  EXPECT_EQ(Paras_Valiaika(s, 0, &kuka), 450000);
  EXPECT_EQ(kuka, b);
  EXPECT_EQ(Paras_Valiaika(s, 2, &kuka), 1800000);  // the end row: the finish key
  EXPECT_EQ(kuka, a);
  EXPECT_EQ(Paras_Valiaika(s, 1, &kuka), 86400001);
  EXPECT_EQ(kuka, -1);
  EXPECT_EQ(Paras_Valiaika(s, 3, &kuka), 86400001);

  std::int32_t nopein = 0, hitain = 0;
  EXPECT_EQ(Valiajan_Aikahaarukka(s, 2500, &nopein, &hitain), 3);
  EXPECT_EQ(nopein, 450000);
  EXPECT_EQ(hitain, 500000);
  EXPECT_EQ(Valiajan_Aikahaarukka(s, 5000, &nopein, &hitain), 0);
  EXPECT_EQ(nopein, 86400001);
  EXPECT_EQ(hitain, 0);
}

TEST_F(Valiaikahaut, SuurimmatKierrosJaOsatulosmaarat) {
  const int s = Sarja("H21");
  ASSERT_GE(s, 1);
  const int a = Kilpailija(s, 1, K10_00);
  const int b = Kilpailija(s, 2, K10_00);
  const int c = Kilpailija(s, 3, K10_00);
  ASSERT_GE(c, 0);
  kilpailijat[a]->Rounds = 4;
  kilpailijat[b]->Rounds = 4;
  kilpailijat[c]->Rounds = 2;
  kilpailijat[a]->Parts = 1;
  kilpailijat[b]->Parts = 3;
  kilpailijat[c]->Parts = 3;
  int kuka = -7;
  EXPECT_EQ(Sarjan_Suurin_Kierrosmaara(s, -1, &kuka), 4);
  EXPECT_EQ(kuka, a);
  EXPECT_EQ(Sarjan_Suurin_Kierrosmaara(s, a, &kuka), 4);
  EXPECT_EQ(kuka, b);
  EXPECT_EQ(Sarjan_Suurin_Osatulosmaara(s, -1, &kuka), 3);
  EXPECT_EQ(kuka, b);
  EXPECT_EQ(Sarjan_Suurin_Osatulosmaara(s, b, &kuka), 3);
  EXPECT_EQ(kuka, c);
  const int tyhja = Sarja("D21");
  EXPECT_EQ(Sarjan_Suurin_Osatulosmaara(tyhja, -1, &kuka), 0);
  EXPECT_EQ(kuka, -1);
}


// ---- Places kept sorted while a list runs ----------------------------------------------------

struct Sijatapaus {
  const char* nimi;
  std::function<std::uint16_t(std::int32_t*)> sija;
  std::uint16_t odotettu;
  std::int32_t paras;  // -1: the function gives no best
};

// Each case outside a run, then twice inside one run (the first asks build
// the tables, the second read them), the cases sharing the run's tables.
void Tarkista(const std::vector<Sijatapaus>& tapaukset) {
  const auto yksi = [](const Sijatapaus& t, const char* missa) {
    std::int32_t paras = -1;
    EXPECT_EQ(t.sija(&paras), t.odotettu) << t.nimi << " " << missa;
    EXPECT_EQ(paras, t.paras) << t.nimi << " " << missa;
  };
  for (const Sijatapaus& t : tapaukset) yksi(t, "scanned");
  Sijamuisti ajo;
  for (const Sijatapaus& t : tapaukset) yksi(t, "first in the run");
  for (const Sijatapaus& t : tapaukset) yksi(t, "again in the run");
}

TEST_F(Valiaikahaut, ValiaikojenSijatSamatListanAjossaKuinHaettuina) {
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

TEST_F(Sijat, KierrostenJaRastienSijatSamatListanAjossa) {
  // c's laps 1-2 are left out of the lap intervals: its Rounds do not reach lap 1.
  Tarkista({
      {"kierros_1", [&](std::int32_t* p) { return Sija_Kierroksella(s, 300000, 1, p, 0); }, 2, 290000},
      {"kierros_1_kello", [&](std::int32_t* p) { return Sija_Kierroksella(s, 36300000, 1, p, 1); }, 2, 36290000},
      {"kierros_2_tasan", [&](std::int32_t* p) { return Sija_Kierroksella(s, 600000, 2, p, 0); }, 2, 590000},
      // Lap 3 comes from b's finish.
      {"kierros_3_maali", [&](std::int32_t* p) { return Sija_Kierroksella(s, 950000, 3, p, 0); }, 2, 900000},
      {"kierrosvali", [&](std::int32_t* p) { return Sija_Kierrosvalilla(s, 300000, 1, 2, p); }, 1, 300000},
      {"kierrosvali_2_3", [&](std::int32_t* p) { return Sija_Kierrosvalilla(s, 300000, 2, 3, p); }, 2, 280000},
      {"lahdosta_1", [&](std::int32_t*) { return Sija_Kierroksella_Lahdosta(s, 300000, 1); }, 2, -1},
      {"lahdosta_2", [&](std::int32_t*) { return Sija_Kierroksella_Lahdosta(s, 590001, 2); }, 2, -1},
      {"lahdosta_2_hitaampi", [&](std::int32_t*) { return Sija_Kierroksella_Lahdosta(s, 600001, 2); }, 3, -1},
      {"lahdosta_3", [&](std::int32_t*) { return Sija_Kierroksella_Lahdosta(s, 900000, 3); }, 1, -1},
      {"ohitus_maali", [&](std::int32_t* p) { return Ohitusjarjestys(s, 36950000, 999999, p); }, 2, 36900000},
      {"rasti_2", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 300000, 2, p, 0); }, 2, 240000},
      {"rasti_2_ilman_a", [&](std::int32_t* p) { return Sija_Rastilla(s, a, 300000, 2, p, 0); }, 1, 900000},
      {"rasti_1", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 300000, 1, p, 0); }, 3, 100000},
      // b, the best, left out: a's 2:00 is the best.
      {"rasti_1_ilman_parasta", [&](std::int32_t* p) { return Sija_Rastilla(s, b, 300000, 1, p, 0); }, 2, 120000},
      {"rasti_2_kello", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 36500000, 2, p, 1); }, 2, 36240000},
      {"rasti_9_maalista", [&](std::int32_t* p) { return Sija_Rastilla(s, -1, 1000, 9, p, 0); }, 1, 900000},
      {"tyhja_sarja", [&](std::int32_t* p) { return Sija_Kierroksella(tyhja, 1, 1, p, 0); }, 1, 86400001},
  });
}

TEST_F(Hyrox, AsemienSijatSamatListanAjossa) {
  const int x1 = Kilpailija(s, 1, K10_00, {{1000, 'O', 36380000}});
  const int x2 = Kilpailija(s, 2, K10_00, {{1000, 'O', 36400000}});
  const int x3 = Kilpailija(s, 3, K10_00, {{1000, 'O', 36450000}});
  const int muu_sarja = Tee_Testisarja("MUU");
  ASSERT_GE(muu_sarja, 1);
  ASSERT_GE(Kilpailija(muu_sarja, 4, K10_00, {{1000, 'O', 36100000}}), 0);
  ASSERT_GE(x1, 0);
  ASSERT_GE(x2, 0);
  ASSERT_GE(x3, 0);
  Tarkista({
      // The asker's own time is in the best, not in the count.
      {"oma_parhaaseen", [&](std::int32_t* p) { return Sija_Asemalla(x1, 420000, 1, p, 'O'); }, 2, 380000},
      {"oma_ei_laskuun", [&](std::int32_t* p) { return Sija_Asemalla(x1, 390000, 1, p, 'O'); }, 1, 380000},
      {"toinen", [&](std::int32_t* p) { return Sija_Asemalla(x2, 420000, 1, p, 'O'); }, 2, 380000},
      {"hitain", [&](std::int32_t* p) { return Sija_Asemalla(x3, 460000, 1, p, 'O'); }, 3, 380000},
      {"asema_2_tyhja", [&](std::int32_t* p) { return Sija_Asemalla(x2, 420000, 2, p, 'O'); }, 1, 86400001},
  });
}

// A list run that lets events in (a message box) may meet a time accepted
// meanwhile: the next place of the same run already counts it.
TEST_F(Valiaikahaut, AjonAikanaMuutettuAikaNakyyHeti) {
  const int h = Sarja("H21", {5000});
  ASSERT_GE(h, 1);
  const int a = Kilpailija(h, 1, K10_00, {{5000, 'V', 36600000}});
  const int c = Kilpailija(h, 2, K10_00, {{5000, 'V', 36590000}});
  const int e = Kilpailija(h, 3, K10_00);
  ASSERT_GE(a, 0);
  ASSERT_GE(c, 0);
  ASSERT_GE(e, 0);
  struct Muutos {
    const char* nimi;
    std::function<void()> tee;
    std::uint16_t sija;
    std::int32_t paras;
  };
  // a asks about 9:55 each time; c starts at 9:50, e without a split.
  const std::vector<Muutos> muutokset = {
      {"valiaika_hitaammaksi", [&] { ASSERT_EQ(Aseta_Aikatietue(c, 5000, 36599000, 'V'), 0); }, 1, 595000},
      {"uusi_valiaika", [&] { ASSERT_EQ(Aseta_Aikatietue(e, 5000, 36580000, 'V'), 1); }, 2, 580000},
      {"valiaika_pois", [&] { ASSERT_EQ(Poista_Aikatietueet(e, 5000, 'V'), 1); }, 1, 595000},
      // A changed field told the usual way (a status, a start time from another PC).
      {"lahtoaika", [&] {
         kilpailijat[c]->Starttime = K10_00 + 10000;  // c now 9:49
         Merkitse_Kilpailija_Muutetuksi(c);
       }, 2, 589000},
  };
  Sijamuisti ajo;
  std::int32_t paras = 0;
  EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, &paras), 2);
  EXPECT_EQ(paras, 590000);
  for (const Muutos& m : muutokset) {
    m.tee();
    EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, &paras), m.sija) << m.nimi;
    EXPECT_EQ(paras, m.paras) << m.nimi;
  }
}

// A finish taken at the timing screen during a run counts in the next
// passing order at the finish, even when the result stays as it was.
TEST_F(Valiaikahaut, AjonAikanaAsetettuMaaliaikaNakyyHeti) {
  const int h = Sarja("H21", {5000});
  ASSERT_GE(h, 1);
  const int a = Kilpailija(h, 1, K10_00);
  const int b = Kilpailija(h, 2, 0);  // no start: no result from its finish
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  kilpailijat[a]->Finishtime = 36500000;
  Sijamuisti ajo;
  std::int32_t aikaisin = 0;
  EXPECT_EQ(Ohitusjarjestys(h, 36600000, 999999, &aikaisin), 2);
  EXPECT_EQ(aikaisin, 36500000);
  const std::uint32_t muutokset = muutoslaskuri;
  Aseta_Maaliaika(b, 36400000, 0, 0);
  EXPECT_EQ(muutoslaskuri, muutokset);
  EXPECT_EQ(Ohitusjarjestys(h, 36600000, 999999, &aikaisin), 3);
  EXPECT_EQ(aikaisin, 36400000);
}

// The next run, and every place asked outside a run, sees a time changed in between.
TEST_F(Valiaikahaut, MuutettuAikaNakyySeuraavassaAjossa) {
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
  }
  ASSERT_EQ(Aseta_Aikatietue(c, 5000, 36599000, 'V'), 0);  // c now 9:59
  EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, &paras), 1);
  EXPECT_EQ(paras, 595000);
  {
    Sijamuisti ajo;
    EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, &paras), 1);
    EXPECT_EQ(paras, 595000);
  }
}

// Within a run a point's table is filled once; a run inside another fills its
// own, and the outer one is the run again when the inner one ends.
TEST_F(Valiaikahaut, AjoTayttaaPisteenTaulunKerran) {
  const int h = Sarja("H21", {2500, 5000});
  ASSERT_GE(h, 1);
  const int a = Kilpailija(h, 1, K10_00, {{2500, 'V', 36300000}, {5000, 'V', 36600000}});
  const int c = Kilpailija(h, 2, K10_00, {{2500, 'V', 36290000}, {5000, 'V', 36590000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(c, 0);
  const long alussa = Taytetyt_Sijataulut();
  EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, nullptr), 2);
  EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 0);  // outside a run: scanned
  {
    Sijamuisti ulompi;
    for (int kerta = 0; kerta < 3; ++kerta) {
      EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, nullptr), 2);
      EXPECT_EQ(Sija_Valiajalla(c, h, 295000, 2500, nullptr), 1);
    }
    EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 2);
    {
      Sijamuisti sisempi;
      EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, nullptr), 2);
      EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 3);
    }
    EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, nullptr), 2);
    EXPECT_EQ(Sija_Valiajalla(c, h, 295000, 2500, nullptr), 1);
    EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 3);
  }
  EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, nullptr), 2);
  EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 3);
}

// The online-list writer and the user-interface thread each write lists: a
// run on one thread is nothing to the other.
TEST_F(Valiaikahaut, AjoKuuluuVainOmalleSaikeelle) {
  const int h = Sarja("H21", {5000});
  ASSERT_GE(h, 1);
  const int a = Kilpailija(h, 1, K10_00, {{5000, 'V', 36600000}});
  const int c = Kilpailija(h, 2, K10_00, {{5000, 'V', 36590000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(c, 0);

  std::promise<long> toisen_taulut;
  std::promise<void> valmis;
  std::promise<std::uint16_t> toisen_sija;
  std::thread toinen([&] {
    Sijamuisti ajo;
    const std::uint16_t sija = Sija_Valiajalla(a, h, 595000, 5000, nullptr);
    toisen_taulut.set_value(Taytetyt_Sijataulut());
    toisen_sija.set_value(sija);
    valmis.get_future().wait();
  });
  EXPECT_EQ(toisen_sija.get_future().get(), 2);
  EXPECT_EQ(toisen_taulut.get_future().get(), 1);
  // While the other thread's run holds its table, this thread has none of it.
  const long alussa = Taytetyt_Sijataulut();
  EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, nullptr), 2);
  EXPECT_EQ(Taytetyt_Sijataulut(), alussa);
  // A point the other run has not filled is scanned here, not filled into that run.
  EXPECT_EQ(Ohitusjarjestys(h, 36600000, 5000, nullptr), 2);
  EXPECT_EQ(Taytetyt_Sijataulut(), alussa);
  {
    Sijamuisti ajo;
    EXPECT_EQ(Sija_Valiajalla(a, h, 595000, 5000, nullptr), 2);
    EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 1);
  }
  valmis.set_value();
  toinen.join();
}

}  // namespace
