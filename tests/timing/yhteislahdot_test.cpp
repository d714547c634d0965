// The mass start of a class: the class's first start and date, realised
// starts of its members, relay teams through their first-leg runners, the two
// options of the mass-start message and Backyard Ultra loops; the start
// dialogs' start-time text and the message itself.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "federation/fis_jono.h"
#include "federation/fis_monitori.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "network/lahetys.h"
#include "network/pilvi.h"
#include "network/verkkosanomat.h"
#include "publish/striimi.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"
#include "timing/seurantaikkunat.h"
#include "timing/yhteislahdot.h"
#include "transponders/tunnistelista.h"

namespace {

constexpr std::int32_t K10_00 = 36000000;
constexpr std::int32_t K10_15 = 36900000;
constexpr std::int32_t K10_40 = 38400000;

void Kesakuu(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wHour = 10;
}
void Ei_Odoteta(DWORD) {}

class Yhteislahto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa();
    Aseta_Kisakellon_Lahde(Kesakuu, Ei_Odoteta);
    Lue_Kisakello('@');
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    Nollaa();
    Kisatesti::TearDown();
  }
  static void Nollaa() {
    tietueiden_jako = false;
    kehyksen_optiot = 0;
    paaikkuna = nullptr;
    historiaikkuna = nullptr;
    historiavalinnat = 0;
    striimi_ikkuna = nullptr;
    striimi_tapahtumat = false;
    fis_monitori = nullptr;
    Haku_Startanneista = 0;
    Tyhjenna_Tunnistelista();
    pilvitila = 0;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
  }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // A competitor of the class with its start, finish and status bits.
  static int Uusi(int sarja, int numero, std::uint32_t lahto, std::uint32_t maali = 0, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    K(k).Starttime = lahto;
    K(k).Finishtime = maali;
    K(k).Flags = tila;
    return k;
  }
  static std::vector<std::uint32_t> Lahdot(const std::vector<int>& k) {
    std::vector<std::uint32_t> n;
    for (int x : k) n.push_back(K(x).Starttime);
    return n;
  }
  int sarja_ = 0;
};

TEST_F(Yhteislahto, SarjanJasenetLahtevatTodellisellaLahdolla) {
  const int a = Uusi(sarja_, 1, 0);
  const int dns = Uusi(sarja_, 2, 0, 0, TILA_DNS);
  const int lahtenyt = Uusi(sarja_, 3, K10_00, K10_40, TILA_TODELLINEN_LAHTOAIKA);
  const int b = Uusi(sarja_, 4, K10_00);
  const int toinen_sarja = Tee_Testisarja("D21");
  const int muu = Uusi(toinen_sarja, 5, K10_00);
  const std::uint32_t ennen = muutoslaskuri;

  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(sarja_, K10_15, 1, 0), 4);  // DNS is counted, not started
  EXPECT_EQ(Lahdot({a, dns, lahtenyt, b, muu}),
            (std::vector<std::uint32_t>{36900000, 0, 36900000, 36900000, 36000000}));
  EXPECT_EQ(K(lahtenyt).Finishtime, 0u);
  for (int k : {a, lahtenyt, b}) {
    EXPECT_NE(K(k).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << k;
    EXPECT_TRUE(Testaa_Bitti(muutetut_kilpailijat, k)) << k;
  }
  EXPECT_EQ(K(dns).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
  EXPECT_EQ(muutoslaskuri - ennen, 3u);
  const Sarja& s = sarjat[sarja_];
  EXPECT_EQ(s.Firststart, 36900000);
  EXPECT_EQ(s.Racedate_Year, 2026);
  EXPECT_EQ(s.Racedate_Month, 6);
  EXPECT_EQ(s.Racedate_Day, 13);
  EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, sarja_));
}

