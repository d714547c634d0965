// The relay standings page after a leg: classes in class order, placed teams
// before those without a time, read back and checked by an HTML parser.
#include "publish/osuustilanne_html.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

// Rows handed to the row writer, compared and shown whole.
bool operator==(const Osuustilanteen_HTML_Rivi& a, const Osuustilanteen_HTML_Rivi& b) {
  // A member left out of this comparison would let rows that differ in it pass as equal. Both
  // functions stand outside the unnamed namespace because std::vector's comparison and gtest look
  // them up through the row type's own namespace.
  return a.joukkue == b.joukkue && a.aika == b.aika && a.sija == b.sija && a.karkiaika == b.karkiaika;
}

void PrintTo(const Osuustilanteen_HTML_Rivi& r, std::ostream* os) {
  *os << "{" << r.joukkue << ", " << r.aika << ", " << r.sija << ", " << r.karkiaika << "}";
}

namespace {

// Builds relays in the class and competitor tables and renders them to a page. A test calls Viesti
// before Joukkue, since a team's runners go into the leg classes Viesti recorded, and then hands
// the team slots to Sivu.
class OsuustilanneHtml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp leaves just that function, so without this return the
    // writes to sarjat below would run on a failed setup.
    if (HasFatalFailure()) return;
    tarkkuus_ = Tarkkuus;
    Tarkkuus = '=';
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Viestikisat", sizeof sarjat[0].Classname);
  }
  void TearDown() override {
    Tarkkuus = tarkkuus_;
    Kisatesti::TearDown();
  }
  // The standings layout: place, name, time.
  void Malli() {
    // Each string gives field number, width, alignment, a heading in quotes and two mark
    // characters: the first is field 110 with width 0, aligned right and without a heading.
    const char* sarakkeet[] = {"110;0;R\"\"__", "99;0;L\"\"__", "105;0;R\"\"__"};
    for (int i = 0; i < 3; ++i) {
      const std::string avain = "Field_" + std::to_string(i + 1);
      ASSERT_TRUE(WritePrivateProfileString("Osuustilanne", avain.c_str(), sarakkeet[i], ini_polku));
    }
  }
  // A relay class of legs of 5 km each.
  int Viesti(const char* koodi, const char* nimi, int osuuksia) {
    const int v = Tee_Testisarja(koodi);
    EXPECT_GE(v, 1);
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded by EXPECT
    // and reported as -1.
    if (v < 1) return -1;
    Sarja& s = sarjat[v];
    Kopioi_Teksti_Kenttaan(s.Classname, nimi, sizeof s.Classname);
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    // At most three leg classes are made, named after the relay: V3 gets V3-1, V3-2 and V3-3. Legs
    // can be set higher than that.
    for (int n = 1; n <= osuuksia && n <= 3; ++n) {
      const int o = Tee_Testisarja((std::string(koodi) + "-" + std::to_string(n)).c_str());
      EXPECT_GE(o, 1);
      if (o < 1) return -1;
      sarjat[o].LiputB = SARJATYYPPI_OSUUS;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(n);
      sarjat[o].Distance = 5000;
      // The order matters: Joukkue takes index i as leg i + 1.
      osuudet_[v].push_back(o);
    }
    return v;
  }
  // A team of the class and a runner per leg result (ms; 0 = none yet).
  std::int16_t Joukkue(int sarja, int numero, const char* nimi, std::vector<std::int32_t> tulokset) {
    const int t = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(t, 0);
    if (t < 0) return -1;
    kilpailijat[t]->TeamID = static_cast<std::uint16_t>(numero);
    // The list may be shorter than the relay, which leaves the team without its last runners, but
    // not longer: osuudet_ is indexed unchecked.
    for (std::size_t i = 0; i < tulokset.size(); ++i) {
      const int o = Lisaa_Kilpailija(osuudet_[sarja][i], numero, "Juoksija", 0);
      EXPECT_GE(o, 0);
      if (o < 0) return -1;
      kilpailijat[o]->TeamID = static_cast<std::uint16_t>(numero);
      kilpailijat[o]->Legno = static_cast<std::uint8_t>(i + 1);
      kilpailijat[o]->Totaltime = tulokset[i];
    }
    return static_cast<std::int16_t>(t);
  }
  std::string Sivu(std::vector<std::int16_t> joukkueet, int osuus, int* tulos) {
    // The writer gets a bare pointer, so -1 marks the end of the list. The vector is a copy, and
    // the caller's stays as it was.
    joukkueet.push_back(-1);
    return Tulostiedoston_Sisalto(Polku("sivu.html"), [&](int t) {
      *tulos = Kirjoita_Osuustilanne_HTML(&t, joukkueet.data(), osuus);
    });
  }

  char tarkkuus_ = 0;
  std::map<int, std::vector<int>> osuudet_;
};

