// The split, compact, stage and own-split rows under a competitor's line,
// written to an output file and read back.
#include "splits/valiaikarivit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "results/tulosteet.h"
#include "splits/valiaikarivit_testi.h"

namespace {

using namespace valiaikarivit_testi;

class Valiaikarivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sakolliset_ = sakolliset_ajat;
    s_ = Pistesarja("H21", {2500, 5000});
    ASSERT_GE(s_, 1);
    a_ = Juoksija(s_, 1, {{2500, 600000}, {5000, 1230000}}, 1800000, 1);
    b_ = Juoksija(s_, 2, {{2500, 590000}, {5000, 1260000}}, 1860000, 2);
    // Passed the first point only.
    c_ = Juoksija(s_, 3, {{2500, 600000}}, 1920000, 3);
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    ASSERT_GE(c_, 0);
  }
  void TearDown() override {
    sakolliset_ajat = sakolliset_;
    Kisatesti::TearDown();
  }
  // The lines the writer wrote into a file (8-bit), and its return value.
  std::vector<std::string> Rivit(const std::function<int(int)>& kirjoita, int* tulos = nullptr) {
    int palautus = 0;
    const std::string sisalto =
        Tulostiedoston_Sisalto(Polku("rivit.txt"), [&](int tiedosto) { palautus = kirjoita(tiedosto); });
    if (tulos != nullptr) *tulos = palautus;
    return Jaa_Riveiksi(pfcp::Utf8ToCp1252(sisalto));
  }
  static std::uint16_t U(int i) { return static_cast<std::uint16_t>(i); }

  int s_ = 0, a_ = -1, b_ = -1, c_ = -1;
  bool sakolliset_ = true;
};

