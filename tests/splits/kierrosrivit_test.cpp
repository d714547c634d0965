// Lap, control and sector rows under a competitor's line of a printed list,
// written to an output file.
#include "splits/kierrosrivit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "transponders/leimaushistoria.h"

namespace {

constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t MIN = 60000;

class Kierrosrivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    tarkkuus_ = Maali_Tulostustarkkuus;
    Maali_Tulostustarkkuus = '=';
    sarja = Tee_Testisarja("M21", 1);
    ASSERT_GE(sarja, 1);
  }
  void TearDown() override {
    Maali_Tulostustarkkuus = tarkkuus_;
    Rekisteroi_Leimaushistorian_Sijat();
    Kisatesti::TearDown();
  }
  int Uusi(int numero) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Juoksija", 0);
    EXPECT_GE(k, 0);
    if (k >= 0) kilpailijat[k]->Starttime = K10_00;
    return k;
  }
  // A lap race of three laps of 1 000 m, distances in metres, speeds
  // without a unit in km/h.
  void Kierroskisa() {
    Sarja& s = sarjat[sarja];
    s.TotalLaps = 3;
    s.FirstLapLen = s.LapLength = s.LastLapLen = 1000;
    s.Distance = 3000;
    s.LiputA |= SARJA_A_MATKAT_METREINA;
  }
  void Kierros(int k, int kierros, std::uint32_t minuutteja) {
    ASSERT_NE(Aseta_Aikatietue(k, kierros, K10_00 + minuutteja * MIN, AT_KIERROS), -1);
  }
  std::vector<std::string> Rivit(const std::function<void(int)>& kirjoita) {
    return Jaa_Riveiksi(Tulostiedoston_Sisalto(Polku("rivit.txt"), kirjoita));
  }
  int sarja = 0;
  char tarkkuus_ = '>';
};