TEST_F(Yhteislahto, VainLahtemattomatJaMaalinSailytys) {
  const int a = Uusi(sarja_, 1, 0, K10_40);
  const int lahtenyt = Uusi(sarja_, 2, K10_00, K10_40, TILA_TODELLINEN_LAHTOAIKA);
  const int osuus = Uusi(sarja_, 3, 0);
  K(osuus).Legno = 2;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(sarja_, K10_15, 0, 1), 2);
  EXPECT_EQ(Lahdot({a, lahtenyt, osuus}), (std::vector<std::uint32_t>{36900000, 36000000, 36900000}));
  EXPECT_EQ(K(a).Finishtime, 38400000u);  // the finish stays without the reset
  EXPECT_EQ(K(lahtenyt).Finishtime, 38400000u);
  EXPECT_NE(K(osuus).Flags & TILA_YHTEISLAHTO, 0u);
  EXPECT_EQ(K(a).Flags & TILA_YHTEISLAHTO, 0u);
}

TEST_F(Yhteislahto, ViestijoukkueLahteeEnsimmaisenOsuudenKanssa) {
  const int viesti = Tee_Testisarja("V");
  const int osuus1 = Tee_Testisarja("V-1");
  const int osuus2 = Tee_Testisarja("V-2");
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  const int joukkue = Uusi(viesti, 10, 0);
  const int eka = Uusi(osuus1, 10, 0, K10_40);
  const int toka = Uusi(osuus2, 10, 0);
  K(joukkue).TeamID = K(eka).TeamID = K(toka).TeamID = 7;
  K(joukkue).Legno = 0;
  K(eka).Legno = 1;
  K(toka).Legno = 2;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(viesti, K10_15, 1, 0), 1);
  EXPECT_EQ(Lahdot({joukkue, eka, toka}), (std::vector<std::uint32_t>{36900000, 36900000, 0}));
  EXPECT_EQ(K(eka).Finishtime, 0u);
  for (int s : {viesti, osuus1}) {
    EXPECT_EQ(sarjat[s].Firststart, 36900000) << s;
    EXPECT_EQ(sarjat[s].Laststart, 36900000) << s;
  }
  EXPECT_EQ(Aseta_Viestin_Yhteislahto(toka, K10_00, 0, 0), eka);
  EXPECT_EQ(Lahdot({joukkue, eka, toka}), (std::vector<std::uint32_t>{36000000, 36000000, 0}));
  K(eka).TeamID = 8;  // the team has no first-leg runner now
  EXPECT_EQ(Aseta_Viestin_Yhteislahto(toka, K10_15, 0, 0), -1);
}

TEST_F(Yhteislahto, BackyardUltraSaaKierroksenLahdon) {
  sarjat[sarja_].Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  const int a = Uusi(sarja_, 1, K10_00);
  K(a).Rounds = 2;
  const int pois = Uusi(sarja_, 2, K10_00, 0, TILA_YRITYKSET_TAYNNA);
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(sarja_, K10_15, 1, 0), 1);
  std::uint32_t aika = 0;
  EXPECT_EQ(Hae_Aikatietue(&K(a), 3, AT_SEKTORIN_ALKU, &aika), 0);
  EXPECT_EQ(aika, 36900000u);
  EXPECT_EQ(Hae_Aikatietue(&K(pois), 3, AT_SEKTORIN_ALKU, &aika), -1);
  EXPECT_EQ(Lahdot({a, pois}), (std::vector<std::uint32_t>{36000000, 36000000}));  // the race's own start stays
}

// Every PC applies the mass start from its one message, so a loop start is
// not sent on for each runner: the receivers would pass the whole field on again.
TEST_F(Yhteislahto, BackyardUltranLahdotEivatLahdeVerkkoon) {
  sarjat[sarja_].Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  const int a = Uusi(sarja_, 1, K10_00);
  K(a).Rounds = 4;
  const int b = Uusi(sarja_, 2, K10_00);
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  tietueiden_jako = true;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(sarja_, K10_15, 1, 0), 2);
  tietueiden_jako = false;
  std::uint32_t aika = 0;
  EXPECT_EQ(Hae_Aikatietue(&K(a), 5, AT_SEKTORIN_ALKU, &aika), 0);
  EXPECT_EQ(aika, 36900000u);
  EXPECT_EQ(Hae_Aikatietue(&K(b), 1, AT_SEKTORIN_ALKU, &aika), 0);
  EXPECT_EQ(aika, 36900000u);
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  EXPECT_TRUE(verkkoon_jonotetut.empty()) << verkkoon_jonotetut.front();
}

