#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "results/sarjan_parhaat.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// Times of day used below, in ms.
constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t K10_00_30 = 36030000;
constexpr std::uint32_t K10_01 = 36060000;
constexpr std::uint32_t K10_05 = 36300000;
constexpr std::uint32_t K10_07 = 36420000;
constexpr std::uint32_t K10_16 = 36960000;
constexpr std::uint32_t K10_17 = 37020000;
constexpr std::uint32_t K10_30 = 37800000;
constexpr std::uint32_t K23_55 = 86100000;
constexpr std::uint32_t K00_02 = 120000;
constexpr std::uint32_t K00_11 = 660000;

class Sarjan_Parhaat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    ennuste_ennen_ = ennuste;
    bonusvajat_ennen_ = Bonusvajat;
    ennuste = 0;
    Bonusvajat = 0;
    sarja_ = Tee_Testisarja("H21");
    toinen_ = Tee_Testisarja("D21");
    ASSERT_GT(sarja_, 0);
    ASSERT_GT(toinen_, 0);
    sarjat[sarja_].Distance = 10000;
  }
  void TearDown() override {
    ennuste = ennuste_ennen_;
    Bonusvajat = bonusvajat_ennen_;
    Kisatesti::TearDown();
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // A competitor of the class with its start, result and status word.
  int Uusi(int sarja, std::uint32_t lahto, std::int32_t tulos = 0, std::uint32_t liput = 0) {
    const int k = Lisaa_Kilpailija(sarja, ++numero_, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    K(k).Starttime = lahto;
    K(k).Totaltime = tulos;
    K(k).Flags = liput;
    return k;
  }
  // Split points of the class at the distances.
  void Valiaikapisteet(int sarja, const std::vector<std::int32_t>& matkat) {
    for (std::int32_t m : matkat) ASSERT_GE(Lisaa_Valiaikapiste(sarja, m, 1), 0);
    sarjat[sarja].Intermedpoints = static_cast<std::uint8_t>(matkat.size());
  }
  // A combined class (kind 15) of the slots.
  int Virtuaalisarja(const std::vector<int>& jasenet) {
    const int v = Tee_Testisarja("YHD");
    EXPECT_GT(v, 0);
    if (v < 1) return 0;
    sarjat[v].LiputB = SARJATYYPPI_VIRTUAALI;
    for (int j : jasenet) EXPECT_EQ(Lisaa_Virtuaalisarjaan(v, j), j);
    return v;
  }

  int sarja_ = 0;
  int toinen_ = 0;
  int numero_ = 0;
  int ennuste_ennen_ = 0;
  unsigned char bonusvajat_ennen_ = 0;
};

// ---- Class best -----------------------------------------------------------------------

struct Jasen {
  bool omassa;          // in the class tested, else in the other class
  std::int32_t tulos;
  std::uint32_t liput;
};

struct Parastapaus {
  const char* nimi;
  std::vector<Jasen> jasenet;
  std::int32_t paras;
  int kuka;             // index into jasenet, -1 none
};

TEST_F(Sarjan_Parhaat, SarjanParasAikaTapauksittain) {
  const std::vector<Parastapaus> tapaukset = {
      {"tyhja", {}, 0x7FFFFFFF, -1},
      {"vain_ilman_tulosta", {{true, 0, 0}, {true, -5, 0}}, 0x7FFFFFFF, -1},
      {"pienin", {{true, 3600000, 0}, {true, 0, 0}, {true, 3550000, 0}, {true, 3700000, 0}}, 3550000, 2},
      {"tasan_alempi_paikka", {{true, 3600000, 0}, {true, 3550000, 0}, {true, 3550000, 0}}, 3550000, 1},
      {"ei_lopputulosta_pois", {{true, 3500000, TILA_EI_LOPPUTULOSTA}, {true, 3600000, 0}}, 3600000, 1},
      {"toisen_sarjan_pois", {{false, 3000000, 0}, {true, 3600000, 0}}, 3600000, 1},
      {"yksi_ms", {{true, 3600000, 0}, {true, 1, 0}}, 1, 1},
  };
  for (const Parastapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    ASSERT_EQ(Tee_Testisarja("H21"), sarja_);
    ASSERT_EQ(Tee_Testisarja("D21"), toinen_);
    std::vector<int> karsinat;
    for (const Jasen& j : t.jasenet) karsinat.push_back(Uusi(j.omassa ? sarja_ : toinen_, K10_00, j.tulos, j.liput));
    std::int16_t kuka = 99;
    EXPECT_EQ(Sarjan_Paras_Aika(static_cast<std::int16_t>(sarja_), &kuka), t.paras);
    EXPECT_EQ(kuka, t.kuka < 0 ? -1 : karsinat[static_cast<std::size_t>(t.kuka)]);
  }
}

TEST_F(Sarjan_Parhaat, YhdistelmasarjanParasOnJasenjoukosta) {
  const int a = Uusi(sarja_, K10_00, 3600000);
  const int b = Uusi(toinen_, K10_00, 3400000);
  const int c = Uusi(toinen_, K10_00, 3300000);  // not a member
  const int d = Uusi(sarja_, K10_00, 3200000, TILA_EI_LOPPUTULOSTA);
  const int v = Virtuaalisarja({a, b, d});
  ASSERT_GT(v, 0);
  std::int16_t kuka = 0;
  EXPECT_EQ(Sarjan_Paras_Aika(static_cast<std::int16_t>(v), &kuka), 3400000);
  EXPECT_EQ(kuka, b);
  // The members' own classes keep their own bests.
  EXPECT_EQ(Sarjan_Paras_Aika(static_cast<std::int16_t>(toinen_), &kuka), 3300000);
  EXPECT_EQ(kuka, c);
  // Without the kind, the class has no records of its own.
  sarjat[v].LiputB = 0;
  EXPECT_EQ(Sarjan_Paras_Aika(static_cast<std::int16_t>(v), &kuka), 0x7FFFFFFF);
  EXPECT_EQ(kuka, -1);
}

TEST_F(Sarjan_Parhaat, VirheellinenSarjaEiLoydaKetaan) {
  Uusi(sarja_, K10_00, 3600000);
  std::int16_t kuka = 0;
  for (int sarja : {0, -1, 32000}) {
    EXPECT_EQ(Sarjan_Paras_Aika(static_cast<std::int16_t>(sarja), &kuka), 0x7FFFFFFF) << sarja;
    EXPECT_EQ(kuka, -1) << sarja;
  }
  EXPECT_EQ(Sarjan_Paras_Aika(static_cast<std::int16_t>(sarja_), nullptr), 3600000);
}

// ---- The leader on the course -----------------------------------------------------------

TEST_F(Sarjan_Parhaat, RadallaLyhinKellonMukaan) {
  Uusi(sarja_, K10_00);                                 // 30 min
  const int b = Uusi(sarja_, K10_05);                   // 25 min
  Uusi(sarja_, K10_05);                                 // 25 min, later slot
  Uusi(sarja_, K10_16, 0, TILA_EI_LOPPUTULOSTA);        // out of the results
  Uusi(sarja_, K10_17, 600000);                         // finished
  Uusi(toinen_, K10_17);                                // other class
  std::uint16_t kuka = 0;
  EXPECT_EQ(Radalla_Lyhin_Juoksuaika(static_cast<std::uint16_t>(sarja_), &kuka, static_cast<std::int32_t>(K10_30)),
            1500000);
  EXPECT_EQ(kuka, b);
}

TEST_F(Sarjan_Parhaat, RadallaEiKetaan) {
  Uusi(sarja_, K10_00, 3600000);
  Uusi(sarja_, K10_00, 0, TILA_EI_LOPPUTULOSTA);
  std::uint16_t kuka = 0;
  EXPECT_EQ(Radalla_Lyhin_Juoksuaika(static_cast<std::uint16_t>(sarja_), &kuka, static_cast<std::int32_t>(K10_30)),
            0x7FFFFFFF);
  EXPECT_EQ(kuka, 0xFFFF);
  kuka = 0;
  EXPECT_EQ(Radalla_Lyhin_Juoksuaika(static_cast<std::uint16_t>(toinen_), &kuka, static_cast<std::int32_t>(K10_30)),
            0x7FFFFFFF);
  EXPECT_EQ(kuka, 0xFFFF);
}

TEST_F(Sarjan_Parhaat, RadallaYhdistelmasarjanJasenista) {
  const int a = Uusi(sarja_, K10_00);
  const int b = Uusi(toinen_, K10_05);
  Uusi(toinen_, K10_16);  // shortest, but not a member
  const int v = Virtuaalisarja({a, b});
  ASSERT_GT(v, 0);
  std::uint16_t kuka = 0;
  EXPECT_EQ(Radalla_Lyhin_Juoksuaika(static_cast<std::uint16_t>(v), &kuka, static_cast<std::int32_t>(K10_30)),
            1500000);
  EXPECT_EQ(kuka, b);
}

// With an estimate setting the time on the course is the credit plus the finish estimate.
TEST_F(Sarjan_Parhaat, RadallaEnnusteenMukaan) {
  Valiaikapisteet(sarja_, {2000, 4000});
  const int a = Uusi(sarja_, K10_00);  // 4 km at 16 min: 40 min, by the last stretch 43 min
  ASSERT_GE(Aseta_Aikatietue(a, 2000, K10_07, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 4000, K10_16, AT_VALIAIKA), 0);
  const int b = Uusi(sarja_, K10_01);  // 2 km at 10 min: 50 min, also by the last stretch
  ASSERT_GE(Aseta_Aikatietue(b, 2000, K10_01 + 600000, AT_VALIAIKA), 0);
  K(b).Penalty = -540000;              // a credit that takes it to 41 min
  const auto kysy = [&](std::uint16_t& kuka) {
    return Radalla_Lyhin_Juoksuaika(static_cast<std::uint16_t>(sarja_), &kuka, static_cast<std::int32_t>(K10_30));
  };
  std::uint16_t kuka = 0;
  ennuste = 0;  // by the clock: 30 min against 29 min
  EXPECT_EQ(kysy(kuka), 1740000);
  EXPECT_EQ(kuka, b);
  ennuste = 1;
  EXPECT_EQ(kysy(kuka), 2400000);
  EXPECT_EQ(kuka, a);
  ennuste = 2;
  EXPECT_EQ(kysy(kuka), 2460000);
  EXPECT_EQ(kuka, b);
}

// The display's forms: the forecast only where there is a passing to forecast
// by, else the running time; without ennusteella the running time of all.
TEST_F(Sarjan_Parhaat, SeurannanAjatEnnusteellaJaIlman) {
  Valiaikapisteet(sarja_, {2000, 4000});
  const int a = Uusi(sarja_, K10_00);  // 4 km at 16 min: 40 min
  ASSERT_GE(Aseta_Aikatietue(a, 2000, K10_07, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 4000, K10_16, AT_VALIAIKA), 0);
  const int b = Uusi(sarja_, K10_01);  // 2 km at 10 min: 50 min, less a credit of 9 min
  ASSERT_GE(Aseta_Aikatietue(b, 2000, K10_01 + 600000, AT_VALIAIKA), 0);
  K(b).Penalty = -540000;
  const int c = Uusi(sarja_, K10_05);  // no passing
  const int d = Uusi(sarja_, K10_00, 2450000);
  K(d).Rank = 1;
  const auto kello = static_cast<std::int32_t>(K10_30);
  const auto luokka = static_cast<std::uint16_t>(sarja_);
  ennuste = 1;
  std::uint16_t kuka = 0;
  // The plain query puts the one without a passing at 0.
  EXPECT_EQ(Radalla_Lyhin_Juoksuaika(luokka, &kuka, kello), 0);
  EXPECT_EQ(kuka, c);
  EXPECT_EQ(Seurannan_Lyhin_Juoksuaika(luokka, &kuka, kello, true), 1500000);
  EXPECT_EQ(kuka, c);
  K(c).Starttime = K10_00_30 - 1800000;  // out since 9:30:30: 59:30, after the others
  EXPECT_EQ(Seurannan_Lyhin_Juoksuaika(luokka, &kuka, kello, true), 2400000);
  EXPECT_EQ(kuka, a);
  EXPECT_EQ(Seurannan_Lyhin_Juoksuaika(luokka, &kuka, kello, false), 1740000);
  EXPECT_EQ(kuka, b);

  std::vector<Aikajarjestyksen_Kilpailija> jarjestys;
  const auto Jarjestys = [&]() {
    std::vector<std::vector<std::uint32_t>> rivit;
    for (const Aikajarjestyksen_Kilpailija& r : jarjestys)
      rivit.push_back({static_cast<std::uint32_t>(r.karsina), r.aika, r.sija});
    return rivit;
  };
  const auto u = [](int karsina) { return static_cast<std::uint32_t>(karsina); };
  Sarja_Aikajarjestyksessa(0, luokka, kello, true, jarjestys);
  EXPECT_EQ(Jarjestys(), (std::vector<std::vector<std::uint32_t>>{
                             {u(a), 2400000, 0}, {u(d), 2450000, 1}, {u(b), 2460000, 0}, {u(c), 3570000, 0}}));
  Sarja_Aikajarjestyksessa(0, luokka, kello, false, jarjestys);
  EXPECT_EQ(Jarjestys(), (std::vector<std::vector<std::uint32_t>>{
                             {u(b), 1740000, 0}, {u(a), 1800000, 0}, {u(d), 2450000, 1}, {u(c), 3570000, 0}}));
}

// The display's forms leave out those not on the course: a start after the
// clock, none, or "no time"; a finisher stays whatever its start. The plain
// query is left as it is.
TEST_F(Sarjan_Parhaat, SeurantaOhittaaLahtemattomat) {
  const int a = Uusi(sarja_, K10_05);  // 25 min
  const int b = Uusi(sarja_, K10_00);  // 30 min
  const int f = Uusi(sarja_, 0, 1500000);
  K(f).Rank = 1;
  const int myohemmin = Uusi(sarja_, K10_30 + 60000);
  Uusi(sarja_, 0);
  Uusi(sarja_, static_cast<std::uint32_t>(EI_AIKAA));
  const auto kello = static_cast<std::int32_t>(K10_30);
  const auto luokka = static_cast<std::uint16_t>(sarja_);
  const auto u = [](int karsina) { return static_cast<std::uint32_t>(karsina); };
  for (bool ennusteella : {false, true}) {
    SCOPED_TRACE(ennusteella);
    std::uint16_t kuka = 0;
    EXPECT_EQ(Seurannan_Lyhin_Juoksuaika(luokka, &kuka, kello, ennusteella), 1500000);
    EXPECT_EQ(kuka, a);
    std::vector<Aikajarjestyksen_Kilpailija> jarjestys;
    Sarja_Aikajarjestyksessa(0, luokka, kello, ennusteella, jarjestys);
    std::vector<std::vector<std::uint32_t>> rivit;
    for (const Aikajarjestyksen_Kilpailija& r : jarjestys)
      rivit.push_back({static_cast<std::uint32_t>(r.karsina), r.aika, r.sija});
    EXPECT_EQ(rivit, (std::vector<std::vector<std::uint32_t>>{
                         {u(a), 1500000, 0}, {u(f), 1500000, 1}, {u(b), 1800000, 0}}));
  }
  // Once the clock has passed his start he is out there.
  std::uint16_t kuka = 0;
  EXPECT_EQ(Seurannan_Lyhin_Juoksuaika(luokka, &kuka, kello + 120000, false), 60000);
  EXPECT_EQ(kuka, myohemmin);
  EXPECT_EQ(Radalla_Lyhin_Juoksuaika(luokka, &kuka, kello), 0);
}

// ---- Stepping through the class in time order ---------------------------------------------

struct Askel {
  std::int32_t alaraja;
  std::int32_t ohitettavia;
  int kuka;             // 0..3 the competitors below, -1 none
  std::uint32_t aika;
  std::uint32_t sija;
};

TEST_F(Sarjan_Parhaat, AikajarjestyksessaAskeltaen) {
  // 100 s, 100 s and 105 s finished, one running at 102 s, and one out of the results.
  const int kello = static_cast<int>(K10_00) + 102000;
  const int a = Uusi(sarja_, K10_00, 100000);
  K(a).Rank = 1;
  Uusi(sarja_, K10_00, 90000, TILA_EI_LOPPUTULOSTA);
  const int b = Uusi(sarja_, K10_00, 100000);
  K(b).Rank = 1;
  const int c = Uusi(sarja_, K10_00, 105000);
  K(c).Rank = 3;
  const int d = Uusi(sarja_, K10_00);
  Uusi(toinen_, K10_00, 101000);  // another class
  const int karsinat[] = {a, b, c, d};
  const Askel askeleet[] = {
      {0, 0, 0, 100000, 1},      {100000, 0, 0, 100000, 1}, {100000, 1, 1, 100000, 1},
      {100000, 2, 3, 102000, 0}, {102000, 1, 2, 105000, 3}, {105000, 1, -1, 0, 0},
      {101000, 0, 3, 102000, 0}, {106000, 0, -1, 0, 0},
  };
  for (const Askel& s : askeleet) {
    SCOPED_TRACE(testing::Message() << s.alaraja << " / " << s.ohitettavia);
    std::uint32_t aika = 7;
    std::uint32_t sija = 7;
    const int kuka = Seuraava_Aikajarjestyksessa(s.alaraja, static_cast<std::uint16_t>(sarja_), s.ohitettavia, kello,
                                                 &aika, &sija);
    EXPECT_EQ(kuka, s.kuka < 0 ? 65535 : karsinat[s.kuka]);
    EXPECT_EQ(aika, s.aika);
    EXPECT_EQ(sija, s.sija);
  }
}

TEST_F(Sarjan_Parhaat, KokoSarjaAikajarjestyksessaKerralla) {
  // As above, the slots given so that the equal times are not in slot order of creation.
  const int kello = static_cast<int>(K10_00) + 102000;
  const int c = Uusi(sarja_, K10_00, 105000);
  K(c).Rank = 3;
  const int a = Uusi(sarja_, K10_00, 100000);
  K(a).Rank = 1;
  Uusi(sarja_, K10_00, 90000, TILA_EI_LOPPUTULOSTA);
  const int d = Uusi(sarja_, K10_00);
  const int b = Uusi(sarja_, K10_00, 100000);
  K(b).Rank = 1;
  Uusi(toinen_, K10_00, 101000);
  struct Odotettu {
    int karsina;
    std::uint32_t aika, sija;
  };
  const auto Vertaa = [](const std::vector<Aikajarjestyksen_Kilpailija>& saatu, const std::vector<Odotettu>& odotettu) {
    ASSERT_EQ(saatu.size(), odotettu.size());
    for (std::size_t i = 0; i < saatu.size(); ++i) {
      EXPECT_EQ(saatu[i].karsina, odotettu[i].karsina) << i;
      EXPECT_EQ(saatu[i].aika, odotettu[i].aika) << i;
      EXPECT_EQ(saatu[i].sija, odotettu[i].sija) << i;
    }
  };
  std::vector<Aikajarjestyksen_Kilpailija> jarjestys{{99, 1, 1}};
  Sarja_Aikajarjestyksessa(0, static_cast<std::uint16_t>(sarja_), kello, false, jarjestys);
  Vertaa(jarjestys, {{a, 100000, 1}, {b, 100000, 1}, {d, 102000, 0}, {c, 105000, 3}});
  Sarja_Aikajarjestyksessa(101000, static_cast<std::uint16_t>(sarja_), kello, false, jarjestys);
  Vertaa(jarjestys, {{d, 102000, 0}, {c, 105000, 3}});
  Sarja_Aikajarjestyksessa(0, static_cast<std::uint16_t>(toinen_ + 5), kello, false, jarjestys);
  EXPECT_TRUE(jarjestys.empty());

  // The same walk step by step.
  std::vector<Odotettu> askeltaen;
  std::int32_t raja = 0;
  std::int32_t ohitettavia = 0;
  for (;;) {
    std::uint32_t aika = 0;
    std::uint32_t sija = 0;
    const int kuka =
        Seuraava_Aikajarjestyksessa(raja, static_cast<std::uint16_t>(sarja_), ohitettavia, kello, &aika, &sija);
    if (kuka == 65535) break;
    ohitettavia = static_cast<std::int32_t>(aika) == raja ? ohitettavia + 1 : 1;
    raja = static_cast<std::int32_t>(aika);
    askeltaen.push_back({kuka, aika, sija});
  }
  Sarja_Aikajarjestyksessa(0, static_cast<std::uint16_t>(sarja_), kello, false, jarjestys);
  Vertaa(jarjestys, askeltaen);
}

TEST_F(Sarjan_Parhaat, AikajarjestyksessaNegatiivinenRadallaOnNolla) {
  // With an estimate a credit larger than the estimate makes the time negative.
  ennuste = 1;
  const int a = Uusi(sarja_, K10_00, 100000);
  K(a).Rank = 1;
  const int b = Uusi(sarja_, K10_00);  // no passing: estimate 0
  K(b).Penalty = -5000;
  std::uint32_t aika = 7;
  std::uint32_t sija = 7;
  EXPECT_EQ(Seuraava_Aikajarjestyksessa(0, static_cast<std::uint16_t>(sarja_), 0, static_cast<std::int32_t>(K10_30),
                                        &aika, &sija),
            b);
  EXPECT_EQ(aika, 0u);
  EXPECT_EQ(sija, 0u);
  EXPECT_EQ(Seuraava_Aikajarjestyksessa(0, static_cast<std::uint16_t>(sarja_), 1, static_cast<std::int32_t>(K10_30),
                                        &aika, &sija),
            a);
  EXPECT_EQ(aika, 100000u);
  EXPECT_EQ(sija, 1u);
}

TEST_F(Sarjan_Parhaat, AikajarjestyksessaYhdistelmasarja) {
  const int a = Uusi(sarja_, K10_00, 100000);
  K(a).Rank = 4;  // the position in its own class
  const int b = Uusi(toinen_, K10_00, 95000);
  K(b).Rank = 2;
  Uusi(toinen_, K10_00, 90000);  // not a member
  const int v = Virtuaalisarja({a, b});
  ASSERT_GT(v, 0);
  std::uint32_t aika = 0;
  std::uint32_t sija = 0;
  EXPECT_EQ(Seuraava_Aikajarjestyksessa(0, static_cast<std::uint16_t>(v), 0, 0, &aika, &sija), b);
  EXPECT_EQ(aika, 95000u);
  EXPECT_EQ(sija, 2u);
  EXPECT_EQ(Seuraava_Aikajarjestyksessa(95000, static_cast<std::uint16_t>(v), 1, 0, &aika, &sija), a);
  EXPECT_EQ(aika, 100000u);
  EXPECT_EQ(sija, 4u);
}

// ---- Starters -----------------------------------------------------------------------------

struct Lahtijatapaus {
  std::int16_t sarja;   // 1 = H21, 2 = D21, 3 = the third class, else as given
  int ensimmainen;      // index of the starters below, -1 none
  std::int32_t myohaisin;
};

TEST_F(Sarjan_Parhaat, LahtijatTapauksittain) {
  const int kolmas = Tee_Testisarja("H40");
  const int tyhja = Tee_Testisarja("D40");
  ASSERT_GT(kolmas, 0);
  ASSERT_GT(tyhja, 0);
  const int lahtijat[] = {
      Uusi(sarja_, K10_00_30),                          // 0
      Uusi(sarja_, K10_00),                             // 1 earliest of H21
      Uusi(sarja_, K10_00),                             // 2 as early, later slot
      Uusi(sarja_, K10_01, 0, TILA_EI_LOPPUTULOSTA),    // 3 latest of H21; status bit 0 counts here
      Uusi(sarja_, EI_AIKAA),                           // 4 no start time
      Uusi(sarja_, 86400500),                           // 5 a next-day value
      Uusi(toinen_, 32400000),                          // 6 09:00:00, earliest of all
      Uusi(toinen_, 39600000),                          // 7 11:00:00
      Uusi(kolmas, 86400000),                           // 8 the largest start there can be
      Uusi(kolmas, 86400001),                           // 9 no start time
      Uusi(toinen_, 28800000),                          // 10 08:00:00, deleted below
  };
  K(lahtijat[10]).ClassID = 0;
  const Lahtijatapaus tapaukset[] = {
      {static_cast<std::int16_t>(sarja_), 1, 36060000},
      {static_cast<std::int16_t>(toinen_), 6, 39600000},
      {static_cast<std::int16_t>(kolmas), 8, 86400000},
      {0, 6, 86400000},
      {-1, 6, 86400000},
      {static_cast<std::int16_t>(tyhja), -1, 0},
  };
  for (const Lahtijatapaus& t : tapaukset) {
    SCOPED_TRACE(t.sarja);
    EXPECT_EQ(Ensimmainen_Lahtija(t.sarja), t.ensimmainen < 0 ? 65535 : lahtijat[t.ensimmainen]);
    EXPECT_EQ(Sarjan_Myohaisin_Lahtoaika(t.sarja), t.myohaisin);
  }
}

TEST_F(Sarjan_Parhaat, LahtijatIlmanLahtoaikojaEiKetaan) {
  Uusi(sarja_, EI_AIKAA);
  Uusi(sarja_, 90000000);
  EXPECT_EQ(Ensimmainen_Lahtija(static_cast<std::int16_t>(sarja_)), 65535);
  EXPECT_EQ(Sarjan_Myohaisin_Lahtoaika(static_cast<std::int16_t>(sarja_)), 0);
  EXPECT_EQ(Ensimmainen_Lahtija(0), 65535);
  EXPECT_EQ(Sarjan_Myohaisin_Lahtoaika(0), 0);
}

// ---- The finish estimate ----------------------------------------------------------------------

TEST_F(Sarjan_Parhaat, LoppuaikaValiajastaNeljakymmentaMinuuttia) {
  Valiaikapisteet(sarja_, {2000, 4000});
  const int k = Uusi(sarja_, K10_00);
  ASSERT_GE(Aseta_Aikatietue(k, 4000, K10_16, AT_VALIAIKA), 0);
  for (int e : {0, 1, 2}) {  // no earlier point passed: every setting measures the whole race
    ennuste = e;
    EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 2400000) << e;
  }
  EXPECT_FLOAT_EQ(K(k).Nopeus, 0.0041666667f);
}

