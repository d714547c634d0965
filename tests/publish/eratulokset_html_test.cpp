// The overall results of heat competitions as an HTML page: the column count
// of a class, the title and heading rows, tables shared by classes of the
// same width, ranked and unranked rows and the warnings block.
#include "publish/eratulokset_html.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/testing.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// Athletes are matched by bib.
constexpr std::uint32_t KOHDISTUS_NUMERO = 2u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO;

// Tests write a column layout into the settings file, build heat classes and records in memory,
// and then either call the heading and column functions directly or let Sivu produce a whole page
// through a scripted file dialog. The globals that shape the output are fixed in SetUp and put
// back in TearDown.
class EratuloksetHtml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    varoitukset_ = varoitukset;
    plussaero_ = Plussaero;
    ratatiedot_ = TulosRatatiedot;
    varoitukset = 0;
    Plussaero = '+';
    TulosRatatiedot = 0;
    // The comment texts are looked up in this file, which is why the warnings test writes its note
    // through asetustiedosto and not through ini_polku.
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.ini").c_str());
  }
  void TearDown() override {
    varoitukset = varoitukset_;
    Plussaero = plussaero_;
    TulosRatatiedot = ratatiedot_;
    asetustiedosto[0] = '\0';
    Kisatesti::TearDown();
  }

  // Layout Sprint_HTML from the column values (Field_1 ...).
  void Malli(const std::vector<std::string>& sarakkeet, bool omat_otsikot = false) {
    // Keys are numbered from 1 and written one at a time, so a shorter layout after a longer one
    // in the same test would leave the old later columns in place. A test that rewrites the layout
    // therefore uses the same number of columns again.
    for (std::size_t i = 0; i < sarakkeet.size(); ++i) {
      const std::string avain = "Field_" + std::to_string(i + 1);
      ASSERT_TRUE(WritePrivateProfileString("Sprint_HTML", avain.c_str(), sarakkeet[i].c_str(), ini_polku));
    }
    if (omat_otsikot) {
      // Written when asked for but not taken away by a later call with false, so within a test the
      // plain layout has to come before the one with its own headings.
      ASSERT_TRUE(WritePrivateProfileString("Sprint_HTML", "Sarjansarakeotsikot", "1", ini_polku));
    }
  }
  // Place, name and the levels with place and gap cells.
  void Perusmalli(bool omat_otsikot = false) {
    // The option 0003 gives each level three cells, so a group with qualification and final is 2 +
    // 2 * 3 = 8 columns wide. Many expected spans in the tests below rest on this.
    Malli({"110;0;_\"\"__00x", "99;0;_\"\"__00x", "210;0;_\"\"__0003"}, omat_otsikot);
  }

  // A complete heat class of the group on the level.
  int Era(const char* koodi, const char* nimi, int ryhma, int taso) {
    // Classes are numbered in the order they are made, which the tests use: the qualification is
    // found as the final's number less one.
    const int s = Tee_Testisarja(koodi);
    EXPECT_GE(s, 1);
    if (s < 1) return -1;
    Sarja& c = sarjat[s];
    Kopioi_Teksti_Kenttaan(c.Classname, nimi, sizeof c.Classname);
    c.ClassGroup = static_cast<std::uint16_t>(ryhma);
    c.LiputA |= SARJA_A_VALMIS | SARJA_A_ERAMUOTOINEN;
    c.LiputB |= KOHDISTUS_NUMERO | (static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO);
    if (taso == ERATASO_FINAALI) c.Heat = 1;
    return s;
  }
  // The athlete's record in a heat class.
  int Urheilija(int sarja, int numero, const char* nimi, std::int32_t tulos, int sija, std::uint32_t tila = 0) {
    // The result is set directly, without a ranking run. The status is or-ed on top of the flags
    // the new record already has. Unranked athletes are made by giving place 0 with a status.
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    kilpailijat[k]->Flags |= tila;
    return k;
  }
  // A group of a qualification and a final with three athletes.
  int Kilpailu(const char* etuliite, int ryhma, const char* karsinnan_nimi = "Miehet Karsinta") {
    const std::string p = etuliite;
    // The qualification must be made right before the final, as callers get just the final's
    // number back and count the qualification as finaali - 1.
    const int karsinta = Era((p + "K").c_str(), karsinnan_nimi, ryhma, ERATASO_KARSINTA);
    const int finaali = Era((p + "F").c_str(), "Miehet Finaali", ryhma, ERATASO_FINAALI);
    // Bibs start from ten times the group number, so group 1 has 11 to 13 and group 2 has 21 to
    // 23. Heats are joined by bib, so the groups must not share any.
    const int b = ryhma * 10;
    Urheilija(karsinta, b + 1, (p + " Aalto").c_str(), 180000, 2);
    Urheilija(karsinta, b + 2, (p + " Berg").c_str(), 175000, 1);
    Urheilija(karsinta, b + 3, (p + " Cedar").c_str(), 190000, 3);
    // The final turns the qualification order round: Berg won the first heat but Aalto the final.
    // An overall list with Aalto first therefore shows that the final decides. Cedar has no final
    // and comes third.
    Urheilija(finaali, b + 1, (p + " Aalto").c_str(), 170000, 1);
    Urheilija(finaali, b + 2, (p + " Berg").c_str(), 171000, 2);
    return finaali;
  }

  // The page of the chosen classes written into sivu.htm; its 8-bit text.
  std::string Sivu(std::vector<std::int16_t> valitut, int* tulos) {
    // The list of chosen classes ends at a zero, which is added here so that tests can name just
    // the classes.
    valitut.push_back(0);
    pftest::ScriptedResponder vastaaja;
    // The answer has to be queued before the page is asked for, because the file dialog takes it
    // from the responder during the call.
    vastaaja.QueueFile(Polku("sivu.htm"));
    *tulos = Kirjoita_Eratulokset_HTML(valitut.data());
    kysymykset_ = vastaaja.shown.size();
    viestit_ = vastaaja.Texts();
    return Lue_Html_Sivu_8bit(Polku("sivu.htm"));
  }

  std::size_t kysymykset_ = 0;
  std::vector<std::string> viestit_;

 private:
  int varoitukset_ = 0;
  char plussaero_ = ' ';
  unsigned char ratatiedot_ = 0;
};

