#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "support/testikansio.h"

namespace {

// The entries of a list up to its end mark (at most `enintaan`).
std::vector<int> Lista(const std::int16_t* lista, int enintaan) {
  std::vector<int> tulos;
  for (int i = 0; i < enintaan && lista[i] != -1; ++i) tulos.push_back(lista[i]);
  return tulos;
}

// The classes of a whole walk in class order.
std::vector<int> Kierros() {
  std::vector<int> tulos;
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  if (!Sarja_Kaytossa(ensimmainen)) return tulos;
  int sarja = ensimmainen;
  do {
    tulos.push_back(sarja);
    sarja = Anna_Seuraava_Sarja(sarja);
  } while (sarja != ensimmainen && tulos.size() < 50);
  return tulos;
}

}  // namespace

// Race tables whose classes the tests make; keeps valittu_sarja as it was.
class Sarjajarjestys : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    aiempi_valittu_ = valittu_sarja;
    valittu_sarja = 0;
  }
  void TearDown() override {
    if (sarjat != nullptr) {
      for (int i = 0; i < MaximiSarjat; ++i) sarjat[i].MemberSet = nullptr;  // owned by jasenjoukko_
    }
    valittu_sarja = aiempi_valittu_;
    Kisatesti::TearDown();
  }

  // Classes 1..n with the order numbers.
  void Tee_Sarjat(const std::vector<int>& jarjestys) {
    for (int seqno : jarjestys) {
      const int sarja = Tee_Testisarja("S");
      ASSERT_GE(sarja, 1);
      sarjat[sarja].Seqno = static_cast<std::int16_t>(seqno);
    }
  }
  int Kilpailija_Sarjaan(int sarja, int numero) {
    const int karsina = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    EXPECT_GE(karsina, 0);
    return karsina;
  }
  // A member set for a virtual class, freed by the fixture.
  void Tee_Jasenjoukko(int sarja) {
    jasenjoukko_.assign(static_cast<std::size_t>((Maximi + 15) / 8), 0);
    sarjat[sarja].MemberSet = jasenjoukko_.data();
  }

  std::vector<unsigned char> jasenjoukko_;

 private:
  std::int16_t aiempi_valittu_ = 0;
};

// ---- Class order --------------------------------------------------------------------

TEST_F(Sarjajarjestys, WalksByOrderNumber) {
  const struct {
    std::vector<int> jarjestys;  // Seqno of classes 1..n
    std::vector<int> kierros;
    int ensimmainen, viimeinen;
  } tapaukset[] = {
      {{3, 1, 2}, {2, 3, 1}, 2, 1},
      {{1, 2, 3}, {1, 2, 3}, 1, 3},
      {{5, -1, 2, 0}, {3, 1}, 3, 1},   // deleted and free slots are passed over
      {{2, 1, 2}, {2, 1}, 2, 1},       // equal numbers: the lower index, the other never reached
      {{7}, {1}, 1, 1},
      {{-300, 40, 32000, 9}, {4, 2, 3}, 4, 3},
  };
  for (const auto& t : tapaukset) {
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    Tee_Sarjat(t.jarjestys);
    EXPECT_EQ(Kierros(), t.kierros) << "first order number " << t.jarjestys[0];
    EXPECT_EQ(Anna_Ensimmainen_Sarja(), t.ensimmainen);
    EXPECT_EQ(Anna_Viimeinen_Sarja(), t.viimeinen);
  }
}

TEST_F(Sarjajarjestys, NextAndPreviousWrapAround) {
  Tee_Sarjat({3, 1, 2, -1, 2});
  const struct {
    int sarja, seuraava, edellinen;
  } tapaukset[] = {
      {1, 2, 3},  // the last class: the next is the first
      {2, 3, 1},  // the first class: the previous is the last
      {3, 1, 2},
      {4, 2, 1},  // deleted (-1): the next is the first, the previous the last
      {5, 1, 2},  // the twin of class 3 goes on from the same number
      {0, 2, 1},  // an index outside the classes counts as before the first
      {40, 2, 1},
  };
  for (const auto& t : tapaukset) {
    EXPECT_EQ(Anna_Seuraava_Sarja(t.sarja), t.seuraava) << "class " << t.sarja;
    EXPECT_EQ(Anna_Edellinen_Sarja(t.sarja), t.edellinen) << "class " << t.sarja;
  }
}

