// Relay standings after a leg, printed: the teams' summed legs, their order
// and places, read back from the print file.
#include "results/osuustilanne.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "timing/kisakello.h"

namespace {

void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
  aika->wSecond = 5;
}

// A relay class "V3" of three legs (5, 5 and 7.5 km) printed to a print file.
class Osuustilanne : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    tarkkuus_ = Tarkkuus;
    Tarkkuus = '=';
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    Aseta_Kisakellon_Lahde(Testin_Aika, nullptr);
    viesti_ = Tee_Testisarja("V3");
    ASSERT_GE(viesti_, 1);
    Sarja& v = sarjat[viesti_];
    Kopioi_Teksti_Kenttaan(v.Classname, "Viesti", sizeof v.Classname);
    v.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    v.LiputC |= SARJA_C_VIESTIN_SARJA;
    v.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    v.Legs = 3;
    const std::uint32_t matkat[] = {0, 5000, 5000, 7500};
    for (int n = 1; n <= 3; ++n) {
      osuus_[n] = Tee_Testisarja(("V3-" + std::to_string(n)).c_str());
      ASSERT_GE(osuus_[n], 1);
      Sarja& o = sarjat[osuus_[n]];
      o.LiputB = SARJATYYPPI_OSUUS;
      o.Legnumber = static_cast<std::uint8_t>(n);
      o.Distance = matkat[n];
    }
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    Lopeta_Tulostus_Tiedostoon();
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    Tarkkuus = tarkkuus_;
    Kisatesti::TearDown();
  }

  // A team: its record (returned) and a runner per given leg result (ms;
  // 0 = no result yet, negative = out of the results with DNF).
  std::int16_t Joukkue(int numero, const char* nimi, std::vector<std::int32_t> tulokset,
                       const char* seura = "Seura") {
    const int t = Lisaa_Kilpailija(viesti_, numero, nimi, 0);
    EXPECT_GE(t, 0);
    if (t < 0) return -1;
    Kilpailija& jk = *kilpailijat[t];
    jk.TeamID = static_cast<std::uint16_t>(numero);
    jk.Legno = 0;
    Kopioi_Teksti_Kenttaan(jk.Clubname, seura, sizeof jk.Clubname);
    for (std::size_t i = 0; i < tulokset.size(); ++i) {
      const int o = Lisaa_Kilpailija(osuus_[i + 1], numero, "Juoksija", 0);
      EXPECT_GE(o, 0);
      if (o < 0) return -1;
      Kilpailija& j = *kilpailijat[o];
      j.TeamID = static_cast<std::uint16_t>(numero);
      j.Legno = static_cast<std::uint8_t>(i + 1);
      if (tulokset[i] < 0) {
        j.Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
        j.Totaltime = -tulokset[i];
      } else {
        j.Totaltime = tulokset[i];
      }
    }
    return static_cast<std::int16_t>(t);
  }
  int Tulosta(std::vector<std::int16_t> joukkueet, int osuus) {
    joukkueet.push_back(-1);
    return Tulosta_Osuustilanne(static_cast<std::uint16_t>(viesti_), joukkueet.data(),
                                static_cast<std::int16_t>(osuus));
  }
  std::vector<std::string> Rivit() {
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }
  // The team columns of the printed rows (place, name, time: columns 0-35),
  // after the class heading.
  std::vector<std::string> Joukkuerivit() {
    std::vector<std::string> rivit;
    bool otsikon_jalkeen = false;
    for (const std::string& r : Rivit()) {
      if (r.find("=====") != std::string::npos) {
        otsikon_jalkeen = true;
        continue;
      }
      if (otsikon_jalkeen && !r.empty()) rivit.push_back(r.substr(0, 36));
    }
    return rivit;
  }

  int viesti_ = 0;
  int osuus_[4] = {};
  char tarkkuus_ = 0;
  std::string tiedosto_;
};

TEST_F(Osuustilanne, AfterLegTwoOfThreeCountsLegsOneAndTwo) {
  const auto kiri = Joukkue(1, "Kiri", {1800000, 1900000, 2000000});
  const auto ahkera = Joukkue(2, "Ahkera", {1750000, 2000000, 0});
  Joukkue(3, "Hiihto", {0, 0, 0});  // no leg result: not listed
  // Its second runner has no result: one leg and 5 km only, behind both.
  const auto veto = Joukkue(4, "Veto", {1700000, 0, 0});
  const auto tyhja = Joukkue(5, "", {1800000, 1950000, 0}, "Nimetön seura");
  (void)kiri;
  (void)ahkera;
  (void)veto;
  (void)tyhja;
  std::vector<std::int16_t> kaikki;
  for (int t = 0; t < Kilpailijoita_Varattu(); ++t)
    if (kilpailijat[t] && kilpailijat[t]->ClassID == viesti_) kaikki.push_back(static_cast<std::int16_t>(t));
  EXPECT_EQ(Tulosta(kaikki, 2), 4);
  const std::vector<std::string> odotettu = {
      "  1  Kiri                    1.01.40",
      "  2  Ahkera                  1.02.30",
      "  2  Nimetön seura           1.02.30",  // equal sums share a place; an empty name shows the club
      "  4  Veto                      28.20",
  };
  EXPECT_EQ(Joukkuerivit(), odotettu);
  const std::vector<std::string> rivit = Rivit();
  ASSERT_GE(rivit.size(), 4u);
  const std::vector<std::string> alku(rivit.begin(), rivit.begin() + 4);
  const std::vector<std::string> otsikko = {"", "     Viesti  Osuus 2  V3", "     ===================", ""};
  EXPECT_EQ(alku, otsikko);
}

