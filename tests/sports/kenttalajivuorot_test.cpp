// Field-event attempts as the recording dialogs use them: bar attempts in
// jump order with their refusals, the state and misses at a height, the
// athlete whose turn is next, the tie-breaks of the ranking, and the tail
// and class fields as the race file keeps them.
#include "sports/yritykset.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/tuloslaskenta.h"
#include "racedata/vertailut.h"
#include "results/ilmoitukset.h"
#include "splits/korkeushypyt.h"
#include "splits/yleisurheilurivit.h"
#include "support/testikansio.h"

namespace {

class Kenttalajivuorot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("KENTTA");
    ASSERT_GE(sarja_, 1);
    Laji(ALALAJI_KORKEUSHYPPY, 0);
  }
  void TearDown() override {
    Rekisteroi_Tuloslaskenta(nullptr);
    Kisatesti::TearDown();
  }
  void Laji(int alalaji, int yrityksia) {
    Sarja& s = sarjat[sarja_];
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
    s.Sporttype_Family = LAJI_YLEISURHEILU;
    s.Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    s.Kierroksia = static_cast<std::uint8_t>(yrityksia);
  }
  // An athlete in the class with the performance order (lane).
  int Urheilija(int numero, int rata) {
    const int karsina = Lisaa_Kilpailija(sarja_, numero, ("Urheilija " + std::to_string(numero)).c_str(), 0);
    EXPECT_GE(karsina, 0);
    if (karsina >= 0) kilpailijat[karsina]->Lane = static_cast<std::uint8_t>(rata);
    return karsina;
  }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // Sets the bar words newest first: {height, mark1, mark2, mark3}.
  static void Korkeudet(int karsina, std::initializer_list<std::array<int, 4>> sanat) {
    std::memset(K(karsina).Yritykset, 0, sizeof K(karsina).Yritykset);
    int i = 0;
    for (const auto& s : sanat) {
      const std::uint16_t sana = static_cast<std::uint16_t>(s[0] | s[1] << 10 | s[2] << 12 | s[3] << 14);
      std::memcpy(K(karsina).Yritykset + 2 * i++, &sana, sizeof sana);
    }
  }
  // Sets the result attempts: {value, mark}, attempt 1 first.
  static void Tulokset(int karsina, std::initializer_list<std::array<int, 2>> yritykset) {
    std::memset(K(karsina).Yritykset, 0, sizeof K(karsina).Yritykset);
    int i = 0;
    for (const auto& y : yritykset) {
      const std::uint16_t arvo = static_cast<std::uint16_t>(y[0]), merkki = static_cast<std::uint16_t>(y[1]);
      std::memcpy(K(karsina).Yritykset + 4 * i, &arvo, 2);
      std::memcpy(K(karsina).Yritykset + 4 * i + 2, &merkki, 2);
      ++i;
    }
  }
  int sarja_ = -1;
};

// ---- Attempts at a bar height ----------------------------------------------------------