// A combined class starts the members of its set, wherever they are entered;
// a class marked for the latest start time is never started.
TEST_F(Yhteislahto, YhdistelmasarjanJasenetJaViimeisinLahtoaika) {
  const int d21 = Tee_Testisarja("D21");
  const int yhdessa = Tee_Testisarja("YHT");
  const int a = Uusi(sarja_, 1, K10_00);
  const int b = Uusi(d21, 2, K10_00);
  const int ulkona = Uusi(d21, 3, K10_00);
  std::vector<unsigned char> joukko(static_cast<std::size_t>(Maximi) / 8 + 1, 0);
  Aseta_Bitti(joukko.data(), a);
  Aseta_Bitti(joukko.data(), b);
  sarjat[yhdessa].MemberSet = joukko.data();
  sarjat[yhdessa].LiputB |= SARJATYYPPI_VIRTUAALI;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(yhdessa, K10_15, 0, 0), 2);
  EXPECT_EQ(Lahdot({a, b, ulkona}), (std::vector<std::uint32_t>{36900000, 36900000, 36000000}));
  sarjat[yhdessa].MemberSet = nullptr;

  sarjat[d21].LiputA |= SARJA_A_VIIMEISIN_LAHTOAIKA;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(d21, K10_40, 0, 0), 0);
  EXPECT_EQ(Lahdot({b, ulkona}), (std::vector<std::uint32_t>{36900000, 36000000}));
  EXPECT_EQ(K(ulkona).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
}

// A first-leg runner without a team and a relay-class member whose team has
// no team record start on their own instead of being counted and left; a DNS
// one is counted and keeps its start.
TEST_F(Yhteislahto, OsuusIlmanJoukkuettaLahteeItse) {
  const int viesti = Tee_Testisarja("V");
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  const int eka = Uusi(sarja_, 1, 0, K10_40);
  K(eka).Legno = 1;  // no team id: no team record
  const int dns = Uusi(sarja_, 2, K10_00, 0, TILA_DNS);
  K(dns).Legno = 1;
  const int jasen = Uusi(viesti, 3, 0);
  K(jasen).TeamID = 9;  // no record of team 9
  K(jasen).Legno = 2;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(sarja_, K10_15, 1, 0), 2);
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(viesti, K10_15, 1, 0), 1);
  EXPECT_EQ(Lahdot({eka, dns, jasen}), (std::vector<std::uint32_t>{36900000, 36000000, 36900000}));
  EXPECT_EQ(K(eka).Finishtime, 0u);
  for (int k : {eka, jasen}) EXPECT_NE(K(k).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << k;
  EXPECT_EQ(K(dns).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
}

// One competitor alone in its class, each case by its status, leg and the
// "only without a start" option: the start it ends with, whether it is
// counted and whether it is marked as in a mass start.
TEST_F(Yhteislahto, TilatJaOsuudetVainLahtemattomilla) {
  struct Tapaus {
    std::uint32_t tila;
    int osuus;
    int vain;
    std::uint32_t lahto;
    int laskettu;
    bool yhteislahdossa;
  } tapaukset[] = {
      {0, 0, 0, 36900000, 1, false},
      {0, 0, 1, 36900000, 1, false},
      {TILA_TODELLINEN_LAHTOAIKA, 0, 1, 36000000, 0, false},  // a realised start stays, not counted
      {TILA_TODELLINEN_LAHTOAIKA, 0, 0, 36900000, 1, false},  // a restart
      {TILA_DNS, 0, 0, 36000000, 1, false},
      {TILA_NPS, 0, 0, 36000000, 1, false},
      {TILA_NPS, 0, 1, 36000000, 1, false},
      {TILA_DNS, 2, 1, 36000000, 1, false},
      {0, 2, 1, 36900000, 1, true},
      {0, 3, 1, 36900000, 1, true},
      {0, 2, 0, 36900000, 1, false},
      {TILA_TODELLINEN_LAHTOAIKA, 3, 1, 36000000, 0, false},
  };
  int n = 0;
  for (const Tapaus& t : tapaukset) {
    const std::string nimi = "T" + std::to_string(n++);
    const int sarja = Tee_Testisarja(nimi.c_str());
    ASSERT_GT(sarja, 0) << nimi;
    const int k = Uusi(sarja, 100 + n, K10_00, 0, t.tila);
    K(k).Legno = static_cast<std::uint8_t>(t.osuus);
    EXPECT_EQ(Aseta_Sarjan_Yhteislahto(sarja, K10_15, 0, t.vain), t.laskettu) << nimi;
    EXPECT_EQ(K(k).Starttime, t.lahto) << nimi;
    EXPECT_EQ((K(k).Flags & TILA_YHTEISLAHTO) != 0, t.yhteislahdossa) << nimi;
    EXPECT_EQ(K(k).Flags & (TILA_DNS | TILA_NPS), t.tila & (TILA_DNS | TILA_NPS)) << nimi;
  }
}

// A combined class holding a member of a class marked for the latest start
// time leaves that member alone; a combined class so marked starts nobody.
TEST_F(Yhteislahto, ViimeisinLahtoaikaMyosYhdistelmasarjassa) {
  const int d21 = Tee_Testisarja("D21");
  const int yhdessa = Tee_Testisarja("YHT");
  const int a = Uusi(sarja_, 1, K10_00);
  const int b = Uusi(d21, 2, K10_00);
  std::vector<unsigned char> joukko(static_cast<std::size_t>(Maximi) / 8 + 1, 0);
  Aseta_Bitti(joukko.data(), a);
  Aseta_Bitti(joukko.data(), b);
  sarjat[yhdessa].MemberSet = joukko.data();
  sarjat[yhdessa].LiputB |= SARJATYYPPI_VIRTUAALI;
  sarjat[d21].LiputA |= SARJA_A_VIIMEISIN_LAHTOAIKA;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(yhdessa, K10_15, 0, 0), 1);
  EXPECT_EQ(Lahdot({a, b}), (std::vector<std::uint32_t>{36900000, 36000000}));
  sarjat[d21].LiputA &= ~SARJA_A_VIIMEISIN_LAHTOAIKA;
  sarjat[yhdessa].LiputA |= SARJA_A_VIIMEISIN_LAHTOAIKA;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(yhdessa, K10_40, 0, 0), 0);
  EXPECT_EQ(Lahdot({a, b}), (std::vector<std::uint32_t>{36900000, 36000000}));
  sarjat[yhdessa].MemberSet = nullptr;
}