// Counts occurrences that don't overlap, as the search goes on after the end of each hit. The text
// sought must not be empty, or the search would stay at the same place for ever.
std::size_t Montako(const std::string& teksti, const std::string& osa) {
  std::size_t n = 0;
  for (std::size_t p = teksti.find(osa); p != std::string::npos; p = teksti.find(osa, p + osa.size())) ++n;
  return n;
}

struct Sarakekohta {
  const char* tasosarake;  // Field_ value of the level column
  int sarakkeita;
};

// Levels 1, 2, 5 and 6 run; place, name, an appended club and the levels.
TEST_F(EratuloksetHtml, ColumnCountFollowsThePartsOfTheLevelColumn) {
  // The 2 stands for place and name; the club is appended to another column and adds nothing. The
  // digits at the end of the level column are option bits in hexadecimal: 0013 is place, gap and
  // the bit that joins them, so a level has a value cell and one shared cell, in all 2 + 4 * 2 =
  // 10.
  const Sarakekohta kohdat[] = {
      {"210;0;_\"\"__00x", 2 + 4 * 1},   // value only
      {"210;0;_\"\"__0001", 2 + 4 * 2},   // place in a cell of its own
      {"210;0;_\"\"__0005", 2 + 4 * 1},   // place below the value
      {"210;0;_\"\"__0003", 2 + 4 * 3},   // place and gap in cells of their own
      {"210;0;_\"\"__000B", 2 + 4 * 2},   // gap below the value
      {"210;0;_\"\"__0013", 2 + 4 * 2},   // gap and place together in the place cell
  };
  // The index is the level. Four levels have a value other than zero, hence the factor 4 in the
  // expected counts.
  std::int16_t tasot[16] = {0, 12, 30, 0, 0, 8, 6};
  for (const Sarakekohta& k : kohdat) {
    Malli({"110;0;_\"\"__00x", "99;0;_\"\"__00x", "102;0;A\"\"__00x", k.tasosarake});
    Rivimalli malli{};
    ASSERT_EQ(Lue_Rivimalli("Sprint_HTML", ini_polku, &malli), 4);
    EXPECT_EQ(Laske_Erasarakkeet(&malli, 0, tasot), k.sarakkeita) << k.tasosarake;
  }
  // The appended column is the only one that adds nothing.
  Malli({"110;0;_\"\"__00x", "99;0;_\"\"__00x", "102;0;L\"\"__00x", "210;0;_\"\"__00x"});
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Sprint_HTML", ini_polku, &malli), 4);
  // Now the club has a column of its own: place, name and club make 3, and four levels with a
  // value cell alone make 4.
  EXPECT_EQ(Laske_Erasarakkeet(&malli, 0, tasot), 7);
}

