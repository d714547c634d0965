// Stage result lists: sorting by key, positions with ties, and the list
// written to the print sink and as an HTML page section.
#include "splits/etappilistat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/listaasetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// One case of sorting and placing. A key of zero or less means no time: it sorts first, gets place
// 0 and is passed over when the smallest key is picked, which is therefore 0 when nobody has a
// time.
struct Sijoitustapaus {
  const char* nimi;
  std::vector<std::int32_t> avaimet;
  std::vector<std::int32_t> lajitellut;
  std::vector<std::uint16_t> sijat;
  std::int32_t pienin;
};

// Equal keys share a place and the next key skips the places they used: 5, 5, 7 gives 1, 1, 3.
// Entries without a time do not push the others down, so 0, 65000, 70000, 70000 gives 0, 1, 2, 2.
TEST(Etappilistat, LajitteluJaSijat) {
  const Sijoitustapaus tapaukset[] = {
      {"tasapeli", {0, 70000, 65000, 70000}, {0, 65000, 70000, 70000}, {0, 1, 2, 2}, 65000},
      {"kaikki ilman aikaa", {0, -5, 0}, {-5, 0, 0}, {0, 0, 0}, 0},
      {"järjestyksessä", {3, 1, 2}, {1, 2, 3}, {1, 2, 3}, 1},
      {"kärjessä tasan", {7, 5, 5}, {5, 5, 7}, {1, 1, 3}, 5},
      {"kolme tasan keskellä", {9, 4, 6, 6, 6, 0}, {0, 4, 6, 6, 6, 9}, {0, 1, 2, 2, 2, 5}, 4},
      {"yksi", {42}, {42}, {1}, 42},
      {"pitkä", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int n = static_cast<int>(t.avaimet.size());
    std::vector<std::int32_t> avaimet = t.avaimet;
    std::vector<std::uint16_t> indeksit;
    // Index 100 + i marks the key's original position, so subtracting 100 after the sort leads
    // back to the key it started with.
    for (int i = 0; i < n; ++i) indeksit.push_back(static_cast<std::uint16_t>(100 + i));
    // Filled with 77 to prove that each place is written, including the zeros.
    std::vector<std::uint16_t> sijat(static_cast<std::size_t>(n), 77);
    EXPECT_EQ(Lajittele_Ja_Sijoita(indeksit.data(), n, avaimet.data(), sijat.data()), t.pienin);
    EXPECT_EQ(avaimet, t.lajitellut);
    EXPECT_EQ(sijat, t.sijat);
    // Each index moved with its key.
    for (int i = 0; i < n; ++i) EXPECT_EQ(t.avaimet[static_cast<std::size_t>(indeksit[i] - 100)], avaimet[i]);
  }
}

TEST(Etappilistat, IndeksitSeuraavatAvaimiaan) {
  std::uint16_t indeksit[] = {10, 11, 12, 13};
  std::int32_t avaimet[] = {0, 70000, 65000, 70000};
  Lajittele_Avaimittain(4, indeksit, avaimet);
  EXPECT_EQ(indeksit[0], 10);
  EXPECT_EQ(indeksit[1], 12);
  // The equal keys in either order.
  EXPECT_EQ(indeksit[2] + indeksit[3], 11 + 13);
  // Only the first n move.
  std::uint16_t osa[] = {1, 2, 3};
  // Sorting two of the three leaves 10 last although it is the smallest, and its index stays with
  // it.
  std::int32_t osan_avaimet[] = {30, 20, 10};
  Lajittele_Avaimittain(2, osa, osan_avaimet);
  EXPECT_EQ(std::vector<std::int32_t>(osan_avaimet, osan_avaimet + 3), (std::vector<std::int32_t>{20, 30, 10}));
  EXPECT_EQ(std::vector<int>(osa, osa + 3), (std::vector<int>{2, 1, 3}));
}

// Builds a class, parallel arrays of competitor indexes, stage times and places, and a print sink
// that writes to a file the tests can read back. The heading and frame settings are globals, so
// SetUp saves them and TearDown restores them.
class Vaihetulokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    viivat_ = Sarjaotsikkoviivat;
    kehys_ = HTMLKehys;
    Sarjaotsikkoviivat = 0;
    HTMLKehys = 0;
    // -1 is a value none of the tests expects, so a 0 or a time found here later was set by the
    // list under test.
    valiaikalistan_matka = -1;
    valiaikalistan_vertailuaika = -1;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Kopioi_Teksti_Kenttaan(sarjat[sarja_].Classname, "Miehet", sizeof sarjat[sarja_].Classname);
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_, EI_ARKKIA);
  }
  void TearDown() override {
    Lopeta_Tulostus_Tiedostoon();
    Sarjaotsikkoviivat = viivat_;
    HTMLKehys = kehys_;
    valiaikalistan_matka = 0;
    valiaikalistan_vertailuaika = 0;
    Kisatesti::TearDown();
  }
  // An ASSERT cannot be used in a function that returns a value, so a failure is only recorded
  // here and callers check the index themselves.
  int Uusi(int numero, const char* nimi) {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    return k;
  }
  std::string Tulostettu() {
    // Printed text may still be in the stream's buffer, and the file is read back separately while
    // the sink stays open.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tiedosto_);
  }
  // Competitors 1 to 4 with the stage times 0, 70 000, 65 000 and 70 000,
  // sorted and placed; the list ends with LISTAN_LOPPU.
  void Neljan_Lista() {
    const char* nimet[] = {"Ei Aikaa", "Toinen Tasan", "Nopein Nuutti", "Kolmas Tasan"};
    const std::int32_t ajat[] = {0, 70000, 65000, 70000};
    for (int i = 0; i < 4; ++i) {
      const int k = Uusi(i + 1, nimet[i]);
      ASSERT_GE(k, 0);
      indeksit_.push_back(static_cast<std::uint16_t>(k));
      avaimet_.push_back(ajat[i]);
    }
    // The end marker gets a key and a place of its own to keep the three arrays equally long. The
    // sort below is given 4 entries, so the marker is not moved from the end.
    indeksit_.push_back(LISTAN_LOPPU);
    avaimet_.push_back(0);
    sarjat[sarja_].Athletes = 4;
    sijat_.assign(indeksit_.size(), 0);
    ASSERT_EQ(Lajittele_Ja_Sijoita(indeksit_.data(), 4, avaimet_.data(), sijat_.data()), 65000);
  }
  // Prints the prepared arrays as a stage that starts at 2500 m and returns the number of rows
  // written. The target is either the print sink or the handle of an open result file.
  int Tulosta(int tuloste, const char* otsikko = " Väliaikakohta 2.5 km - Maali") {
    return Tulosta_Vaihetulokset(tuloste, static_cast<std::int16_t>(sarja_), indeksit_.data(), 2500, otsikko,
                                 avaimet_.data(), sijat_.data());
  }
  // The split-time lines as the line writer gives them: rank and bib.
  static std::vector<std::string> Rivien_Alut(const std::string& teksti) {
    std::vector<std::string> alut;
    for (std::size_t i = 0; i < teksti.size();) {
      std::size_t loppu = teksti.find("\r\n", i);
      // A last line without a line break runs to the end of the text; the step of two then passes
      // the end and stops the loop.
      if (loppu == std::string::npos) loppu = teksti.size();
      const std::string rivi = teksti.substr(i, loppu - i);
      // A result row is recognised by the full stop after a three-character rank and the two
      // spaces that follow, as in "  1.    3". Headings and underlines do not have that shape.
      if (rivi.size() >= 9 && rivi[3] == '.' && rivi.compare(4, 2, "  ") == 0) alut.push_back(rivi.substr(0, 9));
      i = loppu + 2;
    }
    return alut;
  }

  int sarja_ = 0;
  unsigned char viivat_ = 0;
  unsigned char kehys_ = 0;
  std::string tiedosto_;
  std::vector<std::uint16_t> indeksit_;
  std::vector<std::int32_t> avaimet_;
  std::vector<std::uint16_t> sijat_;
};

