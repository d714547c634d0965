// The splits rows of HTML result tables under a competitor's own row.
#include "publish/valiaikarivit_html.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "publish/html_tulokset.h"
#include "publish/html_tulossivu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/rivimallit.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/yhteiset.h"
#include "results/tulosteet.h"
#include "splits/valiaikarivit_testi.h"
#include "support/html_tarkistus.h"

namespace {

using namespace valiaikarivit_testi;

constexpr char R[] = "<td style='text-align:right;'>";
constexpr char L[] = "<td style='text-align:left;'>";

// A row of the cells, each given whole, padded to five columns.
std::string Rivi5(const std::string& luokka, const std::vector<std::string>& solut) {
  std::string rivi = "<tr class='" + luokka + "'>";
  for (const std::string& s : solut) rivi += s;
  // The padding cell holds a blank, while a cell the writer leaves empty is Solu(R, "") with an
  // alignment style and no text. The two differ in the comparison, so a row's fourth cell has to
  // be given explicitly; four given cells then get one blank fifth.
  for (std::size_t i = solut.size(); i < 5; ++i) rivi += "<td> </td>";
  return rivi + "</tr>\r\n";
}
std::string Solu(const char* avaus, const std::string& teksti) { return avaus + teksti + "</td>"; }

// Gives each test a class with splits at 2.5 and 5 km and four competitors whose times, in
// milliseconds, fix the expected places. At 2.5 km b leads with 9.50, a and c share 10.00, and d
// has 10.20. c lacks the 5 km split and d lacks a finish, which gives the tests their two kinds of
// gap.
class ValiaikarivitHtml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The history setting is a global that some tests overwrite, so its value is kept here and put
    // back in TearDown.
    historia_ = tulostuksen_historia;
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.ini").c_str());
    s_ = Pistesarja("H21", {2500, 5000});
    ASSERT_GE(s_, 1);
    a_ = Juoksija(s_, 1, {{2500, 600000}, {5000, 1230000}}, 1800000, 1);
    b_ = Juoksija(s_, 2, {{2500, 590000}, {5000, 1260000}}, 1860000, 2);
    c_ = Juoksija(s_, 3, {{2500, 600000}}, 1920000, 3);
    d_ = Juoksija(s_, 4, {{2500, 620000}, {5000, 1300000}});
    ASSERT_GE(d_, 0);
    // Place, name, club, result.
    const char* sarakkeet[] = {"110;0;R\"\"__", "99;0;L\"\"__", "102;0;L\"\"__", "105;0;R\"\"__"};
    for (int i = 0; i < 4; ++i) {
      const std::string avain = "Field_" + std::to_string(i + 1);
      ASSERT_TRUE(WritePrivateProfileString("Rivi", avain.c_str(), sarakkeet[i], ini_polku));
    }
    // The return value is the number of columns read, which must match the four Field_ keys
    // written above.
    ASSERT_EQ(Lue_Rivimalli("Rivi", ini_polku, &malli_), 4);
  }
  void TearDown() override {
    // Only the page test stores a handle here. The check covers a test that ends before its own
    // close.
    if (tiedosto_ >= 0) tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
    tulostuksen_historia = historia_;
    asetustiedosto[0] = '\0';
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Kisatesti::TearDown();
  }
  // Returns the text written to the file and passes the writer's own return value out through
  // tulos. The row width given is 5 although malli_ has four columns, so the expected rows end in
  // a padding cell.
  std::string Kirjoita(int (*kirjoitin)(int, int, const Rivimalli*, int, int), int kilpailija, int* tulos) {
    return Tulostiedoston_Sisalto(Polku("rivit.html"), [&](int t) { *tulos = kirjoitin(t, kilpailija, &malli_, 5, 1); });
  }

  int s_ = 0, a_ = -1, b_ = -1, c_ = -1, d_ = -1;
  Rivimalli malli_{};
  int tiedosto_ = -1;

 private:
  int historia_ = 60;
};

// Each row has the leg first and then the time from the start, both with place and speed. For a at
// 5 km the leg is 20.30 - 10.00 = 10.30, and 2500 m in 630 s is 14.286 km/h; the total, 5000 m in
// 1230 s, is 14.634 km/h. The finish leg is 30.00 - 20.30 = 9.30.
TEST_F(ValiaikarivitHtml, ValiajatSijoinJaNopeuksin) {
  int tulos = 0;
  const std::string html = Kirjoita(Kirjoita_Valiajat_HTML, a_, &tulos);
  // One row for each of the two split points and one for the finish.
  EXPECT_EQ(tulos, 3);
  const std::string odotettu =
      Rivi5("PARITON", {Solu(R, "2.5 km"), Solu(L, " 10.00,0 ( 2.)&nbsp;&nbsp; 15.000 km/t"),
                        Solu(L, " 10.00,0 ( 2.)&nbsp;&nbsp; 15.000 km/t"), Solu(R, "")}) +
      Rivi5("PARITON", {Solu(R, "5.0 km"), Solu(L, " 10.30,0 ( 1.)&nbsp;&nbsp; 14.286 km/t"),
                        Solu(L, " 20.30,0 ( 1.)&nbsp;&nbsp; 14.634 km/t"), Solu(R, "")}) +
      Rivi5("PARITON", {Solu(R, "7.5 km"), Solu(L, " 9.30,0 ( 1.)&nbsp;&nbsp; 15.789 km/t"),
                        Solu(L, " 30.00,0 ( 1.)&nbsp;&nbsp; 15.000 km/t"), Solu(R, "")});
  EXPECT_EQ(html, odotettu);
}