TEST_F(Sarjan_Parhaat, LoppuaikaViimeisimmastaValistaNeljakymmentakolme) {
  Valiaikapisteet(sarja_, {2000, 4000});
  const int k = Uusi(sarja_, K10_00);
  ASSERT_GE(Aseta_Aikatietue(k, 2000, K10_07, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 4000, K10_16, AT_VALIAIKA), 0);
  ennuste = 2;
  EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 2580000);
  EXPECT_FLOAT_EQ(K(k).Nopeus, 0.0037037037f);
  ennuste = 1;
  EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 2400000);
}

struct Ennustetapaus {
  const char* nimi;
  std::vector<std::int32_t> pisteet;
  std::vector<std::pair<std::int32_t, std::uint32_t>> valiajat;   // distance, time of day
  std::uint32_t lahto;
  std::int32_t arvio;
};

TEST_F(Sarjan_Parhaat, LoppuaikaViimeisinValiTapauksittain) {
  const std::vector<Ennustetapaus> tapaukset = {
      // 4 km at 16 min, the previous point at 3 km at 10 min: 6 km x 6 min/km.
      {"edellinen_piste", {2000, 3000, 4000}, {{2000, K10_07}, {3000, K10_00 + 600000}, {4000, K10_16}},
       K10_00, 960000 + 2160000},
      // The previous point has no time: the whole race.
      {"edellinen_ilman_aikaa", {2000, 3000, 4000}, {{2000, K10_07}, {4000, K10_16}}, K10_00, 2400000},
      // The first point: the whole race.
      {"ensimmainen_piste", {4000, 6000}, {{4000, K10_16}}, K10_00, 2400000},
      // A distance that is not a point of the class: the whole race.
      {"ei_pisteessa", {2000, 5000}, {{2000, K10_07}, {4000, K10_16}}, K10_00, 2400000},
      // Passings after midnight count on from the start day.
      {"yli_puolenyon", {2000, 4000}, {{2000, K00_02}, {4000, K00_11}}, K23_55, 2580000},
  };
  ennuste = 2;
  for (const Ennustetapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    ASSERT_EQ(Tee_Testisarja("H21"), sarja_);
    sarjat[sarja_].Distance = 10000;
    Valiaikapisteet(sarja_, t.pisteet);
    const int k = Uusi(sarja_, t.lahto);
    for (const auto& [matka, aika] : t.valiajat) ASSERT_GE(Aseta_Aikatietue(k, matka, aika, AT_VALIAIKA), 0);
    EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), t.arvio);
  }
}