TEST_F(Sarjajarjestys, NoClassInUseGivesOnePastTheCount) {
  EXPECT_EQ(Anna_Ensimmainen_Sarja(), 1);
  EXPECT_EQ(Anna_Viimeinen_Sarja(), 1);
  EXPECT_EQ(Anna_Seuraava_Sarja(1), 1);
  EXPECT_EQ(Anna_Edellinen_Sarja(1), 1);
  Tee_Sarjat({0, -1, 0});
  EXPECT_EQ(Anna_Ensimmainen_Sarja(), 4);
  EXPECT_EQ(Anna_Viimeinen_Sarja(), 4);
  EXPECT_EQ(Anna_Seuraava_Sarja(2), 2);
  EXPECT_EQ(Anna_Edellinen_Sarja(3), 3);
  EXPECT_TRUE(Kierros().empty());
}

TEST_F(Sarjajarjestys, ClassById) {
  Tee_Sarjat({1, 2, -1, 3});
  sarjat[2].Cluniqid = 17;
  sarjat[3].Cluniqid = 17;
  sarjat[4].Cluniqid = 30;
  const struct {
    int id, odotettu;
  } tapaukset[] = {{1, 1}, {17, 2}, {30, 4}, {2, 0}, {99, 0}};
  for (const auto& t : tapaukset) EXPECT_EQ(Hae_Sarja_Idlla(t.id), t.odotettu) << "id " << t.id;
}

// ---- Class lookups and lists ---------------------------------------------------------

TEST_F(Sarjajarjestys, HeatOfTheSameEvent) {
  // 1: qualification of group 4; 2, 3: its heats (level 2); 4: a final of
  // group 4 not heat-form; 5: a relay heat of group 4; 6: a heat of group 5;
  // 7: a heat of group 4 not in use; 8: final (level 6) of group 4.
  Tee_Sarjat({1, 2, 3, 4, 5, 6, -1, 8});
  const struct {
    int sarja, ryhma, taso;
    bool eramuotoinen, viesti;
  } muodot[] = {{1, 4, 1, true, false},  {2, 4, 2, true, false}, {3, 4, 2, true, false}, {4, 4, 6, false, false},
                {5, 4, 2, true, true},   {6, 5, 2, true, false}, {7, 4, 2, true, false}, {8, 4, 6, true, false}};
  for (const auto& m : muodot) {
    Sarja& s = sarjat[m.sarja];
    s.ClassGroup = static_cast<std::uint16_t>(m.ryhma);
    s.LiputB |= static_cast<std::uint32_t>(m.taso) << SARJA_B_ERAN_TASO_SIIRTO;
    if (m.eramuotoinen) s.LiputA |= SARJA_A_ERAMUOTOINEN;
    if (m.viesti) s.LiputC |= SARJA_C_VIESTIN_SARJA;
  }
  const struct {
    int sarja, taso, alku, odotettu;
  } tapaukset[] = {
      {1, 2, 1, 2}, {1, 2, 3, 3}, {1, 2, 4, -1},  // 5 is a relay heat, 6 another group, 7 not in use
      {1, 6, 1, 8}, {1, 1, 1, 1}, {3, 1, 0, 1},   // the class itself counts
      {5, 2, 1, 5},                               // a relay heat finds relay heats only
      {4, 2, 1, -1},                              // the given class is not heat-form
      {1, 2, 9, -1},                              // start above n
      {6, 2, 1, 6},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(Etsi_Eran_Sarja(t.sarja, t.taso, t.alku), t.odotettu) << t.sarja << " " << t.taso << " " << t.alku;
  sarjat[2].ClassGroup = 0;
  EXPECT_EQ(Etsi_Eran_Sarja(2, 2, 1), -1);  // no group of its own
}

TEST_F(Sarjajarjestys, ClassesSummedIntoAClass) {
  // Class 1 (id 1) is a total; 2..7 point to it, in class order 6, 2, 3, 4, 5, 7.
  Tee_Sarjat({1, 3, 4, 5, 6, 2, 7, 8});
  for (int i = 2; i <= 7; ++i) sarjat[i].SumClass = 1;
  sarjat[8].SumClass = 2;
  sarjat[5].LiputB |= SARJATYYPPI_KOKONAISTULOS;  // a total over part classes is not taken
  // 3 and 4: heats of one round (group 9, level 2); only the first stands for it.
  for (int i : {3, 4}) {
    sarjat[i].LiputA |= SARJA_A_ERAMUOTOINEN;
    sarjat[i].ClassGroup = 9;
    sarjat[i].LiputB |= 2u << SARJA_B_ERAN_TASO_SIIRTO;
  }
  std::int16_t lista[10];
  std::memset(lista, 0x55, sizeof lista);
  EXPECT_EQ(Hae_Ryhman_Sarjat(1, lista, 9), 4);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{6, 2, 3, 7}));
  // A full list returns at once without the end mark.
  std::memset(lista, 0x55, sizeof lista);
  EXPECT_EQ(Hae_Ryhman_Sarjat(1, lista, 2), 2);
  EXPECT_EQ(lista[0], 6);
  EXPECT_EQ(lista[1], 2);
  EXPECT_EQ(lista[2], 0x5555);
  // Without an id of its own the class index sums.
  sarjat[1].Cluniqid = 0;
  EXPECT_EQ(Hae_Ryhman_Sarjat(1, lista, 9), 4);
  sarjat[2].Cluniqid = 0;
  EXPECT_EQ(Hae_Ryhman_Sarjat(2, lista, 9), 1);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{8}));
}

