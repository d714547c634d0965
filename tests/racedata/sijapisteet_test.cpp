/*
 * Checks how places in a class become points. The fixture builds one complete class, a test adds
 * competitors and picks a scale, either in the class's own flag bits or in the global
 * pisteasetukset, and Laske_Sijapisteet then writes Rankpoints to the competitors and returns
 * their sum. With a null list it ranks the class itself first; a given list is taken with the
 * places it already has. Separate tests cover the bare point tables and the club limit that thins
 * a list before scoring. As pisteasetukset is shared by the whole program, the fixture resets it
 * both before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/asetukset_muut.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/seurarajaus.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/sijapisteet.h"
#include "support/testikansio.h"

namespace {

class Sijapisteet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it has to be asked
    // for here before the tables are used.
    if (HasFatalFailure()) return;
    pisteasetukset = Pisteasetukset{};
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GE(sarja_, 1);
    Sarja& s = sarjat[sarja_];
    // Without SARJA_A_VALMIS Laske_Sijapisteet returns 0 and touches nobody, so the class starts
    // out complete.
    s.LiputA |= SARJA_A_VALMIS | SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_SUMMATAAN;
    s.BestSeqFields_First = 105;
  }
  void TearDown() override {
    pisteasetukset = Pisteasetukset{};
    Kisatesti::TearDown();
  }

  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  void Kaava(int kaava) {
    // The old number must be cleared before the new one is or'ed in: 10 on top of a leftover 3
    // would read as 11. The other bits of LiputB stay as they were.
    sarjat[sarja_].LiputB = (sarjat[sarja_].LiputB & ~SARJA_B_PISTEKAAVA_MASKI) |
                            (static_cast<std::uint32_t>(kaava) << SARJA_B_PISTEKAAVA_SIIRTO);
  }
  // A competitor of the class with a result, its own club and a licence.
  int Uusi(std::int32_t tulos, const char* seura = nullptr, std::uint32_t tila = 0) {
    // The running number gives each competitor a bib of its own and, unless a club is given, a
    // club of its own, so the club limit drops nobody by accident.
    const int numero = Kilpailijoita_Varattu() + 1;
    const int k = Lisaa_Kilpailija(sarja_, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    // The failure is already recorded; 0 instead of the negative index keeps a later K(k) from
    // indexing before the table.
    if (k < 0) return 0;
    const std::string oma = "Seura " + std::to_string(numero);
    Kopioi_Teksti_Kenttaan(K(k).Clubname, seura != nullptr ? seura : oma.c_str(), sizeof K(k).Clubname);
    K(k).Totaltime = tulos;
    K(k).Flags = tila;
    // The club classification scale passes over a competitor whose licence bytes are all zero, so
    // everyone gets some here.
    K(k).Lisence[0] = 6;
    K(k).Lisence[1] = 0x12;
    return k;
  }

  pftest::ScriptedResponder vastaaja_;  // the beep of a class turning complete
  int sarja_ = 0;
};

// ---- The point tables ------------------------------------------------------------------------

TEST(Sijapistetaulukot, Arvot) {
  struct Tapaus {
    int sija, mc50, mc30, hs;
  };
  // The rows sit on both sides of each table's end: places below 1 give 0, the first table runs
  // out after place 50 and the second after 30, while the third stays at 1 point from place 31 on.
  const Tapaus tapaukset[] = {
      {-1, 0, 0, 0},   {0, 0, 0, 0},    {1, 100, 100, 60}, {2, 95, 80, 55}, {6, 75, 40, 41},
      {7, 72, 36, 39}, {9, 66, 29, 35}, {10, 63, 26, 33},  {11, 60, 24, 31}, {14, 54, 18, 25},
      {15, 52, 16, 23}, {20, 42, 11, 13}, {21, 40, 10, 11}, {30, 22, 1, 2},   {31, 20, 0, 1},
      {50, 1, 0, 1},   {51, 0, 0, 1},   {500, 0, 0, 1},
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Sijapisteet_100_50(t.sija), t.mc50) << t.sija;
    EXPECT_EQ(Sijapisteet_100_30(t.sija), t.mc30) << t.sija;
    EXPECT_EQ(Sijapisteet_60_30(t.sija), t.hs) << t.sija;
  }
}

// ---- The club limit --------------------------------------------------------------------------

TEST_F(Sijapisteet, SeurarajausPitaaKaksiEnsimmaista) {
  const int a = Uusi(100, "Kiri");
  // The trailing spaces must not make this another club, otherwise c would be only the second of
  // Kiri and stay.
  const int b = Uusi(200, "Kiri  ");
  const int c = Uusi(300, "Kiri");
  const int d = Uusi(400, "Veikot");
  const int e = Uusi(0, "Veikot");
  K(a).Rank = 1;
  K(b).Rank = 2;
  K(c).Rank = 3;
  K(d).Rank = 4;
  K(e).Rank = 0;
  std::int16_t lista[] = {static_cast<std::int16_t>(d), static_cast<std::int16_t>(c), static_cast<std::int16_t>(e),
                          static_cast<std::int16_t>(b), static_cast<std::int16_t>(a), -1};
  // The list comes in mixed order and is sorted by Rank on the way. The unplaced e and the third
  // Kiri runner c fall out, so d, c, e, b, a becomes a, b, d and a closing -1.
  EXPECT_EQ(Rajaa_Saman_Seuran_Maara(lista, RAJAUS_SEUROITTAIN), 3);
  EXPECT_EQ(lista[0], a);
  EXPECT_EQ(lista[1], b);
  EXPECT_EQ(lista[2], d);
  EXPECT_EQ(lista[3], -1);
  // With Uudetsijat at its default the remaining places are not closed up: d keeps 4 although c is
  // gone.
  EXPECT_EQ(K(d).Rank, 4);

  // With new places asked for, the kept ones are numbered by their position in the list, so d
  // moves from 4 to 3.
  pisteasetukset.Uudetsijat = 1;
  std::int16_t toinen[] = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), static_cast<std::int16_t>(d), -1};
  EXPECT_EQ(Rajaa_Saman_Seuran_Maara(toinen, RAJAUS_SEUROITTAIN), 3);
  EXPECT_EQ(K(a).Rank, 1);
  EXPECT_EQ(K(b).Rank, 2);
  EXPECT_EQ(K(d).Rank, 3);
}

TEST_F(Sijapisteet, SeurarajausJoukkueittainJaPois) {
  const int a = Uusi(100);
  const int b = Uusi(200);
  const int c = Uusi(300);
  const int d = Uusi(400);
  for (int k : {a, b, c, d}) K(k).Rank = static_cast<std::int16_t>(K(k).Totaltime / 100);
  K(a).TeamID = K(b).TeamID = 5;  // b goes, a team of one
  pisteasetukset.kpl = 1;
  std::int16_t lista[] = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), static_cast<std::int16_t>(c),
                          static_cast<std::int16_t>(d), -1};
  // This limit goes by TeamID. All four have different clubs, so b can only be dropped for sharing
  // team 5 with a when kpl lets one through.
  EXPECT_EQ(Rajaa_Saman_Seuran_Maara(lista, 40360), 3);
  EXPECT_EQ(lista[0], a);
  EXPECT_EQ(lista[1], c);  // team id 0 is always kept
  EXPECT_EQ(lista[2], d);

  pisteasetukset.kpl = 0;
  std::int16_t ennallaan[] = {static_cast<std::int16_t>(b), static_cast<std::int16_t>(a), -1};
  // A limit of 0 switches the whole step off: the return value is -1 instead of a count, and the
  // list is not even sorted.
  EXPECT_EQ(Rajaa_Saman_Seuran_Maara(ennallaan, RAJAUS_SEUROITTAIN), -1);
  EXPECT_EQ(ennallaan[0], b);
  EXPECT_EQ(ennallaan[1], a);
}

// ---- Placing points --------------------------------------------------------------------------

struct Jaettu_Sija {
  const char* nimi;
  int kaava;
  bool viesti;
  int jaetaan;
  // Points of each of the two tied winners, points of the competitor in place 3, and the sum
  // returned for the class.
  float voittajat, kolmas, yhteensa;
};

TEST_F(Sijapisteet, JaettuSijaJaViesti) {
  // When a tie is shared, the points of the places it covers are averaged: (100 + 95) / 2 = 97.5,
  // and 2 * 97.5 + 90 = 285. Without sharing both winners get the full 100, which makes 290. An
  // unshared relay doubles the points: 2 * 100 and 2 * 90.
  const Jaettu_Sija tapaukset[] = {
      {"MC jaettuna", 3, false, 1, 97.5f, 90.0f, 285.0f},
      {"MC ilman jakoa", 3, false, 0, 100.0f, 90.0f, 290.0f},
      {"vanha MC jaettuna", 10, false, 1, 90.0f, 60.0f, 240.0f},
      {"oma kaava jaettuna", 1, false, 1, 29.5f, 28.0f, 87.0f},
      {"sijaluku jaettuna", 2, false, 1, 1.5f, 3.0f, 6.0f},
      {"viesti", 3, true, 0, 200.0f, 180.0f, 580.0f},
      {"viesti jaettuna", 3, true, 1, 147.5f, 180.0f, 475.0f},
  };
  const int a = Uusi(1000000);
  const int b = Uusi(1000000);
  const int c = Uusi(1100000);
  for (const Jaettu_Sija& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Kaava(t.kaava);
    pisteasetukset.jaetaan = t.jaetaan;
    // The same class serves all rows, so the relay flag is set or cleared each time and cannot
    // carry over from the row before.
    if (t.viesti) sarjat[sarja_].LiputC |= SARJA_C_VIESTIN_SARJA;
    else sarjat[sarja_].LiputC &= ~SARJA_C_VIESTIN_SARJA;
    EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), t.yhteensa);
    EXPECT_EQ(K(a).Rank, 1);
    EXPECT_EQ(K(b).Rank, 1);
    EXPECT_EQ(K(c).Rank, 3);
    EXPECT_FLOAT_EQ(K(a).Rankpoints, t.voittajat);
    EXPECT_FLOAT_EQ(K(b).Rankpoints, t.voittajat);
    EXPECT_FLOAT_EQ(K(c).Rankpoints, t.kolmas);
  }
}

TEST_F(Sijapisteet, SijalukuAntaaSijanVerran) {
  Kaava(2);
  std::vector<int> k;
  for (int i = 1; i <= 10; ++i) k.push_back(Uusi(1000 * i));
  // Scale 2 gives the place itself as points, so the sum is 1 + 2 + ... + 10 = 55.
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 55.0f);
  EXPECT_FLOAT_EQ(K(k[0]).Rankpoints, 1.0f);
  EXPECT_FLOAT_EQ(K(k[9]).Rankpoints, 10.0f);
}

TEST_F(Sijapisteet, KaavaLuokasta_TaiAsetuksesta) {
  const int a = Uusi(1000);
  const int b = Uusi(2000);
  // The class has no scale of its own: [Pisteet] Pistejako decides.
  pisteasetukset.Pistejako = 3;
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 195.0f);
  EXPECT_FLOAT_EQ(K(a).Rankpoints, 100.0f);
  // A scale in the class overrides the setting, which still says 3: the sum goes from 100 + 95 to
  // 30 + 29.
  Kaava(1);
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 59.0f);
  EXPECT_FLOAT_EQ(K(b).Rankpoints, 29.0f);
}

TEST_F(Sijapisteet, SeuraluokitteluProsenteilla) {
  Kaava(4);
  pisteasetukset.kpl = 0;
  pisteasetukset.Prosentit = 1;
  std::vector<int> k;
  for (int i = 1; i <= 40; ++i) k.push_back(Uusi(1000 * i));
  // Fastest of all, but without a licence: passed over, and the others keep their places.
  const int ilman = Uusi(500);
  std::memset(K(ilman).Lisence, 0, sizeof K(ilman).Lisence);
  // A leftover from an earlier count, which must be wiped even though the competitor is passed
  // over.
  K(ilman).Rankpoints = 4.0f;

  // Limits of 10 and 50 per cent of 40 placed fall at places 4 and 20: 4 * 10 + 16 * 6 + 20 * 3 =
  // 196.
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 196.0f);
  const struct {
    int sija;
    float pisteet;
  } odotetut[] = {{1, 10}, {4, 10}, {5, 6}, {20, 6}, {21, 3}, {40, 3}};
  for (const auto& o : odotetut) {
    EXPECT_EQ(K(k[static_cast<std::size_t>(o.sija - 1)]).Rank, o.sija);
    EXPECT_FLOAT_EQ(K(k[static_cast<std::size_t>(o.sija - 1)]).Rankpoints, o.pisteet) << o.sija;
  }
  EXPECT_FLOAT_EQ(K(ilman).Rankpoints, 0.0f);

  // As place numbers the limits are 10, 50 and 100.
  pisteasetukset.Prosentit = 0;
  // Now places 1 to 10 get 10 points and the other 30 get 6: 100 + 180 = 280. Nobody reaches the 3
  // point group.
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 280.0f);
  EXPECT_FLOAT_EQ(K(k[9]).Rankpoints, 10.0f);
  EXPECT_FLOAT_EQ(K(k[10]).Rankpoints, 6.0f);
}

TEST_F(Sijapisteet, YleisurheilukaavatJaOsanottopisteet) {
  const int a = Uusi(1000);
  const int b = Uusi(2000);
  const int kesken = Uusi(0);
  for (int kaava : {7, 8}) {
    SCOPED_TRACE(kaava);
    Kaava(kaava);
    pisteasetukset.Osanotto = 0;
    // On the second round a and b still hold the 1 point from the first, so this also shows that
    // old points are replaced, not added to.
    EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(K(a).Rankpoints, 0.0f);
    pisteasetukset.Osanotto = 1;
    Laske_Sijapisteet(sarja_, nullptr);
    EXPECT_FLOAT_EQ(K(a).Rankpoints, 1.0f);
    EXPECT_FLOAT_EQ(K(b).Rankpoints, 1.0f);
    EXPECT_FLOAT_EQ(K(kesken).Rankpoints, 0.0f);  // not listed
  }
}

struct Oma_Kaava {
  const char* nimi;
  std::uint8_t jako[3];  // points of places 1 to 3, the rest 0
  int osanotto;
  float pisteet[3];
  // Participation points are left out of the returned sum: the first row gives 5 + 1 + 2 to the
  // competitors but returns 6.
  float yhteensa;
};

TEST_F(Sijapisteet, OmaKaavaJaOsanotto) {
  const Oma_Kaava tapaukset[] = {
      // Participation points only for those left below 1 point.
      {"osanotto", {5, 1, 0}, 2, {5, 1, 2}, 6},
      // A place of 0 points ends the scale: place 3 gets none of its 20.
      {"loppunut asteikko", {30, 0, 20}, 0, {30, 0, 0}, 30},
  };
  Kaava(1);
  const int k[3] = {Uusi(1000), Uusi(2000), Uusi(3000)};
  for (const Oma_Kaava& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The whole table is cleared first; the copy fills just three places, and the default scale
    // would otherwise go on from place 4.
    std::memset(pisteasetukset.Jako, 0, sizeof pisteasetukset.Jako);
    std::memcpy(pisteasetukset.Jako, t.jako, sizeof t.jako);
    pisteasetukset.Osanotto = t.osanotto;
    EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), t.yhteensa);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(K(k[i]).Rankpoints, t.pisteet[i]) << i;
  }
}

TEST_F(Sijapisteet, OmaKaavaJakaaVainSijaan51Asti) {
  Kaava(1);
  pisteasetukset.kpl = 0;
  pisteasetukset.jaetaan = 1;
  for (int i = 0; i < 50; ++i) pisteasetukset.Jako[i] = 1;
  // The tied pair covers places 51 and 52, but only place 51 counts in the average: (10 + 0) / 2 =
  // 5 each, not (10 + 8) / 2 = 9. With the fifty single points the sum is 60.
  pisteasetukset.Jako[50] = 10;
  pisteasetukset.Jako[51] = 8;
  for (int i = 1; i <= 50; ++i) Uusi(1000 * i);
  const int a = Uusi(60000);
  const int b = Uusi(60000);
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 60.0f);
  EXPECT_EQ(K(a).Rank, 51);
  EXPECT_FLOAT_EQ(K(a).Rankpoints, 5.0f);
  EXPECT_FLOAT_EQ(K(b).Rankpoints, 5.0f);
}

TEST_F(Sijapisteet, KolmasSamastaSeurastaJaaPois) {
  Kaava(2);
  const int a = Uusi(1000, "Kiri");
  const int b = Uusi(2000, "Kiri");
  const int c = Uusi(3000, "Kiri");
  const int d = Uusi(4000, "Veikot");
  // The third Kiri runner scores nothing, and d still scores by place 4: 1 + 2 + 4 = 7.
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 7.0f);
  EXPECT_FLOAT_EQ(K(a).Rankpoints, 1.0f);
  EXPECT_FLOAT_EQ(K(b).Rankpoints, 2.0f);
  EXPECT_FLOAT_EQ(K(c).Rankpoints, 0.0f);
  // Its place stands and scores as it is.
  EXPECT_EQ(K(d).Rank, 4);
  EXPECT_FLOAT_EQ(K(d).Rankpoints, 4.0f);

  pisteasetukset.Uudetsijat = 1;
  // The null list makes the class be ranked afresh, so d starts from 4 again and is then moved up
  // to 3: 1 + 2 + 3 = 6.
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 6.0f);
  EXPECT_EQ(K(d).Rank, 3);
  EXPECT_FLOAT_EQ(K(d).Rankpoints, 3.0f);
  EXPECT_FLOAT_EQ(K(c).Rankpoints, 0.0f);
}

TEST_F(Sijapisteet, HopeasompaAntaaPisteenKeskeyttaneelle) {
  Kaava(5);
  const int a = Uusi(1000);
  const int dnf = Uusi(0, nullptr, TILA_DNF | TILA_EI_LOPPUTULOSTA);
  const int dns = Uusi(0, nullptr, TILA_DNS | TILA_EI_LOPPUTULOSTA);
  const int dsq = Uusi(0, nullptr, TILA_DSQ | TILA_EI_LOPPUTULOSTA);
  const int nps = Uusi(0, nullptr, TILA_NPS | TILA_EI_LOPPUTULOSTA);
  // Faster than a, but outside the competition: a must still get the 60 points of the first place.
  const int ulko = Uusi(900, nullptr, TILA_ULKOPUOLINEN);
  for (int k : {dns, dsq, nps, ulko}) K(k).Rankpoints = 7.0f;
  // The single point of the one who did not finish is not part of the returned sum.
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 60.0f);
  EXPECT_FLOAT_EQ(K(a).Rankpoints, 60.0f);
  EXPECT_FLOAT_EQ(K(dnf).Rankpoints, 1.0f);
  for (int k : {dns, dsq, nps, ulko}) EXPECT_FLOAT_EQ(K(k).Rankpoints, 0.0f) << k;
}

TEST_F(Sijapisteet, KeskenerainenSarjaJaaEnnalleen) {
  Kaava(3);
  const int a = Uusi(1000);
  K(a).Rank = 1;
  K(a).Rankpoints = 12.5f;
  sarjat[sarja_].LiputA &= ~SARJA_A_VALMIS;
  // The 0 here means that nothing was done: the earlier 12.5 points stay on the competitor.
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, nullptr), 0.0f);
  EXPECT_FLOAT_EQ(K(a).Rankpoints, 12.5f);
}

TEST_F(Sijapisteet, AnnettuListaPitaaJarjestyksenJaSijat) {
  Kaava(3);
  const int a = Uusi(1000);
  const int b = Uusi(2000);
  const int kesken = Uusi(0);
  // Places set by another order than the results (a list already ranked elsewhere).
  K(a).Rank = 2;
  K(b).Rank = 1;
  const std::int16_t lista[] = {static_cast<std::int16_t>(b), static_cast<std::int16_t>(a),
                                static_cast<std::int16_t>(kesken), -1};
  // A given list is not ranked again. Points follow the stored Rank, so b gets 100 and a 95
  // although a has the better time. The list must end in -1.
  EXPECT_FLOAT_EQ(Laske_Sijapisteet(sarja_, lista), 195.0f);
  EXPECT_EQ(K(a).Rank, 2);
  EXPECT_FLOAT_EQ(K(a).Rankpoints, 95.0f);
  EXPECT_FLOAT_EQ(K(b).Rankpoints, 100.0f);
  EXPECT_FLOAT_EQ(K(kesken).Rankpoints, 0.0f);
}

TEST_F(Sijapisteet, SarjanValmistuminenAntaaPisteet) {
  Kaava(3);
  sarjat[sarja_].LiputA &= ~SARJA_A_VALMIS;
  const int a = Uusi(1000);
  const int b = Uusi(2000);
  // Both have a result, so ranking marks the class complete and places the points in the same
  // call; the test itself never calls Laske_Sijapisteet.
  EXPECT_EQ(Laske_Sarjan_Sijat(sarja_, nullptr), 2);
  EXPECT_NE(sarjat[sarja_].LiputA & SARJA_A_VALMIS, 0u);
  EXPECT_FLOAT_EQ(K(a).Rankpoints, 100.0f);
  EXPECT_FLOAT_EQ(K(b).Rankpoints, 95.0f);
}

}  // namespace
