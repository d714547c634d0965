// A relay team's printed row in the standings after a leg.
#include "splits/osuusrivit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/viestijoukkueet.h"
#include "support/testikansio.h"
#include "support/viestikisa_testi.h"

namespace {

// A relay of three legs of 5 km with two teams; team B's second runner is
// faster than team A's.
class Osuusrivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    tarkkuus_ = Tarkkuus;
    merkki_ = aikamerkki;
    Tarkkuus = '>';
    aikamerkki = '.';
    viesti_ = Tee_Testiviesti(3, osuus_, 5000);
    ASSERT_GE(viesti_, 1);
    a_ = Joukkue(1, 1, "Kalevan Kisa", "Kalevan Kisa", {{"Aalto Antti", 600000}, {"Berg Bertil", 610000}});
    b_ = Joukkue(2, 2, "Vuoksen Veikot", "Vuoksen Veikot", {{"Eerola Eero", 605000}, {"Forsman Frans", 600000}});
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
  }
  void TearDown() override {
    Tarkkuus = tarkkuus_;
    aikamerkki = merkki_;
    Kisatesti::TearDown();
  }

  int Joukkue(std::uint16_t tunnus, int numero, const char* nimi, const char* seura,
              const std::vector<Testiosuus>& juoksut) {
    return Tee_Testijoukkue(viesti_, osuus_, 3, tunnus, numero, nimi, seura, juoksut, jasenet_[tunnus]);
  }

  std::string Rivi(int joukkue, std::int32_t aika, int sija, int osuus, int* pituus = nullptr) {
    char rivi[OSUUSRIVIN_LEVEYS + 1];
    std::memset(rivi, 'Z', sizeof rivi);
    const int n = Osuusrivi_Tekstina(viesti_, rivi, joukkue, aika, sija, osuus);
    if (pituus != nullptr) *pituus = n;
    EXPECT_EQ(std::strlen(rivi), static_cast<std::size_t>(n));
    return rivi;
  }

  char tarkkuus_ = '>';
  char merkki_ = '.';
  int viesti_ = 0;
  int osuus_[4] = {};
  int jasenet_[3][4] = {};
  int a_ = -1, b_ = -1;
};

TEST_F(Osuusrivit, RivinKentatOmissaSarakkeissaan) {
  int pituus = 0;
  // Place, team, its time through leg 2 (ending at 35), the leg class, the
  // runner, its own result (ending at 73) and its place in the leg class.
  EXPECT_EQ(Rivi(a_, 1210000, 2, 2, &pituus),
            "  2  Kalevan Kisa            20.10,0 OS2     Berg Bertil           10.10,0 2.");
  EXPECT_EQ(pituus, 77);
  EXPECT_EQ(Rivi(b_, 1205000, 1, 2), "  1  Vuoksen Veikot          20.05,0 OS2     Forsman Frans         10.00,0 1.");
  EXPECT_EQ(Rivi(b_, 605000, 1, 1), "  1  Vuoksen Veikot          10.05,0 OS1     Eerola Eero           10.05,0 2.");
}

TEST_F(Osuusrivit, LyhytJoukkueenNimiKorvataanSeuralla) {
  struct Tapaus {
    const char* nimi;
    const char* odotettu;
  };
  for (const Tapaus& t : {Tapaus{"", "  1  Kalevan Kisa            10.00,0 OS1     Aalto Antti           10.00,0 1."},
                          Tapaus{"K", "  1  Kalevan Kisa            10.00,0 OS1     Aalto Antti           10.00,0 1."},
                          Tapaus{"KK", "  1  KK                      10.00,0 OS1     Aalto Antti           10.00,0 1."}}) {
    Kopioi_Teksti_Kenttaan(kilpailijat[a_]->Name, t.nimi, sizeof kilpailijat[a_]->Name);
    EXPECT_EQ(Rivi(a_, 600000, 1, 1), t.odotettu) << "nimi '" << t.nimi << "'";
  }
}

TEST_F(Osuusrivit, PitkatKentatPeittyvatSeuraavalla) {
  Kopioi_Teksti_Kenttaan(kilpailijat[a_]->Name, "Kalevan Kisan Urheilijat ja Veik", sizeof kilpailijat[a_]->Name);
  Kopioi_Teksti_Kenttaan(kilpailijat[jasenet_[1][1]]->Name, "Aaltonen-Virtanen Antti Johannes",
                         sizeof kilpailijat[jasenet_[1][1]]->Name);
  // The time covers the end of the team name; the runner's result the end of
  // the runner's name; the position and the class code keep their columns.
  EXPECT_EQ(Rivi(a_, 600000, 12, 1), " 12  Kalevan Kisan Urheilijat10.00,0kOS1     Aaltonen-Virtanen Antt10.00,0n1.");
}

TEST_F(Osuusrivit, IlmanOsuudenJuoksijaaEiRivia) {
  // The runner of leg 2 belongs to no team any more.
  kilpailijat[jasenet_[1][2]]->TeamID = 0;
  int pituus = -1;
  EXPECT_EQ(Rivi(a_, 1210000, 1, 2, &pituus), "");
  EXPECT_EQ(pituus, 0);
  // Leg 1 of the same team still has its row.
  EXPECT_EQ(Rivi(a_, 600000, 1, 1).substr(0, 17), "  1  Kalevan Kisa");
}

TEST_F(Osuusrivit, OsuusRajojenUlkopuoleltaEiRivia) {
  for (int osuus : {0, -1, 4, 21}) {
    int pituus = -1;
    EXPECT_EQ(Rivi(a_, 600000, 1, osuus, &pituus), "") << osuus;
    EXPECT_EQ(pituus, 0) << osuus;
  }
  // A slot without a record, and a runner of no team.
  const int yksin = Lisaa_Kilpailija(osuus_[1], 99, "Yksin", 0);
  ASSERT_GE(yksin, 0);
  for (int joukkue : {9999, yksin}) {
    int pituus = -1;
    EXPECT_EQ(Rivi(joukkue, 600000, 1, 1, &pituus), "") << joukkue;
    EXPECT_EQ(pituus, 0) << joukkue;
  }
}

}  // namespace