TEST_F(Sarjajarjestys, ChosenClassesByCode) {
  const char* koodit[] = {"M21", "D21", "M35", "M17", "M40"};
  for (const char* koodi : koodit) ASSERT_GE(Tee_Testisarja(koodi), 1);
  sarjat[5].LiputB |= SARJATYYPPI_VIRTUAALI;
  std::int16_t lista[8];
  // Every class in use that passes the filter (0x8: no virtual classes).
  EXPECT_EQ(Hae_Valitut_Sarjat(lista, 0x8, 0, nullptr), 4);
  EXPECT_EQ(Lista(lista, 8), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(lista[4], -1);
  sarjat[3].Seqno = -1;
  EXPECT_EQ(Hae_Valitut_Sarjat(lista, 0, 0, nullptr), 4);
  EXPECT_EQ(Lista(lista, 8), (std::vector<int>{2, 4, 1, 5}));
  // The caller's own entries are ended and ordered.
  std::memset(lista, 0x55, sizeof lista);
  lista[0] = 3;
  lista[1] = 1;
  lista[2] = 2;
  EXPECT_EQ(Hae_Valitut_Sarjat(lista, 0, 3, nullptr), 3);
  EXPECT_EQ(Lista(lista, 8), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(lista[3], -1);
}

TEST_F(Sarjajarjestys, NewClassGroup) {
  Tee_Sarjat({1, 2, -1});
  sarjat[1].ClassGroup = 7;
  sarjat[2].ClassGroup = 3;
  sarjat[3].ClassGroup = 200;  // not in use
  const struct {
    int ryhma, odotettu;
  } tapaukset[] = {{0, 8}, {7, 8}, {12, 13}, {254, 255}, {255, 255}, {300, 255}};
  for (const auto& t : tapaukset) EXPECT_EQ(Anna_Uusi_Sarjaryhma(t.ryhma), t.odotettu) << t.ryhma;
}

TEST_F(Sarjajarjestys, FreeRelayGroup) {
  EXPECT_EQ(Anna_Vapaa_Viestiryhma(), 1);
  Tee_Sarjat({1, 2, 3, -1});
  sarjat[1].RelayGroup = 1;
  sarjat[2].RelayGroup = 2;
  sarjat[3].RelayGroup = 4;
  sarjat[4].RelayGroup = 3;  // a deleted class holds no group
  EXPECT_EQ(Anna_Vapaa_Viestiryhma(), 3);
}

TEST_F(Sarjajarjestys, AllRelayGroupsTaken) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(100, 300), 0);
  for (int ryhma = 1; ryhma <= 254; ++ryhma) {
    const int sarja = Tee_Testisarja("V");
    ASSERT_GE(sarja, 1);
    sarjat[sarja].RelayGroup = static_cast<std::uint16_t>(255 - ryhma);
  }
  EXPECT_EQ(Anna_Vapaa_Viestiryhma(), 255);
  sarjat[100].Seqno = 0;  // group 155 is free again
  EXPECT_EQ(Anna_Vapaa_Viestiryhma(), 155);
}