TEST_F(Valiaikarivit, ValiajatSarakkeittain) {
  int tulos = 0;
  const auto rivit = Rivit([&](int t) { return Tulosta_Valiajat(t, U(a_), U(s_)); }, &tulos);
  EXPECT_EQ(tulos, 3);
  const std::vector<std::string> odotettu = {
      Rivi({{5, " 0.0 -  2.5"}, {18, " 10.00,0"}, {29, "(2.)"}}),
      Rivi({{5, " 2.5 -  5.0"}, {18, " 10.30,0"}, {29, "(1.)"}, {38, "Lähtö-  5.0"}, {53, " 20.30,0"}, {64, "(1.)"}}),
      Rivi({{5, " 5.0 - Maali"}, {18, " 9.30,0"}, {29, "(1.)"}, {38, "Lähtö- Maali"}, {53, " 30.00,0"}, {64, "(1.)"}}),
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

// After a point not passed there is no leg: neither to the next point nor
// to the finish.
TEST_F(Valiaikarivit, OhitettuPisteEiAnnaOsuutta) {
  const auto rivit = Rivit([&](int t) { return Tulosta_Valiajat(t, U(c_), U(s_)); });
  const std::vector<std::string> odotettu = {
      Rivi({{5, " 0.0 -  2.5"}, {18, " 10.00,0"}, {29, "(2.)"}}),
      Rivi({{5, " 2.5 -  5.0"}, {38, "Lähtö-  5.0"}}),
      Rivi({{5, " 5.0 - Maali"}, {38, "Lähtö- Maali"}, {53, " 32.00,0"}, {64, "(3.)"}}),
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

// A point missed and the next one passed: the time from the start at the
// next point is no leg, so that row has no leg time and no leg place.
TEST_F(Valiaikarivit, OhitetunJalkeenEiOsuutta) {
  const int e = Juoksija(s_, 5, {{5000, 1230000}}, 1900000, 4);
  ASSERT_GE(e, 0);
  const auto rivit = Rivit([&](int t) { return Tulosta_Valiajat(t, U(e), U(s_)); });
  const std::vector<std::string> odotettu = {
      Rivi({{5, " 0.0 -  2.5"}}),
      Rivi({{5, " 2.5 -  5.0"}, {38, "Lähtö-  5.0"}, {53, " 20.30,0"}, {64, "(1.)"}}),
      Rivi({{5, " 5.0 - Maali"}, {18, " 11.10,0"}, {29, "(3.)"}, {38, "Lähtö- Maali"}, {53, " 31.40,0"}, {64, "(4.)"}}),
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

// In the list of a combined class a member's split keeps the shooting
// penalties of its own class, as the other members' splits do.
TEST_F(Valiaikarivit, YhdistelmasarjassaOmanSarjanSakot) {
  const int a = Pistesarja("AMP", {2500});
  const int v = Pistesarja("YHD", {2500});
  ASSERT_GE(a, 1);
  ASSERT_GE(v, 1);
  sarjat[a].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[a].ClassPenaltyPoints = 1;
  sarjat[a].PenaltyBaseValue = 60;
  sarjat[v].LiputB = (sarjat[v].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  const int x = Juoksija(a, 41, {{2500, 600000}}, 1800000, 1);
  const int y = Juoksija(a, 42, {{2500, 630000}});
  ASSERT_GE(x, 0);
  ASSERT_GE(y, 0);
  ASSERT_GE(Aseta_Aikatietue(x, 2500, 1, AT_OHILAUKAUKSET), 0);
  kilpailijat[x]->Penalties_got = 1;
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(v, x), x);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(v, y), y);
  // 10:00 and one minute for the miss: 11:00, behind the 10:30 without.
  const std::string odotettu = Rivi({{5, " 0.0 -  2.5"}, {18, " 11.00,0"}, {29, "(2.)"}});
  for (int sarja : {a, v}) {
    const auto rivit = Rivit([&](int t) { return Tulosta_Valiajat(t, U(x), U(sarja)); });
    ASSERT_EQ(rivit.size(), 3u) << sarja;
    EXPECT_EQ(rivit[0], odotettu) << sarja;
    // The finish: 30:00 and the minute of the penalty.
    EXPECT_EQ(rivit[1].substr(53, 8), " 31.00,0") << sarja;
  }
}

TEST_F(Valiaikarivit, SakotMaalirivilleAikaJaSakotLajissa) {
  ::Sarja& s = sarjat[s_];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  s.PenaltyBaseValue = 60;
  kilpailijat[a_]->Penalties_got = 2;
  struct Tapaus {
    bool sakolliset;
    const char* aika;
    const char* vali;
  };
  const Tapaus tapaukset[] = {{true, " 32.00,0", " 11.30,0"}, {false, " 30.00,0", " 9.30,0"}};
  for (const Tapaus& t : tapaukset) {
    sakolliset_ajat = t.sakolliset;
    const auto rivit = Rivit([&](int k) { return Tulosta_Valiajat(k, U(a_), U(s_)); });
    ASSERT_EQ(rivit.size(), 4u);
    EXPECT_EQ(rivit[2].substr(53, 8), t.aika) << t.sakolliset;
    EXPECT_EQ(rivit[2].substr(18, 8), std::string(t.vali) + (t.vali[2] == '.' ? " " : "")) << t.sakolliset;
  }
}

TEST_F(Valiaikarivit, MatkaKilometreinaPuoletYlos) {
  struct Tapaus {
    std::int32_t matka;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {{0, " 0.0"}, {1250, " 1.3"}, {1249, " 1.2"}, {2500, " 2.5"}, {10050, "10.1"}};
  for (const Tapaus& t : tapaukset) {
    char teksti[16];
    Kilometreina(teksti, t.matka);
    EXPECT_STREQ(teksti, t.teksti) << t.matka;
  }
  const int s = Pistesarja("D21", {1250});
  ASSERT_GE(s, 1);
  const int k = Juoksija(s, 21, {{1250, 300000}}, 900000, 1);
  const auto rivit = Rivit([&](int t) { return Tulosta_Valiajat(t, U(k), U(s)); });
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[0].substr(5, 11), " 0.0 -  1.3");
  EXPECT_EQ(rivit[1].substr(5, 12), " 1.3 - Maali");
}

TEST_F(Valiaikarivit, EiKelvollisiaPisteitaEiRiveja) {
  struct Tapaus {
    int pisteita;
    bool taulu;
  };
  const Tapaus tapaukset[] = {{0, true}, {48, true}, {2, false}};
  for (const Tapaus& t : tapaukset) {
    ::Sarja& s = sarjat[s_];
    Valiaikapiste* taulu = s.IntermedTable;
    const std::uint8_t pisteet = s.Intermedpoints;
    s.Intermedpoints = static_cast<std::uint8_t>(t.pisteita);
    if (!t.taulu) s.IntermedTable = nullptr;
    int valiajat = -1, tiivis = -1, omat = -1;
    const auto rivit = Rivit([&](int f) {
      valiajat = Tulosta_Valiajat(f, U(a_), U(s_));
      tiivis = Tulosta_Tiivis_Valiaikarivi(f, U(a_), U(s_), 80);
      omat = Tulosta_Omat_Valiajat(f, U(a_), U(s_));
      return 0;
    });
    s.IntermedTable = taulu;
    s.Intermedpoints = pisteet;
    EXPECT_EQ(valiajat, 0) << t.pisteita << t.taulu;
    EXPECT_EQ(tiivis, 0) << t.pisteita << t.taulu;
    EXPECT_EQ(omat, 0) << t.pisteita << t.taulu;
    EXPECT_TRUE(rivit.empty()) << t.pisteita << t.taulu;
  }
}

}  // namespace

namespace {

using namespace valiaikarivit_testi;

class TiivisRivi : public Kisatesti {
 protected:
  std::vector<std::string> Rivit(int kilpailija, int sarja, int leveys, int* tulos) {
    const std::string sisalto = Tulostiedoston_Sisalto(Polku("tiivis.txt"), [&](int t) {
      *tulos = Tulosta_Tiivis_Valiaikarivi(t, static_cast<std::uint16_t>(kilpailija),
                                           static_cast<std::uint16_t>(sarja), leveys);
    });
    return Jaa_Riveiksi(sisalto);
  }
};

// Entries while the points were passed, wrapped at the width; the point
// after a gap is not shown though it has a time.
TEST_F(TiivisRivi, KaaritettyJaPaattyyOhitettuun) {
  const int s = Pistesarja("H21", {2500, 5000, 7500, 10000, 12500}, '>', 15000);
  ASSERT_GE(s, 1);
  const int k = Juoksija(s, 1, {{2500, 600000}, {5000, 1230000}, {7500, 1800000}, {12500, 3000000}});
  ASSERT_GE(k, 0);
  int tulos = 0;
  const auto rivit = Rivit(k, s, 60, &tulos);
  EXPECT_EQ(tulos, 2);
  const std::vector<std::string> odotettu = {
      "     2.5 km ( 1.) 10.00,0;      5.0 km ( 1.) 20.30,0",
      "     7.5 km ( 1.) 30.00,0",
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

// An entry longer than the one before it (the first time with hours) goes
// to a new line rather than losing the end of its time at the width.
TEST_F(TiivisRivi, PidempiMerkintaEiKatkea) {
  const int s = Pistesarja("H21", {5000, 10000}, '>', 15000);
  ASSERT_GE(s, 1);
  const int k = Juoksija(s, 1, {{5000, 3590000}, {10000, 4800000}});
  ASSERT_GE(k, 0);
  int tulos = 0;
  const auto rivit = Rivit(k, s, 52, &tulos);
  EXPECT_EQ(tulos, 2);
  const std::vector<std::string> odotettu = {
      "     5.0 km ( 1.) 59.50,0",
      "    10.0 km ( 1.) 1.20.00,0",
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

// Widths up to 260 make lines longer than a printed line of 150.
TEST_F(TiivisRivi, LeveaRiviPidempiKuinTulostusrivi) {
  std::vector<std::int32_t> pisteet;
  std::vector<std::pair<std::int32_t, std::int32_t>> ajat;
  for (int i = 1; i <= 12; ++i) {
    pisteet.push_back(i * 1000);
    ajat.emplace_back(i * 1000, i * 240000);
  }
  const int s = Pistesarja("H21", pisteet, '>', 13000);
  ASSERT_GE(s, 1);
  const int k = Juoksija(s, 1, ajat);
  ASSERT_GE(k, 0);
  int tulos = 0;
  const auto rivit = Rivit(k, s, 260, &tulos);
  EXPECT_EQ(tulos, 2);
  ASSERT_EQ(rivit.size(), 3u);
  // From position 1 two entries of 23 and seven of 24 with eight separators.
  EXPECT_EQ(rivit[0].size(), 239u);
  EXPECT_EQ(rivit[0].substr(0, 28), "     1.0 km ( 1.) 4.00,0;   ");
  EXPECT_EQ(rivit[0].substr(212), ";      9.0 km ( 1.) 36.00,0");
  EXPECT_EQ(rivit[1], "    10.0 km ( 1.) 40.00,0;     11.0 km ( 1.) 44.00,0;     12.0 km ( 1.) 48.00,0");
  EXPECT_EQ(rivit[2], "");
}

// A width beyond the widest line is taken as the widest: the line never runs
// past its buffer.
TEST_F(TiivisRivi, LiianLeveaRajataanLeveimpaan) {
  std::vector<std::int32_t> pisteet;
  std::vector<std::pair<std::int32_t, std::int32_t>> ajat;
  for (int i = 1; i <= 15; ++i) {
    pisteet.push_back(i * 1000);
    ajat.emplace_back(i * 1000, i * 240000);
  }
  const int s = Pistesarja("H21", pisteet, '>', 16000);
  ASSERT_GE(s, 1);
  const int k = Juoksija(s, 1, ajat);
  ASSERT_GE(k, 0);
  int tulos = 0;
  const auto rivit = Rivit(k, s, 400, &tulos);
  EXPECT_EQ(tulos, 2);
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[0].size(), 239u);
  EXPECT_EQ(rivit[1], "    10.0 km ( 1.) 40.00,0;     11.0 km ( 1.) 44.00,0;     12.0 km ( 1.) 48.00,0;     "
                      "13.0 km ( 1.) 52.00,0;     14.0 km ( 1.) 56.00,0;     15.0 km ( 1.) 1.00.00,0");
}

class Vaiheajat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    s_ = Pistesarja("TRI", {2500, 5000});
    ASSERT_GE(s_, 1);
    a_ = Juoksija(s_, 1, {{2500, 600000}, {5000, 1230000}}, 1800000, 1);
    b_ = Juoksija(s_, 2, {{2500, 590000}, {5000, 1260000}}, 1860000, 2);
    c_ = Juoksija(s_, 3, {{2500, 600000}});
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    ASSERT_GE(c_, 0);
  }
  std::vector<std::string> Rivit(int kilpailija, int* tulos) {
    const std::string sisalto = Tulostiedoston_Sisalto(Polku("vaiheet.txt"), [&](int t) {
      *tulos = Tulosta_Vaiheajat(t, static_cast<std::uint16_t>(kilpailija), static_cast<std::uint16_t>(s_));
    });
    return Jaa_Riveiksi(sisalto);
  }
  int s_ = 0, a_ = -1, b_ = -1, c_ = -1;
};

TEST_F(Vaiheajat, VaiheetJaViimeinenLoppuosuudesta) {
  struct Tapaus {
    int* kilpailija;
    std::vector<std::string> rivit;
  };
  const Tapaus tapaukset[] = {
      {&a_, {"  10.00,0 (2.);   10.30,0 (1.);   9.30,0 (1.)", ""}},
      {&b_, {"  9.50,0 (1.);   11.10,0 (2.);   10.00,0 (2.)", ""}},
      // Without a result: the stages passed, no last stage.
      {&c_, {"  10.00,0 (2.);", ""}},
  };
  for (const Tapaus& t : tapaukset) {
    int tulos = 0;
    EXPECT_EQ(Rivit(*t.kilpailija, &tulos), t.rivit) << *t.kilpailija;
    EXPECT_EQ(tulos, 1);
  }
}

TEST_F(Vaiheajat, IlmanPisteitaVainViimeinenVaihe) {
  sarjat[s_].Intermedpoints = 0;
  int tulos = 0;
  EXPECT_EQ(Rivit(a_, &tulos), (std::vector<std::string>{"  30.00,0 (1.)", ""}));
}

TEST_F(Vaiheajat, PitkaRiviJatkuuSeuraavalle) {
  std::vector<std::int32_t> pisteet;
  std::vector<std::pair<std::int32_t, std::int32_t>> ajat;
  for (int i = 1; i <= 5; ++i) {
    pisteet.push_back(i * 1000);
    ajat.emplace_back(i * 1000, i * 300000);
  }
  const int s = Pistesarja("TRI5", pisteet, '>', 6000);
  ASSERT_GE(s, 1);
  const int k = Juoksija(s, 7, ajat, 1800000, 1);
  ASSERT_GE(k, 0);
  int tulos = 0;
  const std::string sisalto = Tulostiedoston_Sisalto(Polku("vaiheet5.txt"), [&](int t) {
    tulos = Tulosta_Vaiheajat(t, static_cast<std::uint16_t>(k), static_cast<std::uint16_t>(s));
  });
  // 15 characters an entry: the sixth would begin past 66.
  const std::vector<std::string> odotettu = {
      "  5.00,0 (1.);   5.00,0 (1.);   5.00,0 (1.);   5.00,0 (1.);   5.00,0 (1.);",
      "  5.00,0 (1.)",
      "",
  };
  EXPECT_EQ(Jaa_Riveiksi(sisalto), odotettu);
  EXPECT_EQ(tulos, 2);
}

TEST_F(Valiaikarivit, OmatValiajatNopeuksin) {
  int tulos = 0;
  const auto rivit = Rivit([&](int t) { return Tulosta_Omat_Valiajat(t, U(c_), U(s_)); }, &tulos);
  EXPECT_EQ(tulos, 3);
  // 2.5 km in 10:00 is 15 km/h; the finish row's time is the result over the class's 7.5 km.
  const std::vector<std::string> odotettu = {
      Rivi({{5, " 0.0 -  2.5"}, {18, " 10.00,0"}, {30, " 15.000"}}),
      Rivi({{5, " 2.5 -  5.0"}, {38, "Lähtö-  5.0"}}),
      Rivi({{5, " 5.0 - Maali"}, {38, "Lähtö- Maali"}, {53, " 32.00,0"}, {65, " 14.062"}}),
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

}  // namespace

namespace {

using namespace valiaikarivit_testi;

// In a lap race the points stand for the laps at their distances: the times
// are the lap passings, the places those of the laps and of the stretches
// between laps.
TEST_F(Valiaikarivit, KierroskisassaKierrostenOhitusajoista) {
  const int s = Pistesarja("KIER", {2500, 5000}, '>', 7500);
  ASSERT_GE(s, 1);
  ::Sarja& luokka = sarjat[s];
  luokka.TotalLaps = 3;
  luokka.FirstLapLen = luokka.LapLength = luokka.LastLapLen = 2500;
  luokka.LiputA |= SARJA_A_KIERROSLASKENTA;
  ASSERT_EQ(On_Kierroskisa(s), 1);
  struct Juoksu {
    int numero;
    std::uint32_t kierros1, kierros2;
    std::int32_t tulos;
  };
  const Juoksu juoksut[] = {{31, 600000, 1230000, 1800000}, {32, 590000, 1260000, 1860000}};
  int x = -1;
  for (const Juoksu& j : juoksut) {
    const int k = Juoksija(s, j.numero, {}, j.tulos, j.numero - 30);
    ASSERT_GE(k, 0);
    kilpailijat[k]->Rounds = 3;
    ASSERT_EQ(Aseta_Aikatietue(k, 1, LAHTO + j.kierros1, AT_KIERROS), 1);
    ASSERT_EQ(Aseta_Aikatietue(k, 2, LAHTO + j.kierros2, AT_KIERROS), 1);
    if (x < 0) x = k;
  }
  const auto rivit = Rivit([&](int t) { return Tulosta_Valiajat(t, U(x), U(s)); });
  const std::vector<std::string> odotettu = {
      Rivi({{5, " 0.0 -  2.5"}, {18, " 10.00,0"}, {29, "(2.)"}}),
      Rivi({{5, " 2.5 -  5.0"}, {18, " 10.30,0"}, {29, "(1.)"}, {38, "Lähtö-  5.0"}, {53, " 20.30,0"}, {64, "(1.)"}}),
      Rivi({{5, " 5.0 - Maali"}, {18, " 9.30,0"}, {29, "(1.)"}, {38, "Lähtö- Maali"}, {53, " 30.00,0"}, {64, "(1.)"}}),
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

}  // namespace
