// The standings order of a running class: status groups, distance covered,
// the class's sort keys and bib; the places set in that order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/viestijoukkueet.h"
#include "results/tulokset.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"

namespace {

constexpr std::uint32_t KLO_10 = 36000000;

class Tulosjarjestys : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Sarja& s = sarjat[sarja_];
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    s.BestSeqFields_Second = 97;
    s.Distance = 10000;
  }
  void TearDown() override {
    // The split-point tables of the tests live in the tests themselves.
    for (int i = 0; sarjat != nullptr && i < MaximiSarjat; ++i) sarjat[i].IntermedTable = nullptr;
    Kisatesti::TearDown();
  }
  // A competitor of the class: its result (0 none), status flags.
  std::int16_t Uusi(int sarja, int numero, std::int32_t tulos, std::uint32_t liput = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    kilpailijat[k]->Starttime = KLO_10;
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Flags |= liput;
    return static_cast<std::int16_t>(k);
  }
  // The list ordered: the bibs in their new order.
  std::vector<int> Numerot(std::vector<std::int16_t>& lista, int odotettu) {
    EXPECT_EQ(Jarjesta_Tulosjarjestykseen(sarja_, lista.data(), static_cast<int>(lista.size()), 0), odotettu);
    std::vector<int> numerot;
    for (const std::int16_t k : lista) numerot.push_back(kilpailijat[k]->Bib);
    return numerot;
  }
  std::vector<int> Sijat(const std::vector<std::int16_t>& lista) {
    std::vector<int> sijat;
    for (const std::int16_t k : lista) sijat.push_back(kilpailijat[k]->Rank);
    return sijat;
  }

  int sarja_ = 0;
};

