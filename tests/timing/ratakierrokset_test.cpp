// The pair's group collected for the track-lap window and the rows it shows.
#include "timing/ratakierrokset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"
#include "timing/ryhmalahto.h"

namespace {

constexpr std::uint32_t K10_00 = 36000000;

// The group being fetched and the lap/speed switch are program-wide variables that the code under
// test reads or writes directly. Each test therefore starts from an emptied group and one two-lap
// class, and the values found at the start are put back afterwards.
class Ratakierrokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    ryhma_ = lahtoryhma;
    nopeuksina_ = ratakierrokset_nopeuksina;
    // Must come after the copy into ryhma_, or TearDown would restore an emptied group.
    Tyhjenna_Lahtoryhma();
    sarja_ = Luistelusarja("N500", 2);
  }
  void TearDown() override {
    lahtoryhma = ryhma_;
    ratakierrokset_nopeuksina = nopeuksina_;
    Kisatesti::TearDown();
  }
  // A class ranked by result with its laps.
  static int Luistelusarja(const char* koodi, int kierroksia) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    // The pair fetch depends on this field: the class switched to JARJESTYSKENTTA_PISTEET below is
    // left out of the group.
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[s].TotalLaps = static_cast<std::uint16_t>(kierroksia);
    sarjat[s].FirstLapLen = 400;
    sarjat[s].LapLength = 400;
    return s;
  }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  static int Uusi(int sarja, int numero, const char* nimi, int pari, int rata, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    K(k).Pair = static_cast<std::uint16_t>(pari);
    K(k).Lane = static_cast<std::uint8_t>(rata);
    // Replaces the whole flag word, so a caller that needs several flags must pass them together.
    K(k).Flags = tila;
    // The club field is filled with spaces to its full size, with no terminating zero after the
    // name.
    std::memset(K(k).Clubname, ' ', sizeof K(k).Clubname);
    std::memcpy(K(k).Clubname, "Seura", 5);
    return k;
  }
  // Copies unused places too, so a comparison checks the order of the fetched and that the rest
  // hold -1.
  static std::vector<int> Paikat() {
    std::vector<int> p;
    for (int i = 0; i < RYHMAN_PAIKKOJA; ++i) p.push_back(lahtoryhma.paikat[i]);
    return p;
  }
  // Started at 10:00 with its laps at the elapsed times.
  static void Kierrokset(int k, std::vector<std::uint32_t> kuluneet) {
    K(k).Starttime = K10_00;
    K(k).Flags |= TILA_TODELLINEN_LAHTOAIKA;
    int kierros = 0;
    // Laps are numbered from 1 and stored as clock times, not elapsed ones: 35120 becomes
    // 36035120.
    for (std::uint32_t t : kuluneet) ASSERT_GE(Aseta_Aikatietue(k, ++kierros, K10_00 + t, AT_KIERROS), 0);
    K(k).Rounds = static_cast<std::uint16_t>(kierros);
  }
  // Turns the stored clock times back into elapsed ones, indexed by lap number. Index 0 is unused,
  // a lap without a record stays 0, and laps past 15 are dropped to stay within the array.
  static std::string Rivi(int k, int rivi, int ensimmainen, int viimeinen) {
    std::int32_t ajat[16] = {};
    const Sarja& s = sarjat[K(k).ClassID];
    for (int i = 1; i <= s.TotalLaps && i < 16; ++i) {
      std::uint32_t aika = 0;
      if (Hae_Aikatietue(&K(k), i, AT_KIERROS, &aika) == 0) ajat[i] = static_cast<std::int32_t>(aika - K(k).Starttime);
    }
    char teksti[400];
    const int n = Ratakierrosrivi(k, teksti, sizeof teksti, rivi, ajat, ensimmainen, viimeinen);
    EXPECT_EQ(n, static_cast<int>(std::strlen(teksti)));
    return teksti;
  }

  int sarja_ = 0;
  Lahtoryhma ryhma_{};
  bool nopeuksina_ = false;
};

TEST_F(Ratakierrokset, YhdestoistaKilpailijaEstaaParinHaun) {
  for (int i = 1; i <= 10; ++i) Uusi(sarja_, i, "Luistelija", 7, i);
  EXPECT_EQ(Hae_Parin_Kilpailijat(7), 10);
  EXPECT_EQ(lahtoryhma.maara, 10);
  Uusi(sarja_, 11, "Luistelija", 7, 11);
  // Set to something other than the 7 asked for, so that a failed fetch overwriting it would show.
  lahtoryhma.pari = 3;
  EXPECT_EQ(Hae_Parin_Kilpailijat(7), -1);
  // Nobody is half fetched; the pair kept is the caller's.
  EXPECT_EQ(lahtoryhma.maara, 0);
  EXPECT_EQ(Paikat(), std::vector<int>(10, -1));
  EXPECT_EQ(lahtoryhma.pari, 3);
}

