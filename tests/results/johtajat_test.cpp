// Leader boards at the finish and at a time point, and the rows of a pair class.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "platform/win.h"
#include "results/johtajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "support/testikansio.h"

namespace {

// Two classes ordered by result, S and T, where T shows that competitors of another class stay
// out. The precision settings are global, so they are saved before the change and put back for the
// tests that follow.
class Johtajat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp ends just that function, so this check keeps the rest from
    // writing into tables that were not set up.
    if (HasFatalFailure()) return;
    tarkkuus = Tarkkuus;
    seurantatarkkuus = Seurantatarkkuus;
    Tarkkuus = '>';
    Seurantatarkkuus = '>';
    S = Tee_Testisarja("M21");
    T = Tee_Testisarja("N21");
    ASSERT_EQ(S, 1);
    ASSERT_EQ(T, 2);
    for (int s : {S, T}) {
      sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
      sarjat[s].Distance = 5000;
    }
  }
  void TearDown() override {
    Tarkkuus = tarkkuus;
    Seurantatarkkuus = seurantatarkkuus;
    Kisatesti::TearDown();
  }
  // A finisher with a place; the slot.
  int Maaliin(int sarja, std::int32_t tulos, int numero = 0, const char* nimi = "Testi") {
    const int karsina = Lisaa_Kilpailija(sarja, numero > 0 ? numero : Kilpailijoita_Varattu() + 1, nimi, 0);
    // EXPECT and a return, because ASSERT does not compile in a function that returns a value.
    EXPECT_GE(karsina, 0);
    if (karsina < 0) return -1;
    kilpailijat[karsina]->Totaltime = tulos;
    kilpailijat[karsina]->Rank = 1;
    return karsina;
  }
  int Parin_Jasen(std::uint16_t pari, std::int32_t tulos, std::uint32_t tila = 0) {
    const int karsina = Maaliin(S, tulos);
    if (karsina < 0) return -1;
    kilpailijat[karsina]->Pair = pari;
    kilpailijat[karsina]->Flags = tila;
    return karsina;
  }
  int S = 0, T = 0;
  char tarkkuus = 0, seurantatarkkuus = 0;
};

// Arrays of N + 1 entries with a guard after them, which must stay as it is.
// The outputs start as values that no call gives.
struct Taulukot {
  // Room for n rows, the end mark and one guard. With n = 3 the rows take 0 to 2, the end mark at
  // most index 3, and index 4 keeps its 77 if the call stays within N + 1 entries.
  explicit Taulukot(int n_)
      : n(n_), karsinat(static_cast<std::size_t>(n_) + 2, 77), arvot(static_cast<std::size_t>(n_) + 2, 77) {}
  int Maalissa(std::int32_t raja, int sarja, HWND lista = nullptr) {
    return Jarjesta_Maalissa(raja, sarja, karsinat.data(), arvot.data(), &johtaja, &johtajan_arvo, &sija, n, lista);
  }
  int Pisteella(std::int32_t raja, int sarja, int piste) {
    return Jarjesta_Valiaikapisteella(raja, sarja, karsinat.data(), arvot.data(), &johtaja, &johtajan_arvo, &sija,
                                      piste, n, nullptr);
  }
  int n;
  std::vector<std::int16_t> karsinat;
  std::vector<std::int32_t> arvot;
  std::int16_t johtaja = 77;
  std::int32_t johtajan_arvo = 77;
  int sija = 77;
};

struct Maalitapaus {
  std::int32_t raja;
  int n;
  std::vector<std::int32_t> arvot;  // expected, in order
  // Place of the first result after the bound: one more than the number of results at or ahead of
  // it. Bound 20 has 10 and 20, so 3; bound 40 has all four, so 5, though no row is left.
  int sija;
};