// A point not passed: no times on its row, no final leg; a competitor
// without a result has an empty finish row.
TEST_F(ValiaikarivitHtml, OhitettuPisteJaTuloksetonMaali) {
  struct Tapaus {
    int* kilpailija;
    std::string toinen, maali;
  };
  // c keeps its finish total, because 7500 m in 1920 s needs no split, but its last leg would have
  // to start from the missing 5 km time. d is third at 5 km on both the leg, 21.40 - 10.20 =
  // 11.20, and the total.
  const Tapaus tapaukset[] = {
      {&c_, Rivi5("PARITON", {Solu(R, "5.0 km"), Solu(L, ""), Solu(L, ""), Solu(R, "")}),
       Rivi5("PARITON", {Solu(R, "7.5 km"), Solu(L, ""), Solu(L, " 32.00,0 ( 3.)&nbsp;&nbsp; 14.062 km/t"),
                         Solu(R, "")})},
      {&d_, Rivi5("PARITON", {Solu(R, "5.0 km"), Solu(L, " 11.20,0 ( 3.)&nbsp;&nbsp; 13.235 km/t"),
                              Solu(L, " 21.40,0 ( 3.)&nbsp;&nbsp; 13.846 km/t"), Solu(R, "")}),
       Rivi5("PARITON", {Solu(R, "7.5 km"), Solu(L, ""), Solu(L, ""), Solu(R, "")})},
  };
  for (const Tapaus& t : tapaukset) {
    int tulos = 0;
    const std::string html = Kirjoita(Kirjoita_Valiajat_HTML, *t.kilpailija, &tulos);
    EXPECT_EQ(tulos, 3);
    // Searching from offset 1 passes over the first row's tag, so toinen is the start of the
    // second row and maali that of the third.
    const std::size_t toinen = html.find("<tr", 1), maali = html.find("<tr", toinen + 1);
    ASSERT_NE(maali, std::string::npos) << html;
    EXPECT_EQ(html.substr(toinen, maali - toinen), t.toinen);
    EXPECT_EQ(html.substr(maali), t.maali);
  }
}

// The same times as in the first test, now without places: 2500 m in 600 s is 4.167 m/s, and the
// last leg, 2500 m in 570 s, is 4.386 m/s.
TEST_F(ValiaikarivitHtml, MatkatMetreinaJaOmatIlmanSijoja) {
  sarjat[s_].LiputA |= SARJA_A_MATKAT_METREINA;
  // Metres per second.
  sarjat[s_].LiputB |= 1u << SARJA_B_NOPEUDEN_KOODAUS_SIIRTO;
  int tulos = 0;
  const std::string html = Kirjoita(Kirjoita_Omat_Valiajat_HTML, a_, &tulos);
  EXPECT_EQ(tulos, 3);
  const std::size_t toinen = html.find("<tr", 1), maali = html.find("<tr", toinen + 1);
  ASSERT_NE(maali, std::string::npos) << html;
  EXPECT_EQ(html.substr(0, toinen),
            Rivi5("PARITON", {Solu(R, " 2500 m"), Solu(L, " 10.00,0 &nbsp;&nbsp;  4.167 m/sek"),
                              Solu(L, " 10.00,0 &nbsp;&nbsp;  4.167 m/sek"), Solu(R, "")}));
  EXPECT_EQ(html.substr(maali),
            Rivi5("PARITON", {Solu(R, " 7500 m"), Solu(L, " 9.30,0 &nbsp;&nbsp;  4.386 m/sek"),
                              Solu(L, " 30.00,0 &nbsp;&nbsp;  4.167 m/sek"), Solu(R, "")}));
}

TEST_F(ValiaikarivitHtml, OmatIlmanPisteitaVainMaalirivi) {
  // Only the count is cleared; the competitor's split times stay. With no earlier point the finish
  // leg runs from the start, so leg and total are both 30.00. The writer with places gives no rows
  // at all for such a class, not even the finish.
  sarjat[s_].Intermedpoints = 0;
  int tulos = 0;
  EXPECT_EQ(Kirjoita(Kirjoita_Omat_Valiajat_HTML, a_, &tulos),
            Rivi5("PARITON", {Solu(R, "7.5 km"), Solu(L, " 30.00,0 &nbsp;&nbsp; 15.000 km/t"),
                              Solu(L, " 30.00,0 &nbsp;&nbsp; 15.000 km/t"), Solu(R, "")}));
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Kirjoita(Kirjoita_Valiajat_HTML, a_, &tulos), "");
  EXPECT_EQ(tulos, 0);
}

