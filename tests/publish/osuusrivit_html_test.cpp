// A relay team's HTML row in the standings after a leg, read back from an
// output file.
#include "publish/osuusrivit_html.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/viestijoukkueet.h"
#include "support/testikansio.h"
#include "support/viestikisa_testi.h"

namespace {

// One column of a test row. kentta is the field code, jasen takes the value from the leg's runner
// instead of the team, and viiva asks for a dash where a gap cannot be given.
struct Sarake {
  short kentta;
  bool jasen;
  bool viiva;
};

// A relay of three legs with two teams; team B leads after leg 2.
class Osuusrivit_Html : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    tarkkuus_ = Maali_Tulostustarkkuus;
    merkki_ = aikamerkki;
    plussa_ = Plussaero;
    // The expected texts such as "20.10,0" and "+5.0" hold only with these time format characters,
    // so they are fixed here and restored in TearDown.
    Maali_Tulostustarkkuus = '>';
    aikamerkki = '.';
    Plussaero = '+';
    viesti_ = Tee_Testiviesti(3, osuus_);
    ASSERT_GE(viesti_, 1);
    // Times are in milliseconds. After two legs team A has 600000 + 610000 = 1210000 and team B
    // 605000 + 600000 = 1205000, so B leads by 5 seconds although A won the first leg.
    a_ = Joukkue(1, 1, "Kalevan Kisa", "KaKi", {600000, 610000});
    b_ = Joukkue(2, 2, "Vuoksen Veikot", "ViVe", {605000, 600000});
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    // Distinct names on leg 2 prove that a cell comes from the right team and leg, since the other
    // runners are all "Juoksija".
    Kopioi_Teksti_Kenttaan(kilpailijat[jasenet_[1][2]]->Name, "Berg Bertil", 32);
    Kopioi_Teksti_Kenttaan(kilpailijat[jasenet_[2][2]]->Name, "Forsman Frans", 32);
  }
  void TearDown() override {
    Maali_Tulostustarkkuus = tarkkuus_;
    aikamerkki = merkki_;
    Plussaero = plussa_;
    Kisatesti::TearDown();
  }

  // Runners of legs past the results are named "Juoksija".
  int Joukkue(std::uint16_t tunnus, int numero, const char* nimi, const char* seura,
              const std::vector<std::int32_t>& tulokset) {
    std::vector<Testiosuus> juoksut;
    for (std::int32_t tulos : tulokset) juoksut.push_back({"Juoksija", tulos});
    // tunnus is both the team's identifier and the row of jasenet_ that receives its runners, so
    // it must stay at 1 or 2. With two results given, leg 3 is left without one.
    return Tee_Testijoukkue(viesti_, osuus_, 3, tunnus, numero, nimi, seura, juoksut, jasenet_[tunnus], "Juoksija");
  }

  static Rivimalli Malli(const std::vector<Sarake>& sarakkeet) {
    Rivimalli m{};
    m.sarakkeita = static_cast<int>(sarakkeet.size());
    for (std::size_t i = 0; i < sarakkeet.size(); ++i) {
      m.sarake[i].kentta = sarakkeet[i].kentta;
      m.sarake[i].merkit[0] = '_';
      // An 'x' in the second mark asks for the dash; with '_' the cell holds a space instead.
      m.sarake[i].merkit[1] = sarakkeet[i].viiva ? 'x' : '_';
      m.sarake[i].osuus = sarakkeet[i].jasen ? 1 : 0;
    }
    // The end mark goes one past the last column, so a model needs room for one entry more than it
    // has columns.
    m.sarake[sarakkeet.size()].kentta = -1;
    return m;
  }

  // The row as written, and the function's result.
  std::string Rivi(const Rivimalli& malli, int joukkue, std::int32_t aika, int sija, int osuus, std::int32_t karki,
                   int* tulos = nullptr) {
    int n = -1;
    const std::string s = Tulostiedoston_Sisalto(Polku("rivi.html"), [&](int tiedosto) {
      n = Kirjoita_Joukkueen_Osuusrivi(tiedosto, viesti_, joukkue, aika, sija, osuus, &malli, karki);
    });
    if (tulos != nullptr) *tulos = n;
    return s;
  }

  char tarkkuus_ = '>', merkki_ = '.', plussa_ = ' ';
  int viesti_ = 0;
  int osuus_[4] = {};
  // Indexed by team and then by leg, both from 1, hence one extra in each dimension.
  int jasenet_[3][4] = {};
  int a_ = -1, b_ = -1;
};