TEST_F(Johtajat, MaalissaRajaJaMaara) {
  const std::vector<Maalitapaus> tapaukset = {
      {0, 3, {10, 20, 30}, 1},
      {20, 2, {30, 40}, 3},  // 10 and 20 are at or ahead of the bound
      {0, 10, {10, 20, 30, 40}, 1},
      {40, 3, {}, 5},
      {15, 1, {20}, 2},
  };
  // Slot order differs from time order, so the order of the rows must come from the values. The
  // four values differ, which lets Karsina find the slot from the value.
  const int a = Maaliin(S, 30), b = Maaliin(S, 10), c = Maaliin(S, 20), d = Maaliin(S, 40);
  ASSERT_EQ(b, a + 1);
  const auto Karsina = [&](std::int32_t arvo) {
    return arvo == 30 ? a : arvo == 10 ? b : arvo == 20 ? c : d;
  };
  for (const Maalitapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "raja " << t.raja << " N " << t.n);
    Taulukot tt(t.n);
    const int maara = tt.Maalissa(t.raja, S);
    ASSERT_EQ(maara, static_cast<int>(t.arvot.size()));
    for (int i = 0; i < maara; ++i) {
      EXPECT_EQ(tt.arvot[i], t.arvot[i]) << i;
      EXPECT_EQ(tt.karsinat[i], Karsina(t.arvot[i])) << i;
    }
    EXPECT_EQ(tt.karsinat[maara], JOHTAJAT_LOPPU);
    EXPECT_EQ(tt.karsinat[t.n + 1], 77);
    EXPECT_EQ(tt.arvot[t.n + 1], 77);
    // The leader is taken from the whole class, not from the rows after the bound: with bound 40
    // the rows are empty and the leader is still b with 10.
    EXPECT_EQ(tt.johtaja, b);
    EXPECT_EQ(tt.johtajan_arvo, 10);
    EXPECT_EQ(tt.sija, t.sija);
  }
}

TEST_F(Johtajat, MaalissaTasaArvoistenUusinEnsin) {
  const int a = Maaliin(S, 20), b = Maaliin(S, 20), c = Maaliin(S, 20);
  // Two rows for three equal results: each newcomer goes before its equals, so the rows run a,
  // then b a, then c b. The first one drops off the end and is still the leader.
  Taulukot tt(2);
  ASSERT_EQ(tt.Maalissa(0, S),
            2);
  EXPECT_EQ(tt.karsinat[0], c);
  EXPECT_EQ(tt.karsinat[1], b);
  EXPECT_EQ(tt.karsinat[2], JOHTAJAT_LOPPU);
  EXPECT_EQ(tt.karsinat[3], 77);
  EXPECT_EQ(tt.johtaja, a);  // the first in slot order among equals
}

TEST_F(Johtajat, MaalissaVainSijoitetutMaaliintulijat) {
  // Each one left out below has a smaller value than 50, so taking any of them would change the
  // first row and the leader.
  const int oikea = Maaliin(S, 50);
  const int odottaa = Maaliin(S, 0);
  const int poissa = Maaliin(S, 5);
  kilpailijat[poissa]->Flags = TILA_EI_LOPPUTULOSTA;
  const int keskeytti = Maaliin(S, 6);
  kilpailijat[keskeytti]->Flags = TILA_DNF;  // marked out of the results while waiting is asked
  const int ei_sijaa = Maaliin(S, 7);
  kilpailijat[ei_sijaa]->Rank = 0;
  Maaliin(T, 8);
  ASSERT_GE(odottaa, 0);
  Taulukot tt(5);
  ASSERT_EQ(tt.Maalissa(0, S),
            1);
  EXPECT_EQ(tt.karsinat[0], oikea);
  EXPECT_EQ(tt.karsinat[1], JOHTAJAT_LOPPU);
  EXPECT_EQ(tt.johtaja, oikea);
  EXPECT_EQ(tt.johtajan_arvo, 50);
  EXPECT_EQ(tt.sija, 1);
  // The call writes to the competitor too: a DNF gets the no-final-result bit, so building a board
  // is not a pure read.
  EXPECT_NE(kilpailijat[keskeytti]->Flags & TILA_EI_LOPPUTULOSTA, 0u);
}