// A semi-final level made of two part classes (type 2): each part and the
// total get the value, place and gap cells.
class EratuloksetHtmlOsat : public EratuloksetHtml {
 protected:
  // Makes the semi-final a total of two part classes. The parts get no group or level themselves;
  // SumClass alone ties them to the semi-final. Tests must call this before they use karsinta_ or
  // valiera_, which are 0 until then.
  void Osakilpailu() {
    karsinta_ = Era("MK", "Miehet Karsinta", 4, ERATASO_KARSINTA);
    valiera_ = Era("MV", "Miehet Välierä", 4, ERATASO_VALIERA);
    sarjat[valiera_].LiputB |= SARJATYYPPI_KOKONAISTULOS;
    for (const char* koodi : {"MV1", "MV2"}) {
      const int o = Tee_Testisarja(koodi);
      ASSERT_GE(o, 1);
      sarjat[o].SumClass = static_cast<std::uint16_t>(valiera_);
      osat_.push_back(o);
    }
  }
  int karsinta_ = 0, valiera_ = 0;
  std::vector<int> osat_;
};

// A summed class that is itself a heat shows no cells in the rows, so it
// gets no heading either: the headings stay as wide as the rows.
TEST_F(EratuloksetHtmlOsat, ASummedHeatClassGetsNoHeading) {
  Osakilpailu();
  const int era = Tee_Testisarja("MV3");
  ASSERT_GE(era, 1);
  sarjat[era].SumClass = static_cast<std::uint16_t>(valiera_);
  // A heat level on the summed class is what sets it apart from MV1 and MV2, which have none.
  sarjat[era].LiputB |= static_cast<std::uint32_t>(ERATASO_FINAALI) << SARJA_B_ERAN_TASO_SIIRTO;
  Perusmalli();
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Sprint_HTML", ini_polku, &malli), 3);
  std::int16_t tasot[16] = {0, 5, 0, 0, 0, 4};
  // The same width as with two parts: 2 + 3 + 9 = 14. Had MV3 counted as a part, it would have
  // added three cells and made 17, and the title would span more columns than the rows fill.
  EXPECT_EQ(Laske_Erasarakkeet(&malli, karsinta_, tasot), 2 + 3 + 9);
  const std::string otsikot = Tulostiedoston_Sisalto(Polku("c.htm"), [&](int t) {
    Kirjoita_Eratulosten_Otsikko_HTML(t, karsinta_, valiera_, &malli, tasot, 14, 0);
  });
  EXPECT_EQ(otsikot.find("MV3"), std::string::npos) << otsikot;
}

TEST_F(EratuloksetHtmlOsat, PartClassesGetHeadingsOfTheirOwnAndATotal) {
  Osakilpailu();
  Perusmalli();
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Sprint_HTML", ini_polku, &malli), 3);
  std::int16_t tasot[16] = {0, 5, 0, 0, 0, 4};
  // Qualification 3 cells, semi-final 3 x (2 parts + total).
  EXPECT_EQ(Laske_Erasarakkeet(&malli, karsinta_, tasot), 2 + 3 + 9);

  const std::string numeroidut = Tulostiedoston_Sisalto(Polku("a.htm"), [&](int t) {
    // The last argument chooses how the parts are named: 1 numbers them, for rows that come from
    // different classes, and 0 uses the class codes. The width of 14 is given by the caller and
    // returned, and the title row splits it as 2 + 12.
    EXPECT_EQ(Kirjoita_Eratulosten_Otsikko_HTML(t, karsinta_, valiera_, &malli, tasot, 14, 1), 14);
  });
  EXPECT_EQ(numeroidut,
            "<tr class='SARJA'><td colspan='2'><a name='MV'><b>MV</b></a></td><td colspan='12'><b>"
            "Miehet Kokonaistulokset</b></td></tr>\r\n"
            "<tr class='SARJA'><th>Sija</th><th>Nimi</th>"
            "<th>Karsinta</th><th>Sija</th><th>+Ero</th>"
            "<th>Veto 1</th><th>Sija</th><th>+Ero</th>"
            "<th>Veto 2</th><th>Sija</th><th>+Ero</th>"
            "<th>Yht.</th><th>Sija</th><th>+Ero</th></tr>\r\n");
  // All rows of one class: the parts go by their codes and the total by the level's.
  const std::string koodeittain = Tulostiedoston_Sisalto(Polku("b.htm"), [&](int t) {
    Kirjoita_Eratulosten_Otsikko_HTML(t, karsinta_, valiera_, &malli, tasot, 14, 0);
  });
  EXPECT_NE(koodeittain.find("<th>MV1</th><th>Sija</th><th>+Ero</th><th>MV2</th><th>Sija</th><th>+Ero</th>"
                             "<th>MV</th><th>Sija</th><th>+Ero</th></tr>"),
            std::string::npos)
      << koodeittain;
  EXPECT_EQ(koodeittain.find("Veto"), std::string::npos) << koodeittain;
}