TEST_F(Kenttalajivuorot, KorkeusyrityksetHyppyjarjestyksessa) {
  const int a = Urheilija(1, 1);
  struct Askel {
    int korkeus, yritys, merkki;
    int tulos;
    std::uint16_t sana0;  // the newest word after it
  };
  const Askel askeleet[] = {
      {180, 2, MERKKI_RIKKO, 11, 0},                       // a fresh height starts with attempt 1
      {180, 1, MERKKI_RIKKO, 0, 180 | 2 << 10},
      {180, 1, MERKKI_RIKKO, 12, 180 | 2 << 10},          // attempt 2 is due
      {180, 2, MERKKI_ONNISTUI, 0, 180 | 2 << 10 | 3 << 12},
      {180, 3, MERKKI_RIKKO, 2, 180 | 2 << 10 | 3 << 12},  // settled at attempt 2
      {185, 1, MERKKI_ONNISTUI, 0, 185 | 3 << 10},
      {185, 1, MERKKI_RIKKO, 1, 185 | 3 << 10},            // settled at attempt 1
      {190, 1, MERKKI_RIKKO, 0, 190 | 2 << 10},
      {190, 2, MERKKI_RIKKO, 0, 190 | 2 << 10 | 2 << 12},
      {190, 2, MERKKI_RIKKO, 13, 190 | 2 << 10 | 2 << 12},
      {190, 3, MERKKI_EI_YRITYSTA, -1, 190 | 2 << 10 | 2 << 12},
      {1024, 1, MERKKI_RIKKO, -1, 190 | 2 << 10 | 2 << 12},
      {0, 1, MERKKI_RIKKO, -1, 190 | 2 << 10 | 2 << 12},
      {190, 4, MERKKI_RIKKO, -1, 190 | 2 << 10 | 2 << 12},
      {190, 3, MERKKI_OHITETTU, 0, 190 | 2 << 10 | 2 << 12 | 1 << 14},
      {190, 3, MERKKI_RIKKO, 3, 190 | 2 << 10 | 2 << 12 | 1 << 14},
  };
  for (const Askel& s : askeleet) {
    SCOPED_TRACE(std::to_string(s.korkeus) + " " + std::to_string(s.yritys));
    EXPECT_EQ(Kirjaa_Korkeusyritys(a, s.korkeus, s.yritys, s.merkki), s.tulos);
    EXPECT_EQ(Yrityssana(K(a), 0), s.sana0);
  }
  EXPECT_EQ(Yrityssana(K(a), 1), 185 | 3 << 10);
  EXPECT_EQ(Yrityssana(K(a), 2), 180 | 2 << 10 | 3 << 12);
  EXPECT_EQ(Yrityssana(K(a), 3), 0);
  EXPECT_EQ(K(a).Totaltime, 185);
  EXPECT_EQ(K(a).Flags & TILA_YRITYKSET_TAYNNA, 0u);
}

// Another PC's attempt sets the mark where it stands; values that do not fit
// a bar word change nothing.
TEST_F(Kenttalajivuorot, ToisenKoneenKorkeusyritysVainSanaan) {
  const int a = Urheilija(1, 1);
  Korkeudet(a, {{185, 2, 0, 0}, {180, 3, 0, 0}});
  struct Tapaus {
    int korkeus, yritys, merkki;
  };
  const Tapaus torjutut[] = {{1024, 1, MERKKI_RIKKO}, {65536, 1, MERKKI_RIKKO}, {0, 1, MERKKI_RIKKO},
                             {-180, 1, MERKKI_RIKKO}, {180, 4, MERKKI_RIKKO}, {180, 0, MERKKI_RIKKO},
                             {180, 2, 4},             {180, 2, -1}};
  for (const Tapaus& t : torjutut) {
    SCOPED_TRACE(std::to_string(t.korkeus) + " " + std::to_string(t.yritys) + " " + std::to_string(t.merkki));
    EXPECT_EQ(Aseta_Korkeusyritys(a, t.korkeus, t.yritys, t.merkki), -1);
    EXPECT_EQ(Yrityssana(K(a), 0), 185 | 2 << 10);
    EXPECT_EQ(Yrityssana(K(a), 1), 180 | 3 << 10);
    EXPECT_EQ(Yrityssana(K(a), 2), 0);
  }
  // An older height takes the mark in its own word, out of jump order.
  EXPECT_EQ(Aseta_Korkeusyritys(a, 180, 3, MERKKI_RIKKO), 180);
  EXPECT_EQ(Yrityssana(K(a), 1), 180 | 3 << 10 | 2 << 14);
}

