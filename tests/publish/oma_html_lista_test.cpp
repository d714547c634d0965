// The operator's own HTML table of chosen competitors: the layout OmaHTML,
// its table tag, headings of the first one's class, one row each, the page
// always one file; without columns the file is closed and the operator told.
#include "publish/oma_html_lista.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/tulostiedosto.h"
#include "racedata/yhteiset.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// Checks the HTML table written for competitors that an operator has picked. The fixture points
// the settings file into the test folder, where Malli() stores the layout, and Kirjoita() opens
// lista.htm, ends the list with -1, calls the writer and reads the page back. The writer's result
// tells who closes the file: the caller after a positive one, the writer itself after 0. Laske
// counts the matches of a text in the page, moving on by one character after each, so overlapping
// matches count too.
int Laske(const std::string& teksti, const std::string& haettava) {
  int n = 0;
  for (std::size_t i = teksti.find(haettava); i != std::string::npos; i = teksti.find(haettava, i + 1)) ++n;
  return n;
}

class OmaHtmlLista : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    // Both settings are globals, so they are kept for TearDown before the tests get a page without
    // frames and without the warnings block.
    kehys_ = HTMLKehys, varoitukset_ = varoitukset;
    HTMLKehys = 0, varoitukset = 0;
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.ini").c_str());
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Syyskisat", sizeof sarjat[0].Classname);
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    HTMLKehys = kehys_, varoitukset = varoitukset_;
    asetustiedosto[0] = '\0';
    // With section, key and value all null the Win32 call changes no key; it flushes the cached
    // copy of the file.
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Kisatesti::TearDown();
  }
  std::int16_t Uusi(int numero, const char* nimi, std::int32_t tulos, int sija) {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    return static_cast<std::int16_t>(k);
  }
  void Malli() {
    // The layout is stored by the tests that need it and not in SetUp, because one test depends on
    // there being no columns. HTMLLeveys and HTMLReunus end up in the table tag as width='80%'
    // border='1'.
    ASSERT_TRUE(WritePrivateProfileString("OmaHTML", "Field_1", "110;0;R\"\"__", ini_polku));
    ASSERT_TRUE(WritePrivateProfileString("OmaHTML", "Field_2", "97;0;R\"\"__", ini_polku));
    ASSERT_TRUE(WritePrivateProfileString("OmaHTML", "Field_3", "99;0;L\"\"__", ini_polku));
    ASSERT_TRUE(WritePrivateProfileString("OmaHTML", "HTMLLeveys", "80%", ini_polku));
    ASSERT_TRUE(WritePrivateProfileString("OmaHTML", "HTMLReunus", "1", ini_polku));
  }
  // The list written into lista.htm by a caller that closes the file after
  // a written page; the result and the page.
  std::string Kirjoita(std::vector<std::int16_t> lista, int* tulos) {
    lista.push_back(-1);
    int t = Luo_Tulostiedosto(Polku("lista.htm").c_str());
    EXPECT_GE(t, 0);
    *tulos = Kirjoita_Oma_HTML_lista(t, lista.data());
    if (*tulos > 0) Sulje_Tulostiedosto(t, nullptr);
    return Lue_Html_Sivu_8bit(Polku("lista.htm"));
  }

  int sarja_ = 0;
  unsigned char kehys_ = 0;
  int varoitukset_ = 0;
};

TEST_F(OmaHtmlLista, ATableOfTheListedByTheOwnLayout) {
  Malli();
  const auto a = Uusi(7, "Aalto <Aki>", 3600000, 1);
  const auto b = Uusi(9, "Berg & Bo", 3660000, 2);
  int tulos = 0;
  // b is passed before a although a has the better time and rank, so the order on the page can
  // come from the list alone.
  const std::string sivu = Kirjoita({b, a}, &tulos);
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Laske(sivu, "<table width='80%' border='1'>\r\n"), 1) << sivu;
  EXPECT_EQ(Laske(sivu, "<tr class='SARJA'>"), 1);
  EXPECT_EQ(Laske(sivu, "</table>\r\n"), 1);
  // In the list's order, escaped.
  const std::size_t berg = sivu.find(">Berg &amp; Bo</td>");
  const std::size_t aalto = sivu.find(">Aalto &lt;Aki&gt;</td>");
  ASSERT_NE(berg, std::string::npos) << sivu;
  ASSERT_NE(aalto, std::string::npos);
  EXPECT_LT(berg, aalto);
  // The parser may be absent from the machine, so this check runs when it is there. Its three rows
  // are the heading and the two competitors.
  if (Html_Jasennin_Saatavilla()) {
    EXPECT_EQ(Tarkista_Html_Sivu(Polku("lista.htm")), "errors: 0\ntables: 1 rows: 3\n");
  }
}