TEST_F(Kierrosrivit, OmatKierroksetNumeroJaMatkaAjattomalle) {
  Kierroskisa();
  const int k = Uusi(1);
  // Lap 2 has no time: lap 3 keeps its passing but has no lap time, place
  // or lap speed (from lap 1 it would span two laps).
  Kierros(k, 1, 5);
  Kierros(k, 3, 16);
  kilpailijat[k]->Rounds = 3;
  int n = -9;
  const auto rivit = Rivit([&](int t) { n = Tulosta_Omat_Kierrokset(t, static_cast<std::int16_t>(k), sarja); });
  EXPECT_EQ(n, 2);
  const std::vector<std::string> odotettu = {
      "  1         5.00      1.  12.000      1000 m                  5.00    12.000",
      "  2                                   2000 m",
      "Maali                                 3000 m                 16.00    11.250",
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

// A time over two laps takes no part in the own places: lap 1 (10:00) is
// second behind lap 4 (6:00), not third behind lap 3's 8:00 from lap 1.
TEST_F(Kierrosrivit, OmatSijatIlmanKahdenKierroksenAikaa) {
  Kierroskisa();
  sarjat[sarja].TotalLaps = 4;
  sarjat[sarja].Distance = 4000;
  const int k = Uusi(1);
  Kierros(k, 1, 10);
  Kierros(k, 3, 18);
  Kierros(k, 4, 24);
  kilpailijat[k]->Rounds = 4;
  int n = -9;
  const auto rivit = Rivit([&](int t) { n = Tulosta_Omat_Kierrokset(t, static_cast<std::int16_t>(k), sarja); });
  EXPECT_EQ(n, 3);
  const std::vector<std::string> odotettu = {
      "  1        10.00      2.   6.000      1000 m                 10.00     6.000",
      "  2                                   2000 m",
      "  3                                   3000 m                 18.00    10.000",
      "Maali       6.00      1.  10.000      4000 m                 24.00    10.000",
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

// After a lap not run the history keeps the passing and its place but shows
// no lap time, lap place or lap speed; the columns stay where they are.
TEST_F(Kierrosrivit, KierroshistoriaEiKierrosaikaaAjattomanJalkeen) {
  Kierroskisa();
  const int a = Uusi(1);
  const int b = Uusi(2);
  Kierros(a, 1, 5);
  Kierros(a, 3, 16);  // lap 2 has no time
  kilpailijat[a]->Rounds = 3;
  Kierros(b, 1, 4);
  Kierros(b, 2, 13);
  Kierros(b, 3, 20);
  kilpailijat[b]->Rounds = 3;
  int n = -9;
  const auto rivit = Rivit([&](int t) { n = Tulosta_Kierroshistoria(t, static_cast<std::int16_t>(a), sarja); });
  EXPECT_EQ(n, 2);
  const std::vector<std::string> odotettu = {
      "     5:00 (2.)  12.000        5:00 (2.)  12.000             1000 m",
      "                              16:00 (1.)  11.250            3000 m",
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

TEST_F(Kierrosrivit, EiKierroksiaEiRiveja) {
  Kierroskisa();
  const int k = Uusi(1);
  Kierros(k, 1, 5);
  kilpailijat[k]->Rounds = 0;
  int omat = -9, historia = -9;
  const auto rivit = Rivit([&](int t) {
    omat = Tulosta_Omat_Kierrokset(t, static_cast<std::int16_t>(k), sarja);
    historia = Tulosta_Kierroshistoria(t, static_cast<std::int16_t>(k), sarja);
  });
  EXPECT_EQ(omat, 0);
  EXPECT_EQ(historia, 0);
  EXPECT_TRUE(rivit.empty());
}

TEST_F(Kierrosrivit, KierroshistoriaPysahtyyKilpailijanKierroksiin) {
  Kierroskisa();
  const int a = Uusi(1);
  const int b = Uusi(2);
  Kierros(a, 1, 5);
  Kierros(a, 2, 12);
  Kierros(a, 3, 16);
  kilpailijat[a]->Rounds = 2;  // lap 3 is not shown
  Kierros(b, 1, 4);
  Kierros(b, 2, 13);
  kilpailijat[b]->Rounds = 2;
  int n = -9;
  const auto rivit = Rivit([&](int t) { n = Tulosta_Kierroshistoria(t, static_cast<std::int16_t>(a), sarja); });
  EXPECT_EQ(n, 2);
  const std::vector<std::string> odotettu = {
      "     5:00 (2.)  12.000        5:00 (2.)  12.000             1000 m",
      "     7:00 (1.)   8.571        12:00 (1.)  10.000            2000 m",
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

// Control punches as time records of type 'R'; the only one in the class is first.
TEST_F(Kierrosrivit, RastivaliajatNousevassaJarjestyksessa) {
  const int k = Uusi(1);
  ASSERT_NE(Aseta_Aikatietue(k, 5, K10_00 + 9 * MIN, AT_RASTI), -1);
  ASSERT_NE(Aseta_Aikatietue(k, 3, K10_00 + 4 * MIN, AT_RASTI), -1);
  ASSERT_NE(Aseta_Aikatietue(k, 50, K10_00 + 12 * MIN, AT_RASTI), -1);
  int n = -9;
  const auto rivit = Rivit([&](int t) { n = Tulosta_Rastivaliaikarivit(t, static_cast<std::int16_t>(k)); });
  EXPECT_EQ(n, 2);
  const std::vector<std::string> odotettu = {
      "                3        10.04.00      4.00      ( 1.)   4.00      ( 1.)",
      "                5        10.09.00      9.00      ( 1.)   5.00      ( 1.)",
      "",
  };
  EXPECT_EQ(rivit, odotettu);
}

// The places come from the punch history's registered functions.
int Ajan_Sija(int sarja, std::int32_t kulunut, int rasti) { return sarja * 0 + rasti + kulunut / 60000; }
int Valin_Sija(int, std::int32_t vali, int rasti) { return 10 * rasti + vali / 60000; }

TEST_F(Kierrosrivit, RastienSijatRekisteroidyista) {
  static constexpr Rastisijat sijat{Ajan_Sija, Valin_Sija};
  Rekisteroi_Rastisijat(&sijat);
  const int k = Uusi(1);
  ASSERT_NE(Aseta_Aikatietue(k, 3, K10_00 + 4 * MIN, AT_RASTI), -1);
  const auto rivit = Rivit([&](int t) { Tulosta_Rastivaliaikarivit(t, static_cast<std::int16_t>(k)); });
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0], "                3        10.04.00      4.00      ( 7.)   4.00      (34.)");
}

class Sektoririvit : public Kierrosrivit {
 protected:
  // Splits at 3 km ('P') and 6 km ('K'); the run to the finish is '*'.
  void SetUp() override {
    Kierrosrivit::SetUp();
    Sarja& s = sarjat[sarja];
    s.Sector = '*';
    s.Precision = '=';
    ASSERT_EQ(Lisaa_Valiaikapiste(sarja, 3000, 1), 0);
    ASSERT_EQ(Lisaa_Valiaikapiste(sarja, 6000, 1), 1);
    s.Intermedpoints = 2;
    s.IntermedTable[0].Sektori = 'P';
    s.IntermedTable[1].Sektori = 'K';
  }
  // Splits and a finish at 20 minutes: only members with a result are placed.
  void Juoksu(int k, std::uint32_t eka, std::uint32_t toka) {
    ASSERT_EQ(Aseta_Aikatietue(k, 3000, K10_00 + eka * MIN, AT_VALIAIKA), 1);
    ASSERT_EQ(Aseta_Aikatietue(k, 6000, K10_00 + toka * MIN, AT_VALIAIKA), 1);
    kilpailijat[k]->Finishtime = K10_00 + 20 * MIN;
    kilpailijat[k]->Totaltime = static_cast<std::int32_t>(20 * MIN);
  }
};

TEST_F(Sektoririvit, AjatJaSijatTaiViivat) {
  const int a = Uusi(1);
  const int b = Uusi(2);
  Juoksu(a, 10, 15);  // P 10:00, K 5:00
  Juoksu(b, 9, 17);   // P 9:00, K 8:00
  int n = -9;
  auto rivit = Rivit([&](int t) { n = Tulosta_Sektoriajat(t, static_cast<std::uint16_t>(a), sarja); });
  EXPECT_EQ(n, 1);
  std::vector<std::string> odotettu = {" Sektorit (PK) :10:00 (2.)     5:00 (1.)", ""};
  EXPECT_EQ(rivit, odotettu);

  kilpailijat[a]->Flags |= TILA_EI_LOPPUTULOSTA;
  rivit = Rivit([&](int t) { n = Tulosta_Sektoriajat(t, static_cast<std::uint16_t>(a), sarja); });
  EXPECT_EQ(n, 1);
  odotettu = {" Sektorit (PK) :---- (--)      ---- (--)", ""};
  EXPECT_EQ(rivit, odotettu);
}

// An entry longer than its 16 columns is written whole when no entry
// follows it on the line.
TEST_F(Sektoririvit, PitkaViimeinenMerkintaKokonaan) {
  sarjat[sarja].Precision = '@';
  const int a = Uusi(1);
  constexpr std::uint32_t TUNTI = 60 * MIN;
  ASSERT_EQ(Aseta_Aikatietue(a, 3000, K10_00 + 5 * MIN, AT_VALIAIKA), 1);
  ASSERT_EQ(Aseta_Aikatietue(a, 6000, K10_00 + 5 * MIN + 10 * TUNTI + 456, AT_VALIAIKA), 1);
  kilpailijat[a]->Finishtime = K10_00 + 11 * TUNTI;
  kilpailijat[a]->Totaltime = static_cast<std::int32_t>(11 * TUNTI);
  int n = -9;
  const auto rivit = Rivit([&](int t) { n = Tulosta_Sektoriajat(t, static_cast<std::uint16_t>(a), sarja); });
  EXPECT_EQ(n, 1);
  const std::vector<std::string> odotettu = {" Sektorit (PK) :5:00.000 (1.)  10:00:00.456 (1.)", ""};
  EXPECT_EQ(rivit, odotettu);
}

TEST_F(Sektoririvit, EiPisteitaTaiKirjaimiaEiRiveja) {
  const int a = Uusi(1);
  Juoksu(a, 10, 15);
  Sarja& s = sarjat[sarja];
  struct Tapaus {
    const char* nimi;
    int pisteita;
    char eka, toka;
  };
  const Tapaus tapaukset[] = {{"ei pisteita", 0, 'P', 'K'},
                              {"liikaa pisteita", 48, 'P', 'K'},
                              {"ei kirjaimia", 2, '*', '*'}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    s.Intermedpoints = static_cast<std::uint8_t>(t.pisteita);
    s.IntermedTable[0].Sektori = t.eka;
    s.IntermedTable[1].Sektori = t.toka;
    int n = -9;
    const auto rivit =
        Rivit([&](int tuloste) { n = Tulosta_Sektoriajat(tuloste, static_cast<std::uint16_t>(a), sarja); });
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(rivit.empty());
  }
}

}  // namespace