// The PC that receives the attempts marks a jumper out as the one that
// recorded them did, whatever order the attempts arrive in.
TEST_F(Kenttalajivuorot, ToisenKoneenKolmasRikkoPudottaa) {
  struct Yritys {
    int korkeus, yritys, merkki;
  };
  struct Tapaus {
    const char* nimi;
    std::vector<Yritys> yritykset;
    bool ulos;
  };
  const Tapaus tapaukset[] = {
      {"kolme rikkoa", {{180, 1, MERKKI_RIKKO}, {180, 2, MERKKI_RIKKO}, {180, 3, MERKKI_RIKKO}}, true},
      {"kolmas ensin", {{180, 3, MERKKI_RIKKO}, {180, 1, MERKKI_RIKKO}, {180, 2, MERKKI_RIKKO}}, true},
      {"rikko, ohitus ja kaksi rikkoa",
       {{175, 1, MERKKI_RIKKO}, {175, 2, MERKKI_OHITETTU}, {180, 1, MERKKI_RIKKO}, {180, 2, MERKKI_RIKKO}},
       true},
      {"rikko, ylitys ja kaksi rikkoa",
       {{175, 1, MERKKI_RIKKO}, {175, 2, MERKKI_ONNISTUI}, {180, 1, MERKKI_RIKKO}, {180, 2, MERKKI_RIKKO}},
       false},
      {"kaksi rikkoa ja ohitus", {{180, 1, MERKKI_RIKKO}, {180, 2, MERKKI_RIKKO}, {180, 3, MERKKI_OHITETTU}}, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int a = Urheilija(static_cast<int>(&t - tapaukset) + 20, 1);
    for (const Yritys& y : t.yritykset) EXPECT_GE(Aseta_Korkeusyritys(a, y.korkeus, y.yritys, y.merkki), 0);
    EXPECT_EQ(K(a).Flags & TILA_YRITYKSET_TAYNNA, t.ulos ? TILA_YRITYKSET_TAYNNA : 0u);
  }
}

// Passes neither break nor add to the misses in a row; a clearance breaks them.
TEST_F(Kenttalajivuorot, KolmeRikkoaPeräkkäinPudottaa) {
  struct Tapaus {
    const char* nimi;
    std::initializer_list<std::array<int, 4>> ennen;  // newest first
    int korkeus, yritys;
    bool ulos;
  };
  const Tapaus tapaukset[] = {
      {"kolme rikkoa samalla korkeudella", {{180, 2, 2, 0}}, 180, 3, true},
      {"rikko, ohitus ja kaksi rikkoa", {{180, 2, 0, 0}, {175, 2, 1, 0}}, 180, 2, true},
      {"rikko, ylitys ja kaksi rikkoa", {{180, 2, 0, 0}, {175, 2, 3, 0}}, 180, 2, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int a = Urheilija(static_cast<int>(&t - tapaukset) + 10, 1);
    Korkeudet(a, t.ennen);
    EXPECT_EQ(Kirjaa_Korkeusyritys(a, t.korkeus, t.yritys, MERKKI_RIKKO), 0);
    EXPECT_EQ(K(a).Flags & TILA_YRITYKSET_TAYNNA, t.ulos ? TILA_YRITYKSET_TAYNNA : 0u);
    // Out is out, at this height and the next.
    if (t.ulos) {
      EXPECT_EQ(Kirjaa_Korkeusyritys(a, 185, 1, MERKKI_ONNISTUI), 4);
      EXPECT_EQ(Korkeuden_Tilanne(a, 185), 4);
      EXPECT_EQ(Yrityssana(K(a), 0) & 0x3FF, 180);
    }
  }
}

TEST_F(Kenttalajivuorot, SeitsemastoistaKorkeusPudottaaEnsimmaisen) {
  const int a = Urheilija(1, 1);
  for (int i = 0; i < YRITYSSANOJA; ++i) ASSERT_EQ(Kirjaa_Korkeusyritys(a, 150 + 5 * i, 1, MERKKI_ONNISTUI), 0);
  EXPECT_EQ(Yrityssana(K(a), 15), 150 | 3 << 10);
  ASSERT_EQ(Kirjaa_Korkeusyritys(a, 230, 1, MERKKI_ONNISTUI), 0);
  EXPECT_EQ(Yrityssana(K(a), 0), 230 | 3 << 10);
  EXPECT_EQ(Yrityssana(K(a), 1), 225 | 3 << 10);
  EXPECT_EQ(Yrityssana(K(a), 15), 155 | 3 << 10);
  EXPECT_EQ(K(a).Totaltime, 230);
  // Not among the sixteen any more.
  EXPECT_EQ(Korkeuden_Tilanne(a, 150), 5);
  EXPECT_EQ(Korkeuden_Virheyritykset(a, 150), 0);
}

TEST_F(Kenttalajivuorot, TilanneJaVirheetKorkeudella) {
  const int a = Urheilija(1, 1);
  // Newest first: 190 x, 185 xo, 180 -, 175 xxo; one miss in a row.
  Korkeudet(a, {{190, 2, 0, 0}, {185, 2, 3, 0}, {180, 1, 0, 0}, {175, 2, 2, 3}, {170, 0, 0, 0}});
  struct Tapaus {
    int korkeus;
    int tilanne, virheet, hypyt;
  };
  const Tapaus tapaukset[] = {
      {195, 1 | 1 << 16, 0, 0},  // above the newest
      {190, 2 | 1 << 16, 1, 1}, {185, 4 | 1 << 16, 4, 2}, {180, 6 | 1 << 16, 4, 0},
      {175, 4 | 1 << 16, 4, 3}, {170, 1 | 1 << 16, 0, 0},  // no marks
      {172, 1 | 1 << 16, 0, 0},  // not among them
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.korkeus);
    EXPECT_EQ(Korkeuden_Tilanne(a, t.korkeus), t.tilanne);
    EXPECT_EQ(Korkeuden_Virheyritykset(a, t.korkeus), t.virheet);
    EXPECT_EQ(Yritykset_Korkeudella(a, t.korkeus), t.hypyt);
  }
  EXPECT_EQ(Epaonnistuneet_Yritykset(a), 4);
  Korkeudet(a, {{190, 2, 2, 0}, {185, 3, 0, 0}});
  EXPECT_EQ(Korkeuden_Tilanne(a, 190), 3 | 2 << 16);
  EXPECT_EQ(Korkeuden_Virheyritykset(a, 190), 2);
  Korkeudet(a, {{190, 2, 2, 2}});
  EXPECT_EQ(Korkeuden_Tilanne(a, 190), 4);
  EXPECT_EQ(Korkeuden_Virheyritykset(a, 190), -1);
  Korkeudet(a, {{190, 2, 1, 0}, {185, 3, 0, 0}});
  EXPECT_EQ(Korkeuden_Tilanne(a, 190), 6 | 1 << 16);
  Korkeudet(a, {});
  EXPECT_EQ(Korkeuden_Tilanne(a, 190), 1);
}

// ---- Result attempts -------------------------------------------------------------------

TEST_F(Kenttalajivuorot, SeuraavaYritysnumeroJaLajiteltuSarja) {
  Laji(ALALAJI_KIEKKO, 6);
  const int a = Urheilija(1, 1);
  Tulokset(a, {{4210, MERKKI_ONNISTUI}, {0, MERKKI_RIKKO}, {4480, MERKKI_ONNISTUI}, {3900, MERKKI_EI_YRITYSTA}});
  EXPECT_EQ(Seuraava_Yritysnumero(a), 4);
  std::int32_t t[YRITYKSIA_ENINTAAN] = {};
  ASSERT_EQ(Lajittele_Yritykset(a, t), 6);
  const std::vector<std::int32_t> odotettu = {4480, 4210, 3900, 0, 0, 0};
  EXPECT_EQ(std::vector<std::int32_t>(t, t + 6), odotettu);
  Tulokset(a, {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 2}, {6, 3}});
  EXPECT_EQ(Seuraava_Yritysnumero(a), 6);
  // One attempt only when the class has fewer than two.
  Laji(ALALAJI_KIEKKO, 1);
  std::int32_t yksi[YRITYKSIA_ENINTAAN] = {};
  EXPECT_EQ(Lajittele_Yritykset(a, yksi), 1);
  EXPECT_EQ(yksi[0], 1);
  EXPECT_EQ(yksi[1], 0);
  Laji(ALALAJI_KIEKKO, 0);
  EXPECT_EQ(Seuraava_Yritysnumero(a), 0);
  EXPECT_EQ(Lajittele_Yritykset(a, yksi), 1);
  // A class count beyond the record's room reads the eight attempts there.
  Laji(ALALAJI_KIEKKO, 12);
  Tulokset(a, {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 2}, {6, 3}, {7, 1}, {8, 3}});
  EXPECT_EQ(Seuraava_Yritysnumero(a), 8);
  EXPECT_EQ(Lajittele_Yritykset(a, t), 8);
  EXPECT_EQ(t[0], 8);
  EXPECT_EQ(Paras_Suoritus(a), 8);
  EXPECT_EQ(K(a).Rounds, 8);
  // Attempt 8 of a class of 12 is its last in the record.
  std::memset(K(a).Yritykset, 0, sizeof K(a).Yritykset);
  EXPECT_EQ(Kirjaa_Yritys(a, 8, 4000, MERKKI_OHITETTU, 0.0), 0);
  EXPECT_NE(K(a).Flags & TILA_YRITYKSET_TAYNNA, 0u);
}