// Team place, name, time, gap; then the leg runner's name, result, place, gap.
const std::vector<Sarake> KAIKKI = {{110, false, false}, {99, false, false}, {105, false, false},
                                    {200, false, false}, {99, true, false},  {105, true, false},
                                    {110, true, false},  {200, true, false}};

TEST_F(Osuusrivit_Html, JoukkueenJaOsuudenJuoksijanSolut) {
  int n = 0;
  // The team's gap is measured from the leader time passed in: 1210000 - 1205000 gives +5.0. The
  // runner's is measured from the best time on the leg: 610000 - 600000 gives +10.0. Place 2 is
  // even and makes the row PARILLINEN.
  const std::string rivi = Rivi(Malli(KAIKKI), a_, 1210000, 2, 2, 1205000, &n);
  EXPECT_EQ(rivi,
            "<tr class='PARILLINEN'><td>2.</td><td>Kalevan Kisa</td><td>20.10,0</td><td>+5.0</td>"
            "<td>Berg Bertil</td><td>10.10,0</td><td>2.</td><td>+10.0</td></tr>\r\n");
  // The returned count leaves out the opening row tag but includes the closing tag and the line
  // break.
  EXPECT_EQ(n, static_cast<int>(rivi.size() - std::strlen("<tr class='PARILLINEN'>")));
  EXPECT_EQ(Rivi(Malli(KAIKKI), b_, 1205000, 1, 2, 1205000),
            "<tr class='PARITON'><td>1.</td><td>Vuoksen Veikot</td><td>20.05,0</td><td>+0</td>"
            "<td>Forsman Frans</td><td>10.00,0</td><td>1.</td><td>+0</td></tr>\r\n");
}

TEST_F(Osuusrivit_Html, NimettomanJoukkueenSolussaSeuraJaTeksitSuojattuina) {
  // With an empty team name, field 99 falls back to the club, so it shows the same text as field
  // 102.
  Kopioi_Teksti_Kenttaan(kilpailijat[a_]->Name, "", 32);
  Kopioi_Teksti_Kenttaan(kilpailijat[a_]->Clubname, "Kiri & <Veikot>", 36);
  Kopioi_Teksti_Kenttaan(kilpailijat[jasenet_[1][2]]->Name, "O'Brien \"Bo\"", 32);
  const std::vector<Sarake> sarakkeet = {{99, false, false}, {102, false, false}, {99, true, false}};
  EXPECT_EQ(Rivi(Malli(sarakkeet), a_, 1210000, 2, 2, 1205000),
            "<tr class='PARILLINEN'><td>Kiri &amp; &lt;Veikot&gt;</td><td>Kiri &amp; &lt;Veikot&gt;</td>"
            "<td>O&apos;Brien &quot;Bo&quot;</td></tr>\r\n");
}

TEST_F(Osuusrivit_Html, IlmanKarkiaikaaEiEroa) {
  const std::vector<Sarake> sarakkeet = {{200, false, false}, {200, false, true}};
  // Both values, just above 24 hours in milliseconds, mean that there is no leader time.
  for (std::int32_t karki : {86400001, 86400002}) {
    EXPECT_EQ(Rivi(Malli(sarakkeet), a_, 1210000, 2, 2, karki),
              "<tr class='PARILLINEN'><td> </td><td>-</td></tr>\r\n")
        << karki;
  }
  // Exactly 24 hours still counts as a time. The distance, 86400000 - 1210000 = 85190000, is
  // 23:39:50 and gets a plus sign although the leader time is the larger one.
  EXPECT_EQ(Rivi(Malli(sarakkeet), a_, 1210000, 2, 2, 86400000),
            "<tr class='PARILLINEN'><td>+23:39:50.0</td><td>+23:39:50.0</td></tr>\r\n");
}