TEST_F(Sarjajarjestys, ClassesJoinedToATotal) {
  Tee_Sarjat({1, 2, 3, -1, 5, 6});
  sarjat[1].LiputB |= SARJATYYPPI_JOUKKUE;
  sarjat[1].Cluniqid = 11;
  for (int i = 1; i <= 6; ++i) sarjat[i].SumClass = 11;  // 1 itself and 4 (deleted) do not count
  sarjat[6].SumClass = 12;
  unsigned char bitit[2] = {0x01, 0x00};  // bit 7 set before: left alone
  EXPECT_EQ(Hae_Liitetyt_Sarjat(1, bitit), 3);
  EXPECT_EQ(bitit[0], 0x35);  // 2, 3, 5 and the earlier 7
  EXPECT_EQ(bitit[1], 0x00);

  sarjat[1].LiputB = (sarjat[1].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_KOKONAISTULOS;
  unsigned char toiset[2] = {};
  EXPECT_EQ(Hae_Liitetyt_Sarjat(1, toiset), 3);
  EXPECT_EQ(toiset[0], 0x34);

  sarjat[1].LiputB = (sarjat[1].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  unsigned char viesti[2] = {0xA0, 0x0F};
  EXPECT_EQ(Hae_Liitetyt_Sarjat(1, viesti), 0);
  EXPECT_EQ(viesti[0], 0xA0);
  EXPECT_EQ(viesti[1], 0x0F);
}

// ---- Member lists ------------------------------------------------------------------

// Slots: 0 A bib 5, 1 B bib 1, 2 A bib 3 (deleted), 3 A bib 2, 4 C bib 7,
// 5 A bib 1; the result decides whether a member waits.
class Jasenlistat : public Sarjajarjestys {
 protected:
  void SetUp() override {
    Sarjajarjestys::SetUp();
    if (HasFatalFailure()) return;
    A = Tee_Testisarja("A");
    B = Tee_Testisarja("B");
    C = Tee_Testisarja("C");
    V = Tee_Testisarja("V");
    ASSERT_EQ(V, 4);
    sarjat[V].LiputB |= SARJATYYPPI_VIRTUAALI;
    const int sarja[] = {A, B, A, A, C, A};
    const int numero[] = {5, 1, 3, 2, 7, 1};
    for (int i = 0; i < 6; ++i) ASSERT_EQ(Kilpailija_Sarjaan(sarja[i], numero[i]), i);
    ASSERT_GE(Poista_Kilpailija(2, 1, 0), 0);
    ASSERT_EQ(kilpailijat[2]->ClassID, 0);
    for (int i = 0; i < 6; ++i) kilpailijat[i]->Totaltime = 60000;
  }

  int A = 0, B = 0, C = 0, V = 0;
  std::int16_t lista[1201];
};

TEST_F(Jasenlistat, ClassMembersInSlotOrderOrByCode) {
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(A, lista, 0), 3);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(lista[3], -1);
  EXPECT_EQ(valittu_sarja, A);
  // Order code 26: by bib.
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(A, lista, 26), 3);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{5, 3, 0}));
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(C, lista, 26), 1);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{4}));
  EXPECT_EQ(valittu_sarja, C);
  lista[0] = 9;
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(0, lista, 0), -1);
  EXPECT_EQ(lista[0], -1);
  EXPECT_EQ(valittu_sarja, C);
}

TEST_F(Jasenlistat, LimitedClassIsListedToo) {
  sarjat[B].LiputA |= SARJA_A_RAJATTU;
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(B, lista, 0), 1);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{1}));
}

TEST_F(Jasenlistat, VirtualClassTakesItsSet) {
  Tee_Jasenjoukko(V);
  Aseta_Bitti(sarjat[V].MemberSet, 4);
  Aseta_Bitti(sarjat[V].MemberSet, 1);
  Aseta_Bitti(sarjat[V].MemberSet, 9);  // above the high-water mark: no record
  const int oma = Kilpailija_Sarjaan(V, 20);
  ASSERT_EQ(oma, 2);  // the deleted slot is reused
  kilpailijat[oma]->Totaltime = 1000;
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(V, lista, 0), 3);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(Hae_Sarjan_Omat_Kilpailijat(V, lista), 1);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{2}));
  // A class that is not virtual does not look at a set.
  sarjat[C].MemberSet = sarjat[V].MemberSet;
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(C, lista, 0), 1);
}