TEST_F(Sarjan_Parhaat, LoppuaikaIlmanValiaikaaNolla) {
  Valiaikapisteet(sarja_, {2000, 4000});
  const int k = Uusi(sarja_, K10_00);
  K(k).Nopeus = 0.005f;
  for (int e : {0, 1, 2}) {
    ennuste = e;
    EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 0) << e;
  }
  EXPECT_EQ(K(k).Nopeus, 0.005f);
  EXPECT_EQ(Arvioi_Loppuaika(-1, static_cast<std::int16_t>(sarja_)), 0);
  EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), 0), 0);
}

// Without a measured stretch the stored speed is used; a stored speed of 0
// (none ever measured) gives no estimate instead of a division by zero.
struct Nopeustapaus {
  const char* nimi;
  float nopeus;
  std::int32_t matka;       // of the one split, at the start time
  std::int32_t arvio;
  float nopeus_jalkeen;
};

TEST_F(Sarjan_Parhaat, LoppuaikaTallennetullaNopeudella) {
  const Nopeustapaus tapaukset[] = {
      {"tallennettu", 0.005f, 4000, 1200000, 0.005f},
      {"nolla", 0.0f, 4000, 0, 0.0f},
      {"negatiivinen", -0.004f, 4000, 0, -0.004f},
  };
  for (const Nopeustapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    ASSERT_EQ(Tee_Testisarja("H21"), sarja_);
    sarjat[sarja_].Distance = 10000;
    Valiaikapisteet(sarja_, {2000, 4000});
    const int k = Uusi(sarja_, K10_00);
    K(k).Nopeus = t.nopeus;
    ASSERT_GE(Aseta_Aikatietue(k, t.matka, K10_00, AT_VALIAIKA), 0);  // 0 ms measured
    EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), t.arvio);
    EXPECT_EQ(K(k).Nopeus, t.nopeus_jalkeen);
  }
}