// Two points share a row, each with distance, place and time but no speed, and there is no finish
// row. The 10 km point has a zero time, so its cell is present but empty.
TEST_F(ValiaikarivitHtml, TiivisKaksiRivilleViimeinenYksin) {
  const int s = Pistesarja("D21", {2500, 5000, 7500, 10000}, '>', 12000);
  ASSERT_GE(s, 1);
  const int k = Juoksija(s, 21, {{2500, 600000}, {5000, 1230000}, {7500, 1800000}, {10000, 0}});
  ASSERT_GE(k, 0);
  // Starts at -1 so that the expected 0 can only come from the writer.
  int tulos = -1;
  const std::string html = Kirjoita(Kirjoita_Tiivis_Valiaikarivi_HTML, k, &tulos);
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(html, Rivi5("PARITON", {"<td> </td>", Solu(L, " 2.5 km&nbsp;&nbsp;( 1.) 10.00,0"),
                                    Solu(L, " 5.0 km&nbsp;&nbsp;( 1.) 20.30,0"), "<td> </td>"}) +
                      Rivi5("PARITON", {"<td> </td>", Solu(L, " 7.5 km&nbsp;&nbsp;( 1.) 30.00,0"), Solu(L, ""),
                                        "<td> </td>"}));
}

// The result row writes the extra rows of the kind set for the lists.
TEST_F(ValiaikarivitHtml, TulosriviKirjoittaaLisarivinLajinMukaan) {
  struct Tapaus {
    int historia, palautus, riveja;
  };
  // The row count includes the result row itself. Setting 6 adds one row yet returns 0, so the
  // return value cannot be used as the number of rows added.
  const Tapaus tapaukset[] = {{3, 3, 4}, {6, 0, 2}, {15, 3, 4}, {60, 0, 1}};
  for (const Tapaus& t : tapaukset) {
    tulostuksen_historia = t.historia;
    int palautus = -1;
    const std::string html = Tulostiedoston_Sisalto(Polku("tulosrivi.html"), [&](int f) {
      palautus = Kirjoita_Tulosrivi_HTML(f, a_, s_, 1, &malli_, 5, 0, 1, 1800000, 4000);
    });
    EXPECT_EQ(palautus, t.palautus) << t.historia;
    int riveja = 0;
    for (std::size_t i = html.find("<tr"); i != std::string::npos; i = html.find("<tr", i + 1)) ++riveja;
    EXPECT_EQ(riveja, t.riveja) << t.historia << html;
  }
}

// The result page of a class with the splits rows under each row: a valid
// table, and a picture of it where a browser is installed.
TEST_F(ValiaikarivitHtml, TulossivullaValiaikarivit) {
  Kopioi_Teksti_Kenttaan(sarjat[s_].Classname, "Miehet", sizeof sarjat[s_].Classname);
  // Counts d as well, although it has no result.
  sarjat[s_].Athletes = 4;
  sarjat[s_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[s_].LiputC |= SARJA_C_MATKA_METREINA;
  sarjat[s_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  const char* sarakkeet[] = {"110;0;R\"\"__", "97;0;R\"\"__", "99;0;L\"\"__", "102;0;L\"\"__", "105;0;R\"\"__"};
  for (int i = 0; i < 5; ++i) {
    const std::string avain = "Field_" + std::to_string(i + 1);
    ASSERT_TRUE(WritePrivateProfileString("OmaHTML", avain.c_str(), sarakkeet[i], ini_polku));
  }
  tulostuksen_historia = 3;
  const std::string polku = Polku("valiaikasivu.html");
  // The list of class indexes ends at -1.
  std::int16_t lista[] = {static_cast<std::int16_t>(s_), -1};
  tiedosto_ = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(tiedosto_, 0);
  Kirjoita_Tulossivu_HTML(&tiedosto_, lista, "OmaHTML", 0, 0);
  // The file is closed before it is read back below.
  tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
  const std::string sivu = Lue_Html_Sivu_8bit(polku);
  // Three results, each with three rows under it.
  EXPECT_NE(sivu.find(" 20.30,0 ( 1.)&nbsp;&nbsp; 14.634 km/t"), std::string::npos) << sivu;
  // These are b's rows: 5000 m in 1260 s is 14.286 km/h and 7500 m in 1860 s is 14.516 km/h.
  EXPECT_NE(sivu.find(" 21.00,0 ( 2.)&nbsp;&nbsp; 14.286 km/t"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find(" 31.00,0 ( 2.)&nbsp;&nbsp; 14.516 km/t"), std::string::npos) << sivu;
  const std::string raportti = Tarkista_Html_Sivu(polku);
  // An empty report skips the comparison. The length 10 is that of the expected text with its
  // newline and must change along with it.
  if (!raportti.empty()) {
    EXPECT_EQ(raportti.substr(0, 10), "errors: 0\n") << raportti;
  }
  // Without a browser the test ends here, with the text checks above already made.
  if (!Chromium_Saatavilla()) return;
  bool kuva = false;
  const std::string dom = Chromium_Dom(polku, "valiaikarivit_html", &kuva);
  EXPECT_NE(dom.find("</html>"), std::string::npos);
  EXPECT_TRUE(kuva);
}

}  // namespace