// The formula title keeps the whole name of the class and adds the word after it, where the
// ordinary title drops Karsinta. This function works out the width itself and returns it: place
// and name, then two levels of two cells, 2 + 2 * 2 = 6. The layout's own heading Nro replaces the
// default, while an empty one gives Nimi.
TEST_F(EratuloksetHtml, GapAndPlaceTogetherAndFormulaTitle) {
  const int finaali = Kilpailu("M", 3);
  Malli({"110;0;_\"Nro\"__00x", "99;0;_\"\"__00x", "210;0;_\"\"__0013"});
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Sprint_HTML", ini_polku, &malli), 3);
  std::int16_t tasot[16] = {0, 3, 0, 0, 0, 0, 2};
  const std::string sivu = Tulostiedoston_Sisalto(Polku("a.htm"), [&](int t) {
    EXPECT_EQ(Kirjoita_Eratulosten_Otsikko_HTML_Formula(t, finaali, &malli, tasot, 0), 6);
  });
  EXPECT_EQ(sivu,
            "<tr class='SARJA'><td colspan='2'><a name=\"MF\"><b>MF</b></a></td><td colspan='4'><b>"
            "Miehet Finaali Kokonaistulokset</b></td></tr>\r\n"
            "<tr class='SARJA'><th>Nro</th><th>Nimi</th>"
            "<th>Karsinta</th><th>+Ero(Sija)</th><th>Finaali</th><th>+Ero(Sija)</th></tr>\r\n");
}

// The code appears twice in the title row, inside the quoted anchor name and as visible text, and
// must be escaped in both. The word Karsinta is replaced in the name without harming the
// characters around it: N<b>&Karsinta gives N&lt;b&gt;&amp; and the new word.
TEST_F(EratuloksetHtml, ClassCodeAndTitleAreEscaped) {
  const int finaali = Kilpailu("<&", 2, "N<b>&Karsinta");
  Perusmalli();
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Sprint_HTML", ini_polku, &malli), 3);
  std::int16_t tasot[16] = {0, 3, 0, 0, 0, 0, 2};
  const int karsinta = finaali - 1;
  const std::string sivu = Tulostiedoston_Sisalto(Polku("a.htm"), [&](int t) {
    Kirjoita_Eratulosten_Otsikko_HTML(t, karsinta, finaali, &malli, tasot, 8, 0);
  });
  EXPECT_EQ(sivu.substr(0, sivu.find("\r\n")),
            "<tr class='SARJA'><td colspan='2'><a name='&lt;&amp;F'><b>&lt;&amp;F</b></a></td>"
            "<td colspan='6'><b>N&lt;b&gt;&amp; Kokonaistulokset</b></td></tr>");
  const std::string formula = Tulostiedoston_Sisalto(Polku("b.htm"), [&](int t) {
    Kirjoita_Eratulosten_Otsikko_HTML_Formula(t, karsinta, &malli, tasot, 0);
  });
  EXPECT_EQ(formula.substr(0, formula.find("\r\n")),
            "<tr class='SARJA'><td colspan='2'><a name=\"&lt;&amp;K\"><b>&lt;&amp;K</b></a></td>"
            "<td colspan='6'><b>N&lt;b&gt;&amp;Karsinta Kokonaistulokset</b></td></tr>");
}