TEST_F(Kenttalajivuorot, TuuliKymmenyksinaJaSanastaYliTorjutaan) {
  Laji(ALALAJI_PITUUSHYPPY, 6);
  const int a = Urheilija(1, 1);
  struct Tapaus {
    double tuuli;
    int tulos;       // -1 refused
    int kymmenykset;  // in the mark word
  };
  const Tapaus tapaukset[] = {{1.3, 650, 13}, {-0.5, 650, -5}, {819.1, 650, 8191},
                              {-819.2, 650, -8192}, {819.2, -1, 0}, {-819.3, -1, 0}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tuuli);
    std::memset(K(a).Yritykset, 0, sizeof K(a).Yritykset);
    EXPECT_EQ(Kirjaa_Yritys(a, 2, 650, MERKKI_ONNISTUI, t.tuuli), t.tulos);
    EXPECT_EQ(Anna_Yritys(K(a), 2).tuuli, t.kymmenykset);
    EXPECT_EQ(Anna_Yritys(K(a), 2).tulos, t.tulos < 0 ? 0 : 650);
  }
}

// ---- Turn order ------------------------------------------------------------------------

TEST_F(Kenttalajivuorot, HeittovuoroRadanMukaan) {
  Laji(ALALAJI_KUULA, 3);
  const int a = Urheilija(1, 3), b = Urheilija(2, 1), c = Urheilija(3, 2), d = Urheilija(4, 4);
  Tulokset(a, {{1200, 3}});
  Tulokset(b, {{1300, 3}});
  Tulokset(c, {{1100, 3}});
  Tulokset(d, {});  // behind: attempt 1 still due
  EXPECT_EQ(Hae_Seuraava_Suorittaja(sarja_, 1), d);
  EXPECT_EQ(Hae_Seuraava_Suorittaja(sarja_, 2), b);
  // The one behind in a higher lane comes first.
  EXPECT_EQ(Hae_Seuraava_Vuorossa(b, 2), d);
  Tulokset(d, {{1000, 3}});
  // Then by lane: c (lane 2), a (3), d (4).
  EXPECT_EQ(Hae_Seuraava_Vuorossa(b, 2), c);
  EXPECT_EQ(Hae_Seuraava_Vuorossa(c, 2), a);
  EXPECT_EQ(Hae_Seuraava_Vuorossa(a, 2), d);
  EXPECT_EQ(Hae_Seuraava_Vuorossa(d, 2), EI_KILPAILIJAA);
  EXPECT_EQ(Hae_Seuraava_Vuorossa(b, 0), c);
  // Out of attempts or without a result: no turn.
  K(b).Flags |= TILA_YRITYKSET_TAYNNA;
  K(c).Flags |= TILA_EI_LOPPUTULOSTA;
  EXPECT_EQ(Hae_Seuraava_Suorittaja(sarja_, 2), a);
  EXPECT_EQ(Hae_Seuraava_Vuorossa(b, 2), a);
  EXPECT_EQ(Hae_Seuraava_Suorittaja(sarja_, 0), EI_KILPAILIJAA);
  // Equal lanes: the lower slot first in turn, the later one after.
  K(d).Lane = 3;
  EXPECT_EQ(Hae_Seuraava_Suorittaja(sarja_, 2), a);
  K(c).Flags = 0;
  K(c).Lane = 1;
  K(a).Lane = 2, K(d).Lane = 2;
  EXPECT_EQ(Hae_Seuraava_Vuorossa(c, 2), d);
}

