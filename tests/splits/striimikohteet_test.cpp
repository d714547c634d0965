// The stream items of splits, laps, controls and lap times.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/aikatietueet.h"
#include "splits/striimikohteet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// Times of day in ms.
constexpr std::uint32_t K10_00 = 36000000;

constexpr int CSV = 0;
constexpr int IKKUNA = 2;

struct Tietue {
  std::int32_t avain;
  char tyyppi;
  std::uint32_t arvo;
};

// The text and the length a builder gave in a heap buffer of exactly that
// size, so that a write past it is caught.
struct Kohteet {
  std::string teksti;
  int pituus;
};

class Striimikohteet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    bonusvajat_ = Bonusvajat;
    aikamerkki_ = aikamerkki;
    Bonusvajat = 1;
    aikamerkki = '.';
  }
  void TearDown() override {
    Bonusvajat = bonusvajat_;
    aikamerkki = aikamerkki_;
    Kisatesti::TearDown();
  }

  static int Sarja(const char* koodi, const std::vector<std::int32_t>& pisteet = {}) {
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    for (std::int32_t m : pisteet) Lisaa_Valiaikapiste(s, m, 1);
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(pisteet.size());
    return s;
  }
  static int Kierroskisa(const char* koodi, int kierroksia) {
    const int s = Sarja(koodi);
    if (s < 1) return s;
    sarjat[s].TotalLaps = static_cast<std::uint16_t>(kierroksia);
    sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
    return s;
  }
  static int Kilpailija(int sarja, int numero, std::uint32_t lahto, const std::vector<Tietue>& tietueet = {}) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    if (k < 0) return k;
    kilpailijat[k]->Starttime = lahto;
    for (const Tietue& t : tietueet)
      if (Aseta_Aikatietue(k, t.avain, t.arvo, t.tyyppi) < 0) return -1;
    return k;
  }
  // Lap records 1..n at the start + lap x vali + lisa, leaving out the laps in pois.
  static std::vector<Tietue> Kierrokset(int n, std::uint32_t vali, std::uint32_t lisa, std::vector<int> pois = {}) {
    std::vector<Tietue> t;
    for (int i = 1; i <= n; ++i) {
      bool ohi = false;
      for (int p : pois) ohi = ohi || p == i;
      if (!ohi) t.push_back({i, 'C', K10_00 + static_cast<std::uint32_t>(i) * vali + lisa});
    }
    return t;
  }

  template <typename F>
  static Kohteet Aja(int koko, F rakenna) {
    std::vector<char> puskuri(static_cast<std::size_t>(koko), 'x');
    const int n = rakenna(puskuri.data(), koko);
    return {std::string(puskuri.data()), n};
  }
  static Kohteet Valiajat(int k, int s, char tarkkuus, int ilman, char tapa, int muoto, int koko = 3600) {
    return Aja(koko, [&](char* p, int n) { return Streemaa_Valiajat(p, k, s, tarkkuus, ilman, n, tapa, muoto); });
  }
  static Kohteet Kierrokset(int k, int s, char tarkkuus, int ilman, char tapa, int muoto, int koko = 3600) {
    return Aja(koko, [&](char* p, int n) { return Streemaa_Kierrokset(p, k, s, tarkkuus, ilman, n, tapa, muoto); });
  }
  static Kohteet Rastit(int k, int s, int ilman, char tapa, int rasteja, int muoto, int koko = 3600) {
    return Aja(koko,
               [&](char* p, int n) { return Streemaa_Rastivali(p, k, s, '>', ilman, n, tapa, rasteja, muoto); });
  }
  static Kohteet Kierrosvalit(int k, int s, char tarkkuus, int muoto, int koko = 3600) {
    return Aja(koko, [&](char* p, int n) { return Streemaa_Kierrosvalit(p, k, s, tarkkuus, n, muoto); });
  }

  // The program log's lines written by the tag.
  std::vector<std::string> Lokirivit(const std::string& tagi) const {
    std::vector<std::string> rivit;
    for (const std::string& r : Jaa_Riveiksi(Lue_Tiedosto(Polku("Vantra.log")))) {
      const std::size_t p = r.find("  " + tagi + " ");
      if (p != std::string::npos) rivit.push_back(r.substr(p + 2));
    }
    return rivit;
  }

 private:
  unsigned char bonusvajat_ = 1;
  char aikamerkki_ = '.';
};