TEST_F(Johtajat, MaalissaTyhjaSarja) {
  Maaliin(T, 8);
  Taulukot tt(3);
  ASSERT_EQ(tt.Maalissa(0, S),
            0);
  EXPECT_EQ(tt.karsinat[0], JOHTAJAT_LOPPU);
  EXPECT_EQ(tt.johtaja, JOHTAJAT_LOPPU);
  // The value is not 0 when there is no finisher, so the end mark in johtaja is what tells that
  // the class has no leader.
  EXPECT_EQ(tt.johtajan_arvo, 86400001);
  EXPECT_EQ(tt.sija, 1);
}

TEST_F(Johtajat, MaalissaListanRivit) {
  HWND ikkuna = Luo_Testi_Ikkuna("JohtajatTesti", DefWindowProc, "", 300, 300);
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 10, 10, ikkuna,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100)), nullptr, nullptr);
  ASSERT_NE(lista, nullptr);
  Seurantatarkkuus = '?';
  const int a = Maaliin(S, 65432, 7, "Rinne Aamu");
  const int b = Maaliin(S, 5432, 123, "Laakso Eero");
  Taulukot tt(1);
  ASSERT_EQ(tt.Maalissa(0, S, lista),
            1);
  // Every finisher gets a line, not only those in the arrays.
  ASSERT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 2);
  char rivi[200] = "";
  SendMessage(lista, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(rivi));
  EXPECT_STREQ(rivi, " 1.05,43    7 Rinne Aamu                      ");
  EXPECT_EQ(SendMessage(lista, LB_GETITEMDATA, 0, 0), a);
  SendMessage(lista, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(rivi));
  EXPECT_STREQ(rivi, " 5,43  123 Laakso Eero                     ");
  EXPECT_EQ(SendMessage(lista, LB_GETITEMDATA, 1, 0), b);
  DestroyWindow(ikkuna);
}

TEST_F(Johtajat, ValiaikapisteellaKierroksenAikaKatkaistuna) {
  sarjat[S].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[S].TotalLaps = 3;
  // With '=' the times are cut to whole seconds before they are compared, so 61999 and 61200 both
  // become 61000 and the tie rule applies: b before a in the rows, a as the leader.
  Tarkkuus = '=';
  // The stored results are 0, so at the last lap, 3 of 3, the time must come from finish minus
  // start.
  const int a = Maaliin(S, 0), b = Maaliin(S, 0), c = Maaliin(S, 0);
  ASSERT_GE(c, 0);
  kilpailijat[a]->Starttime = 36000000;
  kilpailijat[a]->Finishtime = 36000000 + 61999;  // cut to 61 000
  kilpailijat[b]->Starttime = 36000000;
  kilpailijat[b]->Finishtime = 36000000 + 61200;  // the same cut value, later in slot order
  kilpailijat[c]->Starttime = 36000000;           // no time at the lap
  Taulukot tt(3);
  ASSERT_EQ(tt.Pisteella(0, S, 3),
            2);
  EXPECT_EQ(tt.karsinat[0], b);
  EXPECT_EQ(tt.karsinat[1], a);
  EXPECT_EQ(tt.arvot[0], 61000);
  EXPECT_EQ(tt.arvot[1], 61000);
  EXPECT_EQ(tt.karsinat[2], JOHTAJAT_LOPPU);
  EXPECT_EQ(tt.johtaja, a);
  EXPECT_EQ(tt.johtajan_arvo, 61000);
  EXPECT_EQ(tt.sija, 1);

  // The class's own precision goes before the general one.
  sarjat[S].Precision = '>';
  // Now '>' cuts to tenths: a becomes 61900 and b stays 61200, which is at the bound. So b leaves
  // the rows but still leads, and a gets place 2.
  ASSERT_EQ(tt.Pisteella(61200, S, 3),
            1);
  EXPECT_EQ(tt.karsinat[0], a);
  EXPECT_EQ(tt.arvot[0], 61900);
  EXPECT_EQ(tt.johtaja, b);
  EXPECT_EQ(tt.johtajan_arvo, 61200);
  EXPECT_EQ(tt.sija, 2);
}