TEST_F(Kenttalajivuorot, SeuraavaHyppaajaRimalla) {
  const int a = Urheilija(1, 2), b = Urheilija(2, 1), c = Urheilija(3, 3);
  Korkeudet(a, {{180, 0, 0, 0}});
  Korkeudet(b, {{180, 2, 0, 0}});
  Korkeudet(c, {{175, 3, 0, 0}});
  // No attempt yet goes before one miss, the lower lane on equal terms.
  EXPECT_EQ(Hae_Seuraava_Hyppaaja(sarja_, 180), a);
  EXPECT_EQ(Vahiten_Virheita_Korkeudella(sarja_, 180), a);
  Korkeudet(a, {{180, 3, 0, 0}});
  EXPECT_EQ(Hae_Seuraava_Hyppaaja(sarja_, 180), c);
  Korkeudet(c, {{180, 1, 0, 0}, {175, 3, 0, 0}});
  EXPECT_EQ(Hae_Seuraava_Hyppaaja(sarja_, 180), b);
  EXPECT_EQ(Vahiten_Virheita_Korkeudella(sarja_, 180), b);
  // Three misses at the height leave no turn there even without the flag.
  Korkeudet(b, {{180, 2, 2, 2}});
  EXPECT_EQ(Hae_Seuraava_Hyppaaja(sarja_, 180), EI_KILPAILIJAA);
  // Settled counts 4: the lowest lane of those (c on 3 loses to a on 2).
  EXPECT_EQ(Vahiten_Virheita_Korkeudella(sarja_, 180), a);
  K(a).Flags |= TILA_EI_LOPPUTULOSTA;
  K(c).Flags |= TILA_YRITYKSET_TAYNNA;
  // Only one with three misses left: taken since no other is.
  EXPECT_EQ(Vahiten_Virheita_Korkeudella(sarja_, 180), b);
  K(b).Flags |= TILA_YRITYKSET_TAYNNA;
  EXPECT_EQ(Vahiten_Virheita_Korkeudella(sarja_, 180), EI_KILPAILIJAA);
  EXPECT_EQ(Hae_Seuraava_Hyppaaja(sarja_, 180), EI_KILPAILIJAA);
}