TEST_F(Sarjan_Parhaat, LoppuaikaNollamatkastaEiArviota) {
  // A split at the start line measures a speed of 0.
  Valiaikapisteet(sarja_, {0, 4000});
  const int k = Uusi(sarja_, K10_00);
  K(k).Nopeus = 0.005f;
  ASSERT_GE(Aseta_Aikatietue(k, 0, K10_01, AT_VALIAIKA), 0);
  EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 0);
  EXPECT_EQ(K(k).Nopeus, 0.0f);
}

// ---- Lap races ------------------------------------------------------------------------------

class Kierroskisa : public Sarjan_Parhaat {
 protected:
  void SetUp() override {
    Sarjan_Parhaat::SetUp();
    Sarja& s = sarjat[sarja_];
    s.LiputA |= SARJA_A_KIERROSLASKENTA;
    s.TotalLaps = 4;
    s.FirstLapLen = 1000;
    s.LapLength = 3000;
    s.Distance = 10000;
  }
};

TEST_F(Kierroskisa, IlmanKierroksiaNolla) {
  const int k = Uusi(sarja_, K10_00);
  ASSERT_GE(Aseta_Aikatietue(k, 4000, K10_16, AT_VALIAIKA), 0);  // splits do not count in a lap race
  EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 0);
}