// Leg classes without a distance: a team whose second runner has no result
// still stands behind the teams through both legs.
TEST_F(Osuustilanne, LegsWithoutDistanceStillRankByLegsCovered) {
  for (int n = 1; n <= 3; ++n) sarjat[osuus_[n]].Distance = 0;
  const auto kiri = Joukkue(1, "Kiri", {1800000, 1900000, 0});
  const auto veto = Joukkue(2, "Veto", {1700000, 0, 0});
  const auto ahkera = Joukkue(3, "Ahkera", {1750000, 2000000, 0});
  EXPECT_EQ(Tulosta({veto, kiri, ahkera}, 2), 3);
  const std::vector<std::string> odotettu = {
      "  1  Kiri                    1.01.40",
      "  2  Ahkera                  1.02.30",
      "  3  Veto                      28.20",
  };
  EXPECT_EQ(Joukkuerivit(), odotettu);
}

TEST_F(Osuustilanne, EqualSumsShareAPlaceAndStatusesFollowResults) {
  // Team records out of the results come after every team with a result.
  const auto hylatty = Joukkue(1, "Hylätty", {1000000, 1000000, 1000000});
  kilpailijat[hylatty]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DSQ;
  const auto a = Joukkue(2, "Alfa", {2000000, 2000000, 2000000});
  const auto b = Joukkue(3, "Beta", {1900000, 2100000, 2000000});
  const auto c = Joukkue(4, "Gamma", {2000000, 2000000, 2001000});
  const auto keskeytti = Joukkue(5, "Keskeytti", {1500000, 1500000, -900000});
  kilpailijat[keskeytti]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  EXPECT_EQ(Tulosta({hylatty, a, b, c, keskeytti}, 3), 5);
  const std::vector<std::string> odotettu = {
      "  1  Alfa                    1.40.00",
      "  1  Beta                    1.40.00",
      "  3  Gamma                   1.40.01",
      // Its last runner's DNF leaves two legs and 10 km: DNF before DSQ.
      "  4  Keskeytti                 50.00",
      "  5  Hylätty                   50.00",
  };
  EXPECT_EQ(Joukkuerivit(), odotettu);
}

TEST_F(Osuustilanne, NothingPrintedForABadLegOrList) {
  const auto a = Joukkue(1, "Alfa", {2000000, 2000000, 2000000});
  EXPECT_EQ(Tulosta({a}, 0), 0);
  EXPECT_EQ(Tulosta({a}, 4), 0);
  EXPECT_EQ(Tulosta({}, 1), 0);
  EXPECT_EQ(Tulosta_Osuustilanne(static_cast<std::uint16_t>(viesti_), nullptr, 1), 0);
  EXPECT_TRUE(Rivit().empty());
  EXPECT_EQ(Tulosta({a}, 3), 1);
  EXPECT_EQ(Joukkuerivit(), std::vector<std::string>{"  1  Alfa                    1.40.00"});
}

TEST_F(Osuustilanne, RelayOfMoreThanTwentyLegsGetsNoStandings) {
  const auto a = Joukkue(1, "Alfa", {2000000, 2000000, 2000000});
  sarjat[viesti_].Legs = 21;
  EXPECT_EQ(Tulosta({a}, 1), 0);
  sarjat[viesti_].Legs = 20;
  // Twenty legs are counted; this team has three runners only, so it cannot be gathered.
  EXPECT_EQ(Tulosta({a}, 1), 0);
  EXPECT_TRUE(Rivit().empty());
}

TEST_F(Osuustilanne, TeamMissingARunnerAbandonsThePrintout) {
  const auto a = Joukkue(1, "Alfa", {2000000, 2000000, 2000000});
  const auto b = Joukkue(2, "Beta", {1900000, 2100000});
  EXPECT_EQ(Tulosta({a, b}, 1), 0);
  EXPECT_TRUE(Rivit().empty());
}

TEST_F(Osuustilanne, RowNearThePageEndStartsANewPage) {
  std::vector<std::int16_t> joukkueet;
  const char* nimet[] = {"Alfa", "Beta", "Gamma", "Delta", "Eta", "Zeta", "Theta"};
  for (int i = 0; i < 7; ++i)
    joukkueet.push_back(Joukkue(i + 1, nimet[i], {1800000 + 60000 * i, 0, 0}));
  Sivu = 64;
  tulostusrivi = 54;
  EXPECT_EQ(Tulosta(joukkueet, 1), 7);
  const std::vector<std::string> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 16u);
  // Five rows fit above the foot; the sixth starts a new page with the column headings.
  EXPECT_EQ(rivit[8].substr(0, 36), "  5  Eta                       34.00");
  EXPECT_EQ(rivit[9].substr(0, 1), "\f");
  EXPECT_NE(rivit[9].find(".. Vaihtotilanne .."), std::string::npos);
  EXPECT_EQ(rivit[12], "     Seura                     Tulos Sarja Nimi                      Tulos Sija");
  EXPECT_EQ(rivit[14].substr(0, 36), "  6  Zeta                      35.00");
  EXPECT_EQ(rivit[15].substr(0, 36), "  7  Theta                     36.00");
}

}  // namespace