// The table row that holds the text, from its "<tr" to its "</tr>".
std::string Rivi(const std::string& sivu, const std::string& teksti) {
  // Takes the first occurrence of the text, then the nearest row start before it and row end after
  // it. The 5 below is the length of the closing row tag. Missing text, or no such tag on one
  // side, gives an empty string.
  const std::size_t kohta = sivu.find(teksti);
  if (kohta == std::string::npos) return {};
  const std::size_t alku = sivu.rfind("<tr", kohta);
  const std::size_t loppu = sivu.find("</tr>", kohta);
  if (alku == std::string::npos || loppu == std::string::npos) return {};
  return sivu.substr(alku, loppu + 5 - alku);
}

TEST_F(OsuustilanneHtml, ClassesInOrderTeamsWithoutATimeLastWithoutAPlace) {
  Malli();
  const int v3 = Viesti("V3", "Viesti 3", 3);
  const int v2 = Viesti("V2", "Viesti 2", 2);
  // After two legs Ahkera has 3650000 ms and Kiri 3700000, so Ahkera leads although it is made
  // later. Veto has the fastest first leg of the class but no second.
  const auto kiri = Joukkue(v3, 1, "Kiri", {1800000, 1900000, 0});
  const auto hiihto = Joukkue(v3, 2, "Hiihto", {0, 0, 0});
  const auto ahkera = Joukkue(v3, 3, "Ahkera", {1750000, 1900000, 0});
  const auto veto = Joukkue(v3, 4, "Veto", {1700000, 0, 0});
  const auto nousu = Joukkue(v2, 5, "Nousu", {1600000, 1600000});
  // The list mixes the classes; the page takes them in class order.
  int tulos = -9;
  const std::string sivu = Sivu({nousu, hiihto, kiri, veto, ahkera}, 2, &tulos);
  EXPECT_EQ(tulos, 5);
  const std::vector<std::string> jarjestys = {"Viesti 3", "Ahkera", "Kiri", "Veto", "Hiihto", "Viesti 2", "Nousu"};
  std::size_t edellinen = 0;
  for (const std::string& nimi : jarjestys) {
    const std::size_t kohta = sivu.find(nimi);
    // npos is the largest size value and would pass the order check below, so it is ruled out
    // first.
    ASSERT_NE(kohta, std::string::npos) << nimi << "\n" << sivu;
    EXPECT_GT(kohta, edellinen) << nimi << "\n" << sivu;
    edellinen = kohta;
  }
  EXPECT_NE(sivu.find("tilanne 2. osuudella"), std::string::npos) << sivu;
  EXPECT_NE(Rivi(sivu, "Ahkera").find(">1.<"), std::string::npos) << sivu;
  EXPECT_NE(Rivi(sivu, "Kiri").find(">2.<"), std::string::npos) << sivu;
  // One leg through: behind both teams of two legs.
  EXPECT_NE(Rivi(sivu, "Veto").find(">3.<"), std::string::npos) << sivu;
  const std::string hiihdon_rivi = Rivi(sivu, "Hiihto");
  // A search in an empty string finds nothing, so a missing row would pass the four checks below.
  ASSERT_FALSE(hiihdon_rivi.empty());
  for (const char* sija : {">1.<", ">2.<", ">3.<", ">4.<"})
    EXPECT_EQ(hiihdon_rivi.find(sija), std::string::npos) << hiihdon_rivi;
  EXPECT_NE(Rivi(sivu, "Nousu").find(">1.<"), std::string::npos) << sivu;
  EXPECT_EQ(sivu.substr(sivu.size() - 7), "</html>") << sivu;

  const std::string raportti = Tarkista_Html_Sivu(Polku("sivu.html"));
  if (!raportti.empty()) {
    EXPECT_EQ(raportti, "errors: 0\ntables: 1 rows: 8\n") << raportti;
  }
  // A picture of the page for people to look at.
  if (Chromium_Saatavilla()) {
    bool kuva = false;
    const std::string dom = Chromium_Dom(Polku("sivu.html"), "osuustilanne", &kuva);
    EXPECT_NE(dom.find("Ahkera"), std::string::npos) << dom;
    EXPECT_TRUE(kuva);
  }
}