// A relay class of two teams: both team records and both first-leg runners
// start, the second-leg runner does not, DNS team records are counted but
// keep their start.
TEST_F(Yhteislahto, ViestisarjanKaksiJoukkuetta) {
  const int viesti = Tee_Testisarja("V");
  const int osuus1 = Tee_Testisarja("V-1");
  const int osuus2 = Tee_Testisarja("V-2");
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  const int j1 = Uusi(viesti, 10, 0), e1 = Uusi(osuus1, 10, 0), t1 = Uusi(osuus2, 10, 0);
  const int j2 = Uusi(viesti, 20, 0), e2 = Uusi(osuus1, 20, 0), t2 = Uusi(osuus2, 20, 0);
  int joukkue = 1;
  for (auto [j, e, t] : {std::tuple{j1, e1, t1}, std::tuple{j2, e2, t2}}) {
    K(j).TeamID = K(e).TeamID = K(t).TeamID = joukkue++;
    K(j).Legno = 0;
    K(e).Legno = 1;
    K(t).Legno = 2;
  }
  const std::int32_t toisen_osuuden_alku = sarjat[osuus2].Firststart;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(viesti, K10_15, 0, 0), 2);
  EXPECT_EQ(Lahdot({j1, e1, t1, j2, e2, t2}),
            (std::vector<std::uint32_t>{36900000, 36900000, 0, 36900000, 36900000, 0}));
  for (int k : {j1, e1, j2, e2}) EXPECT_NE(K(k).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << k;
  EXPECT_EQ(sarjat[osuus2].Firststart, toisen_osuuden_alku);  // the second leg's class is untouched
  // The first-leg class started by itself starts the teams as well.
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(osuus1, K10_40, 0, 0), 2);
  EXPECT_EQ(Lahdot({j1, e1, t1, j2, e2, t2}),
            (std::vector<std::uint32_t>{38400000, 38400000, 0, 38400000, 38400000, 0}));
  EXPECT_EQ(sarjat[viesti].Laststart, 38400000);
}