TEST_F(Vaihetulokset, TulostimelleAjallisetJarjestyksessa) {
  Neljan_Lista();
  tulostusrivi = 10;
  // Four entries but three rows: the competitor without a time is left out.
  EXPECT_EQ(Tulosta(TULOSTIN), 3);
  const std::string tulostettu = Tulostettu();
  // The class heading of the split list with the stage title, underlined.
  EXPECT_EQ(tulostettu.substr(0, 54), "\r\n     Miehet  V\xE4liaikakohta 2.5 km - Maali\r\n     ====");
  EXPECT_EQ(Rivien_Alut(tulostettu), (std::vector<std::string>{"  1.    3", "  2.    2", "  2.    4"}));
  EXPECT_EQ(tulostettu.find("Ei Aikaa"), std::string::npos);
  // The difference column's reference: the stage's start point and best time.
  EXPECT_EQ(valiaikalistan_matka, 2500);
  EXPECT_EQ(valiaikalistan_vertailuaika, 65000);
}

// A class with members but no times still gets its heading. The arrays need no sorting, since
// equal zero keys are already in order.
TEST_F(Vaihetulokset, KukaanEiAjallaKirjoittaaVainOtsikon) {
  for (int i = 0; i < 3; ++i) {
    const int k = Uusi(i + 1, "Ilman Aikaa");
    ASSERT_GE(k, 0);
    indeksit_.push_back(static_cast<std::uint16_t>(k));
    avaimet_.push_back(0);
  }
  indeksit_.push_back(LISTAN_LOPPU);
  avaimet_.push_back(0);
  sarjat[sarja_].Athletes = 3;
  sijat_.assign(indeksit_.size(), 0);
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta(TULOSTIN, ""), 0);
  EXPECT_EQ(Tulostettu(), "\r\n     Miehet\r\n     ======\r\n\r\n");
  // With no best time the reference becomes 0, so a value from an earlier list does not linger.
  EXPECT_EQ(valiaikalistan_vertailuaika, 0);
}