TEST_F(EratuloksetHtml, RankedRowsThenUnrankedAndAPictureOfThePage) {
  const int finaali = Kilpailu("M", 1);
  const int karsinta = finaali - 1;
  // His time is the fastest of the qualification, so a list ordered by time alone would put him
  // first; the status keeps him out of the ranking.
  Urheilija(karsinta, 14, "M Hylätty", 170000, 0, TILA_DSQ);
  Urheilija(karsinta, 15, "M Vieras", 185000, 0, TILA_ULKOPUOLINEN);
  Perusmalli();
  int tulos = -9;
  const std::string sivu = Sivu({static_cast<std::int16_t>(finaali)}, &tulos);
  // The return value counts the athletes' rows, ranked and unranked: 3 + 2 = 5. Headings don't
  // count.
  EXPECT_EQ(tulos, 5);
  // The layout's position and name columns lead each row.
  EXPECT_NE(sivu.find("<td>1.</td><td>M Aalto</td>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("<td>2.</td><td>M Berg</td>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("<td>3.</td><td>M Cedar</td>"), std::string::npos) << sivu;
  // Outside the competition takes no place; both unranked rows come last.
  const std::size_t cedar = sivu.find("M Cedar");
  EXPECT_GT(sivu.find("<td></td><td>M Hylätty</td>"), cedar) << sivu;
  EXPECT_GT(sivu.find("<td></td><td>M Vieras</td>"), cedar) << sivu;
  EXPECT_EQ(sivu.find("<td>4.</td>"), std::string::npos) << sivu;
  EXPECT_EQ(Montako(sivu, "<table"), 1u);
  // One class: no class list, so no link back to it.
  EXPECT_EQ(sivu.find("#Sarjat"), std::string::npos) << sivu;
  // Writing the page must leave the work counter of the classes at zero.
  for (int i = 1; i < MaximiSarjat; ++i) EXPECT_EQ(sarjat[i].WorkCount, 0) << i;

  const std::string raportti = Tarkista_Html_Sivu(Polku("sivu.htm"));
  // An empty report skips this check; otherwise its first line has to say that there were no
  // errors.
  if (!raportti.empty()) {
      EXPECT_EQ(raportti.substr(0, raportti.find('\n')), "errors: 0") << raportti;
    }
  // The browser check runs just where Chromium is found, so the test also passes on a machine
  // without it.
  if (Chromium_Saatavilla()) {
    bool kuva = false;
    const std::string dom = Chromium_Dom(Polku("sivu.htm"), "eratulokset_html", &kuva);
    EXPECT_NE(dom.find("Kokonaistulokset"), std::string::npos) << dom;
    EXPECT_TRUE(kuva);
  }
}

TEST_F(EratuloksetHtml, ClassesOfTheSameWidthShareATableUnlessEachHasItsHeadings) {
  const int m = Kilpailu("M", 1);
  const int n = Kilpailu("N", 2);
  // False has to come first: the setting for own headings is written into the layout in the second
  // round and isn't removed again.
  for (const bool omat : {false, true}) {
    Perusmalli(omat);
    int tulos = -9;
    const std::string sivu = Sivu({static_cast<std::int16_t>(m), static_cast<std::int16_t>(n)}, &tulos);
    EXPECT_EQ(tulos, 6);
    // Both groups are 8 columns wide, so without own headings they share a table. The heading rows
    // and the links to the class list number two in both rounds, one for each class.
    EXPECT_EQ(Montako(sivu, "<table"), omat ? 2u : 1u) << sivu;
    EXPECT_EQ(Montako(sivu, "</table>"), omat ? 2u : 1u) << sivu;
    EXPECT_EQ(Montako(sivu, "<tr class='SARJA'><th>"), 2u) << sivu;
    EXPECT_EQ(Montako(sivu, "<a href=\"#Sarjat\">Sarjaluettelo</a>"), 2u) << sivu;
    const std::string raportti = Tarkista_Html_Sivu(Polku("sivu.htm"));
    if (!raportti.empty()) {
      EXPECT_EQ(raportti.substr(0, raportti.find('\n')), "errors: 0") << raportti;
    }
  }
}

TEST_F(EratuloksetHtml, ClassesOfDifferentWidthsGetTablesOfTheirOwn) {
  const int m = Kilpailu("M", 1);
  const int n = Kilpailu("N", 2);
  // The second group also ran a semi-final.
  const int v = Era("NV", "Naiset Välierä", 2, ERATASO_VALIERA);
  // Bib 21 already belongs to Aalto of the second group, so this result joins his row instead of
  // making a new one, and the page still has 3 + 3 = 6 rows.
  Urheilija(v, 21, "N Aalto", 175000, 1);
  Perusmalli();
  int tulos = -9;
  const std::string sivu = Sivu({static_cast<std::int16_t>(m), static_cast<std::int16_t>(n)}, &tulos);
  EXPECT_EQ(tulos, 6);
  EXPECT_EQ(Montako(sivu, "<table"), 2u) << sivu;
  // The title's second cell spans the width less 2. Two levels give 8 - 2 = 6, and three levels
  // give 2 + 3 * 3 = 11, less 2 = 9. Tables can't be shared when the widths differ.
  EXPECT_NE(sivu.find("<td colspan='6'><b>Miehet Kokonaistulokset"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("<td colspan='9'><b>Miehet Kokonaistulokset"), std::string::npos) << sivu;
}

TEST_F(EratuloksetHtml, HeldBackCommentsMakeAWarningsBlockWithEscapedNotes) {
  const int finaali = Kilpailu("M", 1);
  const int karsinta = finaali - 1;
  // Berg has a comment in both heats, Cedar in the qualification.
  for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
    Kilpailija* kp = Kilpailija_Paikassa(k);
    // The flag goes on by bib, so it reaches both of Berg's records and the one Cedar has: three
    // comments. Empty places in the record table give a null pointer and are passed over.
    if (kp != nullptr && (kp->Bib == 12 || kp->Bib == 13)) kp->Flags |= TILA_KOMMENTTI;
  }
  // A comment is stored in a section named by class code and bib. Just Berg's qualification gets a
  // text; the other two flagged records still get their rows in the block.
  ASSERT_TRUE(WritePrivateProfileString("MK-12", "1", "Kaatui <maalissa> & nousi", asetustiedosto));
  (void)karsinta;
  Malli({"110;0;_\"\"__00x", "99;0;_\"\"__00x", "210;0;_\"\"__0003", "227;0;_\"\"__00x"});
  varoitukset = 1;
  int tulos = -9;
  const std::string sivu = Sivu({static_cast<std::int16_t>(finaali)}, &tulos);
  EXPECT_EQ(tulos, 3);
  // The width is 2 + 2 * 3 + 1 = 9, the last column being field 227. In the comment rows the text
  // spans the 6 heat cells, and an empty cell fills the last column.
  EXPECT_EQ(Montako(sivu, "<tr class='VARO' style='text-align:left'><td colspan=9>Varoitukset</td></tr>"), 1u)
      << sivu;
  // Berg's two records, then Cedar's.
  EXPECT_EQ(Montako(sivu, "<td colspan=6>"), 3u) << sivu;
  EXPECT_NE(sivu.find("<td colspan=6>Kaatui &lt;maalissa&gt; &amp; nousi\r\n</td><td></td></tr>"), std::string::npos)
      << sivu;
  EXPECT_GT(sivu.find("'VARO'"), sivu.find("M Cedar")) << sivu;

  // Without held-back comments no warnings block.
  varoitukset = 0;
  const std::string ilman = Sivu({static_cast<std::int16_t>(finaali)}, &tulos);
  EXPECT_EQ(ilman.find("VARO"), std::string::npos) << ilman;
}

TEST_F(EratuloksetHtml, CancelledFileOrALayoutWithoutColumnsWritesNoPage) {
  const int finaali = Kilpailu("M", 1);
  std::int16_t valitut[] = {static_cast<std::int16_t>(finaali), 0};
  ASSERT_TRUE(WritePrivateProfileString("Tulostus", "WWWKansio", Polku("www").c_str(), ini_polku));
  {
    // The block ends this responder's life before Sivu sets up one of its own below.
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueCancel();
    EXPECT_EQ(Kirjoita_Eratulokset_HTML(valitut), 0);
    // The cancelled dialog is the one thing shown: giving up a file brings no message. Its
    // starting folder comes from the setting WWWKansio written above.
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].caption, "Mihin HTML-tiedosto kirjoitetaan");
    EXPECT_EQ(vastaaja.shown[0].folder, Polku("www"));
    EXPECT_EQ(vastaaja.shown[0].filter, "HTML-files (*.htm;*.html)|*.htm;*.html");
  }
  EXPECT_FALSE(Lue_Tiedosto(Polku("sivu.htm")).size() > 0);
  int tulos = -9;
  // No layout has been written in this test, so there are no columns, and the call ends with a
  // message and 0 rows.
  Sivu({static_cast<std::int16_t>(finaali)}, &tulos);
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(viestit_, std::vector<std::string>{"Ei määritetty tietosarakkeita"});
}