TEST_F(OmaHtmlLista, CommentsUnderTheRowOrInTheWarningsAtTheEnd) {
  Malli();
  const auto a = Uusi(7, "Aalto Aki", 3600000, 1);
  const auto b = Uusi(9, "Berg Bo", 3660000, 2);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(a, "Kaatui <laskussa>"), 1);
  int tulos = 0;
  std::string sivu = Kirjoita({a, b}, &tulos);
  EXPECT_EQ(Laske(sivu, "Kaatui &lt;laskussa&gt;"), 1) << sivu;
  EXPECT_EQ(Laske(sivu, "class='VARO'"), 0);
  // With warnings on, the comment moves from under its competitor's row to the VARO block after
  // the last row, and still appears once.
  varoitukset = 1;
  sivu = Kirjoita({a, b}, &tulos);
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Laske(sivu, "Kaatui &lt;laskussa&gt;"), 1) << sivu;
  // The block follows the rows.
  const std::size_t varo = sivu.find("<tr class='VARO'");
  ASSERT_NE(varo, std::string::npos) << sivu;
  EXPECT_LT(sivu.find(">Berg Bo</td>"), varo);
  EXPECT_LT(varo, sivu.find("Kaatui"));
}

TEST_F(OmaHtmlLista, AFramesetSettingStillGivesOneFile) {
  Malli();
  HTMLKehys = 1;
  const auto a = Uusi(7, "Aalto Aki", 3600000, 1);
  int tulos = 0;
  const std::string sivu = Kirjoita({a}, &tulos);
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(sivu.find("<frameset"), std::string::npos);
  EXPECT_NE(sivu.find(">Aalto Aki</td>"), std::string::npos) << sivu;
  // The writer must leave the setting as the operator had it, although the page came out without
  // frames.
  EXPECT_EQ(HTMLKehys, 1);
}

// A competitor removed after the rows were chosen is no row of the table.
TEST_F(OmaHtmlLista, ARemovedCompetitorIsLeftOut) {
  Malli();
  const auto a = Uusi(7, "Aalto Aki", 3600000, 1);
  const auto b = Uusi(9, "Berg Bo", 3660000, 2);
  kilpailijat[a]->ClassID = 0;
  int tulos = 0;
  const std::string sivu = Kirjoita({a, b}, &tulos);
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(sivu.find("Aalto Aki"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find(">Berg Bo</td>"), std::string::npos);
  // The search text is the common start of PARITON and PARILLINEN, so it counts competitor rows
  // and not the heading row, whose class is SARJA.
  EXPECT_EQ(Laske(sivu, "<tr class='PARI"), 1);
}

TEST_F(OmaHtmlLista, WithoutColumnsTheFileIsClosedAndTheOperatorTold) {
  const auto a = Uusi(7, "Aalto Aki", 3600000, 1);
  // The responder answers the message box in place of a person, so it has to exist before the
  // call. Malli() is not called, which leaves the layout without columns.
  pftest::ScriptedResponder vastaaja;
  int tulos = -1;
  Kirjoita({a}, &tulos);
  EXPECT_EQ(tulos, 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ei määritetty tietosarakkeita");
  EXPECT_EQ(vastaaja.shown[0].caption, "OmaHTML");
  EXPECT_EQ(vastaaja.shown[0].flags & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
  // Closed here: the file is in place, with nothing but its mark.
  EXPECT_EQ(Lue_Tiedosto(Polku("lista.htm")), "\xEF\xBB\xBF");
}

}  // namespace