// ---- Splits ---------------------------------------------------------------------------------

TEST_F(Striimikohteet, ValiajatKaikissaMuodoissa) {
  const int s = Sarja("H21", {2500, 5000, 7500});
  ASSERT_GE(s, 1);
  // 8:20.04 at 2.5 km, nothing at 5 km, 25:00.47 at 7.5 km.
  const int a = Kilpailija(s, 1, K10_00, {{2500, 'V', 36500040}, {7500, 'V', 37500470}});
  const int b = Kilpailija(s, 2, K10_00, {{2500, 'V', 36480000}});  // 8:00.0
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);

  struct Tapaus {
    char tarkkuus;
    int ilman_sijoja;
    char tapa;
    int muoto;
    const char* odotettu;
  };
  const Tapaus tapaukset[] = {
      {'>', 0, 'B', STRIIMI_XML, "<V1>8:20.0 (2.)</V1><V2>-</V2><V3>25:00.4 (1.)</V3>"},
      {'>', 1, 'B', STRIIMI_XML, "<V1>8:20.0</V1><V2>-</V2><V3>25:00.4</V3>"},
      {'>', 0, 'B', CSV, "8:20.0;2; ; ; 25:00.4;1; "},
      {'>', 1, 'B', CSV, "8:20.0;; 25:00.4;"},
      {'>', 0, 'B', IKKUNA, "8:20.0;2; ; ; 25:00.4;1; "},
      {'=', 0, 'B', CSV, "8:20;2; ; ; 25:00;1; "},
      {'?', 0, 'H', CSV, "10:08:20.04;2; ; ; 10:25:00.47;1; "},
      {'>', 0, 'H', STRIIMI_XML, "<V1>10:08:20.0 (2.)</V1><V2>-</V2><V3>10:25:00.4 (1.)</V3>"},
  };
  for (const Tapaus& t : tapaukset) {
    const Kohteet v = Valiajat(a, s, t.tarkkuus, t.ilman_sijoja, t.tapa, t.muoto);
    EXPECT_EQ(v.teksti, t.odotettu) << t.tarkkuus << t.tapa << t.muoto;
    EXPECT_EQ(v.pituus, static_cast<int>(std::string(t.odotettu).size())) << t.odotettu;
  }
}

TEST_F(Striimikohteet, PiilotettuPisteEiNayMuttaNumerointiPysyy) {
  const int s = Sarja("H21", {1000, 2000, 3000});
  ASSERT_GE(s, 1);
  sarjat[s].IntermedTable[1].Liput |= VALIAIKAPISTE_PIILOSSA;
  const int a = Kilpailija(s, 1, K10_00, {{1000, 'V', 36200000}, {2000, 'V', 36400000}, {3000, 'V', 36600000}});
  ASSERT_GE(a, 0);
  EXPECT_EQ(Valiajat(a, s, '>', 0, 'B', STRIIMI_XML).teksti, "<V1>3:20.0 (1.)</V1><V3>10:00.0 (1.)</V3>");
  EXPECT_EQ(Valiajat(a, s, '>', 0, 'B', CSV).teksti, "3:20.0;1; 10:00.0;1; ");
}

