/*
 * Checks the draw of a start order and the handing out of bibs, start times, lanes and pair
 * numbers, against class and competitor tables held in memory. A test builds a class with a start
 * rule, adds competitors, passes a list of competitor indexes ended by -1 to the function under
 * test, and reads the tables back. During a draw Starttime holds the draw key, so drawing and club
 * separation come before slot assignment, which replaces the keys with real starts. The tables,
 * the missing numbers, the sharing switch and the random seed are state outside the tests, so
 * loops over cases free and reserve the tables for each case. The last fixture runs the whole
 * chain over twenty classes of a hundred competitors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "arvontatesti.h"
#include "competitors/joukkueet.h"
#include "network/verkkosanomat.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/viestijoukkueet.h"

namespace {

// The reading helpers take table indexes and answer in the order of those indexes, not in table or
// start order. A test can therefore check the same competitors in creation order or in list order,
// by what it passes in.
class Arvonta : public Arvontatesti {
 protected:
  // Competitors of the class by the names' first letters as clubs: "A1" of
  // club "A"; in draw group 0 unless the table gives one.
  std::vector<int> Seuroittain(int sarja, std::initializer_list<const char*> nimet, int ryhma = 0) {
    std::vector<int> karsinat;
    // Numbering goes on from the competitors already in the class, so a second call does not
    // repeat bibs: after three have been added, the next one gets 4.
    int numero = 1 + static_cast<int>(sarjat[sarja].Athletes);
    for (const char* nimi : nimet) {
      // The club is a string of one letter, so the second element has to be the terminator.
      const char seura[2] = {nimi[0], '\0'};
      karsinat.push_back(Lisaa(sarja, numero++, nimi, seura, ryhma));
    }
    return karsinat;
  }
  static std::vector<std::uint32_t> Lahdot(const std::vector<int>& karsinat) {
    std::vector<std::uint32_t> ajat;
    for (int k : karsinat) ajat.push_back(K(k).Starttime);
    return ajat;
  }
  static std::vector<int> Numerot(const std::vector<int>& karsinat) {
    std::vector<int> numerot;
    for (int k : karsinat) numerot.push_back(K(k).Bib);
    return numerot;
  }
  static std::vector<int> Radat(const std::vector<int>& karsinat) {
    std::vector<int> radat;
    for (int k : karsinat) radat.push_back(K(k).Lane);
    return radat;
  }
};

// ---- Draw keys and same-club separation -------------------------------------------------

TEST_F(Arvonta, ArvontaavainPitaaRyhmatJarjestyksessa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 1);
  ASSERT_GE(s, 1);
  // Group 1 created first, so slot order alone would put it first.
  Seuroittain(s, {"X1", "X2", "X3"}, 1);
  Seuroittain(s, {"Y1", "Y2", "Y3"}, 0);
  std::vector<std::int16_t> lista = Tyhja_Lista();
  // The list comes back ended by -1 right after the last competitor, here at index 6.
  ASSERT_EQ(Arvo_Sarjan_Jarjestys(s, lista.data()), 6);
  EXPECT_EQ(lista[6], -1);
  for (int i = 0; i < 6; ++i) {
    const Kilpailija& k = K(lista[static_cast<std::size_t>(i)]);
    EXPECT_EQ(k.Drawslot, i < 3 ? 0 : 1) << i;
    // The draw key is the group times 10000 plus a random part below 9999, so sorting by key can
    // never mix groups: group 0 has keys 0 to 9998, group 1 has 10000 to 19998.
    EXPECT_EQ(static_cast<int>(k.Starttime / 10000), k.Drawslot) << i;
    EXPECT_LT(k.Starttime % 10000, 9999u) << i;
  }
}

TEST_F(Arvonta, SamaSiemenAntaaSamanJarjestyksen) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 1);
  ASSERT_GE(s, 1);
  Seuroittain(s, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"});
  std::vector<std::int16_t> lista = Tyhja_Lista();
  Siemenna_Arvonta(5);
  Arvo_Sarjan_Jarjestys(s, lista.data());
  const std::vector<std::string> eka = Nimet(lista.data());
  // Seeding again must bring back the same order although Starttime still holds the keys of the
  // first draw; old keys may not affect a new draw.
  Siemenna_Arvonta(5);
  Arvo_Sarjan_Jarjestys(s, lista.data());
  EXPECT_EQ(Nimet(lista.data()), eka);
  Siemenna_Arvonta(6);
  Arvo_Sarjan_Jarjestys(s, lista.data());
  // Two seeds could give the same order by chance. Twelve competitors have 479001600 orders, which
  // makes that very unlikely, while a class of two or three would often fail here.
  EXPECT_NE(Nimet(lista.data()), eka);
}

// One case of club separation: the order before, the draw group of each competitor, the order
// after and the expected return value. The return value is not a count of club mates left side by
// side: "AA|BB" leaves two such pairs and expects 1, "AAB" leaves one and expects 0.
struct Erotus {
  const char* nimi;
  std::vector<const char*> alku;
  std::vector<int> ryhmat;
  std::vector<std::string> loppu;
  int paluu;
};

TEST_F(Arvonta, SeuratoveritErotetaan) {
  const Erotus tapaukset[] = {
      // The first A changes places with the last B.
      {"AABB", {"A1", "A2", "B1", "B2"}, {0, 0, 0, 0}, {"B2", "A2", "B1", "A1"}, 0},
      // Moving the first A to the end would put it beside the second A.
      {"AAB", {"A1", "A2", "B1"}, {0, 0, 0}, {"A1", "A2", "B1"}, 0},
      // Groups are never mixed, so the pair stays.
      {"AA|BB", {"A1", "A2", "B1", "B2"}, {0, 0, 1, 1}, {"A1", "A2", "B1", "B2"}, 1},
      {"AB", {"A1", "B1"}, {0, 0}, {"A1", "B1"}, 0},
      {"AAAB", {"A1", "A2", "A3", "B1"}, {0, 0, 0, 0}, {"A1", "A2", "A3", "B1"}, 1},
  };
  for (const Erotus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Fresh tables for each case; otherwise the class and competitors of the case before would
    // still be there when the same bibs are added again.
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 1);
    ASSERT_GE(s, 1);
    std::vector<std::int16_t> lista;
    for (std::size_t i = 0; i < t.alku.size(); ++i) {
      const char seura[2] = {t.alku[i][0], '\0'};
      // Added one by one instead of with Seuroittain, because the draw group differs from name to
      // name. The list follows the order of adding, so alku is the order the separation starts
      // from.
      lista.push_back(static_cast<std::int16_t>(Lisaa(s, static_cast<int>(i) + 1, t.alku[i], seura, t.ryhmat[i])));
    }
    lista.push_back(-1);
    EXPECT_EQ(Erota_Seuratoverit(static_cast<int>(t.alku.size()), lista.data()), t.paluu);
    EXPECT_EQ(Nimet(lista.data()), t.loppu);
  }
}

// ---- Slot assignment ------------------------------------------------------------------

TEST_F(Arvonta, PuuttuvaNumeroOhitetaanJaAikaSeuraaNumeroa) {
  Aseta_Puuttuvat("13");
  const int s = Sarja_Saannolla("H21", 10, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C", "D"});
  std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2], k[3]});
  Lahtopaikkavalinnat v;
  // The start is counted from the bib, not from the place in the list. Bib 13 is skipped, so D
  // gets 14 and starts (14 - 10) * 30 s after the first, at 36120000, and the time 36090000 stays
  // unused.
  EXPECT_EQ(Jaa_Lahtopaikat(s, lista.data(), 4, v), 36120000);
  EXPECT_EQ(Numerot(k), (std::vector<int>{10, 11, 12, 14}));
  EXPECT_EQ(Lahdot(k), (std::vector<std::uint32_t>{36000000, 36030000, 36060000, 36120000}));
  EXPECT_EQ(sarjat[s].Laststart, 36120000);
}

// Five competitors with two per slot need three slots, one of them with a single starter.
// vajaa_alkuun chooses whether that short slot is the first (1, 2, 2) or the last (2, 2, 1).
struct Rinnakkaiset {
  const char* nimi;
  bool vajaa_alkuun;
  int ens_pari;
  std::vector<std::uint32_t> lahdot;
  std::vector<int> radat;
  std::vector<int> parit;
};

TEST_F(Arvonta, LahtoryppaatTaytetaanValinnanMukaan) {
  const Rinnakkaiset tapaukset[] = {
      {"vajaa alkuun", true, 1, {36000000, 36060000, 36060000, 36120000, 36120000}, {3, 3, 4, 3, 4}, {1, 2, 2, 3, 3}},
      {"vajaa loppuun", false, 1, {36000000, 36000000, 36060000, 36060000, 36120000}, {3, 4, 3, 4, 3}, {1, 1, 2, 2, 3}},
      {"ei parinumeroita", false, 0, {36000000, 36000000, 36060000, 36060000, 36120000}, {3, 4, 3, 4, 3}, {0, 0, 0, 0, 0}},
  };
  for (const Rinnakkaiset& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 2);
    ASSERT_GE(s, 1);
    const std::vector<int> k = Seuroittain(s, {"A", "B", "C", "D", "E"});
    ASSERT_EQ(sarjat[s].Athletes, 5);
    std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2], k[3], k[4]});
    Lahtopaikkavalinnat v;
    // Lanes begin again from ens_rata in each slot, so they run 3, 4, 3, 4 and not 3, 4, 5, 6.
    v.ens_rata = 3;
    // Pair numbers count slots upward from this value; 0 turns them off and leaves Pair at 0 for
    // everyone.
    v.ens_pari = t.ens_pari;
    v.vajaa_alkuun = t.vajaa_alkuun;
    EXPECT_EQ(Jaa_Lahtopaikat(s, lista.data(), 5, v), 36120000);
    EXPECT_EQ(Lahdot(k), t.lahdot);
    EXPECT_EQ(Radat(k), t.radat);
    std::vector<int> parit;
    for (int i : k) parit.push_back(K(i).Pair);
    EXPECT_EQ(parit, t.parit);
  }
}

TEST_F(Arvonta, RyhmanVaihtoAloittaaPaikatSamassaLahdossa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 3);
  ASSERT_GE(s, 1);
  const std::vector<int> a = Seuroittain(s, {"A", "B"}, 0);
  const std::vector<int> b = Seuroittain(s, {"C", "D", "E"}, 1);
  std::vector<std::int16_t> lista = Lista({a[0], a[1], b[0], b[1], b[2]});
  Lahtopaikkavalinnat v;
  v.ens_pari = 1;
  // Three fit in a slot. A and B take lanes 1 and 2 as pair 1; at C the group changes, which opens
  // pair 2 but lets the lanes run on to 3, 4 and 5.
  Jaa_Lahtopaikat(s, lista.data(), 5, v);
  const std::vector<int> kaikki = {a[0], a[1], b[0], b[1], b[2]};
  // The group change restarts the count inside the slot: C, D and E fill it
  // again, so the slot after it is not reached.
  EXPECT_EQ(Lahdot(kaikki), (std::vector<std::uint32_t>{36000000, 36000000, 36000000, 36000000, 36000000}));
  EXPECT_EQ(Radat(kaikki), (std::vector<int>{1, 2, 3, 4, 5}));
  std::vector<int> parit;
  for (int i : kaikki) parit.push_back(K(i).Pair);
  EXPECT_EQ(parit, (std::vector<int>{1, 1, 2, 2, 2}));
}

TEST_F(Arvonta, NollaRinnakkainLahettaaKaikkiYhdessa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 0);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C"});
  std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2]});
  EXPECT_EQ(Jaa_Lahtopaikat(s, lista.data(), 3, Lahtopaikkavalinnat{}), 36000000);
  // A rule of 0 per slot is replaced in the class itself: for three competitors it becomes 4, more
  // than the list holds, so the slot never fills and the start time does not move on.
  EXPECT_EQ(sarjat[s].Parallel, 4);
  EXPECT_EQ(Lahdot(k), (std::vector<std::uint32_t>{36000000, 36000000, 36000000}));
  EXPECT_EQ(Radat(k), (std::vector<int>{1, 2, 3}));
}

TEST_F(Arvonta, KeskiyonYliMerkitaanSarjaan) {
  const int s = Sarja_Saannolla("H21", 1, 86340000, 60, 1);  // 23:59:00
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C"});
  // The list grows by one competitor per call, which moves the last start a minute at a time:
  // 86340000, 86400000, 86460000. The flag must appear at the third call, the first one past
  // 86400000.
  std::vector<std::int16_t> lista = Lista({k[0]});
  Jaa_Lahtopaikat(s, lista.data(), 1, Lahtopaikkavalinnat{});
  EXPECT_EQ(sarjat[s].LiputC & SARJA_C_YLI_VUOROKAUDEN, 0u);
  lista = Lista({k[0], k[1]});
  EXPECT_EQ(Jaa_Lahtopaikat(s, lista.data(), 2, Lahtopaikkavalinnat{}), 86400000);
  EXPECT_EQ(sarjat[s].LiputC & SARJA_C_YLI_VUOROKAUDEN, 0u);  // midnight itself is still the day
  lista = Lista({k[0], k[1], k[2]});
  EXPECT_EQ(Jaa_Lahtopaikat(s, lista.data(), 3, Lahtopaikkavalinnat{}), 86460000);
  EXPECT_NE(sarjat[s].LiputC & SARJA_C_YLI_VUOROKAUDEN, 0u);
}

TEST_F(Arvonta, PidetytNumerotJaAikaPiirroksenJarjestyksessa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C"});
  // Bibs out of order on purpose: the list C, A, B has bibs 5, 7, 3, so starts counted from bibs
  // would differ from starts counted from list places.
  K(k[0]).Bib = 7;
  K(k[1]).Bib = 3;
  K(k[2]).Bib = 5;
  std::vector<std::int16_t> lista = Lista({k[2], k[0], k[1]});
  Lahtopaikkavalinnat v;
  // With the bibs kept, the start comes from the place in the list: C first at 36000000, then A
  // and B at 30 s intervals.
  v.pida_numerot = true;
  Jaa_Lahtopaikat(s, lista.data(), 3, v);
  EXPECT_EQ(Numerot(k), (std::vector<int>{7, 3, 5}));
  EXPECT_EQ(Lahdot({k[2], k[0], k[1]}), (std::vector<std::uint32_t>{36000000, 36030000, 36060000}));
}

TEST_F(Arvonta, TulosNollataanJaVanhaTulosSiirtyy) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B"});
  // Both get the same old result, and each later call has a list of one, so the two options are
  // tried from the same starting point.
  for (int i : k) {
    K(i).Totaltime = 1800000;
    K(i).Penalty = 5000;
    K(i).Finishtime = 37800000;
    K(i).Rank = 1;
    K(i).Flags |= TILA_DNF;
  }
  std::vector<std::int16_t> lista = Lista({k[0]});
  Lahtopaikkavalinnat v;
  v.vanha_tulos = true;
  Jaa_Lahtopaikat(s, lista.data(), 1, v);
  // The old total replaces the penalty and is not added to it: 1800000, not 1805000. It has to be
  // moved before the total is reset to 0.
  EXPECT_EQ(K(k[0]).Penalty, 1800000);
  EXPECT_EQ(K(k[0]).Totaltime, 0);
  EXPECT_EQ(K(k[0]).Finishtime, 0u);
  EXPECT_EQ(K(k[0]).Rank, 0);
  EXPECT_EQ(K(k[0]).Flags & TILA_DNF, 0u);
  lista = Lista({k[1]});
  v.vanha_tulos = false;
  v.nollaa_sakko = true;
  Jaa_Lahtopaikat(s, lista.data(), 1, v);
  EXPECT_EQ(K(k[1]).Penalty, 0);
}

TEST_F(Arvonta, TyhjaTaiVirheellinenListaKeskeyttaa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B"});
  std::vector<std::int16_t> tyhja = Lista({});
  Lahtopaikkavalinnat v;
  // A valid value first, so that the -1 checked below must come from the call. The same is done
  // again before the second failure, as this one leaves -1 behind.
  sarjat[s].Laststart = K10_00;
  EXPECT_EQ(Jaa_Lahtopaikat(s, tyhja.data(), 0, v), -1);
  EXPECT_EQ(sarjat[s].Laststart, -1);
  EXPECT_TRUE(vastaaja_.Showed("Ei urheilijoita, ei kannata jatkaa"));

  K(k[1]).ClassID = 0;  // deleted after it was listed
  std::vector<std::int16_t> lista = Lista({k[0], k[1]});
  sarjat[s].Laststart = K10_00;
  EXPECT_EQ(Jaa_Lahtopaikat(s, lista.data(), 2, v), -1);
  EXPECT_EQ(sarjat[s].Laststart, -1);
  EXPECT_TRUE(vastaaja_.Showed("Sarjan kilpailijamäärässä on virhe"));
  EXPECT_EQ(K(k[0]).Starttime, 36000000u);  // changed before the fault stays changed
  // Assignment by list refuses the same faulty list with the same return value.
  EXPECT_EQ(Aseta_Numerot_Ja_Ajat(s, lista.data(), 0, -1, 0, 2, 0, 1), -1);
}

TEST_F(Arvonta, JoukkuesarjaAntaaArvonnanJasenille) {
  const int s = Sarja_Saannolla("SEURA", 1, K10_00, 30, 1);
  const int h = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(h, 1);
  // The team class is the one that gets slots. Its members run in another class and are found
  // through TeamID, so the assignment reaches competitors who are not on the list.
  sarjat[s].LiputB = SARJATYYPPI_JOUKKUE;
  const std::vector<int> joukkueet = Seuroittain(s, {"T1", "T2"});
  const std::vector<int> jasenet = Seuroittain(h, {"J1", "J2", "J3"});
  K(joukkueet[0]).TeamID = 4;
  K(jasenet[0]).TeamID = 4;
  K(jasenet[1]).TeamID = 4;
  for (int j : jasenet) {
    // Starts and totals that differ from 0, so that a reset of the members of team 4 can be told
    // from a member left alone.
    K(j).Starttime = K10_00;
    K(j).Totaltime = 1000;
  }
  std::vector<std::int16_t> lista = Lista({joukkueet[0], joukkueet[1]});
  Jaa_Lahtopaikat(s, lista.data(), 2, Lahtopaikkavalinnat{});
  EXPECT_EQ(K(jasenet[0]).Starttime, 0u);
  EXPECT_EQ(K(jasenet[0]).Totaltime, 0);
  EXPECT_EQ(K(jasenet[1]).Starttime, 0u);
  EXPECT_EQ(K(jasenet[2]).Starttime, 36000000u);  // another team id
  EXPECT_EQ(K(jasenet[2]).Totaltime, 1000);
}

// ---- List assignment ------------------------------------------------------------------

TEST_F(Arvonta, ListanRadatAlkavatYkkosestaSeuraavassaRyppaassa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 2);
  ASSERT_GE(s, 1);
  sarjat[s].Sporttype_Family = LAJI_PIKALUISTELU;
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C", "D"});
  std::vector<std::int16_t> lista = Lista({k[3], k[2], k[1], k[0]});
  // Unlike Jaa_Lahtopaikat, which returns to the given lane in each slot, assignment by list uses
  // the first lane, 3, for the first slot only and begins the next from 1. The last two arguments
  // are the first pair and the first lane. The return value equals the class's first start
  // although the four fill two pairs.
  EXPECT_EQ(Aseta_Numerot_Ja_Ajat(s, lista.data(), 0, 0, 0, 4, 5, 3), 36000000);
  const std::vector<int> jarjestys = {k[3], k[2], k[1], k[0]};
  EXPECT_EQ(Radat(jarjestys), (std::vector<int>{3, 4, 1, 2}));
  EXPECT_EQ(Numerot(jarjestys), (std::vector<int>{1, 2, 3, 4}));
  std::vector<int> parit;
  for (int i : jarjestys) parit.push_back(K(i).Pair);
  EXPECT_EQ(parit, (std::vector<int>{5, 5, 6, 6}));
}

TEST_F(Arvonta, ListanNumerotPalaavatSyrjasta) {
  Aseta_Puuttuvat("3");
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C"});
  std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2]});
  // Moving aside adds 9000 to each bib, which frees the normal numbers while the old ones can
  // still be worked out.
  EXPECT_EQ(Siirra_Numerot_Syrjaan(lista.data()), 3);
  EXPECT_EQ(Numerot(k), (std::vector<int>{9001, 9002, 9003}));
  // With 9000 as the fourth argument the old bibs come back by subtraction, 9003 becoming 3,
  // although 3 is listed as missing.
  EXPECT_EQ(Aseta_Numerot_Ja_Ajat(s, lista.data(), 0, 9000, 0, 3, 0, 1), 36060000);
  EXPECT_EQ(Numerot(k), (std::vector<int>{1, 2, 3}));  // skipped numbers are not consulted
  EXPECT_EQ(Lahdot(k), (std::vector<std::uint32_t>{36000000, 36030000, 36060000}));
  // With 0 there, bibs are handed out anew from the class's first number and the missing ones are
  // skipped. C moves from 3 to 4, and its start moves with it from 36060000 to 36090000.
  EXPECT_EQ(Aseta_Numerot_Ja_Ajat(s, lista.data(), 0, 0, 0, 3, 0, 1), 36090000);
  EXPECT_EQ(Numerot(k), (std::vector<int>{1, 2, 4}));
}

// ---- Points, interleaving, several classes ------------------------------------------------

TEST_F(Arvonta, PisteetJarjestavatRyhmanSisalla) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C", "D"});
  K(k[0]).Points = 12.5f;
  K(k[1]).Points = 40.0f;
  K(k[2]).Points = 0.0f;
  K(k[3]).Points = 3.25f;
  // The draw group weighs more than the points. D has 3.25 points, more than C, yet stays last in
  // both directions because it is alone in group 1.
  K(k[3]).Drawslot = 1;
  K(k[0]).Penalty = 700;
  std::vector<std::int16_t> lista = Tyhja_Lista();
  // The last argument picks the direction: 1 puts the largest points first, 0 the smallest. The
  // return value is 1 with groups 0 and 1 in use, and 0 in the later test where everyone is in
  // group 0.
  EXPECT_EQ(Jarjesta_Pisteiden_Mukaan(s, lista.data(), 0, 1, 1), 1);
  // Group 0 largest first, the one without points (key 0) last; then group 1.
  EXPECT_EQ(Nimet(lista.data()), (std::vector<std::string>{"B", "A", "C", "D"}));
  EXPECT_EQ(Numerot({k[1], k[0], k[2], k[3]}), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Radat({k[1], k[0], k[2], k[3]}), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Lahdot({k[1], k[0], k[2], k[3]}), (std::vector<std::uint32_t>{36000000, 36030000, 36060000, 36090000}));
  EXPECT_EQ(K(k[0]).Penalty, 0);
  EXPECT_EQ(sarjat[s].Laststart, 36090000);
  // Smallest first, and still inside the groups: C with 0, A with 12.5, B with 40, then D from
  // group 1.
  EXPECT_EQ(Jarjesta_Pisteiden_Mukaan(s, lista.data(), 1, 0, 0), 1);
  EXPECT_EQ(Nimet(lista.data()), (std::vector<std::string>{"C", "A", "B", "D"}));
}

TEST_F(Arvonta, KaksiRyhmaaLimitetaan) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> a = Seuroittain(s, {"A1", "A2", "A3", "A4"}, 2);
  const std::vector<int> b = Seuroittain(s, {"B1", "B2", "B3", "B4"}, 5);
  for (std::size_t i = 0; i < 4; ++i) {
    // Rising times one millisecond apart give both groups a known inner order, in place of the
    // random keys a draw would leave.
    K(a[i]).Starttime = static_cast<std::uint32_t>(K10_00 + static_cast<int>(i));
    K(b[i]).Starttime = static_cast<std::uint32_t>(K10_00 + static_cast<int>(i));
  }
  std::vector<std::int16_t> lista = Tyhja_Lista();
  EXPECT_EQ(Limita_Arvontaryhmat(s, lista.data(), 5, 2), 8);
  // Members of the two groups alternate, and each group gives its odd places before its even ones:
  // 1, 3, 2, 4. Group 2 leads although 5 is the first group passed.
  EXPECT_EQ(Nimet(lista.data()), (std::vector<std::string>{"A1", "B1", "A3", "B3", "A2", "B2", "A4", "B4"}));
}

TEST_F(Arvonta, EriKokoisetRyhmatLimitetaanLyhyemmanLoppuun) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> a = Seuroittain(s, {"A1", "A2", "A3", "A4", "A5", "A6"}, 1);
  const std::vector<int> b = Seuroittain(s, {"B1", "B2"}, 2);
  for (std::size_t i = 0; i < a.size(); ++i) K(a[i]).Starttime = static_cast<std::uint32_t>(K10_00 + static_cast<int>(i));
  for (std::size_t i = 0; i < b.size(); ++i) K(b[i]).Starttime = static_cast<std::uint32_t>(K10_00 + static_cast<int>(i));
  std::vector<std::int16_t> lista = Tyhja_Lista();
  // With six against two there are four too many in the longer group. They go first, A1 to A4, and
  // the alternation fills the end: A5, B1, A6, B2.
  EXPECT_EQ(Limita_Arvontaryhmat(s, lista.data(), 1, 2), 8);
  EXPECT_EQ(Nimet(lista.data()), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "B1", "A6", "B2"}));
}

TEST_F(Arvonta, UseatSarjatNumeroidaanYhdessa) {
  Aseta_Puuttuvat("102");
  const int h = Sarja_Saannolla("H21", 100, K10_00, 30, 1);
  const int d = Sarja_Saannolla("D21", 100, K10_00 + 30 * MINUUTTI, 60, 2);
  ASSERT_GE(d, 1);
  const std::vector<int> hk = Seuroittain(h, {"H1", "H2"});
  const std::vector<int> dk = Seuroittain(d, {"D1"});
  // An old status and total, to show that numbering several classes clears earlier results as
  // well.
  K(hk[0]).Flags |= TILA_DNS;
  K(hk[0]).Totaltime = 5;
  std::vector<std::int16_t> lista = Lista({hk[0], dk[0], hk[1]});
  // Bibs start from 100 and lanes from 2, and both run through the list across class borders. Bib
  // 102 is missing, so the third competitor gets 103, while the lanes have no gap.
  EXPECT_EQ(Numeroi_Useat_Sarjat(3, lista.data(), 100, 2), 0);
  EXPECT_EQ(Numerot({hk[0], dk[0], hk[1]}), (std::vector<int>{100, 101, 103}));
  // Each by its own class's rule.
  EXPECT_EQ(Lahdot({hk[0], dk[0], hk[1]}), (std::vector<std::uint32_t>{36000000, 37800000, 36090000}));
  EXPECT_EQ(Radat({hk[0], dk[0], hk[1]}), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(K(hk[0]).Flags & TILA_DNS, 0u);
  EXPECT_EQ(K(hk[0]).Totaltime, 0);
  // A list entry that names no competitor of this race fails the call with -1.
  std::vector<std::int16_t> virhe = Lista({hk[0], 30000});
  EXPECT_EQ(Numeroi_Useat_Sarjat(2, virhe.data(), 1, 1), -1);
}

// A first start near the top of the 32-bit range and a long interval, as a
// race file may hold them: a start past the range is "no time", never a
// wrapped one.
TEST_F(Arvonta, KaukainenLahtoEiYlitaAikaa) {
  // The ways of assigning starts, so that one table can put each of them through the same limit.
  enum Jako { PAIKAT, PAIKAT_RYPPAISSA, LISTA, PISTEET, USEAT };
  struct Tapaus {
    const char* nimi;
    Jako jako;
    int rinnakkain;
    std::vector<std::uint32_t> lahdot;
  };
  // The interval is 30000 s, or 30000000 ms. The second start would be 2170000000, past
  // 2147483647, the largest signed 32-bit value, though it would still fit the unsigned Starttime.
  // 86400001 is the "no time" value expected instead. With two per slot the second competitor
  // still shares the first start, so only the third runs out of range.
  const Tapaus tapaukset[] = {
      {"lahtopaikat", PAIKAT, 1, {2140000000u, 86400001u, 86400001u}},
      {"lahtopaikat ryppaissa", PAIKAT_RYPPAISSA, 2, {2140000000u, 2140000000u, 86400001u}},
      {"lista", LISTA, 1, {2140000000u, 86400001u, 86400001u}},
      {"pisteet", PISTEET, 1, {2140000000u, 86400001u, 86400001u}},
      {"useat sarjat", USEAT, 1, {2140000000u, 86400001u, 86400001u}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int s = Sarja_Saannolla("H21", 1, 2140000000, 30000, t.rinnakkain);
    ASSERT_GE(s, 1);
    const std::vector<int> k = Seuroittain(s, {"A", "B", "C"});
    ASSERT_EQ(k.size(), 3u);
    // Falling points make the order by points the same as the list order A, B, C, so one expected
    // result serves each way of assigning.
    K(k[0]).Points = 3.0f;
    K(k[1]).Points = 2.0f;
    K(k[2]).Points = 1.0f;
    std::vector<std::int16_t> lista = Tyhja_Lista();
    for (std::size_t i = 0; i < k.size(); ++i) lista[i] = static_cast<std::int16_t>(k[i]);
    switch (t.jako) {
      case PAIKAT:
      case PAIKAT_RYPPAISSA: Jaa_Lahtopaikat(s, lista.data(), 3, Lahtopaikkavalinnat{}); break;
      case LISTA: Aseta_Numerot_Ja_Ajat(s, lista.data(), 0, 0, 0, 3, 0, 1); break;
      case PISTEET: Jarjesta_Pisteiden_Mukaan(s, lista.data(), 0, 0, 1); break;
      case USEAT: Numeroi_Useat_Sarjat(3, lista.data(), 1, 1); break;
    }
    // Running out of time must not stop the numbering; the bibs are given as usual.
    EXPECT_EQ(Numerot(k), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Lahdot(k), t.lahdot);
  }
}

// Points beyond any real score, below zero or not a number (a damaged file)
// keep keys inside a day, so the largest-first key stays a time too.
TEST_F(Arvonta, PisteidenAvainPysyyVuorokaudessa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C", "D"});
  ASSERT_EQ(k.size(), 4u);
  K(k[0]).Points = -3.0e6f;
  K(k[1]).Points = 10.0f;
  K(k[2]).Points = 5.0e9f;
  // Comparisons with NaN are false, so sorting on the raw points would have no valid order. The
  // key has to be limited before it is sorted on.
  K(k[3]).Points = std::numeric_limits<float>::quiet_NaN();
  std::vector<std::int16_t> lista = Tyhja_Lista();
  EXPECT_EQ(Jarjesta_Pisteiden_Mukaan(s, lista.data(), 1, 0, 1), 0);
  // The negative score and the NaN end up at the low end together. A stands before D in both
  // directions, as expected of equal keys kept in table order, while B and C change ends.
  EXPECT_EQ(Nimet(lista.data()), (std::vector<std::string>{"C", "B", "A", "D"}));
  EXPECT_EQ(Jarjesta_Pisteiden_Mukaan(s, lista.data(), 1, 0, 0), 0);
  EXPECT_EQ(Nimet(lista.data()), (std::vector<std::string>{"A", "D", "B", "C"}));
}

TEST_F(Arvonta, OsallistumispalkintoArvotaanValituista) {
  const int h = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  const int d = Sarja_Saannolla("D21", 1, K10_00, 30, 1);
  const int m = Sarja_Saannolla("M", 1, K10_00, 30, 1);
  ASSERT_GE(m, 1);
  Seuroittain(h, {"H1", "H2", "H3"});
  Seuroittain(d, {"D1", "D2"});
  Seuroittain(m, {"M1"});
  // The chosen classes are also a list ended by -1. Class M is left out, so M1 may not be drawn.
  const std::int16_t valitut[] = {static_cast<std::int16_t>(h), static_cast<std::int16_t>(d), -1};
  std::vector<std::int16_t> lista = Tyhja_Lista();
  ASSERT_EQ(Arvo_Osallistumispalkinnot(valitut, lista.data()), 5);
  std::vector<std::string> nimet = Nimet(lista.data());
  // The draw is not seeded here, so the order is unknown; sorting leaves just the question of who
  // was included.
  std::sort(nimet.begin(), nimet.end());
  EXPECT_EQ(nimet, (std::vector<std::string>{"D1", "D2", "H1", "H2", "H3"}));
}

TEST_F(Arvonta, SuoritusjarjestysTilastotuloksesta) {
  const int s = Sarja_Saannolla("KUULA", 1, K10_00, 0, 0);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C", "D"});
  // B has no best, C a personal best only, A and D a season's best. The kind of best decides
  // before its size: C with 1400 goes ahead of D with 1200. Among season's bests the larger goes
  // later, so A with 1500 is last.
  K(k[0]).Statresult = 1500;
  K(k[2]).PersonBest = 1400;
  K(k[3]).Statresult = 1200;
  K(k[1]).Lane = 1;  // already in place: not announced again
  // Cleared first, so that the class status really changes and has to be sent along with the three
  // new lanes.
  sarjat[s].LiputA &= ~SARJA_A_ARVOTTU;
  tietueiden_jako = true;
  Aseta_Suoritusjarjestys(s);
  // Without any best first, then a personal best only, then season bests.
  EXPECT_EQ(Radat(k), (std::vector<int>{4, 1, 2, 3}));
  EXPECT_NE(sarjat[s].LiputA & SARJA_A_ARVOTTU, 0u);
  EXPECT_EQ(Lahetetyt().size(), 4u);  // three lanes and the class status
}

// ---- Declining and announcing -----------------------------------------------------------

TEST_F(Arvonta, PerututtuArvontaPalauttaaLahtoajat) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C"});
  K(k[0]).Starttime = 36000000;
  K(k[1]).Starttime = 36030000;
  K(k[2]).Starttime = static_cast<std::uint32_t>(EI_AIKAA);
  std::vector<std::int16_t> lista = Tyhja_Lista();
  Hae_Sarjan_Omat_Kilpailijat(s, lista.data());
  // The times must be saved before the draw, which overwrites Starttime with keys. The draw also
  // reorders lista, so the saved times have to find their competitors without relying on its
  // order.
  const std::vector<Talletettu_Lahtoaika> talteen = Ota_Lahtoajat_Talteen(lista.data(), -1);
  ASSERT_EQ(talteen.size(), 3u);
  Arvo_Sarjan_Jarjestys(s, lista.data());
  // In draw group 0 the keys stay below 10000, so such a value cannot be one of the starts set
  // above.
  ASSERT_LT(K(k[0]).Starttime, 10000u);  // draw keys now
  EXPECT_EQ(Palauta_Lahtoajat(talteen), 3);
  // "No time" is restored as well: 86400001 comes back as it was and is not turned into 0 or a
  // computed start.
  EXPECT_EQ(Lahdot(k), (std::vector<std::uint32_t>{36000000, 36030000, 86400001}));
}

TEST_F(Arvonta, YhteislahtoIlmoitetaanMuillePC) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 0, 0);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B", "C"});
  EXPECT_EQ(Aseta_Sarjan_Lahtoaika(s, K10_00 + 15 * MINUUTTI), 3);
  EXPECT_EQ(Lahdot(k), (std::vector<std::uint32_t>{36900000, 36900000, 36900000}));
  EXPECT_EQ(sarjat[s].Firststart, 36900000);
  EXPECT_TRUE(Lahetetyt().empty());  // sharing off
  tietueiden_jako = true;
  int muutoksia = 0;
  kilpailijamuutos_jonotettu = [&muutoksia](const std::string&) { ++muutoksia; };
  // A time other than the first one, so that all three starts change again, now with sharing on.
  Aseta_Sarjan_Lahtoaika(s, K10_00 + 20 * MINUUTTI);
  // The callback holds a reference to the local counter, so it has to be removed before the test
  // returns.
  kilpailijamuutos_jonotettu = nullptr;
  EXPECT_EQ(muutoksia, 3);
  EXPECT_EQ(Lahetetyt().size(), 3u);
}

TEST_F(Arvonta, SiirtoSyrjaanIlmoitetaanVainJaettaessa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const std::vector<int> k = Seuroittain(s, {"A", "B"});
  std::vector<std::int16_t> lista = Lista({k[0], k[1]});
  Siirra_Numerot_Syrjaan(lista.data());
  EXPECT_TRUE(Lahetetyt().empty());
  tietueiden_jako = true;
  Siirra_Numerot_Syrjaan(lista.data());
  EXPECT_EQ(Lahetetyt().size(), 2u);
  // The move is not guarded against repetition: the second call adds 9000 again, 1 becoming 9001
  // and then 18001.
  EXPECT_EQ(Numerot(k), (std::vector<int>{18001, 18002}));
}

// A relay class of two legs with its leg classes; the team class.
int Viestisarja(int osuuksia) {
  const int v = Tee_Testisarja("VIESTI");
  if (v < 1) return -1;
  Sarja& s = sarjat[v];
  s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  s.LiputC |= SARJA_C_VIESTIN_SARJA;
  s.Legs = static_cast<std::uint8_t>(osuuksia);
  // Team class and leg classes are tied together by this number, and the legs told apart by
  // Legnumber. It is fixed at 1, so two relays built in one test would share a group.
  s.RelayGroup = 1;
  s.Firststart = K10_00;
  for (int o = 1; o <= osuuksia; ++o) {
    const int os = Tee_Testisarja(("VIESTI-" + std::to_string(o)).c_str());
    if (os < 1) return -1;
    sarjat[os].LiputB = SARJATYYPPI_OSUUS;
    sarjat[os].RelayGroup = 1;
    sarjat[os].Legnumber = static_cast<std::uint8_t>(o);
  }
  return v;
}

TEST_F(Arvonta, ViestinArvontaIlmoittaaLahdotJaRadat) {
  const int v = Viestisarja(2);
  ASSERT_GE(v, 1);
  const int t1 = Lisaa_Joukkue(v, 1, "Kiri", "", 0, 0);
  const int t2 = Lisaa_Joukkue(v, 2, "Veto", "", 0, 0);
  ASSERT_GE(t1, 0);
  ASSERT_GE(t2, 0);
  // Set after the teams were added with bibs 1 and 2, so 21 and 22 can only come from the draw.
  sarjat[v].FirstBib = 21;
  const int t1o1 = Hae_Osuuden_Juoksija(t1, 1);
  const int t1o2 = Hae_Osuuden_Juoksija(t1, 2);
  ASSERT_GE(t1o2, 0);
  // Left over from an earlier race: a start and a total on the second leg and the actual start
  // flag on the first. The draw has to clear them.
  K(t1o2).Starttime = 37000000;
  K(t1o2).Totaltime = 1234;
  K(t1o1).Flags |= TILA_TODELLINEN_LAHTOAIKA;
  tietueiden_jako = true;
  // Emptied here so that the count at the end covers the draw alone and not the adding of the
  // teams.
  Tyhjenna_Lahetetyt();
  // The second team is first in the list; lane and bib must follow the list and not the order of
  // adding.
  std::vector<std::int16_t> lista = Lista({t2, t1});
  EXPECT_EQ(Arvo_Viestijoukkueet(v, lista.data(), 2, false, 1), 2);
  EXPECT_EQ(K(t2).Lane, 1);
  EXPECT_EQ(K(t1).Lane, 2);
  EXPECT_EQ(K(t2).Bib, 21);
  EXPECT_EQ(K(t1).Bib, 22);
  EXPECT_EQ(K(t1o1).Starttime, 36000000u);
  EXPECT_EQ(K(t1o1).Lane, 2);
  EXPECT_EQ(K(t1o1).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
  // Only first-leg runners get the class's start. Later legs get 0, while the team's lane goes to
  // the runners of both legs.
  EXPECT_EQ(K(t1o2).Starttime, 0u);
  EXPECT_EQ(K(t1o2).Totaltime, 0);
  EXPECT_EQ(K(t1o2).Lane, 2);
  EXPECT_EQ(sarjat[v].Laststart, 36000000);
  // Two teams and their four runners each went out.
  EXPECT_EQ(Lahetetyt().size(), 6u);
}

// ---- A race of 2 000 competitors -------------------------------------------------------

struct Arvottu {
  // One competitor after the draw: table index, bib and start. The defaulted comparison covers all
  // three, so two races are equal only if the same person has the same bib and start.
  int karsina;
  int numero;
  std::uint32_t lahto;
  bool operator==(const Arvottu&) const = default;
};

// A race large enough for club separation to meet crowded groups, several draw groups and two per
// slot. Tee_Kisa builds the race, Arvo_Kaikki draws it and calls Tarkista_Erotus for each class.
class Suuri_Arvonta : public Arvontatesti {
 protected:
  static constexpr int SARJOJA = 20;
  static constexpr int KOKO = 100;

  // 20 classes of 100: clubs from a fixed generator of the test, so that the
  // race is the same every time; class 20 has one club of 60 members, classes
  // 3, 6, 9 ... two draw groups.
  void Tee_Kisa() {
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(2500, 40), 0);
    // Separate from the draw's own seed, so changing that changes the order but not the race. The
    // standard fixes the output of mt19937, and plain modulo keeps the clubs equal on each
    // platform, which a library distribution would not promise.
    std::mt19937 seurat(4242u);
    int numero = 1;
    for (int s = 1; s <= SARJOJA; ++s) {
      // Bibs run on from class to class, so class 2 begins at 101. Classes 4, 8, 12, 16 and 20
      // send two per slot.
      const int sarja = Sarja_Saannolla(("S" + std::to_string(s)).c_str(), numero, K10_00, 30, s % 4 == 0 ? 2 : 1);
      ASSERT_EQ(sarja, s);
      sarjat[sarja].LiputC |= SARJA_C_SEURAT_ERILLEEN;
      const int seuroja = 8 + s % 9;
      for (int i = 0; i < KOKO; ++i) {
        std::string seura = "Seura " + std::to_string(seurat() % static_cast<unsigned>(seuroja));
        if (s == SARJOJA && i < 60) seura = "Iso seura";
        // In these classes the first 70 are in group 0 and the last 30 in group 1.
        const int ryhma = s % 3 == 0 && i >= 70 ? 1 : 0;
        ASSERT_GE(Lisaa(sarja, numero++, ("K" + std::to_string(s) + "-" + std::to_string(i)).c_str(), seura.c_str(), ryhma), 0);
      }
    }
  }

  std::vector<Arvottu> Arvo_Kaikki(std::uint32_t siemen) {
    // Seeded once for the whole race, so the classes draw from one random sequence and must be
    // handled in the same order for a result to repeat.
    Siemenna_Arvonta(siemen);
    std::vector<std::int16_t> lista = Tyhja_Lista();
    for (int s = 1; s <= SARJOJA; ++s) {
      const int n = Arvo_Sarjan_Jarjestys(s, lista.data());
      EXPECT_EQ(n, KOKO);
      // The return value is not checked, since in class 20 one club is too large to be kept apart.
      // Tarkista_Erotus judges the order itself.
      Erota_Seuratoverit(n, lista.data());
      Tarkista_Erotus(s, lista.data(), n);
      Lahtopaikkavalinnat v;
      v.vajaa_alkuun = true;
      v.ens_pari = sarjat[s].Parallel >= 2 ? 1 : 0;
      EXPECT_GT(Jaa_Lahtopaikat(s, lista.data(), n, v), K10_00);
    }
    std::vector<Arvottu> tulos;
    // Goes through the table and not the lists, so results come in table order and two draws can
    // be compared item by item. Rows without a class are free places in the table.
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      if (K(i).ClassID >= 1) tulos.push_back({i, K(i).Bib, K(i).Starttime});
    }
    return tulos;
  }

  // Every draw group of the list is whole and in order; where no club holds
  // more than half of a group, no two of a club stand side by side; where
  // one does, only its members do.
  static void Tarkista_Erotus(int sarja, const std::int16_t* lista, int n) {
    SCOPED_TRACE("sarja " + std::to_string(sarja));
    // A set drops repeats, so a size of n shows that nobody was listed twice when competitors
    // changed places.
    std::set<int> nahdyt(lista, lista + n);
    ASSERT_EQ(static_cast<int>(nahdyt.size()), n);
    int alku = 0;
    while (alku < n) {
      const int ryhma = K(lista[alku]).Drawslot;
      int loppu = alku;
      std::map<std::string, int> seurat;
      while (loppu < n && K(lista[loppu]).Drawslot == ryhma) {
        // The name is read as a fixed 36 bytes and not up to a terminator, so the filler after the
        // name takes part in the comparison, here and below.
        seurat[std::string(K(lista[loppu]).Clubname, 36)]++;
        ++loppu;
      }
      if (loppu < n) {
        // The group after must be a higher one. With the run ending at the first change, this also
        // shows that no group comes back later in the list.
        ASSERT_GT(K(lista[loppu]).Drawslot, ryhma);
      }
      const auto suurin = std::max_element(seurat.begin(), seurat.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
      const int koko = loppu - alku;
      // A club can be kept apart if it has no more than every other place, rounded up: 4 of 7 is
      // possible, as in A-A-A-A with three others between. The big club has 60 of 100, and 60 <=
      // 50 is false.
      const bool mahdollinen = suurin->second <= (koko + 1) / 2;
      // Neighbours are compared inside the group only; the last of one group and the first of the
      // next may share a club, as groups are not mixed.
      for (int i = alku; i + 1 < loppu; ++i) {
        const bool samat = std::memcmp(K(lista[i]).Clubname, K(lista[i + 1]).Clubname, 36) == 0;
        if (mahdollinen) {
          EXPECT_FALSE(samat) << "paikat " << i << " ja " << i + 1;
        } else if (samat) {
          // More than half can belong to one club only, so the largest is unambiguous here, and a
          // pair from some other club is an error.
          EXPECT_EQ(std::string(K(lista[i]).Clubname, 36), suurin->first) << "paikka " << i;
        }
      }
      alku = loppu;
    }
  }
};

TEST_F(Suuri_Arvonta, KiinteaSiemenToistaaArvonnan) {
  Tee_Kisa();
  // A failed ASSERT in a helper returns from that helper only, so the test has to stop itself
  // before it draws a half-built race.
  if (HasFatalFailure()) return;
  const std::vector<Arvottu> eka = Arvo_Kaikki(777u);
  ASSERT_EQ(eka.size(), 2000u);
  // The first draw has changed the tables, so the race is built again; equal results then depend
  // on the seed alone.
  Tee_Kisa();
  if (HasFatalFailure()) return;
  const std::vector<Arvottu> toka = Arvo_Kaikki(777u);
  EXPECT_TRUE(eka == toka);
  Tee_Kisa();
  if (HasFatalFailure()) return;
  const std::vector<Arvottu> muu = Arvo_Kaikki(778u);
  EXPECT_FALSE(eka == muu);
  // Whatever the order, each class gets its bibs and slots from its rule.
  std::vector<int> numerot;
  for (const Arvottu& a : eka) numerot.push_back(a.numero);
  std::sort(numerot.begin(), numerot.end());
  // Twenty classes of a hundred with bibs following on must give 1 to 2000 with no gap and no
  // repeat.
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(numerot[static_cast<std::size_t>(i)], i + 1);
  // A hundred starters one at a time make 99 intervals of 30 s. Two at a time they fill 50 slots,
  // which makes 49.
  EXPECT_EQ(sarjat[1].Laststart, 36000000 + 99 * 30000);
  EXPECT_EQ(sarjat[4].Laststart, 36000000 + 49 * 30000);  // two per slot
}

TEST_F(Suuri_Arvonta, SeuratEroavatMissaVoivat) {
  for (std::uint32_t siemen : {1u, 2u, 3u}) {
    SCOPED_TRACE(siemen);
    Tee_Kisa();
    if (HasFatalFailure()) return;
    // The checks are inside: Arvo_Kaikki has each class examined by Tarkista_Erotus, so the
    // returned results are not needed. Three seeds give the separation different starting orders.
    Arvo_Kaikki(siemen);
  }
}

}  // namespace