// Backyard Ultra: every remaining runner gets a loop start keyed one more
// than its rounds, each accept the next loop.
TEST_F(Yhteislahto, BackyardUltraKierrosKierrokselta) {
  sarjat[sarja_].Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  const int a = Uusi(sarja_, 1, K10_00);
  const int b = Uusi(sarja_, 2, K10_00, 0, TILA_TODELLINEN_LAHTOAIKA);
  K(a).Rounds = 0;
  K(b).Rounds = 7;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(sarja_, K10_15, 1, 1), 2);  // a realised start does not matter here
  K(a).Rounds = 1;
  EXPECT_EQ(Aseta_Sarjan_Yhteislahto(sarja_, K10_40, 1, 0), 2);
  struct Odotettu {
    int k, kierros;
    std::int32_t tulos;
    std::uint32_t aika;
  } odotetut[] = {
      {a, 1, 0, 36900000}, {a, 2, 0, 38400000}, {b, 8, 0, 38400000}, {b, 9, -1, 0}, {a, 3, -1, 0},
  };
  for (const Odotettu& o : odotetut) {
    std::uint32_t aika = 0;
    EXPECT_EQ(Hae_Aikatietue(&K(o.k), o.kierros, AT_SEKTORIN_ALKU, &aika), o.tulos) << o.k << " " << o.kierros;
    if (o.tulos == 0) {
      EXPECT_EQ(aika, o.aika) << o.k << " " << o.kierros;
    }
  }
}

// The start moment's text reads back as the same time; a text without
// digits is refused instead of giving midnight.
TEST(Lahtoaikateksti, MuotoJaLuku) {
  struct Tapaus {
    std::int32_t aika;
    const char* teksti;
  } tapaukset[] = {
      {36000000, "10.00.00,000"},
      {37815123, "10.30.15,123"},
      {303045, "05.03,045"},
      {0, "00.00,000"},
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Lahtohetken_Teksti(t.aika), t.teksti);
    std::int32_t luettu = -1;
    EXPECT_TRUE(Lue_Lahtoaikateksti(t.teksti, &luettu)) << t.teksti;
    EXPECT_EQ(luettu, t.aika) << t.teksti;
  }
  std::int32_t aika = 12345;
  for (const char* tyhja : {"", "abc", " . , ", "::"}) {
    EXPECT_FALSE(Lue_Lahtoaikateksti(tyhja, &aika)) << tyhja;
    EXPECT_EQ(aika, 12345);
  }
  EXPECT_TRUE(Lue_Lahtoaikateksti("10.15", &aika));  // fraction from the right, as typed
  EXPECT_EQ(aika, 10150);
}

// Digits the reading never reaches do not make a time: a letter, a byte of
// 128 and above, a blank inside the text or a fourth separator ends it first.
TEST(Lahtoaikateksti, LukemattomatNumerotTorjutaan) {
  struct Tapaus {
    const char* teksti;
    bool kelpaa;
    std::int32_t aika;
  } tapaukset[] = {
      {"klo 10.00.00", false, 0},
      {"x10", false, 0},
      {"\xE4" "10.00", false, 0},
      {". 5", false, 0},
      {"....5", false, 0},
      {"- 10", false, 0},
      {"  10.00.00,000", true, 36000000},
      {"...5", true, 500},
      {"10.00.00,000 klo", true, 36000000},
  };
  for (const Tapaus& t : tapaukset) {
    std::int32_t aika = 12345;
    EXPECT_EQ(Lue_Lahtoaikateksti(t.teksti, &aika), t.kelpaa) << t.teksti;
    EXPECT_EQ(aika, t.kelpaa ? t.aika : 12345) << t.teksti;
  }
}

TEST_F(Yhteislahto, SanomaSarjojenKoodein) {
  const int d21 = Tee_Testisarja("D21");
  EXPECT_EQ(Yhteislahtosanoma("10.00.00,000", 1, 0, {sarja_, d21}),
            "<massstart><time>10.00.00,000</time><param>1;0</param><classes>H21;D21;</classes></massstart>");
  EXPECT_EQ(Yhteislahtosanoma("9.5", 0, 1, {}),
            "<massstart><time>9.5</time><param>0;1</param><classes></classes></massstart>");
}

}  // namespace