// A finish row among the points takes the finish time; the time credit
// counts in elapsed times while it is shown, never in times of day.
TEST_F(Striimikohteet, MaalipisteJaAikahyvitys) {
  const int s = Sarja("H21", {2500});
  ASSERT_GE(s, 1);
  ASSERT_EQ(sarjat[s].IntermedTable[1].Matka, 999999);
  sarjat[s].Intermedpoints = 2;
  const int a = Kilpailija(s, 1, K10_00, {{2500, 'V', 36500000}});
  ASSERT_GE(a, 0);
  kilpailijat[a]->Finishtime = 37200000;
  kilpailijat[a]->Penalty = 3000;

  EXPECT_EQ(Valiajat(a, s, '>', 0, 'B', CSV).teksti, "8:23.0;1; 20:03.0;1; ");
  EXPECT_EQ(Valiajat(a, s, '>', 0, 'H', CSV).teksti, "10:08:20.0;1; 10:20:00.0;1; ");
  Bonusvajat = 0;
  EXPECT_EQ(Valiajat(a, s, '>', 0, 'B', CSV).teksti, "8:20.0;1; 20:00.0;1; ");
}

TEST_F(Striimikohteet, ValiajoistaEiMitaanIlmanPisteitaTaiLahtoa) {
  const int s = Sarja("H21", {2500});
  const int ilman = Sarja("D21");
  ASSERT_GE(s, 1);
  ASSERT_GE(ilman, 1);
  const int a = Kilpailija(s, 1, K10_00, {{2500, 'V', 36500000}});
  const int b = Kilpailija(ilman, 2, K10_00, {{2500, 'V', 36500000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(Valiajat(a, s, '>', 0, 'B', CSV).teksti, "8:20.0;1; ");

  struct Tapaus {
    const char* nimi;
    std::uint32_t tila;
    int kilpailija;
    int sarja;
  };
  const Tapaus tapaukset[] = {
      {"DNS", TILA_DNS, a, s},
      {"NPS", TILA_NPS, a, s},
      {"ei pisteita", 0, b, ilman},
      {"ei sarjaa", 0, a, 0},
      {"ei kilpailijaa", 0, -1, s},
  };
  for (const Tapaus& t : tapaukset) {
    kilpailijat[a]->Flags = t.tila;
    const Kohteet v = Valiajat(t.kilpailija, t.sarja, '>', 0, 'B', STRIIMI_XML);
    EXPECT_EQ(v.teksti, "") << t.nimi;
    EXPECT_EQ(v.pituus, 0) << t.nimi;
  }
}

// ---- Laps -----------------------------------------------------------------------------------

TEST_F(Striimikohteet, KymmenenKierroksenKisastaKierrokset1Yhdeksaan) {
  const int s = Kierroskisa("H21", 10);
  ASSERT_GE(s, 1);
  // Laps every minute (+0.5 s), lap 5 missing; b is faster on lap 1 only.
  const int a = Kilpailija(s, 1, K10_00, Kierrokset(10, 60000, 500, {5}));
  const int b = Kilpailija(s, 2, K10_00, {{1, 'C', K10_00 + 59000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  kilpailijat[a]->Finishtime = K10_00 + 10 * 60000 + 500;

  EXPECT_EQ(Kierrokset(a, s, '>', 0, 'B', CSV).teksti,
            "1:00.5;2; 2:00.5;1; 3:00.5;1; 4:00.5;1; ; ; 6:00.5;1; 7:00.5;1; 8:00.5;1; 9:00.5;1; ");
  EXPECT_EQ(Kierrokset(a, s, '>', 1, 'B', CSV).teksti,
            "1:00.5;2:00.5;3:00.5;4:00.5;; 6:00.5;7:00.5;8:00.5;9:00.5;");
  const Kohteet xml = Kierrokset(a, s, '=', 0, 'H', STRIIMI_XML);
  EXPECT_EQ(xml.teksti,
            "<K1>10:01:00 (2.)</K1><K2>10:02:00 (1.)</K2><K3>10:03:00 (1.)</K3><K4>10:04:00 (1.)</K4><K5>-</K5>"
            "<K6>10:06:00 (1.)</K6><K7>10:07:00 (1.)</K7><K8>10:08:00 (1.)</K8><K9>10:09:00 (1.)</K9>");
  EXPECT_EQ(xml.pituus, 186);
}

TEST_F(Striimikohteet, KierroksistaEiMitaanMuustaSarjastaTaiPoissaolijalle) {
  const int s = Kierroskisa("H21", 3);
  const int tavallinen = Sarja("D21", {2500});
  ASSERT_GE(s, 1);
  ASSERT_GE(tavallinen, 1);
  const int a = Kilpailija(s, 1, K10_00, Kierrokset(2, 60000, 0));
  const int b = Kilpailija(tavallinen, 2, K10_00, {{1, 'C', K10_00 + 60000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(Kierrokset(a, s, '>', 0, 'B', CSV).teksti, "1:00.0;1; 2:00.0;1; ");
  EXPECT_EQ(Kierrokset(b, tavallinen, '>', 0, 'B', CSV).teksti, "");
  kilpailijat[a]->Flags = TILA_NPS;
  EXPECT_EQ(Kierrokset(a, s, '>', 0, 'B', CSV).teksti, "");
  EXPECT_EQ(Kierrosvalit(a, s, '>', CSV).teksti, "");
  kilpailijat[a]->Flags = TILA_DNS;
  EXPECT_EQ(Kierrokset(a, s, '>', 0, 'B', STRIIMI_XML).pituus, 0);
  EXPECT_EQ(Kierrosvalit(a, s, '>', STRIIMI_XML).pituus, 0);
}

// A lap passed before the competitor's start is no lap time: it is shown
// without a time, never as a negative time placed first.
TEST_F(Striimikohteet, KierrosEnnenLahtoaOnPuuttuva) {
  const int s = Kierroskisa("H21", 4);
  ASSERT_GE(s, 1);
  const int a = Kilpailija(s, 1, K10_00, Kierrokset(3, 60000, 0));
  // b starts at 10:01:30, after its lap 1 at 10:01:00; laps 2 and 3 at 10:02:00 and 10:03:00.
  const int b = Kilpailija(s, 2, K10_00 + 90000, Kierrokset(3, 60000, 0));
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(Kierrokset(b, s, '>', 0, 'B', CSV).teksti, "; ; 30.0;1; 1:30.0;1; ");
  EXPECT_EQ(Kierrokset(b, s, '>', 0, 'H', STRIIMI_XML).teksti,
            "<K1>-</K1><K2>10:02:00.0 (1.)</K2><K3>10:03:00.0 (1.)</K3>");
  EXPECT_EQ(Kierrokset(a, s, '>', 0, 'B', CSV).teksti, "1:00.0;1; 2:00.0;2; 3:00.0;2; ");
}

TEST_F(Striimikohteet, HyroxinKierroksiinAsemienKierroksetMukaan) {
  const int s = Kierroskisa("HYROX", 2);
  ASSERT_GE(s, 1);
  sarjat[s].Sporttype_Family = LAJI_HYROX;
  sarjat[s].HyroxPhase = 3;
  // Lap 2 is passed; lap 3 and above fall to the finish, being past the class's 2 laps.
  const int a = Kilpailija(s, 1, K10_00, Kierrokset(2, 60000, 0));
  ASSERT_GE(a, 0);
  kilpailijat[a]->Finishtime = K10_00 + 300000;
  EXPECT_EQ(Kierrokset(a, s, '=', 1, 'B', CSV).teksti, "1:00;2:00;5:00;5:00;5:00;");
}

TEST_F(Striimikohteet, PuuttuvanKierroksenValiaikaTyhjaJaSeuraavaKattaaKaksi) {
  const int s = Kierroskisa("H21", 5);
  ASSERT_GE(s, 1);
  // Laps at 1:00.5, 2:00.5, (none), 4:00.5, 5:00.5.
  const int a = Kilpailija(s, 1, K10_00, Kierrokset(5, 60000, 500, {3}));
  ASSERT_GE(a, 0);
  EXPECT_EQ(Kierrosvalit(a, s, '>', STRIIMI_XML).teksti,
            "<T1>1:00.5</T1><T2>1:00.0</T2><T3> </T3><T4>2:00.0</T4>");
  const Kohteet csv = Kierrosvalit(a, s, '>', CSV);
  EXPECT_EQ(csv.teksti, "1:00.5;1:00.0; ;2:00.0;");
  EXPECT_EQ(csv.pituus, 23);
  sarjat[s].TotalLaps = 1;
  EXPECT_EQ(Kierrosvalit(a, s, '>', CSV).teksti, "");
}

// A lap passed before the start is a blank, and the next lap's time runs
// from the start, never a negative time.
TEST_F(Striimikohteet, KierrosvaliEnnenLahtoaTyhja) {
  const int s = Kierroskisa("H21", 5);
  ASSERT_GE(s, 1);
  // Starts at 10:01:30; laps at 10:01, 10:02, 10:03 and 10:04.
  const int a = Kilpailija(s, 1, K10_00 + 90000, Kierrokset(4, 60000, 0));
  ASSERT_GE(a, 0);
  EXPECT_EQ(Kierrosvalit(a, s, '>', CSV).teksti, " ;30.0;1:00.0;1:00.0;");
  EXPECT_EQ(Kierrosvalit(a, s, '>', STRIIMI_XML).teksti, "<T1> </T1><T2>30.0</T2><T3>1:00.0</T3><T4>1:00.0</T4>");
}

// ---- Controls -------------------------------------------------------------------------------

class Rastikohteet : public Striimikohteet {
 protected:
  void SetUp() override {
    Striimikohteet::SetUp();
    s_ = Sarja("RATA");
    ASSERT_GE(s_, 1);
    sarjat[s_].Sporttype_Family = 20;
    // a punches controls 1 to 3 (4:00, 9:00, 15:00); b is faster at 1 and
    // finishes at 8:00, which counts at the controls after its last punch.
    a_ = Kilpailija(s_, 1, K10_00, {{1, 'R', K10_00 + 240000}, {2, 'R', K10_00 + 540000}, {3, 'R', K10_00 + 900000}});
    b_ = Kilpailija(s_, 2, K10_00, {{1, 'R', K10_00 + 200000}});
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    kilpailijat[b_]->Finishtime = K10_00 + 480000;
  }
  int s_ = 0;
  int a_ = -1;
  int b_ = -1;
};

TEST_F(Rastikohteet, RastiajatJaSijat) {
  struct Tapaus {
    int ilman_sijoja;
    char tapa;
    int rasteja;
    int muoto;
    const char* odotettu;
  };
  const Tapaus tapaukset[] = {
      {0, 'B', 6, STRIIMI_XML, "<R1>4:00.0 (2.)</R1><R2>9:00.0 (2.)</R2><R3>15:00.0 (2.)</R3>"},
      {0, 'B', 6, CSV, "4:00.0;2; 9:00.0;2; 15:00.0;2; "},
      {1, 'B', 6, CSV, "4:00.0;9:00.0;15:00.0;"},
      // Clock mode lists one control more while the course has more.
      {0, 'H', 6, CSV, "10:04:00.0;2; 10:09:00.0;2; 10:15:00.0;2; ; ; "},
      {1, 'H', 6, STRIIMI_XML, "<R1>10:04:00.0</R1><R2>10:09:00.0</R2><R3>10:15:00.0</R3><R4>-</R4>"},
      {0, 'H', 3, CSV, "10:04:00.0;2; 10:09:00.0;2; 10:15:00.0;2; "},
      // A course shorter than the punches ends the list.
      {0, 'B', 2, CSV, "4:00.0;2; 9:00.0;2; "},
      {0, 'B', 0, CSV, ""},
  };
  for (const Tapaus& t : tapaukset) {
    const Kohteet v = Rastit(a_, s_, t.ilman_sijoja, t.tapa, t.rasteja, t.muoto);
    EXPECT_EQ(v.teksti, t.odotettu) << t.tapa << t.rasteja << t.muoto;
    EXPECT_EQ(v.pituus, static_cast<int>(std::string(t.odotettu).size())) << t.odotettu;
  }
}

TEST_F(Rastikohteet, RastinumerotTaulunYliOhitetaan) {
  // Keys no card gives (from a file or another PC) are passed over.
  ASSERT_GE(Aseta_Aikatietue(a_, 50, K10_00 + 1000000, 'R'), 0);
  ASSERT_GE(Aseta_Aikatietue(a_, 4000, K10_00 + 1100000, 'R'), 0);
  ASSERT_GE(Aseta_Aikatietue(a_, -3, K10_00 + 100000, 'R'), 0);
  EXPECT_EQ(Rastit(a_, s_, 0, 'B', 60, CSV).teksti, "4:00.0;2; 9:00.0;2; 15:00.0;2; ");
  EXPECT_EQ(Rastit(a_, s_, 1, 'H', 60, CSV).teksti, "10:04:00.0;10:09:00.0;10:15:00.0;; ");
  // The highest control a card gives is listed, and in clock mode one more.
  ASSERT_GE(Aseta_Aikatietue(a_, 49, K10_00 + 1200000, 'R'), 0);
  const Kohteet v = Rastit(a_, s_, 1, 'H', 60, STRIIMI_XML);
  EXPECT_NE(v.teksti.find("<R48>-</R48><R49>10:20:00.0</R49><R50>-</R50>"), std::string::npos) << v.teksti;
  EXPECT_EQ(v.teksti.find("<R51>"), std::string::npos);
}

// A punch before the competitor's start is no time from the start: the
// control is shown without a time, never as a negative time placed first.
TEST_F(Rastikohteet, LeimausEnnenLahtoaOnPuuttuva) {
  // c starts at 10:05; its punch at 1 is at 10:04, at 2 at 10:09.
  const int c = Kilpailija(s_, 3, K10_00 + 300000, {{1, 'R', K10_00 + 240000}, {2, 'R', K10_00 + 540000}});
  ASSERT_GE(c, 0);
  EXPECT_EQ(Rastit(c, s_, 0, 'B', 6, CSV).teksti, "; ; 4:00.0;1; ");
  EXPECT_EQ(Rastit(c, s_, 0, 'H', 6, STRIIMI_XML).teksti, "<R1>-</R1><R2>10:09:00.0 (1.)</R2><R3>-</R3>");
}

TEST_F(Rastikohteet, MuuLajiEiSaaRastiaikoja) {
  sarjat[s_].Sporttype_Family = LAJI_HIIHTO;
  EXPECT_EQ(Rastit(a_, s_, 0, 'B', 6, CSV).pituus, 0);
  EXPECT_EQ(Rastit(a_, s_, 0, 'B', 6, CSV).teksti, "");
}

// ---- The room guard -------------------------------------------------------------------------

// Every builder stops before an item when fewer than 64 bytes are left, at
// the end of a whole item, and logs the sizes under its name.
TEST_F(Striimikohteet, JokainenRakentajaPysahtyyKunTilaLoppuu) {
  const int kierroskisa = Kierroskisa("H21", 60);
  std::vector<std::int32_t> pisteet;
  for (int i = 1; i <= 47; ++i) pisteet.push_back(i * 1000);
  const int valiaikasarja = Sarja("D21", pisteet);
  const int rastisarja = Sarja("RATA");
  ASSERT_GE(kierroskisa, 1);
  ASSERT_GE(valiaikasarja, 1);
  ASSERT_GE(rastisarja, 1);
  sarjat[rastisarja].Sporttype_Family = 20;
  // Every lap, split and control at a whole minute times its number.
  const int kierrokset = Kilpailija(kierroskisa, 1, K10_00, Kierrokset(60, 60000, 0));
  std::vector<Tietue> valiajat;
  std::vector<Tietue> rastit;
  for (int i = 1; i <= 47; ++i) {
    valiajat.push_back({i * 1000, 'V', K10_00 + static_cast<std::uint32_t>(i) * 60000});
    rastit.push_back({i, 'R', K10_00 + static_cast<std::uint32_t>(i) * 60000});
  }
  const int valiajoin = Kilpailija(valiaikasarja, 2, K10_00, valiajat);
  const int rasteittain = Kilpailija(rastisarja, 3, K10_00, rastit);
  ASSERT_GE(kierrokset, 0);
  ASSERT_GE(valiajoin, 0);
  ASSERT_GE(rasteittain, 0);

  struct Tapaus {
    const char* tagi;
    Kohteet kohteet;
    const char* odotettu;
  };
  // An item is written while at least 64 bytes are left: 5-byte items fill
  // 120 bytes to 60 and 100 bytes to 40, 18-byte ones 100 bytes to 54.
  const Tapaus tapaukset[] = {
      {"Streemaa_Kierrosvalit", Kierrosvalit(kierrokset, kierroskisa, '=', CSV, 120),
       "1:00;1:00;1:00;1:00;1:00;1:00;1:00;1:00;1:00;1:00;1:00;1:00;"},
      {"Streemaa_Kierrokset", Kierrokset(kierrokset, kierroskisa, '=', 1, 'B', CSV, 100),
       "1:00;2:00;3:00;4:00;5:00;6:00;7:00;8:00;"},
      {"Streemaa_Valiajat", Valiajat(valiajoin, valiaikasarja, '=', 0, 'B', STRIIMI_XML, 100),
       "<V1>1:00 (1.)</V1><V2>2:00 (1.)</V2><V3>3:00 (1.)</V3>"},
      {"Streemaa_Rastivali", Rastit(rasteittain, rastisarja, 0, 'B', 47, STRIIMI_XML, 130),
       "<R1>1:00.0 (1.)</R1><R2>2:00.0 (1.)</R2><R3>3:00.0 (1.)</R3><R4>4:00.0 (1.)</R4>"},
      // Too small for even one item: an empty text.
      {"Streemaa_Valiajat", Valiajat(valiajoin, valiaikasarja, '=', 0, 'B', CSV, 63), ""},
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(t.kohteet.teksti, t.odotettu) << t.tagi;
    EXPECT_EQ(t.kohteet.pituus, static_cast<int>(std::string(t.odotettu).size())) << t.tagi;
  }
  EXPECT_EQ(Lokirivit("Streemaa_Kierrosvalit"),
            std::vector<std::string>{"Streemaa_Kierrosvalit Allocated 120, used 60 bytes"});
  EXPECT_EQ(Lokirivit("Streemaa_Kierrokset"),
            std::vector<std::string>{"Streemaa_Kierrokset Allocated 100, used 40 bytes"});
  EXPECT_EQ(Lokirivit("Streemaa_Valiajat"),
            (std::vector<std::string>{"Streemaa_Valiajat Allocated 100, used 54 bytes",
                                      "Streemaa_Valiajat Allocated 63, used 0 bytes"}));
  EXPECT_EQ(Lokirivit("Streemaa_Rastivali"),
            std::vector<std::string>{"Streemaa_Rastivali Allocated 130, used 80 bytes"});
}

// A lap race of more than 48 laps in the room the stream writer gives a
// competitor (3600 bytes): the lap times stop at the room, never past it.
TEST_F(Striimikohteet, SatojenKierrostenValiajatPysyvatTilassa) {
  const int s = Kierroskisa("H21", 400);
  ASSERT_GE(s, 1);
  const int a = Kilpailija(s, 1, K10_00, Kierrokset(399, 60000, 123));
  ASSERT_GE(a, 0);
  const Kohteet v = Kierrosvalit(a, s, '@', STRIIMI_XML, 3600);
  // Laps 1-9 take 17 bytes, 10-99 19 and 100 on 21: lap 179 is the last
  // begun while 64 bytes were left.
  EXPECT_EQ(v.pituus, 3543);
  ASSERT_EQ(v.teksti.size(), 3543u);
  EXPECT_EQ(v.teksti.substr(0, 34), "<T1>1:00.123</T1><T2>1:00.000</T2>");
  EXPECT_EQ(v.teksti.substr(3543 - 42), "<T178>1:00.000</T178><T179>1:00.000</T179>");
  EXPECT_EQ(Lokirivit("Streemaa_Kierrosvalit"),
            std::vector<std::string>{"Streemaa_Kierrosvalit Allocated 3600, used 3543 bytes"});
}

}  // namespace