TEST_F(Kierroskisa, KokoKisanNopeudella) {
  // Two laps (1 km + 3 km) at 17 min: 6 km to go at 4.25 min/km.
  const int k = Uusi(sarja_, K10_00);
  ASSERT_GE(Aseta_Aikatietue(k, 1, K10_05, AT_KIERROS), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 2, K10_17, AT_KIERROS), 0);
  ennuste = 1;
  EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 2550000);
  EXPECT_FLOAT_EQ(K(k).Nopeus, 0.0039215686f);
}

TEST_F(Kierroskisa, ViimeisenKierroksenNopeudella) {
  // The second lap, 3 km in 12 min: 6 km to go at 4 min/km.
  const int k = Uusi(sarja_, K10_00);
  ASSERT_GE(Aseta_Aikatietue(k, 1, K10_05, AT_KIERROS), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 2, K10_17, AT_KIERROS), 0);
  ennuste = 2;
  EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 2460000);
}

// A split-time file line can name any lap with any time: lap 1 431 656 is
// 4 294 966 000 m, and a time of 0xFFFFFFFF runs 4 258 967 295 ms; their
// product does not fit in 64 bits.
TEST_F(Kierroskisa, ValtavaKierrosEiYlivuoda) {
  const int k = Uusi(sarja_, K10_00);
  ASSERT_GE(Aseta_Aikatietue(k, 1431656, 0xFFFFFFFFu, AT_KIERROS), 0);
  ennuste = 1;
  EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 9917);
}

TEST_F(Kierroskisa, EnsimmaisellaKierroksellaKokoMatka) {
  const int k = Uusi(sarja_, K10_00);
  ASSERT_GE(Aseta_Aikatietue(k, 1, K10_05, AT_KIERROS), 0);  // 1 km in 5 min: 9 km to go
  ennuste = 2;
  EXPECT_EQ(Arvioi_Loppuaika(static_cast<std::int16_t>(k), static_cast<std::int16_t>(sarja_)), 3000000);
}

}  // namespace