TEST_F(Jasenlistat, CompleteBitFollowsTheMembers) {
  // An empty class is complete: the bit rises once and raises the counter once.
  const std::uint32_t alku = muutoslaskuri;
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(V, lista, 0), 0);
  EXPECT_EQ(lista[0], -1);
  EXPECT_NE(sarjat[V].LiputA & SARJA_A_VALMIS, 0u);
  EXPECT_EQ(muutoslaskuri, alku + 1);
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(V, lista, 0), 0);
  EXPECT_EQ(muutoslaskuri, alku + 1);

  EXPECT_EQ(Hae_Sarjan_Kilpailijat(A, lista, 0), 3);
  EXPECT_NE(sarjat[A].LiputA & SARJA_A_VALMIS, 0u);
  EXPECT_EQ(muutoslaskuri, alku + 2);
  // A member without a result: the bit falls, the counter rises.
  kilpailijat[3]->Totaltime = 0;
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(A, lista, 0), 3);
  EXPECT_EQ(sarjat[A].LiputA & SARJA_A_VALMIS, 0u);
  EXPECT_EQ(muutoslaskuri, alku + 3);
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(A, lista, 0), 3);
  EXPECT_EQ(muutoslaskuri, alku + 3);
  // A final status ends the wait.
  kilpailijat[3]->Flags |= TILA_DNS;
  EXPECT_EQ(Hae_Sarjan_Kilpailijat(A, lista, 0), 3);
  EXPECT_NE(sarjat[A].LiputA & SARJA_A_VALMIS, 0u);
  EXPECT_EQ(muutoslaskuri, alku + 4);
}

TEST_F(Jasenlistat, AppendKeepsTheBitQuietly) {
  lista[0] = 4;
  const std::uint32_t alku = muutoslaskuri;
  EXPECT_EQ(Lisaa_Sarjan_Kilpailijat(1, A, lista), 4);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{4, 0, 3, 5}));
  EXPECT_NE(sarjat[A].LiputA & SARJA_A_VALMIS, 0u);
  kilpailijat[5]->Totaltime = 0;
  EXPECT_EQ(Lisaa_Sarjan_Kilpailijat(4, A, lista), 7);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{4, 0, 3, 5, 0, 3, 5}));
  EXPECT_EQ(lista[7], -1);
  EXPECT_EQ(sarjat[A].LiputA & SARJA_A_VALMIS, 0u);
  EXPECT_EQ(muutoslaskuri, alku);
  EXPECT_EQ(valittu_sarja, 0);
}

TEST_F(Jasenlistat, AppendStopsAtTheTableSize) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(5, 10), 0);
  const int sarja = Tee_Testisarja("A");
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Kilpailija_Sarjaan(sarja, i + 1), i);
  // Room for Maximi + 1 entries; the rest shows whether anything spilled over.
  std::int16_t pieni[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(Lisaa_Sarjan_Kilpailijat(3, sarja, pieni), 5);
  EXPECT_EQ(Lista(pieni, 9), (std::vector<int>{9, 9, 9, 0, 1}));
  EXPECT_EQ(pieni[5], -1);
  EXPECT_EQ(pieni[6], 9);
}

TEST_F(Jasenlistat, OwnMembersLeaveTheBitAlone) {
  sarjat[A].LiputA |= SARJA_A_VALMIS;
  kilpailijat[0]->Totaltime = 0;
  const std::uint32_t alku = muutoslaskuri;
  EXPECT_EQ(Hae_Sarjan_Omat_Kilpailijat(A, lista), 3);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{0, 3, 5}));
  EXPECT_NE(sarjat[A].LiputA & SARJA_A_VALMIS, 0u);
  EXPECT_EQ(muutoslaskuri, alku);
  EXPECT_EQ(valittu_sarja, 0);
}

