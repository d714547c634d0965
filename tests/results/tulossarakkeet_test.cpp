// Texts of the selectable result columns and the leader that the gap columns keep.
#include "results/tulossarakkeet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/lajiasetukset.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

constexpr std::uint32_t KLO_10 = 36000000;

class Tulossarakkeet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    plussaero_ennen_ = Plussaero;
    Plussaero = ' ';
    pisteet_ennen_ = johtajan_pisteet;
    johtajan_pisteet = 0;
    std::memcpy(valimerkki_ennen_, sakkojen_valimerkki, sizeof valimerkki_ennen_);
    std::strcpy(sakkojen_valimerkki, "+");
    sarja_ = Aikasarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    // The split-point tables of the tests live in the tests themselves.
    for (int i = 0; sarjat != nullptr && i < MaximiSarjat; ++i) sarjat[i].IntermedTable = nullptr;
    std::memcpy(sakkojen_valimerkki, valimerkki_ennen_, sizeof valimerkki_ennen_);
    johtajan_pisteet = pisteet_ennen_;
    Plussaero = plussaero_ennen_;
    Kisatesti::TearDown();
  }
  // A class ranked by time, 10 km.
  static int Aikasarja(const char* koodi) {
    const int sarja = Tee_Testisarja(koodi);
    if (sarja < 1) return sarja;
    sarjat[sarja].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[sarja].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[sarja].Distance = 10000;
    return sarja;
  }
  // A class ranked by points, the higher the better.
  static int Pistesarja(const char* koodi) {
    const int sarja = Tee_Testisarja(koodi);
    if (sarja < 1) return sarja;
    sarjat[sarja].LiputA |= SARJA_A_SUUREMPI_PAREMPI;
    sarjat[sarja].BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
    return sarja;
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // A competitor with a result and a rank; its slot (-1 and a failure when none).
  int Uusi(int sarja, std::int32_t tulos, int sija, float pisteet = 0) {
    const int k = Lisaa_Kilpailija(sarja, ++numero_, "Kilpailija", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    K(k).Starttime = KLO_10;
    K(k).Finishtime = KLO_10 + static_cast<std::uint32_t>(tulos);
    K(k).Totaltime = tulos;
    K(k).Rank = static_cast<std::int16_t>(sija);
    K(k).Points = pisteet;
    return k;
  }
  // The text of the column; the returned length must agree with it.
  static std::string T(int karsina, int koodi, char tarkkuus = '>') {
    char teksti[128];
    std::memset(teksti, 'x', sizeof teksti);
    const int pituus = Tulossarakkeen_Teksti(static_cast<std::int16_t>(karsina), teksti, koodi, tarkkuus);
    EXPECT_EQ(pituus, static_cast<int>(std::strlen(teksti))) << koodi;
    return teksti;
  }
  int sarja_ = 0;
  int numero_ = 0;
  char plussaero_ennen_ = ' ';
  double pisteet_ennen_ = 0;
  char valimerkki_ennen_[2] = {};
};

// With the default gap sign the winner's gap is empty and the others show a
// blank and the difference at the precision.
TEST_F(Tulossarakkeet, AikaeroVoittajaltaJaMuilta) {
  const int a = Uusi(sarja_, 3725400, 1);
  const int b = Uusi(sarja_, 3790850, 2);
  const int c = Uusi(sarja_, 3725450, 3);  // equal to the winner in tenths
  ASSERT_GE(c, 0);
  EXPECT_EQ(T(a, SARAKE_ERO), "");
  EXPECT_EQ(T(b, SARAKE_ERO), " 1.05,4");
  EXPECT_EQ(T(c, SARAKE_ERO), "");
  EXPECT_EQ(T(c, SARAKE_ERO, '@'), " 0,050");
  EXPECT_EQ(T(a, SARAKE_TULOS), "1.02.05,4");
  EXPECT_EQ(T(a, SARAKE_TULOS_TAI_ERO), " 1.02.05,4");
  EXPECT_EQ(T(b, SARAKE_TULOS_TAI_ERO), " 1.05,4");

  Plussaero = '+';
  EXPECT_EQ(T(a, SARAKE_TULOS_TAI_ERO), "+1.02.05,4");
  EXPECT_EQ(T(b, SARAKE_ERO), "+1.05,4");
}

// A competitor without a final result: its status as the final time, no gap.
TEST_F(Tulossarakkeet, KeskeyttaneenLoppuaikaJaEro) {
  const int a = Uusi(sarja_, 3725400, 1);
  const int d = Uusi(sarja_, 0, 0);
  ASSERT_GE(a, 0);
  ASSERT_GE(d, 0);
  K(d).Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  EXPECT_EQ(T(a, SARAKE_ERO), "");
  EXPECT_EQ(T(d, SARAKE_LOPPUAIKA), "DNF");
  EXPECT_EQ(T(d, SARAKE_TULOS), "DNF");
  EXPECT_EQ(T(d, SARAKE_ERO), " -- ");
  EXPECT_EQ(T(d, SARAKE_TULOS_TAI_ERO), " -- ");
  // A disqualified one with a time keeps its status too.
  K(d).Flags = TILA_EI_LOPPUTULOSTA | TILA_DSQ;
  K(d).Totaltime = 3800000;
  EXPECT_EQ(T(d, SARAKE_LOPPUAIKA), "DSQ");
  EXPECT_EQ(T(d, SARAKE_ERO), " -- ");
}

// Points behind the winner, positive, three decimals or a whole number.
TEST_F(Tulossarakkeet, PisteeroSuurempiParempi) {
  const int p = Pistesarja("P");
  ASSERT_GT(p, 0);
  const int a = Uusi(p, 1000, 1, 10.0f);
  const int b = Uusi(p, 750, 2, 7.5f);
  ASSERT_GE(b, 0);
  EXPECT_EQ(T(a, SARAKE_TULOS_TAI_ERO), "10.000");
  EXPECT_EQ(T(a, SARAKE_ERO), "");
  EXPECT_EQ(T(b, SARAKE_ERO), "2.500");
  EXPECT_EQ(T(b, SARAKE_TULOS_TAI_ERO), "2.500");
  EXPECT_EQ(T(b, SARAKE_TULOS), "7.500");
  // The final time has no points form.
  EXPECT_EQ(T(b, SARAKE_LOPPUAIKA), "7.50");

  sarjat[p].LiputA |= SARJA_A_KOKONAISLUVUT;
  EXPECT_EQ(T(a, SARAKE_ERO), "");
  EXPECT_EQ(T(b, SARAKE_ERO), " 2");
  EXPECT_EQ(T(a, SARAKE_TULOS), "10");
  EXPECT_EQ(T(b, SARAKE_TULOS), " 7");
}

// Whole points past the int range (a damaged file) print as numbers.
TEST_F(Tulossarakkeet, SuuretKokonaispisteet) {
  const int p = Pistesarja("P");
  ASSERT_GT(p, 0);
  sarjat[p].LiputA |= SARJA_A_KOKONAISLUVUT;
  const int a = Uusi(p, 0, 1, 3.0e9f);
  const int b = Uusi(p, 0, 2, 0.5f);
  const int c = Uusi(p, 0, 3, -0.5f);
  ASSERT_GE(c, 0);
  EXPECT_EQ(T(a, SARAKE_TULOS), "3000000000");
  EXPECT_EQ(T(b, SARAKE_ERO), "2999999999");
  EXPECT_EQ(T(c, SARAKE_TULOS), " 0");
}

// Where the smaller points are better the gap is still written positive.
TEST_F(Tulossarakkeet, PisteeroPienempiParempi) {
  const int p = Pistesarja("P");
  ASSERT_GT(p, 0);
  sarjat[p].LiputA &= ~SARJA_A_SUUREMPI_PAREMPI;
  const int a = Uusi(p, 0, 1, 3.25f);
  const int b = Uusi(p, 0, 2, 4.0f);
  ASSERT_GE(b, 0);
  EXPECT_EQ(T(a, SARAKE_ERO), "");
  EXPECT_EQ(T(b, SARAKE_ERO), "0.750");
}

// The speed over the last stretch: from the last split point to the finish.
TEST_F(Tulossarakkeet, Loppunopeus) {
  const int a = Uusi(sarja_, 2400000, 1);
  ASSERT_GE(a, 0);
  // Without split points: the text of no distance.
  EXPECT_EQ(T(a, SARAKE_LOPPUNOPEUS), " N/A ");

  Valiaikapiste pisteet[2]{};
  pisteet[0].Matka = 5000;
  pisteet[1].Matka = 8000;
  sarjat[sarja_].IntermedTable = pisteet;
  sarjat[sarja_].Intermedpoints = 2;
  // Not yet through the last point: nothing to measure.
  EXPECT_EQ(T(a, SARAKE_LOPPUNOPEUS), " N/A ");
  // 2 km in 8 minutes.
  ASSERT_GE(Aseta_Aikatietue(a, 8000, KLO_10 + 1920000, AT_VALIAIKA), 0);
  EXPECT_EQ(T(a, SARAKE_LOPPUNOPEUS), " 15.000");
  sarjat[sarja_].LiputB |= 1u << SARJA_B_NOPEUDEN_KOODAUS_SIIRTO;
  EXPECT_EQ(T(a, SARAKE_LOPPUNOPEUS), "  4.167");
}

// A list that starts below rank 1 in a class that no earlier list has led:
// the gaps are to the competitor ranked first all the same.
TEST_F(Tulossarakkeet, ListaAlkaaViidennestaSijasta) {
  const std::int32_t ajat[] = {3600000, 3610000, 3620000, 3630000, 3645500, 3700000};
  int k[6];
  for (int i = 0; i < 6; ++i) {
    k[i] = Uusi(sarja_, ajat[i], i + 1);
    ASSERT_GE(k[i], 0);
  }
  EXPECT_EQ(T(k[4], SARAKE_ERO), " 45,5");
  EXPECT_EQ(T(k[5], SARAKE_ERO), " 1.40,0");
  EXPECT_EQ(T(k[4], SARAKE_TULOS_TAI_ERO), " 45,5");
}

// An earlier list of the class was led by a competitor who has since lost
// first place: a list from rank 5 measures from the new leader.
TEST_F(Tulossarakkeet, AiemmanListanJohtajaVanhentunut) {
  const std::int32_t ajat[] = {3600000, 3610000, 3620000, 3630000, 3640000};
  int k[5];
  for (int i = 0; i < 5; ++i) {
    k[i] = Uusi(sarja_, ajat[i], i + 1);
    ASSERT_GE(k[i], 0);
  }
  for (int i = 0; i < 5; ++i) T(k[i], SARAKE_ERO);
  EXPECT_EQ(T(k[4], SARAKE_ERO), " 40,0");

  const int uusi = Uusi(sarja_, 3590000, 1);
  ASSERT_GE(uusi, 0);
  for (int i = 0; i < 5; ++i) K(k[i]).Rank = static_cast<std::int16_t>(i + 2);
  EXPECT_EQ(T(k[3], SARAKE_ERO), " 40,0");
  EXPECT_EQ(T(k[4], SARAKE_ERO), " 50,0");
  // The leader keeps first place but its time is corrected.
  K(uusi).Totaltime = 3595000;
  EXPECT_EQ(T(k[4], SARAKE_ERO), " 45,0");
}

// The leader points are one value for all classes: a list of another class
// must not measure from the points that the previous class's list left.
TEST_F(Tulossarakkeet, ToisenSarjanJohtajanPisteet) {
  const int q = Pistesarja("Q");
  const int p = Pistesarja("P");
  ASSERT_GT(q, 0);
  ASSERT_GT(p, 0);
  const int q1 = Uusi(q, 0, 1, 50.0f);
  const int q2 = Uusi(q, 0, 2, 45.0f);
  ASSERT_GE(q2, 0);
  EXPECT_EQ(T(q1, SARAKE_TULOS_TAI_ERO), "50.000");
  EXPECT_EQ(T(q2, SARAKE_ERO), "5.000");

  const float pisteet[] = {12.5f, 12.0f, 11.5f, 11.0f, 10.0f};
  int k[5];
  for (int i = 0; i < 5; ++i) {
    k[i] = Uusi(p, 0, i + 1, pisteet[i]);
    ASSERT_GE(k[i], 0);
  }
  EXPECT_EQ(T(k[4], SARAKE_ERO), "2.500");
  EXPECT_EQ(T(k[3], SARAKE_TULOS_TAI_ERO), "1.500");
  // And back to the first class from its second place.
  EXPECT_EQ(T(q2, SARAKE_ERO), "5.000");
}

// The gap is to the competitor ranked first, not to a faster one outside the
// competition, whether the list starts from the winner or below.
TEST_F(Tulossarakkeet, UlkopuolinenEiOleJohtaja) {
  const int ulk = Uusi(sarja_, 3500000, 0);
  const int a = Uusi(sarja_, 3600000, 1);
  const int b = Uusi(sarja_, 3612300, 2);
  ASSERT_GE(ulk, 0);
  ASSERT_GE(b, 0);
  K(ulk).Flags |= TILA_ULKOPUOLINEN;
  EXPECT_EQ(T(b, SARAKE_ERO), " 12,3");
  EXPECT_EQ(T(a, SARAKE_ERO), "");
  EXPECT_EQ(T(b, SARAKE_ERO), " 12,3");
}

// Before the class is ranked the gap is to its best result.
TEST_F(Tulossarakkeet, SijoittamattomanSarjanParasTulos) {
  const int a = Uusi(sarja_, 3600000, 0);
  const int b = Uusi(sarja_, 3605000, 0);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(T(b, SARAKE_ERO), " 5,0");
  EXPECT_EQ(T(a, SARAKE_ERO), "");
}

// The penalty breakdown of a time-and-penalty class, up to the finish.
TEST_F(Tulossarakkeet, Sakkoerittely) {
  const int a = Uusi(sarja_, 2400000, 1);
  ASSERT_GE(a, 0);
  EXPECT_EQ(T(a, SARAKE_SAKKOERITTELY), "");
  Sarja& s = sarjat[sarja_];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  ASSERT_EQ(Lisaa_Ammuntapaikka(sarja_, 2500, 1), 0);  // freed with the class
  ASSERT_EQ(Lisaa_Ammuntapaikka(sarja_, 5000, 1), 1);
  s.ClassPenaltyPoints = 2;
  ASSERT_EQ(Aseta_Sakkotietue(a, 2500, 1, 0), 1);
  ASSERT_EQ(Aseta_Sakkotietue(a, 5000, 2, 0), 3);
  EXPECT_EQ(T(a, SARAKE_SAKKOERITTELY), "1+2=3");
}

// A relay team's breakdown sums its members' misses per place: at 19 places
// the text outgrows the column's 128 bytes and is cut there.
TEST_F(Tulossarakkeet, JoukkueenPitkaSakkoerittelyKatkeaa) {
  Sarja& s = sarjat[sarja_];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  s.LiputC |= SARJA_C_VIESTIN_SARJA;
  s.Legs = 2;
  for (int p = 0; p < 19; ++p) ASSERT_EQ(Lisaa_Ammuntapaikka(sarja_, 1000 * (p + 1), 1), p);
  s.ClassPenaltyPoints = 19;
  const int joukkue = Uusi(sarja_, 2400000, 1);
  const int eka = Uusi(sarja_, 0, 0);
  const int toka = Uusi(sarja_, 0, 0);
  ASSERT_GE(toka, 0);
  for (int k : {joukkue, eka, toka}) K(k).TeamID = 5;
  K(eka).Legno = 1;
  K(toka).Legno = 2;
  for (int k : {eka, toka})
    for (int p = 0; p < 19; ++p) ASSERT_GT(Aseta_Sakkotietue(k, 1000 * (p + 1), 65535, 0), 0);
  EXPECT_EQ(T(joukkue, SARAKE_SAKKOERITTELY),
            "131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+1");
}

// Loops of a backyard ultra: their distance and the sum of the stage times.
TEST_F(Tulossarakkeet, BackyardUltranNopeusJaNettoaika) {
  Sarja& s = sarjat[sarja_];
  s.Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  s.Distance = 6706;
  const int a = Uusi(sarja_, 10800000, 1);
  ASSERT_GE(a, 0);
  K(a).Parts = 3;
  for (int vaihe = 1; vaihe <= 3; ++vaihe) {
    const std::uint32_t alku = KLO_10 + static_cast<std::uint32_t>(vaihe - 1) * 3600000;
    ASSERT_GE(Aseta_Sektorin_Alku(a, vaihe, alku), 0);
    ASSERT_GE(Aseta_Sektorin_Loppu(a, vaihe, alku + 2700000), 0);
  }
  // 20.118 km in 2 h 15 min.
  EXPECT_EQ(T(a, SARAKE_KESKINOPEUS), "  8.941");
  EXPECT_EQ(T(a, SARAKE_MARATON_NETTO), "2.15.00,0");
}

TEST_F(Tulossarakkeet, TyhjaJaTuntematonSarake) {
  const int a = Uusi(sarja_, 2400000, 1);
  ASSERT_GE(a, 0);
  for (int koodi : {60, 69}) {
    char teksti[128];
    std::memset(teksti, 'x', sizeof teksti);
    EXPECT_EQ(Tulossarakkeen_Teksti(static_cast<std::int16_t>(a), teksti, koodi, '>'), 0);
    // The first 12 bytes are cleared, nothing more.
    EXPECT_EQ(std::string(teksti, 12), std::string(12, '\0')) << koodi;
    EXPECT_EQ(teksti[12], 'x') << koodi;
  }
  EXPECT_EQ(T(a, 46), "");
  EXPECT_EQ(T(a, 72), "");
  EXPECT_EQ(T(-1, SARAKE_TULOS), "");
  EXPECT_EQ(T(Kilpailijoita_Varattu(), SARAKE_TULOS), "");
}

// One competitor of the 10 km class (bib 2, 10.00.00 to 10.40.00, ranked
// second) in each column, the class and competitor changed as the case says.
TEST_F(Tulossarakkeet, SarakkeidenTekstit) {
  struct Tapaus {
    const char* nimi;
    void (*muuta)(Sarja&, Kilpailija&);
    int koodi;
    char tarkkuus;
    const char* odotettu;
  };
  const auto ei = [](Sarja&, Kilpailija&) {};
  const Tapaus tapaukset[] = {
      {"tulos", ei, 47, '>', "40.00,0"},
      {"tulos sekunteina", [](Sarja&, Kilpailija& k) { k.Totaltime = 2400999; }, 47, '=', "40.00"},
      {"tulos tuhannesosin", [](Sarja&, Kilpailija& k) { k.Totaltime = 2400999; }, 47, '@', "40.00,999"},
      {"kuntoilu tulos", [](Sarja& s, Kilpailija&) { s.Sporttype_Family = LAJI_KUNTOILU; }, 47, '>', "Ei aikaa"},
      {"kuntoilu ero", [](Sarja& s, Kilpailija&) { s.Sporttype_Family = LAJI_KUNTOILU; }, 51, '>', " -- "},
      {"kuntoilu loppuaika", [](Sarja& s, Kilpailija&) { s.Sporttype_Family = LAJI_KUNTOILU; }, 49, '>',
       "Ei aikaa"},
      {"ei aikaa tulos", [](Sarja& s, Kilpailija&) { s.LiputA |= SARJA_A_EI_AIKAA; }, 47, '>', "  "},
      {"ei aikaa ero", [](Sarja& s, Kilpailija&) { s.LiputA |= SARJA_A_EI_AIKAA; }, 51, '>', "  "},
      {"ei aikaa tulos tai ero", [](Sarja& s, Kilpailija&) { s.LiputA |= SARJA_A_EI_AIKAA; }, 48, '>', "  "},
      {"pisteet x 100", [](Sarja& s, Kilpailija& k) { s.LiputA = 0; k.Totaltime = 1250; }, 47, '>', "12.50"},
      {"lisenssi", [](Sarja&, Kilpailija& k) { Pakkaa_Lisenssi(k.Lisence, "123456", 6); }, 50, '>', "123456"},
      {"lisenssi ei SporttiID",
       [](Sarja&, Kilpailija& k) {
         Pakkaa_Lisenssi(k.Lisence, "123456", 6);
         k.Flags |= TILA_EI_SPORTTIID;
       },
       50, '>', ""},
      {"numero", ei, 52, '>', "  2"},
      {"keskinopeus km/t", ei, 53, '>', " 15.000"},
      {"keskinopeus yksikolla", [](Sarja& s, Kilpailija&) { s.LiputD |= 1u << 16; }, 53, '>', " 15.000 km/t"},
      {"keskinopeus m/s", [](Sarja& s, Kilpailija&) { s.LiputB |= 1u << SARJA_B_NOPEUDEN_KOODAUS_SIIRTO; }, 53,
       '>', "  4.167"},
      {"keskinopeus ilman matkaa", [](Sarja& s, Kilpailija&) { s.Distance = 0; }, 53, '>', " N/A "},
      {"kilometriaika", ei, 67, '>', " 4.00,0"},
      {"kilometriaika yksikolla m/s-sarjassa",
       [](Sarja& s, Kilpailija&) { s.LiputD |= 1u << 16; s.LiputB |= 1u << SARJA_B_NOPEUDEN_KOODAUS_SIIRTO; }, 67,
       '>', " 4.00,0 min/km"},
      {"aikahyvitys", [](Sarja&, Kilpailija& k) { k.Penalty = 65450; }, 54, '>', "1.05,4"},
      {"aikahyvitys nolla", ei, 54, '>', ""},
      {"edellinen kisa", [](Sarja&, Kilpailija& k) { k.Penalty = 3725400; }, 56, '=', "1.02.05"},
      {"nettoaika", ei, 55, '>', "40.00,0"},
      {"nettoaika ilman maalia", [](Sarja&, Kilpailija& k) { k.Finishtime = 0; }, 55, '>', ""},
      {"fis-pisteet", [](Sarja& s, Kilpailija& k) { s.Lajin_Tietuetyyppi = 1; k.Fispoints = 12.5f; }, 57, '>',
       " 12.50"},
      {"fis-pisteet kisasta",
       [](Sarja& s, Kilpailija& k) {
         s.Lajin_Tietuetyyppi = 1;
         k.Racepoints = 80.25f;
       },
       57, '>', " 80.25"},
      {"fis-pisteet muussa lajissa", [](Sarja& s, Kilpailija& k) { s.Lajin_Tietuetyyppi = 5; k.Fispoints = 12.5f; },
       57, '>', ""},
      {"pisteet", [](Sarja&, Kilpailija& k) { k.Points = 7.5f; }, 58, '>', "7.500"},
      {"pisteet kokonaislukuina",
       [](Sarja& s, Kilpailija& k) {
         s.LiputA |= SARJA_A_KOKONAISLUVUT;
         k.Points = 7.25f;
       },
       58, '>', "     7"},
      {"rankingpisteet", [](Sarja&, Kilpailija& k) { k.Points = 7.5f; }, 59, '>', " 7.500"},
      {"maa", [](Sarja&, Kilpailija& k) { std::memcpy(k.Nation, "  FIN   ", 8); }, 61, '>', "FIN"},
      {"lahtoaika", ei, 63, '>', "10.00.00,0"},
      {"lahtoaika puuttuu", [](Sarja&, Kilpailija& k) { k.Starttime = 0; }, 63, '>', ""},
      {"maaliaika", ei, 64, '=', "10.40.00"},
      {"maraton brutto", [](Sarja& s, Kilpailija&) { s.Firststart = 35700000; }, 65, '>', "45.00,0"},
      {"maraton brutto ennen lahtoa", [](Sarja& s, Kilpailija&) { s.Firststart = 38400000; }, 65, '>', ""},
      {"maraton netto", ei, 66, '>', "40.00,0"},
      {"sakot aikana",
       [](Sarja& s, Kilpailija& k) {
         s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
         s.PenaltyBaseValue = 60;
         k.Penalties_got = 3;
       },
       68, '>', "3.00,0"},
      {"sakot aikana ilman sakkoja",
       [](Sarja& s, Kilpailija&) {
         s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
         s.PenaltyBaseValue = 60;
       },
       68, '>', ""},
      {"sakot aikana muussa lajissa",
       [](Sarja& s, Kilpailija& k) {
         s.PenaltyBaseValue = 60;
         k.Penalties_got = 3;
       },
       68, '>', ""},
      {"loppunopeus ilman valiaikoja", ei, 70, '>', " N/A "},
      {"fis-koodi", [](Sarja&, Kilpailija& k) { std::memcpy(k.Fiscode, "3421567   ", 10); }, 71, '>', "3421567"},
      {"fis-koodi puuttuu", ei, 71, '>', "0"},
  };
  const int a = Uusi(sarja_, 3000000, 1);
  const int k = Uusi(sarja_, 2400000, 2);
  ASSERT_GE(a, 0);
  ASSERT_GE(k, 0);
  const Sarja sarja_alussa = sarjat[sarja_];
  const Kilpailija kilpailija_alussa = K(k);
  for (const Tapaus& t : tapaukset) {
    sarjat[sarja_] = sarja_alussa;
    K(k) = kilpailija_alussa;
    t.muuta(sarjat[sarja_], K(k));
    EXPECT_EQ(T(k, t.koodi, t.tarkkuus), t.odotettu) << t.nimi;
  }
}

}  // namespace