TEST_F(EratuloksetHtml, AFileThatCannotBeMadeIsReportedAndCountsNoRows) {
  const int finaali = Kilpailu("M", 1);
  Perusmalli();
  // The folder puuttuva is not made, so opening the file fails. The message names the full path.
  const std::string polku = Polku("puuttuva/sivu.htm");
  std::int16_t valitut[] = {static_cast<std::int16_t>(finaali), 0};
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(polku);
  EXPECT_EQ(Kirjoita_Eratulokset_HTML(valitut), 0);
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Tiedostoa ei voitu luoda:\n" + polku});
}

TEST_F(EratuloksetHtml, APageCutShortByAFullDiskIsReportedAndCountsNoRows) {
  const int finaali = Kilpailu("M", 1);
  Perusmalli();
  std::int16_t valitut[] = {static_cast<std::int16_t>(finaali), 0};
  // Files may not grow past 100 bytes while the page is written: a full disk.
  rlimit vanha{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vanha), 0);
  // Going past the file size limit raises SIGXFSZ, which by default ends the process. Ignored, it
  // lets the write fail with an error instead, as it would on a full disk.
  void (*vanha_signaali)(int) = std::signal(SIGXFSZ, SIG_IGN);
  // The copy keeps the hard limit and lowers just the soft one, which is what allows an ordinary
  // process to raise it back afterwards.
  rlimit pieni = vanha;
  pieni.rlim_cur = 100;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("sivu.htm"));
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pieni), 0);
  const int tulos = Kirjoita_Eratulokset_HTML(valitut);
  // The limit is lifted before the checks, since it holds for the whole process and would also cut
  // other files the test run writes to.
  setrlimit(RLIMIT_FSIZE, &vanha);
  std::signal(SIGXFSZ, vanha_signaali);
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Tiedostoa ei voitu kirjoittaa:\n" + Polku("sivu.htm")});
}

}  // namespace

