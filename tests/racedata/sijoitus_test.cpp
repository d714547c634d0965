/*
 * Checks how competitors are put in order and given places, for a list, for a whole class and for
 * a single competitor. Most tests fill one class through the fixture, call a ranking function that
 * reorders a list of competitor indexes and writes Rank to the records, and then read bibs and
 * places back through that list. Results, tie keys, status flags and heat levels are varied along
 * the way. The largest test compares Jarjesta_Sarja with plain stable sorts on random classes. The
 * functions work on global tables and counters, which the fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"
#include "support/testikansio.h"

namespace {

class Sijoitustesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    sarjat[sarja_].BestSeqFields_First = AVAIN_TULOS;
  }
  void TearDown() override {
    // The count tells whether part results were given out, so it must be read here before it is
    // zeroed below.
    if (osakisojen_maara > 0) {
      Vapauta_Kaikki_Osatulokset();
    }
    osakisojen_maara = 0;
    // Plain globals that the ranking reads or leaves behind; without the reset one test's values
    // would show in the next.
    sarjakisan_tyyppi = 0;
    sarjakisan_isot = 0;
    johtajan_pisteet = 0;
    tilan_sarja = 0;
    tilan_odottavat = 0;
    tilan_poissa = 0;
    Kisatesti::TearDown();
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // A competitor with the bib, result and status.
  std::int16_t Uusi(int numero, std::int32_t tulos, std::uint32_t liput = 0) {
    const int k = Lisaa_Kilpailija(sarja_, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    K(k).Totaltime = tulos;
    K(k).Flags = liput;
    // The ranking functions take lists of 16-bit indexes, so the index is narrowed here once.
    return static_cast<std::int16_t>(k);
  }
  // Bibs in list order. The first n entries must be real indexes, so n may not reach the closing
  // -1.
  std::vector<int> Numerot(const std::int16_t* lista, int n) {
    std::vector<int> t;
    for (int i = 0; i < n; ++i) t.push_back(K(lista[i]).Bib);
    return t;
  }
  // Places in list order, read from the records, since the list itself holds only indexes.
  std::vector<int> Sijat(const std::int16_t* lista, int n) {
    std::vector<int> t;
    for (int i = 0; i < n; ++i) t.push_back(K(lista[i]).Rank);
    return t;
  }
  int sarja_ = 0;
};

}  // namespace

TEST_F(Sijoitustesti, TasatuloksetJakavatSijanJaSeuraavaOhittaa) {
  // Braced initialisers run from left to right, so the competitors are added in the order written.
  std::vector<std::int16_t> lista = {Uusi(1, 30), Uusi(2, 20), Uusi(3, 10), Uusi(4, 20)};
  EXPECT_EQ(Jarjesta_Sarja(sarja_, lista.data(), 4), 4);
  EXPECT_EQ(Numerot(lista.data(), 4), (std::vector<int>{3, 2, 4, 1}));
  // The two with 20 share place 2 and use up place 3 as well, so the one with 30 is 4th.
  EXPECT_EQ(Sijat(lista.data(), 4), (std::vector<int>{1, 2, 2, 4}));
}

TEST_F(Sijoitustesti, SuurempiTulosParempiKaantaaJarjestyksen) {
  sarjat[sarja_].LiputA |= SARJA_A_SUUREMPI_PAREMPI;
  // A result of 0 means no result. It goes last with place 0 in this direction too, not in as the
  // smallest value.
  std::vector<std::int16_t> lista = {Uusi(1, 30), Uusi(2, 0), Uusi(3, 10), Uusi(4, 20)};
  Jarjesta_Sarja(sarja_, lista.data(), 4);
  EXPECT_EQ(Numerot(lista.data(), 4), (std::vector<int>{1, 4, 3, 2}));
  EXPECT_EQ(Sijat(lista.data(), 4), (std::vector<int>{1, 2, 3, 0}));
}

// Placed-last and lapped competitors after five placed; the unplaced after all.
TEST_F(Sijoitustesti, ViimeiseksiJaKierroksellaSaavatSijatPerassa) {
  std::vector<std::int16_t> lista = {Uusi(1, 50), Uusi(6, 0, TILA_RAL), Uusi(2, 40), Uusi(10, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF),
                                     Uusi(8, 0, TILA_LAP), Uusi(3, 30), Uusi(7, 0, TILA_RAL), Uusi(4, 20),
                                     Uusi(9, 0, TILA_LAP), Uusi(5, 10)};
  const int n = static_cast<int>(lista.size());
  Jarjesta_Sarja(sarja_, lista.data(), n);
  // The lapped ones in result order: on equal standing the lower bib first.
  EXPECT_EQ(Numerot(lista.data(), n), (std::vector<int>{5, 4, 3, 2, 1, 6, 7, 8, 9, 10}));
  // The two placed last both get 5 + 1 = 6. The lapped ones are numbered one by one from the same
  // five, 6 and 7, and the one who did not finish gets 0.
  EXPECT_EQ(Sijat(lista.data(), n), (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6, 7, 0}));
}

TEST_F(Sijoitustesti, PakotettuSijaSailyy) {
  // Along a ready list: forced 1 ahead of 10 and 20.
  std::vector<std::int16_t> lista = {Uusi(1, 50, TILA_SIJOITUS_PAKOTETTU), Uusi(2, 10), Uusi(3, 20)};
  K(lista[0]).Rank = 1;
  // Aseta_Sijat does not sort: it walks the list as given, so the forced one stays first despite
  // the slowest result, and the others go on from its place.
  Aseta_Sijat(sarja_, lista.data(), 3);
  EXPECT_EQ(Sijat(lista.data(), 3), (std::vector<int>{1, 2, 3}));
  // Ranking the class keeps a forced place whatever its result.
  std::vector<std::int16_t> toinen = {Uusi(4, 5, TILA_SIJOITUS_PAKOTETTU), Uusi(5, 10), Uusi(6, 20)};
  // The result 5 sorts first, yet the forced place 3 stands and the next ones continue from it
  // with 4 and 5. The three from above are still in the class but not in this list, so they do not
  // count.
  K(toinen[0]).Rank = 3;
  Jarjesta_Sarja(sarja_, toinen.data(), 3);
  EXPECT_EQ(Numerot(toinen.data(), 3), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(Sijat(toinen.data(), 3), (std::vector<int>{3, 4, 5}));
}

TEST_F(Sijoitustesti, HylattyKeskeyttanytJaUlkopuolinenIlmanSijaa) {
  std::vector<std::int16_t> lista = {Uusi(1, 40, TILA_EI_LOPPUTULOSTA | TILA_DSQ), Uusi(2, 30, TILA_ULKOPUOLINEN),
                                     Uusi(3, 20, TILA_EI_LOPPUTULOSTA | TILA_DNF),
                                     Uusi(4, 10)};
  // An old place on a competitor outside the competition, which ranking must set back to 0.
  K(lista[1]).Rank = 9;
  Jarjesta_Sarja(sarja_, lista.data(), 4);
  // All four have a result, but only bib 4 may be placed. The outsider comes next, then the
  // disqualified one and last the one who did not finish.
  EXPECT_EQ(Numerot(lista.data(), 4), (std::vector<int>{4, 2, 1, 3}));
  EXPECT_EQ(Sijat(lista.data(), 4), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(Sijoitustesti, ToinenAvainRatkaiseeTasatuloksen) {
  struct Tapaus {
    int toinen;
    std::uint32_t liput_a;
    std::vector<int> numerot;
    std::vector<int> sijat;
  };
  // Bibs 1 and 2 tie on the result. Without a second key they share place 1; a key that separates
  // them puts bib 2 ahead and gives places 1 and 2. Bib 3 stays last whatever its Points, because
  // the first key decides before the second.
  const Tapaus tapaukset[] = {
      {0, 0, {1, 2, 3}, {1, 1, 3}},
      {97, SARJA_A_LASKEVA_TASASIJOITUS, {2, 1, 3}, {1, 2, 3}},
      {111, 0, {2, 1, 3}, {1, 2, 3}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.toinen);
    sarjat[sarja_].BestSeqFields_Second = static_cast<std::uint8_t>(t.toinen);
    // The whole flag word is replaced, so the descending flag of one case does not reach the next.
    sarjat[sarja_].LiputA = t.liput_a;
    std::vector<std::int16_t> lista = {Uusi(1, 10), Uusi(2, 10), Uusi(3, 20)};
    K(lista[0]).Points = 5;
    K(lista[1]).Points = 3;
    K(lista[2]).Points = 1;
    Jarjesta_Sarja(sarja_, lista.data(), 3);
    EXPECT_EQ(Numerot(lista.data(), 3), t.numerot);
    EXPECT_EQ(Sijat(lista.data(), 3), t.sijat);
    for (std::int16_t s : lista) K(s).ClassID = 0;  // out of the next case
  }
}

TEST_F(Sijoitustesti, KarsintaerassaFisPisteetErottavat) {
  sarjat[sarja_].LiputB = static_cast<std::uint32_t>(ERATASO_KARSINTA) << SARJA_B_ERAN_TASO_SIIRTO;
  sarjat[sarja_].BestSeqFields_Second = AVAIN_ERATASAPELI;
  std::vector<std::int16_t> lista = {Uusi(1, 100), Uusi(2, 100)};
  K(lista[0]).Fispoints = 12.0f;
  K(lista[1]).Fispoints = 25.0f;
  Jarjesta_Sarja(sarja_, lista.data(), 2);
  // The results are equal, so only Fispoints can separate the two, and at this heat level they do.
  EXPECT_EQ(Sijat(lista.data(), 2), (std::vector<int>{1, 2}));
  // Another heat level: equal results share.
  sarjat[sarja_].LiputB = static_cast<std::uint32_t>(ERATASO_FINAALI) << SARJA_B_ERAN_TASO_SIIRTO;
  Jarjesta_Sarja(sarja_, lista.data(), 2);
  EXPECT_EQ(Sijat(lista.data(), 2), (std::vector<int>{1, 1}));
}

// Series class: equal totals are told apart by the part results only up to place 6.
TEST_F(Sijoitustesti, SarjakilpailunTasapelitRatkaistaanKuudenteenSijaan) {
  sarjat[sarja_].BestSeqFields_Second = AVAIN_SARJAKILPAILU;
  osakisojen_maara = 2;
  Osakisatulos osat_a[2] = {{100, 1, 0}, {300, 2, 0}};
  Osakisatulos osat_b[2] = {{200, 2, 0}, {250, 1, 0}};
  struct Tapaus {
    // How many better competitors come before the tied pair: after 2 the pair competes for place 3
    // and is separated, after 6 it would start at 7 and shares that place.
    int edella;
    std::vector<int> sijat;
  };
  for (const Tapaus& t : {Tapaus{2, {3, 4}}, Tapaus{6, {7, 7}}}) {
    SCOPED_TRACE(t.edella);
    std::vector<std::int16_t> lista;
    // Results from 10 to 15 at most, all clearly ahead of the pair's 500.
    for (int i = 0; i < t.edella; ++i) lista.push_back(Uusi(10 + i, 10 + i));
    // b is added first and also listed first, so a can only get ahead of it through the part
    // results.
    const std::int16_t b = Uusi(2, 500), a = Uusi(1, 500);
    ASSERT_TRUE(Anna_Osatulokset(a, {osat_a[0], osat_a[1]}));
    ASSERT_TRUE(Anna_Osatulokset(b, {osat_b[0], osat_b[1]}));
    lista.push_back(b);
    lista.push_back(a);
    const int n = static_cast<int>(lista.size());
    Jarjesta_Sarja(sarja_, lista.data(), n);
    // The order is settled by the part results even past place 6; only the place number is then
    // shared.
    ASSERT_EQ(lista[static_cast<std::size_t>(n - 2)], a);
    EXPECT_EQ(K(a).Rank, t.sijat[0]);
    EXPECT_EQ(K(b).Rank, t.sijat[1]);
    for (std::int16_t s : lista) K(s).ClassID = 0;  // out of the next case
  }
}

TEST_F(Sijoitustesti, KorkeushypyssaKorkeampiEnsin) {
  sarjat[sarja_].BestSeqFields_Second = AVAIN_KORKEUSHYPPY;
  sarjat[sarja_].LiputA |= SARJA_A_SUUREMPI_PAREMPI;
  std::vector<std::int16_t> lista = {Uusi(1, 180), Uusi(2, 195), Uusi(3, 180)};
  Jarjesta_Sarja(sarja_, lista.data(), 3);
  EXPECT_EQ(Numerot(lista.data(), 3), (std::vector<int>{2, 1, 3}));
  // Nothing but the height is set, so the two with 180 remain equal and share place 2.
  EXPECT_EQ(Sijat(lista.data(), 3), (std::vector<int>{1, 2, 2}));
}

TEST_F(Sijoitustesti, NettoajanMukaan) {
  std::vector<std::int16_t> lista = {Uusi(1, 10), Uusi(2, 10), Uusi(3, 10)};
  const std::uint32_t maalit[] = {9000, 5000, 7000};
  // Finish minus start gives 8000, 4000 and 6000, hence the order 2, 3, 1. The equal results given
  // above are overwritten.
  for (int i = 0; i < 3; ++i) {
    K(lista[i]).Starttime = 1000;
    K(lista[i]).Finishtime = maalit[i];
    K(lista[i]).Totaltime = static_cast<std::int32_t>(maalit[i] - 1000);
  }
  EXPECT_EQ(Jarjesta_Nettoajan_Mukaan(sarja_, lista.data(), 3), 3);
  EXPECT_EQ(Numerot(lista.data(), 3), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(Sijat(lista.data(), 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(Sijoitustesti, SarjanSijatLaskevatOdottavatJaPoissaolevat) {
  const int eka = Uusi(1, 300);
  Uusi(2, 100);
  Uusi(3, 0);                                   // waits
  const int dns = Uusi(4, 0, TILA_DNS);        // out of the results
  Uusi(5, 200);
  // Placed by time: a class with someone waiting is not complete.
  sarjat[sarja_].LiputA |= SARJA_A_VALMIS | SARJA_A_AJAN_MUKAAN_SIJOITUS;
  // Filled with 77 so that the closing -1 is seen to be written. A list needs room for one entry
  // more than the competitors it receives.
  std::vector<std::int16_t> lista(8, 77);
  // Four are listed: three with a result and the one who did not start. The waiting bib 3 is left
  // out and only counted in tilan_odottavat.
  EXPECT_EQ(Laske_Sarjan_Sijat(sarja_, lista.data()), 4);
  EXPECT_EQ(Numerot(lista.data(), 4), (std::vector<int>{2, 5, 1, 4}));
  EXPECT_EQ(Sijat(lista.data(), 4), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(lista[4], -1);
  EXPECT_EQ(tilan_sarja, sarja_);
  EXPECT_EQ(tilan_odottavat, 1);
  EXPECT_EQ(tilan_poissa, 0);
  // The flag was set before the call, so the ranking also takes it away from a class that is no
  // longer complete.
  EXPECT_EQ(sarjat[sarja_].LiputA & SARJA_A_VALMIS, 0u);
  // Added with TILA_DNS alone: the ranking itself marks a non-starter as having no final result.
  EXPECT_NE(K(dns).Flags & TILA_EI_LOPPUTULOSTA, 0u);
  // Without a list the ranking uses its own.
  K(eka).Totaltime = 150;
  EXPECT_EQ(Laske_Sarjan_Sijat(sarja_, nullptr), 4);
  EXPECT_EQ(K(eka).Rank, 2);
}

TEST_F(Sijoitustesti, TulosjarjestysIlmanMaaliintulleitaOnLahtojarjestys) {
  const std::uint32_t lahdot[] = {3000, 1000, 2000};
  for (int i = 0; i < 3; ++i) {
    const int k = Uusi(i + 1, 0);
    K(k).Starttime = lahdot[i];
    // Old places that must be cleared, as nobody has a result yet.
    K(k).Rank = 5;
  }
  std::vector<std::int16_t> lista(4, 77);
  EXPECT_EQ(Hae_Sarjan_Tulosjarjestys(sarja_, lista.data()), 3);
  // Start times 1000, 2000 and 3000 belong to bibs 2, 3 and 1.
  EXPECT_EQ(Numerot(lista.data(), 3), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(Sijat(lista.data(), 3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(lista[3], -1);
  EXPECT_EQ(sarjat[sarja_].LiputA & SARJA_A_VALMIS, 0u);
}

TEST_F(Sijoitustesti, TulosjarjestysAsettaaJohtajan) {
  const int a = Uusi(1, 4000), b = Uusi(2, 3000);
  K(a).Points = 11.5f;
  K(b).Points = 22.5f;
  std::vector<std::int16_t> lista(3, 77);
  EXPECT_EQ(Hae_Sarjan_Tulosjarjestys(sarja_, lista.data()), 2);
  EXPECT_EQ(Numerot(lista.data(), 2), (std::vector<int>{2, 1}));
  EXPECT_EQ(Sijat(lista.data(), 2), (std::vector<int>{1, 2}));
  // The leader's points come from the first one in result order, bib 2, and its 3000 is stored as
  // the class's Leader. 22.5 is exact in binary, so plain equality works.
  EXPECT_EQ(johtajan_pisteet, 22.5);
  EXPECT_EQ(sarjat[sarja_].Leader, 3000u);
  EXPECT_NE(sarjat[sarja_].LiputA & SARJA_A_VALMIS, 0u);
  EXPECT_EQ(Hae_Sarjan_Tulosjarjestys(Tee_Testisarja("D21"), lista.data()), 0);
}

TEST_F(Sijoitustesti, YksittainenSijaIlmanSarjanJarjestamista) {
  const int a = Uusi(1, 300), b = Uusi(2, 100), c = Uusi(3, 200), d = Uusi(4, 0, TILA_RAL);
  Uusi(5, 50, TILA_DNF | TILA_EI_LOPPUTULOSTA);
  Uusi(6, 60, TILA_ULKOPUOLINEN);
  // Deliberately not the real number of six: a competitor placed last gets this stored field as
  // the place, not a count of the records.
  sarjat[sarja_].Athletes = 12;
  // The place is one more than the number of better competitors. Bibs 5 and 6 have smaller results
  // but do not count, so only 100 and 200 are ahead.
  EXPECT_EQ(Laske_Kilpailijan_Sija(a), 3);
  EXPECT_EQ(Laske_Kilpailijan_Sija(b), 1);
  EXPECT_EQ(Laske_Kilpailijan_Sija(c), 2);
  EXPECT_EQ(Laske_Kilpailijan_Sija(d), 12);
  // An equal time is not better, so 100 shares place 1 with b; 250 has 100 and 200 ahead of it and
  // gets 3. An empty class gives 1.
  EXPECT_EQ(Laske_Sija_Ajalla(100, sarja_), 1);
  EXPECT_EQ(Laske_Sija_Ajalla(250, sarja_), 3);
  EXPECT_EQ(Laske_Sija_Ajalla(100, Tee_Testisarja("D21")), 1);
  K(b).Penalty = 90;  // 100 - 90 = 10
  // With the penalty taken off, b has 10, a 300 and c 200: only b beats 150, and nobody beats 5.
  EXPECT_EQ(Laske_Sija_Nettoajalla(150, sarja_), 2);
  EXPECT_EQ(Laske_Sija_Nettoajalla(5, sarja_), 1);
}

TEST_F(Sijoitustesti, PisteillaEnemmanParempiJaTasapisteetAjalla) {
  sarjat[sarja_].BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
  sarjat[sarja_].LiputA |= SARJA_A_SUUREMPI_PAREMPI;
  const int a = Uusi(1, 500), b = Uusi(2, 400), c = Uusi(3, 300);
  K(a).Points = 10;
  K(b).Points = 10;
  K(c).Points = 20;
  EXPECT_EQ(Laske_Kilpailijan_Sija(c), 1);
  // Both have 10 points, so the shorter time decides: 400 before 500.
  EXPECT_EQ(Laske_Kilpailijan_Sija(b), 2);
  EXPECT_EQ(Laske_Kilpailijan_Sija(a), 3);
  // Only c's 20 points exceed 15, so the place is 2.
  EXPECT_EQ(Laske_Sija_Pisteilla(15.0f, sarja_, a), 2);
  // Descending ties: the larger time first.
  sarjat[sarja_].LiputA |= SARJA_A_LASKEVA_TASASIJOITUS;
  EXPECT_EQ(Laske_Kilpailijan_Sija(a), 2);
  EXPECT_EQ(Laske_Kilpailijan_Sija(b), 3);
}

// ---- The ranking against the three stable passes it replaces --------------------------

namespace {

// The passes as stable bubble sorts: status, then the second key, then the
// first; each swaps neighbours that the key puts the other way round.
void Kuplalajittele(int avain, std::vector<std::int16_t>& l) {
  // Key 0 means that there is no key, so the list stays as it is.
  if (avain == 0) return;
  for (bool vaihtui = true; vaihtui;) {
    vaihtui = false;
    for (std::size_t i = 0; i + 1 < l.size(); ++i) {
      // Only a strictly wrong pair is swapped. Equal neighbours keep their order, which makes the
      // pass stable and lets the loop end.
      if (Vertaa_Kilpailijoita(avain, l[i], l[i + 1]) > 0) {
        std::swap(l[i], l[i + 1]);
        vaihtui = true;
      }
    }
  }
}

void Viitejarjestys(int sarja, std::vector<std::int16_t>& l) {
  const Sarja& s = sarjat[sarja];
  // The least important key goes first. Each later pass keeps the earlier order among its equals,
  // so in the end the first key rules, then the second, then the status.
  Kuplalajittele(AVAIN_TILA, l);
  const int toinen = s.BestSeqFields_Second;
  // A negative key turns the direction round. Key 0 stays 0 when negated, so a class without a
  // second key skips this pass either way.
  Kuplalajittele((s.LiputA & SARJA_A_LASKEVA_TASASIJOITUS) ? -toinen : toinen, l);
  const int ensin = s.BestSeqFields_First;
  Kuplalajittele((s.LiputA & SARJA_A_SUUREMPI_PAREMPI) ? -ensin : ensin, l);
  Aseta_Sijat(sarja, l.data(), static_cast<int>(l.size()));
}

}  // namespace

TEST_F(Sijoitustesti, JarjestysOnSamaKuinKolmenVakaanKierroksen) {
  // A fixed seed, so a failing round can be repeated.
  std::mt19937 arpa(20261214);
  const int ensimmaiset[] = {105, 111, 114, 97, 102, 103, 27, 29};
  const int toiset[] = {0, 97, 105, 111, 1, 29, 112, 14};
  // Sixteen entries to match the arpa() % 16 below; the four zeros leave about a quarter of the
  // competitors without a status.
  const std::uint32_t tilat[] = {0,    0,    0,    0,    TILA_EI_LOPPUTULOSTA | TILA_DNS, TILA_EI_LOPPUTULOSTA | TILA_DSQ,
                                 TILA_EI_LOPPUTULOSTA | TILA_DNF, TILA_EI_LOPPUTULOSTA | TILA_NPS, TILA_EI_LOPPUTULOSTA,
                                 TILA_LAP, TILA_CSP, TILA_RAL, TILA_ULKOPUOLINEN, TILA_SIJOITUS_PAKOTETTU,
                                 TILA_YRITYKSET_TAYNNA, TILA_OMA_HAJONTA};
  const char* seurat[] = {"Seura A", "Seura B", "Seura C"};
  const char* maat[] = {"FIN", "SWE"};
  int tarkistettu = 0;
  for (int kierros = 0; kierros < 300; ++kierros) {
    // Each round starts from fresh tables, so neither competitors nor class flags are left from
    // the round before.
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int sarja = Tee_Testisarja("H21");
    ASSERT_GT(sarja, 0);
    Sarja& s = sarjat[sarja];
    s.BestSeqFields_First = static_cast<std::uint8_t>(ensimmaiset[arpa() % 8]);
    s.BestSeqFields_Second = static_cast<std::uint8_t>(toiset[arpa() % 8]);
    s.LiputA = (arpa() % 2 ? SARJA_A_SUUREMPI_PAREMPI : 0) | (arpa() % 2 ? SARJA_A_LASKEVA_TASASIJOITUS : 0);
    s.Distance = 10000;
    const int n = 2 + static_cast<int>(arpa() % 60);
    std::vector<std::int16_t> alku;
    for (int i = 0; i < n; ++i) {
      // Up to 61 competitors share 40 bibs, so duplicate bibs occur as well.
      const int k = Lisaa_Kilpailija(sarja, 1 + static_cast<int>(arpa() % 40), "Nimi", 0);
      ASSERT_GE(k, 0);
      Kilpailija& r = *kilpailijat[k];
      // About a quarter have no result and the rest get one of six values, 1000 to 1500, so ties
      // are common and the later keys matter.
      r.Totaltime = arpa() % 4 == 0 ? 0 : 1000 + static_cast<std::int32_t>(arpa() % 6) * 100;
      r.Points = static_cast<float>(arpa() % 4);
      r.Rounds = static_cast<std::uint16_t>(arpa() % 3);
      r.Parts = static_cast<std::uint16_t>(arpa() % 3);
      r.Starttime = 36000000u + (arpa() % 3) * 1000u;
      r.Finishtime = r.Starttime + static_cast<std::uint32_t>(r.Totaltime);
      r.Yearofbirth = static_cast<std::uint16_t>(1990 + arpa() % 2);
      Kopioi_Teksti_Kenttaan(r.Clubname, seurat[arpa() % 3], sizeof r.Clubname);
      Kopioi_Teksti_Kenttaan(r.Nation, maat[arpa() % 2], sizeof r.Nation);
      r.Flags = tilat[arpa() % 16];
      if (r.Flags & TILA_SIJOITUS_PAKOTETTU) r.Rank = static_cast<std::int16_t>(1 + arpa() % 4);
      alku.push_back(static_cast<std::int16_t>(k));
    }
    // Placing writes to the records, and a forced place is read from them, so both methods must
    // start from the same copies.
    std::vector<Kilpailija> talteen;
    for (std::int16_t k : alku) talteen.push_back(*kilpailijat[k]);

    std::vector<std::int16_t> viite = alku;
    Viitejarjestys(sarja, viite);
    std::vector<std::int16_t> viitesijat;
    for (std::int16_t k : viite) viitesijat.push_back(kilpailijat[k]->Rank);

    // The reference places were read above and would be lost here; now the records are as they
    // were before the first ranking.
    for (std::size_t i = 0; i < alku.size(); ++i) *kilpailijat[alku[i]] = talteen[i];
    std::vector<std::int16_t> lista = alku;
    Jarjesta_Sarja(sarja, lista.data(), n);
    std::vector<std::int16_t> sijat;
    for (std::int16_t k : lista) sijat.push_back(kilpailijat[k]->Rank);

    SCOPED_TRACE(kierros);
    // Both the order and the places must match. The keys are turned into int because a uint8_t
    // would print as a character.
    ASSERT_EQ(lista, viite) << "keys " << int(s.BestSeqFields_First) << "/" << int(s.BestSeqFields_Second);
    ASSERT_EQ(sijat, viitesijat);
    ++tarkistettu;
  }
  EXPECT_EQ(tarkistettu, 300);
}

TEST_F(Sijoitustesti, SarjataulunUlkopuolinenSarjaPaattaaListan) {
  // A record whose class lies past the class table ends the walkable list
  // instead of being read through the table.
  std::vector<std::int16_t> lista = {Uusi(1, 30), Uusi(2, 10), Uusi(3, 5)};
  // The first index past the table, whose valid classes end at MaximiSarjat - 1.
  K(lista[2]).ClassID = static_cast<std::int16_t>(MaximiSarjat);
  Jarjesta_Sarja(sarja_, lista.data(), 3);
  // The record gets a valid class again before anything else goes through it.
  K(lista[2]).ClassID = static_cast<std::int16_t>(sarja_);
  // Bib 3 has the best result, 5, but ends up last, and the two before it are placed as if it were
  // not there.
  EXPECT_EQ(Numerot(lista.data(), 3), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(Sijat(lista.data(), 2), (std::vector<int>{1, 2}));
}