TEST_F(Jasenlistat, MembersOfRelayLegClasses) {
  // A relay: team class T with two leg classes L1, L2; the teams' own records
  // in T, the runners in the leg classes.
  const int T = Tee_Testisarja("T");
  const int L1 = Tee_Testisarja("T-1");
  const int L2 = Tee_Testisarja("T-2");
  sarjat[T].LiputB |= SARJATYYPPI_VIESTIJOUKKUE;
  for (int l : {L1, L2}) sarjat[l].LiputB |= SARJATYYPPI_OSUUS;
  const int joukkue = Kilpailija_Sarjaan(T, 1);
  ASSERT_EQ(joukkue, 2);
  const int osuudet[] = {Kilpailija_Sarjaan(L1, 1), Kilpailija_Sarjaan(L2, 1), Kilpailija_Sarjaan(L1, 2)};
  EXPECT_EQ(osuudet[0], 6);
  kilpailijat[8]->Legno = 1;
  sarjat[L1].LiputA |= SARJA_A_RAJATTU;  // limited classes are listed here too
  const std::int16_t sarjalista[] = {static_cast<std::int16_t>(L1), static_cast<std::int16_t>(L2), 0,
                                     static_cast<std::int16_t>(A)};
  EXPECT_EQ(Hae_Sarjojen_Kilpailijat(sarjalista, lista), 3);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(lista[3], -1);
  const std::int16_t kaksi[] = {static_cast<std::int16_t>(C), static_cast<std::int16_t>(T), -1};
  EXPECT_EQ(Hae_Sarjojen_Kilpailijat(kaksi, lista), 2);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{2, 4}));
  const std::int16_t tyhja[] = {0};
  EXPECT_EQ(Hae_Sarjojen_Kilpailijat(tyhja, lista), 0);
  EXPECT_EQ(lista[0], -1);
  // A deleted slot carries class 0 and is never listed.
  const std::int16_t poistetut[] = {static_cast<std::int16_t>(A), 0};
  ASSERT_GE(Poista_Kilpailija(3, 1, 0), 0);
  EXPECT_EQ(Hae_Sarjojen_Kilpailijat(poistetut, lista), 2);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{0, 5}));
}

TEST_F(Jasenlistat, CodexMembers) {
  // A: FIS, codex 2101; B: FIS codex 2101 but limited; C: FIS codex 2102;
  // V: codex 2101 without the FIS flag.
  for (int s : {A, B, C, V}) {
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
    sarjat[s].LiputA |= SARJA_A_ON_FIS_SARJA;
    sarjat[s].Codex = 2101;
  }
  sarjat[V].LiputB &= ~SARJA_B_TYYPPI_MASKI;
  sarjat[V].LiputA &= ~SARJA_A_ON_FIS_SARJA;
  sarjat[B].LiputA |= SARJA_A_RAJATTU;
  sarjat[C].Codex = 2102;
  ASSERT_EQ(Kilpailija_Sarjaan(V, 8), 2);
  kilpailijat[3]->Flags |= TILA_FIS_TARKISTUS;
  int avoimia = -5;
  EXPECT_EQ(Hae_Codexin_Kilpailijat(2101, lista, &avoimia), 3);
  EXPECT_EQ(Lista(lista, 10), (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(avoimia, 2);
  EXPECT_EQ(Hae_Codexin_Kilpailijat(2102, lista, &avoimia), 1);
  EXPECT_EQ(avoimia, 1);
  // Another record type is not a FIS skiing class.
  sarjat[C].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  EXPECT_EQ(Hae_Codexin_Kilpailijat(2102, lista, &avoimia), 0);
  EXPECT_EQ(lista[0], -1);
  EXPECT_EQ(avoimia, 0);
  avoimia = 7;
  EXPECT_EQ(Hae_Codexin_Kilpailijat(0, lista, &avoimia), -1);
  EXPECT_EQ(avoimia, 0);
}

// ---- Status bits of classes ---------------------------------------------------------

TEST_F(Sarjajarjestys, ClearedStatusBitIsAClassChangeOnlyWhenItWasSet) {
  Tee_Sarjat({1, 2});
  sarjat[1].LiputA = SARJA_A_VALMIS | SARJA_A_TULOKSET_TEHTY;
  sarjat[2].LiputA = SARJA_A_VALMIS;
  ASSERT_NE(muutetut_sarjat, nullptr);
  Nollaa_Bitti(muutetut_sarjat, 1);
  Nollaa_Bitti(muutetut_sarjat, 2);
  const std::uint32_t muutokset = muutoslaskuri;
  EXPECT_TRUE(Poista_Sarjan_Lippu(1, SARJA_A_TULOKSET_TEHTY));
  EXPECT_FALSE(Poista_Sarjan_Lippu(2, SARJA_A_TULOKSET_TEHTY));
  EXPECT_FALSE(Poista_Sarjan_Lippu(0, SARJA_A_VALMIS));
  EXPECT_FALSE(Poista_Sarjan_Lippu(MaximiSarjat + 5, SARJA_A_VALMIS));
  const std::uint32_t liput1 = sarjat[1].LiputA, liput2 = sarjat[2].LiputA;
  EXPECT_EQ(liput1, SARJA_A_VALMIS);
  EXPECT_EQ(liput2, SARJA_A_VALMIS);
  EXPECT_EQ(muutoslaskuri - muutokset, 1u);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, 1), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, 2), 0);
}