TEST_F(Tulosjarjestys, EqualKeysPutTheLowerBibFirstWithTheBetterPlace) {
  std::vector<std::int16_t> lista = {Uusi(sarja_, 30, 1800000), Uusi(sarja_, 10, 1800000),
                                     Uusi(sarja_, 20, 1800000), Uusi(sarja_, 40, 1700000)};
  EXPECT_EQ(Numerot(lista, 4), (std::vector<int>{40, 10, 20, 30}));
  // No shared places.
  EXPECT_EQ(Sijat(lista), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Tulosjarjestys, AForcedPlaceIsKept) {
  // The judges placed bib 30 second though its time is the slowest.
  const std::int16_t pakotettu = Uusi(sarja_, 30, 1900000, TILA_SIJOITUS_PAKOTETTU);
  kilpailijat[pakotettu]->Rank = 2;
  std::vector<std::int16_t> lista = {pakotettu, Uusi(sarja_, 10, 1800000), Uusi(sarja_, 20, 1700000)};
  EXPECT_EQ(Numerot(lista, 3), (std::vector<int>{20, 10, 30}));
  EXPECT_EQ(Sijat(lista), (std::vector<int>{1, 2, 2}));
}

TEST_F(Tulosjarjestys, StatusGroupsFollowTheRacingOnesInTheirOrder) {
  // The one outside has the best time, the DNF one too: each stays in its group.
  std::vector<std::int16_t> lista = {
      Uusi(sarja_, 1, 1000000, TILA_EI_LOPPUTULOSTA | TILA_NPS),
      Uusi(sarja_, 2, 1000000, TILA_EI_LOPPUTULOSTA | TILA_DNS),
      Uusi(sarja_, 3, 1000000, TILA_EI_LOPPUTULOSTA | TILA_DSQ),
      Uusi(sarja_, 4, 1000000, TILA_EI_LOPPUTULOSTA | TILA_DNF),
      Uusi(sarja_, 5, 1000000, TILA_ULKOPUOLINEN),
      Uusi(sarja_, 6, 0),  // still on the course, no passing yet
      Uusi(sarja_, 7, 2000000),
      Uusi(sarja_, 8, 1000000, TILA_EI_LOPPUTULOSTA | TILA_CSP),
  };
  EXPECT_EQ(Numerot(lista, 8), (std::vector<int>{7, 6, 5, 4, 8, 3, 2, 1}));
  EXPECT_EQ(Sijat(lista), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Tulosjarjestys, OutOfTheResultsWithoutAStatusComesLast) {
  std::vector<std::int16_t> lista = {Uusi(sarja_, 1, 1000000, TILA_EI_LOPPUTULOSTA),
                                     Uusi(sarja_, 2, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS),
                                     Uusi(sarja_, 3, 2000000), Uusi(sarja_, 4, 0)};
  EXPECT_EQ(Numerot(lista, 4), (std::vector<int>{3, 4, 2, 1}));
}

TEST_F(Tulosjarjestys, ACompetitorOnTheCourseStandsByItsLatestSplit) {
  Valiaikapiste pisteet[2]{};
  pisteet[0].Matka = 2500;
  pisteet[1].Matka = 5000;
  Sarja& s = sarjat[sarja_];
  s.IntermedTable = pisteet;
  s.Intermedpoints = 2;
  const std::int16_t a = Uusi(sarja_, 1, 0);
  const std::int16_t b = Uusi(sarja_, 2, 0);
  const std::int16_t c = Uusi(sarja_, 3, 0);
  const std::int16_t d = Uusi(sarja_, 4, 3000000);
  ASSERT_GE(Aseta_Aikatietue(a, 2500, KLO_10 + 500000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(b, 2500, KLO_10 + 400000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(c, 5000, KLO_10 + 900000, AT_VALIAIKA), 0);
  std::vector<std::int16_t> lista = {a, b, c, d};
  // Finished first, then the farthest, then the faster at the same split.
  EXPECT_EQ(Numerot(lista, 4), (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(Tulosjarjestys, SortKeysFollowTheClassDirections) {
  Sarja& s = sarjat[sarja_];
  s.BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
  s.BestSeqFields_Second = JARJESTYSKENTTA_OSAKILPAILUT;
  s.LiputA |= SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS;
  struct Rivi {
    int numero;
    float pisteet;
    std::uint16_t osat;
  };
  // 12.3456 and 12.3459 points are equal at three decimals: the parts decide.
  const Rivi rivit[] = {{1, 7.0f, 9}, {2, 30.25f, 1}, {3, 12.3456f, 2}, {4, 12.3459f, 5}, {5, 12.3451f, 3}};
  std::vector<std::int16_t> lista;
  for (const Rivi& r : rivit) {
    const std::int16_t k = Uusi(sarja_, r.numero, 1000000);
    kilpailijat[k]->Points = r.pisteet;
    kilpailijat[k]->Parts = r.osat;
    lista.push_back(k);
  }
  EXPECT_EQ(Numerot(lista, 5), (std::vector<int>{2, 4, 5, 3, 1}));
  // Ascending both ways without the flags.
  s.LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS);
  EXPECT_EQ(Numerot(lista, 5), (std::vector<int>{1, 3, 5, 4, 2}));
}

TEST_F(Tulosjarjestys, BackyardLoopsComeBeforeTime) {
  Sarja& s = sarjat[sarja_];
  s.Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  // Both still running: 11 loops with a quicker last loop, 12 with a slower one.
  const std::int16_t yksitoista = Uusi(sarja_, 1, 0);
  kilpailijat[yksitoista]->Parts = 11;
  ASSERT_GE(Aseta_Aikatietue(yksitoista, 11, KLO_10, AT_SEKTORIN_ALKU), 0);
  ASSERT_GE(Aseta_Aikatietue(yksitoista, 11, KLO_10 + 2400000, AT_SEKTORIN_LOPPU), 0);
  const std::int16_t kaksitoista = Uusi(sarja_, 2, 0);
  kilpailijat[kaksitoista]->Parts = 12;
  ASSERT_GE(Aseta_Aikatietue(kaksitoista, 12, KLO_10, AT_SEKTORIN_ALKU), 0);
  ASSERT_GE(Aseta_Aikatietue(kaksitoista, 12, KLO_10 + 3500000, AT_SEKTORIN_LOPPU), 0);
  const std::int16_t kaksitoista_nopea = Uusi(sarja_, 3, 0);
  kilpailijat[kaksitoista_nopea]->Parts = 12;
  ASSERT_GE(Aseta_Aikatietue(kaksitoista_nopea, 12, KLO_10, AT_SEKTORIN_ALKU), 0);
  ASSERT_GE(Aseta_Aikatietue(kaksitoista_nopea, 12, KLO_10 + 3000000, AT_SEKTORIN_LOPPU), 0);
  std::vector<std::int16_t> lista = {yksitoista, kaksitoista, kaksitoista_nopea};
  EXPECT_EQ(Numerot(lista, 3), (std::vector<int>{3, 2, 1}));
}

TEST_F(Tulosjarjestys, FinishedBackyardByPartsWhenTheFirstKeyIsParts) {
  Sarja& s = sarjat[sarja_];
  s.Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  s.BestSeqFields_First = JARJESTYSKENTTA_OSAKILPAILUT;
  s.BestSeqFields_Second = JARJESTYSKENTTA_TULOS;
  s.Teamsize = 1;
  s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
  const std::int16_t a = Uusi(sarja_, 1, 40000000);
  kilpailijat[a]->Parts = 11;
  const std::int16_t b = Uusi(sarja_, 2, 45000000);
  kilpailijat[b]->Parts = 12;
  // Outside the competition with the most loops: behind the others still.
  const std::int16_t c = Uusi(sarja_, 3, 50000000, TILA_ULKOPUOLINEN);
  kilpailijat[c]->Parts = 13;
  std::vector<std::int16_t> lista = {c, a, b};
  EXPECT_EQ(Numerot(lista, 3), (std::vector<int>{2, 1, 3}));
}

TEST_F(Tulosjarjestys, NothingToOrder) {
  std::vector<std::int16_t> lista = {Uusi(sarja_, 2, 2000000), Uusi(sarja_, 1, 1000000)};
  EXPECT_EQ(Jarjesta_Tulosjarjestykseen(sarja_, lista.data(), 0, 0), 0);
  EXPECT_EQ(Jarjesta_Tulosjarjestykseen(sarja_, lista.data(), -1, 0), 0);
  EXPECT_EQ(Jarjesta_Tulosjarjestykseen(sarja_, nullptr, 2, 0), 0);
  EXPECT_EQ(kilpailijat[lista[0]]->Bib, 2);
  EXPECT_EQ(kilpailijat[lista[0]]->Rank, 0);
}

// A relay class "V3" of three legs (5, 5 and 7.5 km).
class Viestijarjestys : public Tulosjarjestys {
 protected:
  void SetUp() override {
    Tulosjarjestys::SetUp();
    if (HasFatalFailure()) return;
    viesti_ = Tee_Testisarja("V3");
    ASSERT_GE(viesti_, 1);
    Sarja& v = sarjat[viesti_];
    v.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    v.LiputC |= SARJA_C_VIESTIN_SARJA;
    v.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    v.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    v.BestSeqFields_Second = 97;
    v.Legs = 3;
    v.Distance = 17500;
    const std::uint32_t matkat[] = {0, 5000, 5000, 7500};
    for (int n = 1; n <= 3; ++n) {
      osuus_[n] = Tee_Testisarja(("V3-" + std::to_string(n)).c_str());
      ASSERT_GE(osuus_[n], 1);
      Sarja& o = sarjat[osuus_[n]];
      o.LiputB = SARJATYYPPI_OSUUS;
      o.Legnumber = static_cast<std::uint8_t>(n);
      o.Distance = matkat[n];
    }
  }
  // A team record (returned) with its total and a runner per leg (results in
  // ms, 0 none yet); the runners' slots into *juoksijat.
  std::int16_t Joukkue(int numero, std::int32_t summa, std::vector<std::int32_t> tulokset,
                       std::vector<std::int16_t>* juoksijat = nullptr) {
    const std::int16_t t = Uusi(viesti_, numero, summa);
    if (t < 0) return -1;
    kilpailijat[t]->TeamID = static_cast<std::uint16_t>(numero);
    kilpailijat[t]->Legno = 0;
    for (std::size_t i = 0; i < tulokset.size(); ++i) {
      const std::int16_t o = Uusi(osuus_[i + 1], numero, tulokset[i]);
      if (o < 0) return -1;
      kilpailijat[o]->TeamID = static_cast<std::uint16_t>(numero);
      kilpailijat[o]->Legno = static_cast<std::uint8_t>(i + 1);
      if (juoksijat != nullptr) juoksijat->push_back(o);
    }
    return t;
  }
  std::vector<int> Viestinumerot(std::vector<std::int16_t>& lista, int odotettu) {
    EXPECT_EQ(Jarjesta_Tulosjarjestykseen(viesti_, lista.data(), static_cast<int>(lista.size()), 0), odotettu);
    std::vector<int> numerot;
    for (const std::int16_t k : lista) numerot.push_back(kilpailijat[k]->Bib);
    return numerot;
  }

  int viesti_ = 0;
  int osuus_[4] = {};
};

TEST_F(Viestijarjestys, ATeamTwoLegsAheadLeadsWithAWorseTime) {
  // Team 1 is on its first leg; team 2 has run two slow legs and is on its third.
  const std::int16_t yksi = Joukkue(1, 0, {0, 0, 0});
  const std::int16_t kaksi = Joukkue(2, 0, {3000000, 3000000, 0});
  // Team 3 is through one leg; team 4 has finished all three.
  const std::int16_t kolme = Joukkue(3, 0, {1000000, 0, 0});
  const std::int16_t nelja = Joukkue(4, 9000000, {3000000, 3000000, 3000000});
  std::vector<std::int16_t> lista = {yksi, kolme, kaksi, nelja};
  EXPECT_EQ(Viestinumerot(lista, 4), (std::vector<int>{4, 2, 3, 1}));
  EXPECT_EQ(Sijat(lista), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Viestijarjestys, TeamsOnOneLegStandByTheirSplitOnIt) {
  Valiaikapiste pisteet[1]{};
  pisteet[0].Matka = 2500;
  sarjat[osuus_[2]].IntermedTable = pisteet;
  sarjat[osuus_[2]].Intermedpoints = 1;
  std::vector<std::int16_t> a_juoksijat, b_juoksijat, c_juoksijat;
  const std::int16_t a = Joukkue(1, 0, {1000000, 0, 0}, &a_juoksijat);
  const std::int16_t b = Joukkue(2, 0, {1200000, 0, 0}, &b_juoksijat);
  const std::int16_t c = Joukkue(3, 0, {900000, 0, 0}, &c_juoksijat);
  // Second runners started at 10.20, 10.16.40 and 10.15: at 2.5 km after
  // 10 and 8 minutes; the third has no split yet.
  kilpailijat[a_juoksijat[1]]->Starttime = KLO_10 + 1200000;
  kilpailijat[b_juoksijat[1]]->Starttime = KLO_10 + 1000000;
  kilpailijat[c_juoksijat[1]]->Starttime = KLO_10 + 900000;
  ASSERT_GE(Aseta_Aikatietue(a_juoksijat[1], 2500, KLO_10 + 1800000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(b_juoksijat[1], 2500, KLO_10 + 1480000, AT_VALIAIKA), 0);
  std::vector<std::int16_t> lista = {a, b, c};
  // Team 2's runner is quicker on the leg though its first leg was slower.
  EXPECT_EQ(Viestinumerot(lista, 3), (std::vector<int>{2, 1, 3}));
}

TEST_F(Viestijarjestys, ATeamLackingARecordLeavesTheListAsItWas) {
  const std::int16_t a = Joukkue(1, 0, {3000000, 0, 0});
  const std::int16_t b = Joukkue(2, 0, {1000000, 1000000});  // no third runner
  kilpailijat[a]->Rank = 7;
  kilpailijat[b]->Rank = 9;
  std::vector<std::int16_t> lista = {a, b};
  EXPECT_EQ(Viestinumerot(lista, 0), (std::vector<int>{1, 2}));
  EXPECT_EQ(Sijat(lista), (std::vector<int>{7, 9}));
  // With its third runner it is ordered.
  const std::int16_t kolmas = Uusi(osuus_[3], 2, 0);
  kilpailijat[kolmas]->TeamID = 2;
  kilpailijat[kolmas]->Legno = 3;
  EXPECT_EQ(Viestinumerot(lista, 2), (std::vector<int>{2, 1}));
}

TEST_F(Viestijarjestys, TheFirstRecordOfALegCountsAndATeamListedTwiceStandsTwice) {
  // Neither team is through a leg: team 1 leads by its bib.
  const std::int16_t a = Joukkue(1, 0, {0, 0, 0});
  std::vector<std::int16_t> b_juoksijat;
  const std::int16_t b = Joukkue(2, 0, {1000000, 0, 0}, &b_juoksijat);
  // A later second record for team 2's first leg has a result: the first
  // record, without one, still stands for the leg.
  const std::int16_t toinen = Uusi(osuus_[1], 2, 900000);
  kilpailijat[toinen]->TeamID = 2;
  kilpailijat[toinen]->Legno = 1;
  kilpailijat[b_juoksijat[0]]->Totaltime = 0;
  std::vector<std::int16_t> lista = {b, a, b};
  EXPECT_EQ(Viestinumerot(lista, 3), (std::vector<int>{1, 2, 2}));
}

TEST_F(Viestijarjestys, MoreThanTwentyLegsOrdersNothing) {
  const std::int16_t a = Joukkue(1, 0, {3000000, 0, 0});
  const std::int16_t b = Joukkue(2, 0, {1000000, 1000000, 0});
  // Each team has a runner for every one of 21 legs.
  for (int numero = 1; numero <= 2; ++numero) {
    for (int osuus = 4; osuus <= 21; ++osuus) {
      const std::int16_t j = Uusi(osuus_[3], numero, 0);
      ASSERT_GE(j, 0);
      kilpailijat[j]->TeamID = static_cast<std::uint16_t>(numero);
      kilpailijat[j]->Legno = static_cast<std::uint8_t>(osuus);
    }
  }
  sarjat[viesti_].Legs = 21;
  std::vector<std::int16_t> lista = {a, b};
  EXPECT_EQ(Viestinumerot(lista, 0), (std::vector<int>{1, 2}));
  sarjat[viesti_].Legs = 3;
  EXPECT_EQ(Viestinumerot(lista, 2), (std::vector<int>{2, 1}));
}

}  // namespace