// With the end marker as the first entry not even the heading is written, unlike in a class whose
// members merely lack times.
TEST_F(Vaihetulokset, TyhjaSarjaEiKirjoitaMitaan) {
  indeksit_ = {LISTAN_LOPPU};
  avaimet_ = {0};
  sijat_ = {0};
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta(TULOSTIN), 0);
  EXPECT_EQ(Tulostettu(), "");
  // A class index outside the table neither.
  EXPECT_EQ(Tulosta_Vaihetulokset(TULOSTIN, static_cast<std::int16_t>(MaximiSarjat), indeksit_.data(), 0, "",
                                  avaimet_.data(), sijat_.data()),
            0);
}

TEST_F(Vaihetulokset, JasenmaaraRajaaRivit) {
  Neljan_Lista();
  // The list may hold more entries than the class has members.
  sarjat[sarja_].Athletes = 3;
  tulostusrivi = 10;
  // The member count limits the entries read, not the rows printed. The first three entries after
  // sorting are the one without a time, 65000 and one of the 70000s, which leaves two rows.
  EXPECT_EQ(Tulosta(TULOSTIN), 2);
  EXPECT_EQ(Rivien_Alut(Tulostettu()).size(), 2u);
}

TEST_F(Vaihetulokset, HtmlOsio) {
  Neljan_Lista();
  // The class name holds the characters that HTML must escape. The anchor is still H21, so it does
  // not come from this field.
  Kopioi_Teksti_Kenttaan(sarjat[sarja_].Classname, "M<&>", sizeof sarjat[sarja_].Classname);
  Sarjaotsikkoviivat = 1;
  const std::string polku = Polku("etappi.htm");
  int tiedosto = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(tiedosto, 0);
  EXPECT_EQ(Tulosta(tiedosto), 3);
  // The file is closed before it is read, so that the whole section is on disk.
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  const std::string html = Lue_Tiedosto(polku);
  // The page starts with the UTF-8 byte order mark, and the letter ä takes two bytes here but one
  // in the printed list.
  const std::string alku = "\xEF\xBB\xBF<hr>\r\n<a name=\"H21\">H21</a>  M&lt;&amp;&gt;  V\xC3\xA4liaikakohta 2.5 km - Maali\r\n<pre>\r\n";
  EXPECT_EQ(html.substr(0, alku.size()), alku);
  EXPECT_EQ(Rivien_Alut(html), (std::vector<std::string>{"  1.    3", "  2.    2", "  2.    4"}));
  const std::string loppu = "</pre>\r\n<div class='SARJALUETTELO'><a href=\"#Sarjat\">Sarjaluettelo</a></div>\r\n";
  ASSERT_GE(html.size(), loppu.size());
  EXPECT_EQ(html.substr(html.size() - loppu.size()), loppu);
  // Nothing through the print sink.
  EXPECT_EQ(Tulostettu(), "");
}

// The rows stand in the page's <pre> text: a name is escaped there, and only there.
TEST_F(Vaihetulokset, HtmlRivienNimetMerkkikoodeina) {
  const int k = Uusi(7, "Pelle <b>&");
  ASSERT_GE(k, 0);
  indeksit_ = {static_cast<std::uint16_t>(k), LISTAN_LOPPU};
  avaimet_ = {61000, 0};
  sijat_ = {1, 0};
  sarjat[sarja_].Athletes = 1;
  const std::string polku = Polku("etappi.htm");
  int tiedosto = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(tiedosto, 0);
  EXPECT_EQ(Tulosta(tiedosto), 1);
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  const std::string html = Lue_Tiedosto(polku);
  EXPECT_NE(html.find("Pelle &lt;b&gt;&amp;"), std::string::npos) << html;
  // The name must not appear unescaped anywhere in the page, not just be escaped in one place.
  EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
  // The printer gets the name as it is.
  tulostusrivi = 10;
  // The same arrays are printed a second time, so writing the page must leave them unchanged.
  EXPECT_EQ(Tulosta(TULOSTIN), 1);
  EXPECT_NE(Tulostettu().find("Pelle <b>&"), std::string::npos);
}

// In a frame the section ends at the closing tag, without the link back to the class list. SetUp
// has turned the heading lines off, so the class anchor follows the byte order mark directly.
TEST_F(Vaihetulokset, HtmlKehyksessaEiLinkkiaJaIlmanViivaa) {
  Neljan_Lista();
  HTMLKehys = 1;
  const std::string polku = Polku("etappi.htm");
  int tiedosto = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(tiedosto, 0);
  Tulosta(tiedosto);
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  const std::string html = Lue_Tiedosto(polku);
  EXPECT_EQ(html.substr(0, 24), "\xEF\xBB\xBF<a name=\"H21\">H21</a>");
  EXPECT_EQ(html.substr(html.size() - 8), "</pre>\r\n");
  EXPECT_EQ(html.find("SARJALUETTELO"), std::string::npos);
}

}  // namespace
