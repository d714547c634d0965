/*
 * Checks how a team's total is built from its members, how the teams of a class are ranked, how
 * the spread of results is counted, and how an athlete's total is summed from part races. The
 * tests of totals put competitors into part classes whose SumClass holds the summing class's
 * Cluniqid, choose the sum and key codes in bit fields, run the calculation and read Totaltime,
 * Points and Parts from the team's or athlete's own record. The tables are global, so a loop that
 * needs other members rebuilds them before Alusta.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "racedata/asetukset_muut.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "results/joukkuetulokset.h"
#include "support/testikansio.h"

namespace {

// A team is itself a competitor of the team class, so its total lands in the same fields as a
// member's result. The members go into the other classes; muu_ has no SumClass link and shows
// whether a key looks beyond the summed classes.
class Joukkuetesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Alusta();
  }
  // Fresh tables with the team class, two classes summed into it and one not.
  void Alusta() {
    // The quota is a global setting that a test may change, so it is set both here and in
    // TearDown.
    pisteasetukset.kpl = 2;
    numero_ = 0;
    joukkueet_ = Tee_Testisarja("JOUK");
    osa1_ = Tee_Testisarja("H21");
    osa2_ = Tee_Testisarja("H35");
    muu_ = Tee_Testisarja("D21");
    ASSERT_GT(muu_, 0);
    sarjat[joukkueet_].LiputB = SARJATYYPPI_JOUKKUE | (10u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
    sarjat[joukkueet_].Teamsize = 3;
    sarjat[joukkueet_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[osa1_].SumClass = sarjat[joukkueet_].Cluniqid;
    sarjat[osa2_].SumClass = sarjat[joukkueet_].Cluniqid;
  }
  void TearDown() override {
    pisteasetukset.kpl = 2;
    Kisatesti::TearDown();
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // The first n entries of a slot list.
  static std::vector<int> Alku(const std::int16_t* lista, int n) { return std::vector<int>(lista, lista + n); }
  std::vector<int> Sijat(std::initializer_list<int> karsinat) {
    std::vector<int> sijat;
    for (int k : karsinat) sijat.push_back(K(k).Rank);
    return sijat;
  }
  void Summaus(int sarja, int koodi) {
    // The old code is cleared first, because OR alone would join the two: 1 followed by 2 would
    // give 3.
    sarjat[sarja].LiputB = (sarjat[sarja].LiputB & ~SARJA_B_SUMMAUS_MASKI) |
                           (static_cast<std::uint32_t>(koodi) << SARJA_B_SUMMAUS_SIIRTO);
  }
  void Kohdistus(int koodi) {
    Sarja& s = sarjat[joukkueet_];
    s.LiputB = (s.LiputB & ~SARJA_B_JOUKKUEEN_KOHDISTUS_MASKI) |
               (static_cast<std::uint32_t>(koodi) << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
  }
  // A competitor of the class with a club and a final result.
  int Uusi(int sarja, const char* seura, std::int32_t tulos, std::int16_t sija = 0) {
    const int k = Lisaa_Kilpailija(sarja, ++numero_, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    Kopioi_Teksti_Kenttaan(K(k).Clubname, seura, sizeof K(k).Clubname);
    K(k).Totaltime = tulos;
    K(k).Rank = sija;
    K(k).TeamID = 0;
    return k;
  }
  int Joukkue(const char* seura) { return Uusi(joukkueet_, seura, 0); }
  int Laske(int joukkue) {
    // Sized from the reserved slots, so that a list of all competitors and an end mark would fit.
    // The filling is -7, so entries left unwritten cannot pass for the end mark -1.
    std::vector<std::int16_t> tyo(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 2, -7);
    return Laske_Joukkueen_Tulos(joukkue, tyo.data());
  }

  int joukkueet_ = 0;
  int osa1_ = 0;
  int osa2_ = 0;
  int muu_ = 0;
  int numero_ = 0;
};

}  // namespace

TEST_F(Joukkuetesti, SeuranNimiTasataanLoppuvaleistaJaNollista) {
  Summaus(joukkueet_, SUMMAUS_TULOKSET);
  const int j = Joukkue("Kalevan Kisa");  // padded with blanks
  const int nollin = Uusi(osa1_, "", 3600000, 1);
  // The copying helper pads with blanks, so here the field is zeroed and the 12 letters are copied
  // without it; both paddings must compare equal.
  std::memset(K(nollin).Clubname, 0, sizeof K(nollin).Clubname);
  std::memcpy(K(nollin).Clubname, "Kalevan Kisa", 12);
  Uusi(osa1_, "Kalevan Kisa Ry", 3700000, 2);
  Uusi(osa2_, "Kalevan", 3800000, 1);

  EXPECT_EQ(Laske(j), 1);
  EXPECT_EQ(K(j).Totaltime, 3600000);
  EXPECT_EQ(K(j).Finishtime, 3600000u);
  EXPECT_EQ(K(j).Starttime, 0u);
  EXPECT_EQ(K(j).Parts, 1);
}

// Each team key, with one member in a summed class, the same key in a class
// not summed and another key in a summed class: the results tell who counted.
TEST_F(Joukkuetesti, JoukkueenAvaimetKoodeittain) {
  // The three values differ in size, so the sum tells who counted: 1000000 is the summed class,
  // 20000 the class not summed, 300 the other key. Code 7 gives 1020000, so it looks outside the
  // summed classes; 3 and 11 take no one.
  struct Tapaus {
    int koodi;
    std::int32_t tulos;
    int jasenia;
  } const tapaukset[] = {
      {4, 1000000, 1}, {7, 1020000, 2}, {8, 1000000, 1}, {9, 1000000, 1}, {10, 1000000, 1}, {3, 0, 0}, {11, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    // Members of the earlier case would match this one too, so the tables are freed and taken
    // again. Alusta must come after that, as it writes into the new ones.
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    Alusta();
    Summaus(joukkueet_, SUMMAUS_TULOKSET);
    Kohdistus(t.koodi);
    const auto Tayta = [&](int k, const char* teksti, std::uint16_t id) {
      Kopioi_Teksti_Kenttaan(K(k).Info, teksti, sizeof K(k).Info);
      Kopioi_Teksti_Kenttaan(K(k).Name, teksti, sizeof K(k).Name);
      Kopioi_Teksti_Kenttaan(K(k).Nation, teksti, sizeof K(k).Nation);
      Kopioi_Teksti_Kenttaan(K(k).Clubname, teksti, sizeof K(k).Clubname);
      K(k).TeamID = id;
    };
    const int j = Joukkue("");
    Tayta(j, "FIN", 5);
    Tayta(Uusi(osa1_, "", 1000000, 1), "FIN", 5);
    Tayta(Uusi(muu_, "", 20000, 1), "FIN", 5);
    Tayta(Uusi(osa2_, "", 300, 1), "SWE", 6);

    Laske(j);
    EXPECT_EQ(K(j).Totaltime, t.tulos);
    EXPECT_EQ(K(j).Parts, t.jasenia);
  }
}

// Members placed a 1, c 1, b 2, d 2 in two classes, made in the order d, b,
// c, a: with Teamsize 3 the order by place, then class, takes a, c and b.
TEST_F(Joukkuetesti, SummauskoodienTulokset) {
  // The penalty 5000 joins the time codes: 100000 + 102000 + 104000 + 5000 = 311000, and the
  // spread 2000 + 5000 = 7000; they leave Points at 7. The point codes set the time to 0 and
  // replace the old points, as 10 + 20 + 40 = 70 for SUMMAUS_PISTEET. Code 5 clears both.
  struct Tapaus {
    int koodi;
    std::int32_t tulos;
    float pisteet;
    int osia;
  } const tapaukset[] = {
      {SUMMAUS_TULOKSET, 311000, 7.0f, 3},
      {SUMMAUS_PISTEET, 0, 70.0f, 3},
      {SUMMAUS_SIJAPISTEET, 0, 83.0f, 3},
      {SUMMAUS_TULOSPISTEET, 0, 2400.75f, 3},
      {SUMMAUS_OSATULOKSET, 7000, 7.0f, 3},
      {5, 0, 0.0f, 0},
  };
  const int d = Uusi(osa2_, "Seura", 110000, 2);
  const int b = Uusi(osa1_, "Seura", 104000, 2);
  const int c = Uusi(osa2_, "Seura", 102000, 1);
  const int a = Uusi(osa1_, "Seura", 100000, 1);
  const struct {
    int karsina;
    float pisteet, sijapisteet, tulospisteet;
  } arvot[] = {{a, 10, 30, 900.5f}, {c, 20, 28, 800.25f}, {b, 40, 25, 700}, {d, 80, 20, 600}};
  for (const auto& v : arvot) {
    K(v.karsina).Points = v.pisteet;
    K(v.karsina).Rankpoints = v.sijapisteet;
    K(v.karsina).Timepoints = v.tulospisteet;
  }
  const int j = Joukkue("Seura");
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    Summaus(joukkueet_, t.koodi);
    K(j).Penalty = 5000;
    K(j).Points = 7;
    K(j).Starttime = 36000000;
    // The return value is not the number of parts: it is 3 even for code 5, where Parts is 0.
    EXPECT_EQ(Laske(j), 3);
    EXPECT_EQ(K(j).Totaltime, t.tulos);
    EXPECT_FLOAT_EQ(K(j).Points, t.pisteet);
    EXPECT_EQ(K(j).Parts, t.osia);
    EXPECT_EQ(K(j).Starttime, 0u);
    EXPECT_EQ(K(j).Finishtime, static_cast<std::uint32_t>(t.tulos));
  }
}

// kpl counts per class: the members over it are passed over, yet each of
// them uses up one of the Teamsize places.
TEST_F(Joukkuetesti, SeuranKiintioOhittaaJaKayttaaPaikan) {
  // With kpl 2 the three places go to 10, 20 and 40; the 40 is over the quota, so 30 points from 2
  // parts. The 80 of the other class is fourth and is not reached, though its own quota is free.
  // With kpl 3 the sum is 70.
  struct Tapaus {
    int kpl;
    float pisteet;
    int osia;
  } const tapaukset[] = {{2, 30, 2}, {3, 70, 3}, {1, 10, 1}};
  Summaus(joukkueet_, SUMMAUS_PISTEET);
  const int j = Joukkue("Seura");
  const float pisteet[] = {10, 20, 40};
  for (int i = 0; i < 3; ++i) K(Uusi(osa1_, "Seura", 100000, static_cast<std::int16_t>(i + 1))).Points = pisteet[i];
  K(Uusi(osa2_, "Seura", 100000, 4)).Points = 80;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kpl);
    pisteasetukset.kpl = t.kpl;
    EXPECT_EQ(Laske(j), 3);
    EXPECT_FLOAT_EQ(K(j).Points, t.pisteet);
    EXPECT_EQ(K(j).Parts, t.osia);
    // The quotas live only during the total.
    EXPECT_EQ(sarjat[osa1_].WorkCount, 0);
    EXPECT_EQ(sarjat[osa2_].WorkCount, 0);
    EXPECT_EQ(sarjat[muu_].WorkCount, 0);
  }
}

TEST_F(Joukkuetesti, AjoissaKiintioOnJoukkueenKoko) {
  // Four members of one class with kpl 2: a time sum still takes three, 100000 + 200000 + 300000,
  // and the fourth is over Teamsize.
  Summaus(joukkueet_, SUMMAUS_TULOKSET);
  const int j = Joukkue("Seura");
  Uusi(osa1_, "Seura", 100000, 1);
  Uusi(osa1_, "Seura", 200000, 2);
  Uusi(osa1_, "Seura", 300000, 3);
  Uusi(osa1_, "Seura", 400000, 4);
  EXPECT_EQ(Laske(j), 3);
  EXPECT_EQ(K(j).Totaltime, 600000);
  EXPECT_EQ(K(j).Parts, 3);
}

TEST_F(Joukkuetesti, KokoNollaOttaaKaikkiJasenet) {
  Summaus(joukkueet_, SUMMAUS_TULOKSET);
  // For a team, 0 means no limit: 10000 times 1 + 2 + 3 + 4 + 5 is 150000. The three members from
  // osa1_ are over kpl 2 and still count.
  sarjat[joukkueet_].Teamsize = 0;
  const int j = Joukkue("Seura");
  for (int i = 1; i <= 5; ++i) Uusi(i % 2 ? osa1_ : osa2_, "Seura", 10000 * i, static_cast<std::int16_t>(i));
  EXPECT_EQ(Laske(j), 5);
  EXPECT_EQ(K(j).Totaltime, 150000);
  EXPECT_EQ(K(j).Parts, 5);
}

TEST_F(Joukkuetesti, JasenIlmanLopputulostaEiTuoAikaa) {
  Summaus(joukkueet_, SUMMAUS_TULOKSET);
  const int j = Joukkue("Seura");
  Uusi(osa1_, "Seura", 100000, 1);
  // This member counts in Parts and in the return value, but its 90000 is not added to the total.
  K(Uusi(osa2_, "Seura", 90000, 0)).Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  EXPECT_EQ(Laske(j), 2);
  EXPECT_EQ(K(j).Totaltime, 100000);
  EXPECT_EQ(K(j).Parts, 2);
}

// "Yhden tulos otetaan" with deciding place 3.
TEST_F(Joukkuetesti, YhdenTulosRatkaisevaltaSijalta) {
  // Two members leave the deciding place empty, and the team gets 0 and no parts. With three or
  // four, the third member's 300000 is the whole result and the others are not added.
  struct Tapaus {
    int jasenia;
    int kayty;
    std::int32_t tulos;
    int osia;
  } const tapaukset[] = {{2, 0, 0, 0}, {3, 1, 300000, 1}, {4, 1, 300000, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.jasenia);
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    Alusta();
    Summaus(joukkueet_, SUMMAUS_TULOKSET);
    sarjat[joukkueet_].LiputB |= SARJA_B_YHDEN_TULOS;
    sarjat[joukkueet_].LiputC |= 3u << SARJA_C_MAARAAVA_SIJA_SIIRTO;
    const int j = Joukkue("Seura");
    for (int i = 1; i <= t.jasenia; ++i) Uusi(osa1_, "Seura", 100000 * i, static_cast<std::int16_t>(i));
    EXPECT_EQ(Laske(j), t.kayty);
    EXPECT_EQ(K(j).Totaltime, t.tulos);
    EXPECT_EQ(K(j).Parts, t.osia);
  }
}

// Athletics teams with national points go by result points, others by place.
TEST_F(Joukkuetesti, YleisurheilunJoukkueJarjestyyTulospisteilla) {
  struct Tapaus {
    int laji;
    int kaava;
    float pisteet;
  } const tapaukset[] = {
      {LAJI_YLEISURHEILU, 8, 700}, {LAJI_YLEISURHEILU, 7, 500}, {LAJI_HIIHTO, 8, 500}};
  Summaus(joukkueet_, SUMMAUS_TULOSPISTEET);
  sarjat[joukkueet_].LiputB |= SARJA_B_YHDEN_TULOS;
  sarjat[joukkueet_].LiputC |= 1u << SARJA_C_MAARAAVA_SIJA_SIIRTO;
  const int j = Joukkue("Seura");
  K(Uusi(osa1_, "Seura", 100000, 1)).Timepoints = 500;
  K(Uusi(osa1_, "Seura", 100000, 2)).Timepoints = 700;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kaava);
    sarjat[joukkueet_].Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    // The formula is set on the members' class and the sport on the team class; both must fit. The
    // deciding place is 1, so the order shows directly: 700 from place 2 comes first under result
    // points, 500 from place 1 otherwise.
    sarjat[osa1_].LiputB = static_cast<std::uint32_t>(t.kaava) << SARJA_B_PISTEKAAVA_SIIRTO;
    EXPECT_EQ(Laske(j), 1);
    EXPECT_FLOAT_EQ(K(j).Points, t.pisteet);
  }
}

TEST_F(Joukkuetesti, SijoittamatonJasenTuleeEnsin) {
  Summaus(joukkueet_, SUMMAUS_TULOKSET);
  sarjat[joukkueet_].Teamsize = 1;
  const int j = Joukkue("Seura");
  Uusi(osa1_, "Seura", 4000, 1);
  // Place 0 sorts before 1, so the unplaced member takes the single place and its slower 5000
  // becomes the total.
  Uusi(osa1_, "Seura", 5000, 0);
  EXPECT_EQ(Laske(j), 1);
  EXPECT_EQ(K(j).Totaltime, 5000);
}

TEST_F(Joukkuetesti, SarjanJoukkueetJarjestyksessa) {
  Summaus(joukkueet_, SUMMAUS_TULOKSET);
  sarjat[joukkueet_].Teamsize = 2;
  const int a = Joukkue("Alfa");
  const int b = Joukkue("Beta");
  const int c = Joukkue("Gamma");
  // Alfa gets 210000, Beta 201000 and Gamma 90000 from a single member: a missing member adds no
  // time, so an incomplete team can win.
  Uusi(osa1_, "Alfa", 100000, 1);
  Uusi(osa2_, "Alfa", 110000, 2);
  Uusi(osa1_, "Beta", 100500, 2);
  Uusi(osa2_, "Beta", 100500, 1);
  Uusi(osa1_, "Gamma", 90000, 3);
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 2, -7);
  int suurin = -1;
  ASSERT_EQ(Laske_Sarjan_Joukkuetulokset(joukkueet_, lista.data(), &suurin), 3);
  EXPECT_EQ(suurin, 2);
  EXPECT_EQ(Alku(lista.data(), 4), (std::vector<int>{c, b, a, -1}));
  EXPECT_EQ(K(c).Totaltime, 90000);
  EXPECT_EQ(K(b).Totaltime, 201000);
  EXPECT_EQ(K(a).Totaltime, 210000);
  EXPECT_EQ(Sijat({c, b, a}), (std::vector<int>{1, 2, 3}));
}

// ---- The spread ----------------------------------------------------------------------

TEST_F(Joukkuetesti, TulostenHajonta) {
  // Two entries give their plain difference, 103500 - 100000 = 3500, and a missing result counts
  // there as 0. With three entries it is the sample deviation of the results that exist: 100000
  // and 104000 lie 2000 from their mean, the squares add up to 8000000, divided by 1, and the root
  // is cut to 2828. One result among three entries, or n = 0, gives 0.
  struct Tapaus {
    std::vector<std::int32_t> tulokset;  // 0: a competitor without a final result
    int n;
    std::int32_t hajonta;
  } const tapaukset[] = {
      {{100000, 102000, 104000}, 3, 2000},
      {{100000, 103500}, 2, 3500},
      {{100000, 0}, 2, 100000},
      {{100000, 104000, 0}, 3, 2828},
      {{100000}, 1, 0},
      {{100000, 0, 0}, 3, 0},
      {{100000, 102000, 104000}, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.hajonta);
    std::vector<std::int16_t> lista;
    for (std::int32_t tulos : t.tulokset) {
      const int k = Uusi(osa1_, "Seura", tulos, 1);
      if (tulos == 0) K(k).Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
      lista.push_back(static_cast<std::int16_t>(k));
    }
    lista.push_back(-1);
    EXPECT_EQ(Laske_Tulosten_Hajonta(t.n, nullptr, lista.data()), t.hajonta);
  }
}

TEST_F(Joukkuetesti, HajontaRiveistaJaLoppumerkki) {
  // The rows carry their own results.
  const int a = Uusi(osa1_, "Seura", 50000, 1);
  const int b = Uusi(osa1_, "Seura", 50000, 1);
  const int c = Uusi(osa1_, "Seura", 50000, 1);
  const Osatulosrivi rivit[] = {{100000, 0, static_cast<std::int16_t>(osa1_), static_cast<std::int16_t>(a)},
                                {102000, 0, static_cast<std::int16_t>(osa1_), static_cast<std::int16_t>(b)},
                                {104000, 0, static_cast<std::int16_t>(osa1_), static_cast<std::int16_t>(c)}};
  EXPECT_EQ(Laske_Tulosten_Hajonta(3, rivit, nullptr), 2000);
  const std::int16_t lista[] = {static_cast<std::int16_t>(a), -1, static_cast<std::int16_t>(b)};
  EXPECT_EQ(Laske_Tulosten_Hajonta(3, nullptr, lista), 0);
}

// ---- Athlete's totals -------------------------------------------------------------

namespace {

// Turns muu_ into the class of totals and moves both part classes from the team class to it, so
// the team links of the base fixture no longer hold here.
class Kokonaistesti : public Joukkuetesti {
 protected:
  void SetUp() override {
    Joukkuetesti::SetUp();
    kok_ = muu_;
    Sarja& s = sarjat[kok_];
    // Key code 3 ties the parts to an athlete by Name, so Urheilija gives the same club to each
    // one and varies the name.
    s.LiputB = SARJATYYPPI_KOKONAISTULOS | (3u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
    s.Teamsize = 2;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[osa1_].SumClass = s.Cluniqid;
    sarjat[osa2_].SumClass = s.Cluniqid;
  }
  int Urheilija(int sarja, const char* nimi, std::int32_t tulos) {
    const int k = Uusi(sarja, "Seura", tulos, 1);
    Kopioi_Teksti_Kenttaan(K(k).Name, nimi, sizeof K(k).Name);
    return k;
  }
  int Laske(int karsina) { return Laske_Urheilijan_Kokonaistulos(karsina, sarjat[kok_].Cluniqid); }
  int kok_ = 0;
};

}  // namespace

TEST_F(Kokonaistesti, KokoNollaEiSummaaMitaan) {
  // Unlike for a team, 0 means that no part is taken; the total is then the athlete's own penalty,
  // 15000.
  sarjat[kok_].Teamsize = 0;
  const int u = Urheilija(kok_, "Rinne Aamu", 0);
  K(u).Penalty = 15000;
  Urheilija(osa1_, "Rinne Aamu", 60000);
  EXPECT_EQ(Laske(u), 0);
  EXPECT_EQ(K(u).Totaltime, 15000);
}

TEST_F(Kokonaistesti, SamanUrheilijanOsatEnintaanJoukkueenKoko) {
  const int u = Urheilija(kok_, "Rinne Aamu", 0);
  Urheilija(osa1_, "Rinne Aamu", 60000);
  Urheilija(osa1_, "Koski Eero", 1000);
  Urheilija(osa2_, "Rinne Aamu", 70000);
  // The third part with a result: with Teamsize 2 the total is 60000 + 70000 and this 80000 stays
  // out.
  Urheilija(osa2_, "Rinne Aamu", 80000);
  const int ohi = Urheilija(osa1_, "Rinne Aamu", 0);
  K(ohi).Flags = TILA_EI_LOPPUTULOSTA | TILA_DNS;
  Urheilija(joukkueet_, "Rinne Aamu", 5000);  // not a part class
  EXPECT_EQ(Laske(u), 2);
  EXPECT_EQ(K(u).Totaltime, 130000);
  EXPECT_EQ(K(u).Points, 0.0f);
  // Not copied without "Tilatieto kopioituu".
  EXPECT_EQ(K(u).Flags, 0u);
}

// 34 parts: 32 rows hold the first 32 values, the 33rd (500) replaces the
// largest, the 34th (40 000) is larger than all and stays out.
TEST_F(Kokonaistesti, EnintaanKolmekymmentakaksiOsaa) {
  // Size 40 is held to the 32 rows: 1000 to 32000 add up to 528000, and less 32000 plus 500 is
  // 496500. With size 5 the sum is 1000 + 2000 + 3000 + 4000 + 5000 = 15000, so the 500 is not
  // among the five taken.
  struct Tapaus {
    int koko;
    int osia;
    std::int32_t tulos;
  } const tapaukset[] = {{40, 32, 496500}, {5, 5, 15000}, {32, 32, 496500}};
  const int u = Urheilija(kok_, "Rinne Aamu", 0);
  for (int i = 1; i <= 32; ++i) Urheilija(osa1_, "Rinne Aamu", 1000 * i);
  Urheilija(osa1_, "Rinne Aamu", 500);
  Urheilija(osa1_, "Rinne Aamu", 40000);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koko);
    sarjat[kok_].Teamsize = static_cast<std::uint8_t>(t.koko);
    EXPECT_EQ(Laske(u), t.osia);
    EXPECT_EQ(K(u).Totaltime, t.tulos);
  }
}

// The parts are added in display order: the prologue (shown first, made
// second) is halved and rounded before the pursuit is added.
TEST_F(Kokonaistesti, ProloginPuolitusJaPyoristys) {
  // Half of the prologue's 61501 is 30750, rounded to 31000, and with the pursuit 1831000.
  // Rounding alone gives 62000. Without rounding the total still comes out in whole seconds, cut
  // down: 1830750 to 1830000 and 1861501 to 1861000.
  struct Tapaus {
    std::uint32_t liput;
    std::int32_t tulos;
  } const tapaukset[] = {
      {SARJA_D_TULOS_PUOLITETAAN | SARJA_D_TULOS_PYORISTETAAN, 1831000},
      {SARJA_D_TULOS_PUOLITETAAN, 1830000},
      {SARJA_D_TULOS_PYORISTETAAN, 1862000},
      {0, 1861000},
  };
  sarjat[osa1_].Seqno = 20;  // pursuit
  sarjat[osa2_].Seqno = 10;  // prologue
  sarjat[osa2_].Sporttype_Discipline = ALALAJI_PROLOGI;
  const int u = Urheilija(kok_, "Rinne Aamu", 0);
  Urheilija(osa1_, "Rinne Aamu", 1800000);
  Urheilija(osa2_, "Rinne Aamu", 61501);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.liput);
    sarjat[osa2_].LiputD = t.liput;
    EXPECT_EQ(Laske(u), 2);
    EXPECT_EQ(K(u).Totaltime, t.tulos);
  }
}

TEST_F(Kokonaistesti, PisteidenSummat) {
  // A part with 0 points is not counted in Parts: 10 + 0 + 25.5 gives 35.5 from 2, while the
  // result points have three values and 3 parts. Code 5 sums nothing.
  struct Tapaus {
    int koodi;
    float pisteet;
    int osia;
  } const tapaukset[] = {
      {SUMMAUS_PISTEET, 35.5f, 2}, {SUMMAUS_SIJAPISTEET, 150.0f, 2}, {SUMMAUS_TULOSPISTEET, 1500.25f, 3}, {5, 0, 0}};
  sarjat[kok_].Teamsize = 3;
  const int u = Urheilija(kok_, "Rinne Aamu", 0);
  const struct {
    float p, sp, tp;
  } osat[] = {{10, 100, 1000}, {0, 50, 250}, {25.5f, 0, 250.25f}};
  for (const auto& o : osat) {
    const int k = Urheilija(osa1_, "Rinne Aamu", 60000);
    K(k).Points = o.p;
    K(k).Rankpoints = o.sp;
    K(k).Timepoints = o.tp;
  }
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    Summaus(kok_, t.koodi);
    // These codes leave an athlete's time as it was, unlike a team's, which goes to 0.
    K(u).Totaltime = 4321;
    EXPECT_EQ(Laske(u), t.osia);
    EXPECT_FLOAT_EQ(K(u).Points, t.pisteet);
    EXPECT_EQ(K(u).Totaltime, 4321);
  }
}

TEST_F(Kokonaistesti, HajontaJaAikasakko) {
  Summaus(kok_, SUMMAUS_OSATULOKSET);
  const int u = Urheilija(kok_, "Rinne Aamu", 0);
  K(u).Penalty = 1000;
  Urheilija(osa1_, "Rinne Aamu", 100000);
  Urheilija(osa2_, "Rinne Aamu", 103500);
  EXPECT_EQ(Laske(u), 2);
  EXPECT_EQ(K(u).Totaltime, 4500);
}

TEST_F(Kokonaistesti, TilatietoKopioituu) {
  // Copying needs both the class setting and the part's no-final-result bit. The reason and
  // TILA_ULKOPUOLINEN then go over to the total, while TILA_KOMMENTTI does not.
  struct Tapaus {
    bool kopioituu;
    std::uint32_t osan_tila;
    std::uint32_t tila;
  } const tapaukset[] = {
      {true, TILA_EI_LOPPUTULOSTA | TILA_DNF, TILA_EI_LOPPUTULOSTA | TILA_DNF},
      {true, TILA_EI_LOPPUTULOSTA | TILA_DSQ | TILA_KOMMENTTI, TILA_EI_LOPPUTULOSTA | TILA_DSQ},
      {true, TILA_EI_LOPPUTULOSTA | TILA_NPS | TILA_ULKOPUOLINEN, TILA_EI_LOPPUTULOSTA | TILA_NPS | TILA_ULKOPUOLINEN},
      {true, TILA_DNS, 0},  // without bit 0 the part only adds its result
      {false, TILA_EI_LOPPUTULOSTA | TILA_DNF, 0},
  };
  const int u = Urheilija(kok_, "Rinne Aamu", 0);
  const int osa = Urheilija(osa1_, "Rinne Aamu", 60000);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.osan_tila);
    sarjat[kok_].LiputB = (sarjat[kok_].LiputB & ~SARJA_B_TILA_KOPIOITUU) | (t.kopioituu ? SARJA_B_TILA_KOPIOITUU : 0);
    // Cleared because the call leaves the copied bits on the athlete, and the last two cases
    // expect 0.
    K(u).Flags = 0;
    K(osa).Flags = t.osan_tila;
    Laske(u);
    EXPECT_EQ(K(u).Flags, t.tila);
  }
}

TEST_F(Kokonaistesti, FisKoodiLuetaanLukuna) {
  sarjat[kok_].LiputB = SARJATYYPPI_KOKONAISTULOS | (1u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
  const int u = Urheilija(kok_, "A", 0);
  Kopioi_Teksti_Kenttaan(K(u).Fiscode, "0012345", sizeof K(u).Fiscode);
  // Read as numbers, 0012345 and 12345 are equal, with or without a leading blank, so 60000 + 800
  // count and 12346 stays out. The names differ, so they play no part in this key.
  const struct {
    const char* koodi;
    std::int32_t tulos;
  } osat[] = {{"12345", 60000}, {"12346", 7000}, {" 12345", 800}};
  for (const auto& o : osat) {
    const int k = Urheilija(osa1_, "B", o.tulos);
    Kopioi_Teksti_Kenttaan(K(k).Fiscode, o.koodi, sizeof K(k).Fiscode);
  }
  sarjat[kok_].Teamsize = 5;
  EXPECT_EQ(Laske(u), 2);
  EXPECT_EQ(K(u).Totaltime, 60800);
}

TEST_F(Kokonaistesti, OsakilpailuidenTuloksetVainKokonaistulokselle) {
  const int a = Urheilija(kok_, "Rinne Aamu", 0);
  const int b = Urheilija(kok_, "Koski Eero", 0);
  Urheilija(osa1_, "Rinne Aamu", 70000);
  Urheilija(osa2_, "Rinne Aamu", 70000);
  Urheilija(osa1_, "Koski Eero", 60000);
  Urheilija(osa2_, "Koski Eero", 60000);
  std::int16_t lista[] = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), -5, 99};
  // A class that is not of the totals type is refused with -2 and the athletes are not counted, so
  // Parts stays 0.
  EXPECT_EQ(Laske_Osakilpailuiden_Tulokset(joukkueet_, lista), -2);
  EXPECT_EQ(K(a).Parts, 0);
  ASSERT_EQ(Laske_Osakilpailuiden_Tulokset(kok_, lista), 2);
  EXPECT_EQ(Alku(lista, 3), (std::vector<int>{b, a, -1}));
  EXPECT_EQ(K(a).Parts, 2);
  EXPECT_EQ(K(b).Parts, 2);
  EXPECT_EQ(K(b).Totaltime, 120000);
  EXPECT_EQ(Sijat({b, a}), (std::vector<int>{1, 2}));
}