// On equal terms and lanes the next jumper is the lower slot, the one with
// the fewest misses the later slot.
TEST_F(Kenttalajivuorot, RimallaSamallaRadallaPaikkaRatkaisee) {
  const int a = Urheilija(1, 2), b = Urheilija(2, 2), c = Urheilija(3, 3);
  ASSERT_LT(a, b);
  for (const int k : {a, b, c}) Korkeudet(k, {{180, 2, 0, 0}});
  EXPECT_EQ(Hae_Seuraava_Hyppaaja(sarja_, 180), a);
  EXPECT_EQ(Vahiten_Virheita_Korkeudella(sarja_, 180), b);
}

TEST_F(Kenttalajivuorot, SeuraavaRataerassa) {
  Laji(ALALAJI_RATAJUOKSU, 0);
  const int a = Urheilija(1, 2), b = Urheilija(2, 4), c = Urheilija(3, 6), d = Urheilija(4, 3);
  EXPECT_EQ(Hae_Seuraava_Jarjestyksessa(sarja_, a), d);
  EXPECT_EQ(Hae_Seuraava_Jarjestyksessa(sarja_, d), b);
  // From the highest lane the order starts again from the lowest.
  EXPECT_EQ(Hae_Seuraava_Jarjestyksessa(sarja_, c), a);
  // One without a result is passed over on the way up, not when starting again.
  K(b).Flags |= TILA_EI_LOPPUTULOSTA;
  EXPECT_EQ(Hae_Seuraava_Jarjestyksessa(sarja_, d), c);
  K(a).Flags |= TILA_EI_LOPPUTULOSTA;
  EXPECT_EQ(Hae_Seuraava_Jarjestyksessa(sarja_, c), a);
  // Lane 255 is no place in the heat.
  K(c).Lane = 255;
  EXPECT_EQ(Hae_Seuraava_Jarjestyksessa(sarja_, d), a);
  // Alone in the class: the same athlete.
  Laji(ALALAJI_RATAJUOKSU, 0);
  const int toinen = Tee_Testisarja("YKSIN");
  ASSERT_GE(toinen, 1);
  K(c).ClassID = static_cast<decltype(K(c).ClassID)>(toinen);
  EXPECT_EQ(Hae_Seuraava_Jarjestyksessa(toinen, c), c);
}

// ---- Ranking, clearing, race file -------------------------------------------------------