namespace {

// Cross and formula classes show an athlete under his class first in display
// order among all his records; rows of different classes number the parts.
class EratuloksetHtmlNaytto : public EratuloksetHtml {
 protected:
  std::string Sivu_Lajille(int laji) {
    // A part class first in display order, where only Aalto also raced.
    const int osa1 = Tee_Testisarja("XV1");
    const int osa2 = Tee_Testisarja("XV2");
    const int karsinta = Era("XK", "Cross Karsinta", 6, ERATASO_KARSINTA);
    const int valiera = Era("XV", "Cross Välierä", 6, ERATASO_VALIERA);
    const int finaali = Era("XF", "Cross Finaali", 6, ERATASO_FINAALI);
    if (osa1 < 1 || osa2 < 1 || karsinta < 1 || valiera < 1 || finaali < 1) return {};
    sarjat[valiera].LiputB |= SARJATYYPPI_KOKONAISTULOS;
    sarjat[osa1].SumClass = sarjat[osa2].SumClass = static_cast<std::uint16_t>(valiera);
    sarjat[osa1].LiputB |= KOHDISTUS_NUMERO;
    // The discipline goes on the three level classes and not on the parts; it decides how the
    // class of a row is chosen.
    for (const int s : {karsinta, valiera, finaali}) sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(laji);
    Urheilija(karsinta, 61, "X Aalto", 180000, 1);
    Urheilija(karsinta, 62, "X Berg", 181000, 2);
    Urheilija(valiera, 61, "X Aalto", 170000, 1);
    Urheilija(finaali, 61, "X Aalto", 160000, 1);
    // This record is what separates the two athletes: Aalto now has one in XV1, while the first
    // class where Berg has a record is the qualification XK.
    Urheilija(osa1, 61, "X Aalto", 90000, 1);
    Perusmalli();
    int tulos = -9;
    const std::string sivu = Sivu({static_cast<std::int16_t>(finaali)}, &tulos);
    EXPECT_EQ(tulos, 2);
    return sivu;
  }
};

TEST_F(EratuloksetHtmlNaytto, CrossClassRowsFromDifferentClassesNumberTheParts) {
  // With 12, Aalto's row goes under XV1 and Berg's under XK. The rows come from different classes,
  // so no single set of codes suits them and the parts are numbered.
  const std::string sivu = Sivu_Lajille(12);
  EXPECT_NE(sivu.find("<th>Veto 1</th><th>Sija</th><th>+Ero</th><th>Veto 2</th><th>Sija</th><th>+Ero</th>"
                      "<th>Yht.</th>"),
            std::string::npos)
      << sivu;
  EXPECT_EQ(sivu.find("<th>XV1</th>"), std::string::npos) << sivu;
}

TEST_F(EratuloksetHtmlNaytto, SprintRowsKeepTheirClassAndThePartsCodes) {
  // The same classes and records as in the test above, with another discipline: here Aalto's part
  // record does not move his row, both rows belong to one class and the parts keep their codes.
  const std::string sivu = Sivu_Lajille(4);
  EXPECT_NE(sivu.find("<th>XV1</th><th>Sija</th><th>+Ero</th><th>XV2</th><th>Sija</th><th>+Ero</th><th>XV</th>"),
            std::string::npos)
      << sivu;
  EXPECT_EQ(sivu.find("Veto"), std::string::npos) << sivu;
}

// The set-up matches the cross class test except that Aalto's record in XV1 is deleted. If the
// deleted record still counted, his row would move to another class and the headings would be
// numbered.
TEST_F(EratuloksetHtml, ADeletedRecordOfTheAthleteGivesNoClassToHisRow) {
  const int osa1 = Tee_Testisarja("XV1");
  const int osa2 = Tee_Testisarja("XV2");
  const int karsinta = Era("XK", "Cross Karsinta", 6, ERATASO_KARSINTA);
  const int valiera = Era("XV", "Cross Välierä", 6, ERATASO_VALIERA);
  const int finaali = Era("XF", "Cross Finaali", 6, ERATASO_FINAALI);
  ASSERT_TRUE(osa1 >= 1 && osa2 >= 1 && karsinta >= 1 && valiera >= 1 && finaali >= 1);
  sarjat[valiera].LiputB |= SARJATYYPPI_KOKONAISTULOS;
  sarjat[osa1].SumClass = sarjat[osa2].SumClass = static_cast<std::uint16_t>(valiera);
  for (const int s : {karsinta, valiera, finaali}) sarjat[s].Sporttype_Discipline = 12;
  Urheilija(karsinta, 61, "X Aalto", 180000, 1);
  Urheilija(karsinta, 62, "X Berg", 181000, 2);
  Urheilija(valiera, 61, "X Aalto", 170000, 1);
  Urheilija(finaali, 61, "X Aalto", 160000, 1);
  // Aalto's entry in a part class was taken back: the record stays, deleted.
  const int poistettu = Urheilija(osa1, 61, "X Aalto", 90000, 1);
  ASSERT_GE(Poista_Kilpailija(poistettu, 1, 0), 0);
  // A deleted record keeps its place in the table, with ClassID 0. Code that goes through an
  // athlete's records has to pass over such entries, as 0 is no class.
  ASSERT_EQ(kilpailijat[poistettu]->ClassID, 0);
  Perusmalli();
  int tulos = -9;
  const std::string sivu = Sivu({static_cast<std::int16_t>(finaali)}, &tulos);
  EXPECT_EQ(tulos, 2);
  // Both rows stay in the qualification class: the parts go by their codes.
  EXPECT_NE(sivu.find("<th>XV1</th><th>Sija</th><th>+Ero</th><th>XV2</th><th>Sija</th><th>+Ero</th><th>XV</th>"),
            std::string::npos)
      << sivu;
  EXPECT_EQ(sivu.find("Veto"), std::string::npos) << sivu;
}

}  // namespace