TEST_F(Osuusrivit_Html, SijatonJoukkueIlmanAikaa) {
  int n = 0;
  // A zero time leaves both the time and the gap blank, even though a leader time is given. Leg 3
  // has no result, so the runner's cells are empty in the same way.
  EXPECT_EQ(Rivi(Malli(KAIKKI), a_, 0, OSUUSRIVI_EI_SIJAA, 3, 1205000, &n),
            "<tr class='EIT'><td> - </td><td>Kalevan Kisa</td><td> </td><td> </td>"
            "<td>Juoksija</td><td> </td><td> - </td><td> </td></tr>\r\n");
  EXPECT_GT(n, 0);
}

TEST_F(Osuusrivit_Html, SijaTilanaKunTilaBittiOnPaalla) {
  // Each place cell follows the flags of its own record, so team and runner can show different
  // states. The row class follows the team.
  kilpailijat[jasenet_[1][2]]->Flags |= TILA_RAL;
  kilpailijat[a_]->Flags |= TILA_LAP;
  const std::vector<Sarake> sarakkeet = {{110, false, false}, {110, true, false}};
  EXPECT_EQ(Rivi(Malli(sarakkeet), a_, 1210000, 2, 2, 1205000),
            "<tr class='LPD'><td>LPD</td><td>RAL</td></tr>\r\n");
}

TEST_F(Osuusrivit_Html, PistesarjanTulosSadasosinaKahdellaDesimaalilla) {
  // Without this bit the team's result is points in hundredths, 12345 giving 123.45, while the
  // runner's result is still written as a time.
  sarjat[viesti_].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  const std::vector<Sarake> sarakkeet = {{105, false, false}, {105, true, false}};
  EXPECT_EQ(Rivi(Malli(sarakkeet), a_, 12345, 1, 2, 1205000),
            "<tr class='PARITON'><td>123.45</td><td>10.10,0</td></tr>\r\n");
}

TEST_F(Osuusrivit_Html, IlmanSarakkeitaVainRivinvaihto) {
  int n = 0;
  EXPECT_EQ(Rivi(Malli({}), a_, 1210000, 1, 2, 1205000, &n), "<tr class='PARITON'>\r\n");
  EXPECT_EQ(n, 2);
}

TEST_F(Osuusrivit_Html, PuuttuvaJuoksijaEiKirjoitaMitaan) {
  // Cuts the leg 2 runner loose from the team. The row is then dropped whole, opening tag
  // included, and the result is 0.
  kilpailijat[jasenet_[1][2]]->TeamID = 0;
  int n = -1;
  EXPECT_EQ(Rivi(Malli(KAIKKI), a_, 1210000, 1, 2, 1205000, &n), "");
  EXPECT_EQ(n, 0);
  // Legs run from 1 to 3, so these lie below and above the range and must give an empty result
  // too.
  for (int osuus : {0, 4, 21}) {
    EXPECT_EQ(Rivi(Malli(KAIKKI), a_, 1210000, 1, osuus, 1205000, &n), "") << osuus;
    EXPECT_EQ(n, 0) << osuus;
  }
  // A record that is in no team.
  const int yksin = Lisaa_Kilpailija(osuus_[1], 99, "Yksin", 0);
  ASSERT_GE(yksin, 0);
  EXPECT_EQ(Rivi(Malli(KAIKKI), yksin, 600000, 1, 1, 600000, &n), "");
  EXPECT_EQ(n, 0);
}

}  // namespace