TEST_F(Ratakierrokset, ParinHakuOttaaVainKelpaavat) {
  const int pisteet = Luistelusarja("PIST", 9);
  sarjat[pisteet].BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
  const int rajattu = Luistelusarja("RAJ", 9);
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  const int pitka = Luistelusarja("N1500", 4);
  const int a = Uusi(sarja_, 1, "Aalto Antti", 3, 1);
  Uusi(sarja_, 2, "Berg Bertta", 3, 2, TILA_DNS);
  Uusi(sarja_, 3, "Carlsson Cecilia", 3, 3, TILA_NPS);
  Uusi(pisteet, 4, "Dahl Daniel", 3, 4);
  Uusi(rajattu, 5, "Ek Eero", 3, 5);
  Uusi(sarja_, 6, "Fors Fanny", 4, 1);
  // From another class but the same pair, so it joins the group; its 4 laps against the 2 of the
  // other give the group's lap count.
  const int g = Uusi(pitka, 7, "Grahn Gustav", 3, 6, TILA_TODELLINEN_LAHTOAIKA);
  EXPECT_EQ(Hae_Parin_Kilpailijat(3), 2);
  EXPECT_EQ(Paikat(), (std::vector<int>{a, g, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(lahtoryhma.kierroksia, 4);
  EXPECT_EQ(lahtoryhma.kaikki_lahteneet, 0);
  K(a).Flags |= TILA_TODELLINEN_LAHTOAIKA;
  EXPECT_EQ(Hae_Parin_Kilpailijat(3), 2);
  EXPECT_EQ(lahtoryhma.kaikki_lahteneet, 1);
  // A pair without anybody: no laps, and nobody started.
  EXPECT_EQ(Hae_Parin_Kilpailijat(99), 0);
  EXPECT_EQ(lahtoryhma.kierroksia, 0);
  EXPECT_EQ(lahtoryhma.kaikki_lahteneet, 0);
}

// A class's lap count beyond what the group's most laps holds stays the
// largest it can hold, not a negative count.
TEST_F(Ratakierrokset, SuurinKierrosmaaraEiKaannyNegatiiviseksi) {
  // 40000 fits the class's unsigned 16-bit count, but as a signed one it would read -25536.
  const int pitka = Luistelusarja("PITKA", 40000);
  Uusi(pitka, 1, "Aalto Antti", 6, 1);
  Uusi(sarja_, 2, "Berg Bertta", 6, 2);
  EXPECT_EQ(Hae_Parin_Kilpailijat(6), 2);
  EXPECT_EQ(lahtoryhma.kierroksia, 32767);
}

TEST_F(Ratakierrokset, RivitKierrosajoinJaNopeuksin) {
  sarjat[sarja_].TotalLaps = 5;
  const int a = Uusi(sarja_, 12, "Aalto Antti", 5, 11);
  const int b = Uusi(sarja_, 14, "Berg Bertta", 5, 2);
  Kierrokset(a, {35120, 70500, 106000});
  Kierrokset(b, {34000, 69000, 104500});
  K(b).Totaltime = 104500;
  K(b).Rank = 1;
  // The name column is 32 characters (11 + 21). The club column is 34, because the second row
  // lacks the two spaces after the place; the tabs thus start at the same position in both rows.
  const std::string nimi_a = "Aalto Antti" + std::string(21, ' ');
  const std::string nimi_b = "Berg Bertta" + std::string(21, ' ');
  const std::string seura = "Seura" + std::string(29, ' ');
  // The gap is taken at the last lap shown: 106,00 - 104,50 = 1,50.
  EXPECT_EQ(Rivi(a, 1, 1, 3), "   5:1  12 --  " + nimi_a + "\t1:35,12\t2:1.10,50\t3:1.46,00\t(2. +1,50)");
  // The best at the last lap shown has a gap of 0.
  EXPECT_EQ(Rivi(b, 1, 1, 3), "   5:2  14 1.  " + nimi_b + "\t1:34,00\t2:1.09,00\t3:1.44,50\t(1. +0,00)");
  // The second row gives single laps, the first cumulative times: 70,50 - 35,12 = 35,38.
  EXPECT_EQ(Rivi(a, 2, 1, 3), "   5:1  12 --" + seura + "\t1:35,12\t2:35,38\t3:35,50");
  EXPECT_EQ(Rivi(a, 1, 2, 2), "   5:1  12 --  " + nimi_a + "\t2:1.10,50\t(2. +1,50)");
  ratakierrokset_nopeuksina = true;
  // Speeds are averages since the start, not of the single lap: lap 2 is 800 m / 70,50 s = 11.35,
  // where the lap alone would give 400 / 35,38 = 11.31.
  EXPECT_EQ(Rivi(a, 2, 1, 3), "   5:1  12 --" + seura + "\t1:    11.39 m/s\t2:    11.35 m/s\t3:    11.32 m/s");
  // Laps shown beyond the class's times: no place.
  EXPECT_EQ(Rivi(a, 1, 4, 4), "   5:1  12 --  " + nimi_a + "\t4:0,00");
}

TEST_F(Ratakierrokset, AikaIlmanEtunollia) {
  struct Tapaus {
    std::int32_t aika;
    const char* teksti;
  };
  // Input is in milliseconds and output in hundredths: the last 5 ms of 61005 do not round it up
  // to 1.01,01. Minutes and hours appear only once reached, and the fields after the first keep
  // two digits.
  const Tapaus tapaukset[] = {{0, "0,00"}, {250, "0,25"}, {9990, "9,99"}, {61005, "1.01,00"}, {3723450, "1.02.03,45"}};
  for (const Tapaus& t : tapaukset) {
    char teksti[24];
    Ratakierrosaika(teksti, sizeof teksti, t.aika);
    EXPECT_STREQ(teksti, t.teksti) << t.aika;
  }
}

}  // namespace