TEST_F(Kenttalajivuorot, TasatuloksetRatkeavatYrityksista) {
  Rekisteroi_Tulosten_Kuuntelijat();
  Laji(ALALAJI_KUULA, 4);
  const int a = Urheilija(1, 1), b = Urheilija(2, 2);
  Tulokset(a, {{1500, 3}, {1420, 3}, {0, 2}});
  Tulokset(b, {{1400, 3}, {1500, 3}, {1300, 3}});
  K(a).Totaltime = K(b).Totaltime = 1500;
  const std::int16_t pa = static_cast<std::int16_t>(a), pb = static_cast<std::int16_t>(b);
  EXPECT_LT(Vertaa_Kenttalaji(&pa, &pb), 0);
  EXPECT_GT(Vertaa_Kenttalaji(&pb, &pa), 0);
  Laji(ALALAJI_KORKEUSHYPPY, 0);
  Korkeudet(a, {{190, 2, 2, 2}, {185, 2, 3, 0}, {180, 3, 0, 0}});
  Korkeudet(b, {{190, 2, 2, 2}, {185, 3, 0, 0}, {180, 2, 3, 0}});
  K(a).Totaltime = K(b).Totaltime = 185;
  // Fewer jumps at the best height first.
  EXPECT_GT(Vertaa_Korkeushyppy(&pa, &pb), 0);
  Korkeudet(b, {{190, 2, 2, 2}, {185, 2, 3, 0}, {180, 2, 3, 0}});
  // Then fewer misses over all.
  EXPECT_LT(Vertaa_Korkeushyppy(&pa, &pb), 0);
}

TEST_F(Kenttalajivuorot, TyhjennysVainYleisurheilussa) {
  const int a = Urheilija(1, 1);
  Korkeudet(a, {{190, 2, 2, 2}, {185, 3, 0, 0}});
  EXPECT_EQ(Tyhjenna_Yritykset(a), 16);
  for (int i = 0; i < YRITYSSANOJA; ++i) EXPECT_EQ(Yrityssana(K(a), i), 0) << i;
  Laji(ALALAJI_KEIHAS, 6);
  Tulokset(a, {{6000, 3}});
  EXPECT_EQ(Tyhjenna_Yritykset(a), 8);
  EXPECT_EQ(Yrityssana(K(a), 0), 0);
  // Another sport's data in the tail stays.
  Tulokset(a, {{6000, 3}});
  sarjat[sarja_].Lajin_Tietuetyyppi = 2;
  EXPECT_EQ(Tyhjenna_Yritykset(a), 0);
  EXPECT_EQ(Yrityssana(K(a), 0), 6000);
}

TEST_F(Kenttalajivuorot, HannanJaSarjanKentatSailyvatTallennuksessa) {
  Laji(ALALAJI_PITUUSHYPPY, 6);
  Sarja& s = sarjat[sarja_];
  s.Riman_Korkeus = 185, s.Kierros = 4, s.Finalisteja = 8, s.Tuuli = -12;
  const int a = Urheilija(7, 5);
  ASSERT_EQ(Kirjaa_Yritys(a, 1, 712, MERKKI_ONNISTUI, 1.3), 712);
  ASSERT_EQ(Kirjaa_Yritys(a, 6, 0, MERKKI_OHITETTU, -0.5), 712);
  const std::string polku = Polku("kisa.dat");
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), 1);
  Luettu_Kisa luettu;
  ASSERT_GE(Lue_Kisatiedosto(nullptr, polku.c_str(), luettu), 1);
  const Kilpailija* k = nullptr;
  for (const Kilpailija& r : luettu.kilpailijat)
    if (r.Bib == 7) k = &r;
  ASSERT_NE(k, nullptr);
  // The bytes at +240.. as written: attempt 1 712 with 13 tenths, attempt 6 a pass at -5.
  const unsigned char* tavut = reinterpret_cast<const unsigned char*>(k);
  const unsigned char odotettu[24] = {0xC8, 0x02, 0x37, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0xED, 0xFF};
  EXPECT_EQ(std::memcmp(tavut + 240, odotettu, sizeof odotettu), 0);
  EXPECT_NE(k->Flags & TILA_YRITYKSET_TAYNNA, 0u);
  EXPECT_EQ(k->Rounds, 6);
  ASSERT_GT(luettu.sarjat.size(), static_cast<std::size_t>(sarja_));
  const unsigned char* st = reinterpret_cast<const unsigned char*>(&luettu.sarjat[sarja_]);
  EXPECT_EQ(st[224] | st[225] << 8, 185);
  EXPECT_EQ(st[226], 4);
  EXPECT_EQ(st[227], 6);
  EXPECT_EQ(st[228], 8);
  EXPECT_EQ(static_cast<std::int16_t>(st[234] | st[235] << 8), -12);
}

}  // namespace