TEST_F(Johtajat, ValiaikapisteellaEiAikaaEiKilpailijaa) {
  // Lap 1 has no time of day (no lap records); a class without split points takes no one.
  sarjat[S].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[S].TotalLaps = 3;
  const int a = Maaliin(S, 61000), b = Maaliin(T, 61000);
  ASSERT_GE(b, 0);
  // Both have a start and a finish 61 seconds apart, so the empty boards come from the point
  // asked, not from missing times.
  for (int k : {a, b}) {
    kilpailijat[k]->Starttime = 36000000;
    kilpailijat[k]->Finishtime = 36061000;
  }
  for (const auto& [sarja, piste] : std::vector<std::pair<int, int>>{{S, 1}, {T, 1}, {T, 0}}) {
    SCOPED_TRACE(testing::Message() << "sarja " << sarja << " piste " << piste);
    Taulukot tt(2);
    EXPECT_EQ(tt.Pisteella(0, sarja, piste),
              0);
    EXPECT_EQ(tt.karsinat[0], JOHTAJAT_LOPPU);
    EXPECT_EQ(tt.johtaja, JOHTAJAT_LOPPU);
  }
}

std::vector<int> Jasenet(const Paririvi& r) {
  std::vector<int> v;
  for (int i = 0; i < PARIRIVIN_JASENIA && r.Jasenet[i] >= 0; ++i) v.push_back(r.Jasenet[i]);
  return v;
}

TEST_F(Johtajat, ParirivitJasenetJaJarjestys) {
  // Pair 1 fills in slot order: a; then c a, since 40000 beats 50000; d goes last; e enters before
  // its equal c. That gives e, c, a, d.
  const int a = Parin_Jasen(1, 50000);
  const int b = Parin_Jasen(2, 30000);
  const int c = Parin_Jasen(1, 40000);
  const int d = Parin_Jasen(1, 0, TILA_DNF);  // out of the results: behind the others
  const int e = Parin_Jasen(1, 40000);        // equal to c: the newcomer goes in front
  const int f = Parin_Jasen(2, 20000, TILA_ULKOPUOLINEN);
  Maaliin(S, 10000);  // no pair number
  ASSERT_GE(f, 0);
  std::vector<Paririvi> rivit(4);
  ASSERT_EQ(Jarjesta_Parit(S, rivit.data(), 3), 2);
  EXPECT_EQ(rivit[0].Pari, 2);
  // The second member f is faster than b but outside the competition, so it goes behind b and does
  // not set the row's time.
  EXPECT_EQ(Jasenet(rivit[0]), (std::vector<int>{b, f}));
  EXPECT_EQ(static_cast<std::uint32_t>(rivit[0].Aika), 30000u);
  EXPECT_EQ(static_cast<std::uint32_t>(rivit[0].Matka), 5000u);
  EXPECT_EQ(rivit[0].Tila, TILALUOKKA_TULOS);
  EXPECT_EQ(rivit[0].Ratkaiseva, -1);
  // Pair 1 is second by its opener's 50000, although c and e have 40000: the row does not take its
  // best member's time.
  EXPECT_EQ(rivit[1].Pari, 1);
  EXPECT_EQ(Jasenet(rivit[1]), (std::vector<int>{e, c, a, d}));
  EXPECT_EQ(static_cast<std::uint32_t>(rivit[1].Aika), 50000u);  // the member that opened the row
  EXPECT_EQ(rivit[1].Ratkaiseva, -1);
  EXPECT_EQ(rivit[2].Pari, JOHTAJAT_LOPPU);
  EXPECT_NE(kilpailijat[d]->Flags & TILA_EI_LOPPUTULOSTA, 0u);
}

TEST_F(Johtajat, ParirivitRivienEnimmaismaara) {
  Parin_Jasen(3, 30000);
  Parin_Jasen(1, 10000);
  Parin_Jasen(3, 20000);
  std::vector<Paririvi> rivit(3);
  rivit[2].Pari = 77;
  ASSERT_EQ(Jarjesta_Parit(S, rivit.data(), 1), 1);
  // Rows go to pairs in the order met, not by speed: pair 3 takes the one row, and pair 1 with
  // 10000 gets none.
  EXPECT_EQ(rivit[0].Pari, 3);
  EXPECT_EQ(rivit[1].Pari, JOHTAJAT_LOPPU);
  EXPECT_EQ(rivit[2].Pari, 77);
  // Class numbers 0 and -3 give -1, which keeps them apart from a real class without pairs, which
  // gives 0.
  EXPECT_EQ(Jarjesta_Parit(0, rivit.data(), 1), -1);
  EXPECT_EQ(Jarjesta_Parit(-3, rivit.data(), 1), -1);
  EXPECT_EQ(Jarjesta_Parit(T, rivit.data(), 1), 0);
}