namespace {

// A qualification's name and the title expected from it.
struct Otsikkokohta {
  const char* karsinnan_nimi;
  const char* otsikko;
};

TEST_F(EratuloksetHtml, TitleTakesKokonaistuloksetInPlaceOfKarsinta) {
  // The word is replaced wherever it stands, but the new one goes to the end. The two spaces in
  // the second title are part of the expected text. A name without the word is left as it is, with
  // nothing added.
  const Otsikkokohta kohdat[] = {
      {"Miehet Karsinta", "Miehet Kokonaistulokset"},
      {"Karsinta Naiset", "Naiset  Kokonaistulokset"},
      {"Naiset", "Naiset"},
  };
  Perusmalli();
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Sprint_HTML", ini_polku, &malli), 3);
  std::int16_t tasot[16] = {0, 3, 0, 0, 0, 0, 2};
  int ryhma = 1;
  for (const Otsikkokohta& k : kohdat) {
    // Built from the number before the call below raises it, so the first round has codes T1K and
    // T1F in group 1. Each round thus has its own group, bibs and file, and earlier rounds can't
    // mix in.
    const std::string p = "T" + std::to_string(ryhma);
    const int finaali = Kilpailu(p.c_str(), ryhma++, k.karsinnan_nimi);
    const std::string sivu = Tulostiedoston_Sisalto(Polku(p + ".htm"), [&](int t) {
      Kirjoita_Eratulosten_Otsikko_HTML(t, finaali - 1, finaali, &malli, tasot, 8, 0);
    });
    EXPECT_EQ(sivu.substr(0, sivu.find("\r\n")), "<tr class='SARJA'><td colspan='2'><a name='" + p + "F'><b>" + p +
                                                     "F</b></a></td><td colspan='6'><b>" + k.otsikko +
                                                     "</b></td></tr>")
        << k.karsinnan_nimi;
  }
}

TEST_F(EratuloksetHtml, JuryAndCourseRowsOnlyBeforeTheFirstClass) {
  const int m = Kilpailu("M", 1);
  const int n = Kilpailu("N", 2);
  Perusmalli();
  TulosRatatiedot = 1;
  int tulos = -9;
  const std::string sivu = Sivu({static_cast<std::int16_t>(m), static_cast<std::int16_t>(n)}, &tulos);
  EXPECT_EQ(tulos, 6);
  EXPECT_EQ(Montako(sivu, "Tuomarineuvosto"), 1u) << sivu;
  // The two jury cells span 4 + 4 = 8 columns, the full width of the table.
  EXPECT_NE(sivu.find("<tr class='JURY'><th colspan=4>Tuomarineuvosto</th><th colspan=4>"), std::string::npos)
      << sivu;
  // The jury row stands inside the table but above the first class title, and it isn't repeated
  // for the second class.
  EXPECT_GT(sivu.find("Tuomarineuvosto"), sivu.find("<table")) << sivu;
  EXPECT_LT(sivu.find("Tuomarineuvosto"), sivu.find("<tr class='SARJA'>")) << sivu;
}

}  // namespace