TEST_F(OsuustilanneHtml, WithoutLayoutColumnsNothingIsWritten) {
  const int v3 = Viesti("V3", "Viesti 3", 3);
  const auto kiri = Joukkue(v3, 1, "Kiri", {1800000, 1900000, 0});
  int tulos = -9;
  EXPECT_EQ(Sivu({kiri}, 1, &tulos), "");
  EXPECT_EQ(tulos, -1);
  // With the layout in place, leg 0 is what stops the second call, and it gives 0 instead of the
  // -1 for a missing layout.
  Malli();
  EXPECT_EQ(Sivu({kiri}, 0, &tulos), "");
  EXPECT_EQ(tulos, 0);
}

TEST_F(OsuustilanneHtml, TeamMissingARunnerEndsThePageWithNoRows) {
  Malli();
  const int v3 = Viesti("V3", "Viesti 3", 3);
  const auto kiri = Joukkue(v3, 1, "Kiri", {1800000, 1900000, 0});
  // Two results for three legs: the third runner does not exist, unlike Kiri's, who exists with
  // time 0. That drops the rows of both teams even though the page is asked for leg 2.
  const auto vajaa = Joukkue(v3, 2, "Vajaa", {1800000, 1900000});
  int tulos = -9;
  const std::string sivu = Sivu({kiri, vajaa}, 2, &tulos);
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(sivu.find("Kiri"), std::string::npos) << sivu;
  // The page is still whole.
  EXPECT_NE(sivu.find("</table>"), std::string::npos) << sivu;
  EXPECT_EQ(sivu.substr(sivu.size() - 7), "</html>") << sivu;
}

TEST_F(OsuustilanneHtml, RelayOfMoreThanTwentyLegsIsLeftOut) {
  Malli();
  const int pitka = Viesti("P", "Pitkä", 3);
  const int v2 = Viesti("V2", "Viesti 2", 2);
  const auto p = Joukkue(pitka, 1, "Pitkäveto", {1800000, 1900000, 0});
  const auto n = Joukkue(v2, 2, "Nousu", {1600000, 1600000});
  // Raised after the teams are made, so the class has three leg classes but claims 21 legs. The
  // count of 1 below is Nousu's team.
  sarjat[pitka].Legs = 21;
  int tulos = -9;
  const std::string sivu = Sivu({p, n}, 1, &tulos);
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(sivu.find("Pitkä"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("Nousu"), std::string::npos) << sivu;
}

TEST_F(OsuustilanneHtml, ClassesAboveTheOldLimitOf254AreListed) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1200, 1254), 0);
  Malli();
  for (int i = 0; i < 300; ++i) ASSERT_GE(Tee_Testisarja(("X" + std::to_string(i)).c_str()), 1);
  const int v3 = Viesti("V3", "Viesti 3", 3);
  ASSERT_GT(v3, 254);
  const auto kiri = Joukkue(v3, 1, "Kiri", {1800000, 1900000, 0});
  int tulos = -9;
  const std::string sivu = Sivu({kiri}, 2, &tulos);
  EXPECT_EQ(tulos, 1);
  EXPECT_NE(Rivi(sivu, "Kiri").find(">1.<"), std::string::npos) << sivu;
}

TEST(OsuustilanneHtmlRivit, TeamsWithoutATimeGetNoLeaderTimeForTheirDifference) {
  // Sorted rows: summa, second value, distance, status order, team, class.
  const std::vector<Osuustilannerivi> rivit = {
      {100000, 0, 10000, 1, 3, 7},
      {100000, 0, 10000, 1, 4, 7},
      {120000, 0, 10000, 1, 5, 7},
      {0, 0, 0, 1, 6, 7},
  };
  const std::vector<Osuustilanteen_HTML_Rivi> odotettu = {
      {3, 100000, 1, 100000},
      {4, 100000, 1, 100000},
      {5, 120000, 3, 100000},
      {6, 0, -777, 86400001},
  };
  EXPECT_EQ(Osuustilanteen_HTML_Rivit(rivit), odotettu);
}

TEST(OsuustilanneHtmlRivit, NoTeamWithATimeLeavesEveryDifferenceEmpty) {
  // A sum of 0 is not taken as a leading time, whether the status order is 1 or 5.
  const std::vector<Osuustilannerivi> rivit = {
      {0, 0, 0, 1, 8, 7},
      {0, 0, 0, 5, 9, 7},
  };
  const std::vector<Osuustilanteen_HTML_Rivi> odotettu = {
      {8, 0, -777, 86400001},
      {9, 0, -777, 86400001},
  };
  EXPECT_EQ(Osuustilanteen_HTML_Rivit(rivit), odotettu);
  EXPECT_TRUE(Osuustilanteen_HTML_Rivit({}).empty());
}

}  // namespace