TEST_F(Johtajat, ParirivitRatkaisevaJasen) {
  sarjat[S].LiputB |= SARJA_B_YHDEN_TULOS;
  sarjat[S].LiputC |= 2u << SARJA_C_MAARAAVA_SIJA_SIIRTO;  // the second member decides
  // Without the deciding member, pair 1 would be first with 20000. With it the row takes the
  // second member's 25000 and falls behind 21000 and 22000.
  const int a = Parin_Jasen(1, 20000);
  const int b = Parin_Jasen(1, 25000);
  const int c = Parin_Jasen(2, 21000);
  const int d = Parin_Jasen(2, 23000, TILA_ULKOPUOLINEN);
  const int e = Parin_Jasen(3, 22000);  // alone: no second member
  ASSERT_GE(e, 0);
  std::vector<Paririvi> rivit(5);
  ASSERT_EQ(Jarjesta_Parit(S, rivit.data(), 4), 3);
  // Pair 2's second member is outside the competition and place 1 is not looked at.
  EXPECT_EQ(rivit[0].Pari, 2);
  EXPECT_EQ(Jasenet(rivit[0]), (std::vector<int>{c, d}));
  EXPECT_EQ(rivit[0].Ratkaiseva, -1);
  EXPECT_EQ(static_cast<std::uint32_t>(rivit[0].Aika), 21000u);
  EXPECT_EQ(rivit[0].Tila, TILALUOKKA_TULOS);
  // Pair 3 has no second member, so no one decides and the row keeps its opener's time, 22000.
  EXPECT_EQ(rivit[1].Pari, 3);
  EXPECT_EQ(rivit[1].Ratkaiseva, -1);
  EXPECT_EQ(static_cast<std::uint32_t>(rivit[1].Aika), 22000u);
  EXPECT_EQ(rivit[2].Pari, 1);
  EXPECT_EQ(Jasenet(rivit[2]), (std::vector<int>{a, b}));
  EXPECT_EQ(rivit[2].Ratkaiseva, b);
  EXPECT_EQ(static_cast<std::uint32_t>(rivit[2].Aika), 25000u);
  EXPECT_EQ(rivit[2].Tila, 0);
  EXPECT_EQ(rivit[3].Pari, JOHTAJAT_LOPPU);
}

}  // namespace

namespace {

TEST_F(Johtajat, ParirivitYhdistelmasarjanJasenista) {
  const int V = Tee_Testisarja("YHD");
  ASSERT_EQ(V, 3);
  sarjat[V].LiputB = (sarjat[V].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  const int a = Parin_Jasen(4, 30000);
  const int b = Maaliin(T, 20000);
  const int c = Parin_Jasen(4, 25000);  // of the pair, but not a member of the combined class
  ASSERT_GE(c, 0);
  kilpailijat[b]->Pair = 4;
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(V, a), a);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(V, b), b);
  std::vector<Paririvi> rivit(3);
  ASSERT_EQ(Jarjesta_Parit(V, rivit.data(), 2), 1);
  EXPECT_EQ(rivit[0].Pari, 4);
  // Membership comes from what was added to the combined class: b is from class T and counts,
  // while c has the same pair number but was not added.
  EXPECT_EQ(Jasenet(rivit[0]), (std::vector<int>{b, a}));
  EXPECT_EQ(rivit[1].Pari, JOHTAJAT_LOPPU);
  // A class of its own does not look at the members of other classes.
  ASSERT_EQ(Jarjesta_Parit(T, rivit.data(), 2), 1);
  EXPECT_EQ(Jasenet(rivit[0]), (std::vector<int>{b}));
}

}  // namespace
