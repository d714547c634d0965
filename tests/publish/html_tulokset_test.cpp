// HTML result lists: the result row by a layout, pair rows, the result page
// of chosen classes (one table or one per class), the link front page and
// the text form of a printed list in <pre> blocks; pages read back by an
// HTML parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "publish/html_tulokset.h"
#include "publish/html_tulossivu.h"
#include "racedata/rivimallit.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/ajat.h"
#include "results/tulokset.h"
#include "results/tuloslistat.h"
#include "results/tulosrivit.h"
#include "results/tulosteet.h"
#include "splits/valiaikapisteet.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// Moves on by one character after a hit, so overlapping matches would count too. The search is
// plain text: "<table" doesn't match "</table>", but a tag written with other quotes or attribute
// order is missed.
int Laske(const std::string& teksti, const std::string& haettava) {
  int n = 0;
  for (std::size_t i = teksti.find(haettava); i != std::string::npos; i = teksti.find(haettava, i + 1)) ++n;
  return n;
}

// The classes of the table rows "<tr class='X'>" in order.
std::vector<std::string> Riviluokat(const std::string& teksti) {
  // Finds rows by the exact spelling with single quotes and the class as first attribute, and
  // reads to the next quote. A row without a class is left out, so the result may be shorter than
  // the count of "<tr".
  std::vector<std::string> luokat;
  const std::string alku = "<tr class='";
  for (std::size_t i = teksti.find(alku); i != std::string::npos; i = teksti.find(alku, i + 1)) {
    const std::size_t a = i + alku.size();
    luokat.push_back(teksti.substr(a, teksti.find('\'', a) - a));
  }
  return luokat;
}

// Keeps the print settings it changes in private members and gives each test the same starting
// point. The usual course of a test is Luokka, Uusi, Malli for the layout, then Avaa, a writer and
// Sulje_Ja_Lue; Tulossivu wraps the last three for result pages.
class HtmlTulokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    kehys_ = HTMLKehys, viivat_ = Sarjaotsikkoviivat, tilastot_ = Tilastot, sarjatilasto_ = Sarjatilasto;
    seurakisa_ = Seurakisa, radat_ = TulosRatatiedot, ulkop_ = Tulostus_Ulkopuoliset;
    keskeyt_ = Tulostus_Keskeytykset, vaintulos_ = Tulostus_Vaintulos, poissa_ = Tulostus_Poissaolijat;
    varoitukset_ = varoitukset, rivimalli_ = tulostuksen_rivimalli, historia_ = tulostuksen_historia;
    tarkkuus_ = Maali_Tulostustarkkuus;
    // The fixed starting values the expected texts depend on. Precision '=' prints whole seconds,
    // so 3723000 ms reads 1:02:03; tests of other precisions set their own.
    HTMLKehys = 0, Sarjaotsikkoviivat = 0, Tilastot = 0, Sarjatilasto = 0, Seurakisa = 0, TulosRatatiedot = 0;
    Tulostus_Ulkopuoliset = 1, Tulostus_Keskeytykset = 1, Tulostus_Vaintulos = 0, Tulostus_Poissaolijat = 1;
    varoitukset = 0, tulostuksen_rivimalli = 21, tulostuksen_historia = 60, Maali_Tulostustarkkuus = '=';
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.ini").c_str());
    // Slot 0 of the class table holds the race itself. Its code SK25 and the year 2025 begin the
    // page names, as in 2025_SK25_H21.htm.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Syyskisa", sizeof sarjat[0].Classname);
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "SK25", sizeof sarjat[0].Class);
    sarjat[0].Racedate_Year = 2025;
  }
  void TearDown() override {
    // Reached with an open file when an assertion ended the test between Avaa and Sulje_Ja_Lue.
    // The file is closed before the base fixture's TearDown.
    if (tiedosto_ >= 0) tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
    HTMLKehys = kehys_, Sarjaotsikkoviivat = viivat_, Tilastot = tilastot_, Sarjatilasto = sarjatilasto_;
    Seurakisa = seurakisa_, TulosRatatiedot = radat_, Tulostus_Ulkopuoliset = ulkop_;
    Tulostus_Keskeytykset = keskeyt_, Tulostus_Vaintulos = vaintulos_, Tulostus_Poissaolijat = poissa_;
    varoitukset = varoitukset_, tulostuksen_rivimalli = rivimalli_, tulostuksen_historia = historia_;
    Maali_Tulostustarkkuus = tarkkuus_;
    asetustiedosto[0] = '\0';
    // The profile layer keeps what it read; the next test has another folder.
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Kisatesti::TearDown();
  }

  // A class ranked by time, with its name and distance (m).
  int Luokka(const char* koodi, const char* nimi, std::uint32_t matka = 10000) {
    // Index 0 belongs to the race, so a usable class has a positive index; anything else becomes
    // -1 after a recorded failure.
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    if (s <= 0) return -1;
    Kopioi_Teksti_Kenttaan(sarjat[s].Classname, nimi, sizeof sarjat[s].Classname);
    // Added with |= to keep whatever flags the new class already has. The flag in LiputC goes with
    // matka being given in metres.
    sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[s].LiputC |= SARJA_C_MATKA_METREINA;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[s].Distance = matka;
    return s;
  }
  // A competitor who started at 10:00 with the result (ms, 0 none), the
  // rank and the status bits.
  int Uusi(int sarja, int numero, const char* nimi, std::int32_t tulos, int sija = 0, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    // Result and rank are written straight into the record, so tests using this helper don't run
    // the ranking and can set a rank that doesn't follow from the times.
    Kilpailija* p = Kilpailija_Paikassa(k);
    p->Starttime = 36000000;
    // With no result the finish time is left as it was created. Otherwise it is the start plus the
    // result: 3600000 gives 39600000, or 11:00.
    if (tulos > 0) p->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    p->Totaltime = tulos;
    p->Rank = static_cast<std::int16_t>(sija);
    p->Flags = tila;
    // The class's own count of competitors is raised by hand here; code that adds competitors
    // another way has to do the same, as Lisaa does further down.
    ++sarjat[sarja].Athletes;
    return k;
  }
  // The layout section's columns, e.g. {"110;0;R\"\"__", "99;0;L\"\"__"}.
  void Malli(const char* osio, const std::vector<std::string>& sarakkeet) {
    // The keys are numbered from 1 while the vector starts from 0. A longer layout written earlier
    // under the same section name would keep its extra keys, so a test uses one layout per
    // section.
    for (std::size_t i = 0; i < sarakkeet.size(); ++i) {
      const std::string avain = "Field_" + std::to_string(i + 1);
      ASSERT_TRUE(WritePrivateProfileString(osio, avain.c_str(), sarakkeet[i].c_str(), ini_polku));
    }
  }
  void Aseta(const char* osio, const char* avain, const char* arvo) {
    ASSERT_TRUE(WritePrivateProfileString(osio, avain, arvo, ini_polku));
  }
  // The handle is kept in the fixture, which is what lets Sulje_Ja_Lue and TearDown close it.
  int Avaa(const std::string& nimi = "sivu.html") {
    tiedosto_ = Luo_Tulostiedosto(Polku(nimi).c_str());
    EXPECT_GE(tiedosto_, 0);
    return tiedosto_;
  }
  // The page as the program's 8-bit text, the byte-order mark checked and dropped.
  std::string Sulje_Ja_Lue(const std::string& nimi = "sivu.html") {
    // The file is closed before it is read, so buffered output is on disk. The member takes the
    // closing call's return value, which keeps TearDown from working with the old handle.
    if (tiedosto_ >= 0) tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
    return Lue_Html_Sivu_8bit(Polku(nimi));
  }
  // The result page of the classes by the layout section OmaHTML.
  std::string Tulossivu(std::vector<std::int16_t> sarjat_, int komento = 0, int* riveja = nullptr) {
    // The page writer wants the list ended by -1. The vector is taken by value, so the end mark
    // doesn't show in the caller's copy.
    sarjat_.push_back(-1);
    Avaa();
    // The writer gets the address of the handle, and the closing below uses the member, so a
    // handle changed by the writer is still the one that is closed.
    const int n = Kirjoita_Tulossivu_HTML(&tiedosto_, sarjat_.data(), "OmaHTML", komento, 0);
    if (riveja) *riveja = n;
    return Sulje_Ja_Lue();
  }

  int tiedosto_ = -1;

 private:
  unsigned char kehys_ = 0, viivat_ = 0, tilastot_ = 0, sarjatilasto_ = 0, seurakisa_ = 0, radat_ = 0, ulkop_ = 0,
                keskeyt_ = 0, vaintulos_ = 0, poissa_ = 0;
  int varoitukset_ = 0, rivimalli_ = 21, historia_ = 60;
  char tarkkuus_ = '>';
};

// Position, name and result.
const std::vector<std::string> PERUSMALLI = {"110;0;R\"\"__", "99;0;L\"\"__", "105;0;R\"\"__"};

// ---- The result row --------------------------------------------------------------------------

TEST_F(HtmlTulokset, TyhjaSoluOnViivaTaiValilyonti) {
  const int h21 = Luokka("H21", "Miehet");
  const int k = Uusi(h21, 7, "Ek <&> Ek", 3723000, 1);
  ASSERT_GE(k, 0);
  // The club is empty: with the dash option '-', else a blank.
  Malli("Rivi", {"99;0;L\"\"__", "102;0;L\"\"__", "102;0;L\"\"_x", "105;0;R\"\"__"});
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Rivi", ini_polku, &malli), 4);
  Avaa();
  // Row number 1 makes the class PARITON. The time and the time point are arguments, 4000 being
  // the finish, so the result cell comes from what is passed here: 3723 s is 1 h 2 min 3 s.
  EXPECT_EQ(Kirjoita_Tulosrivi_HTML(tiedosto_, k, h21, 1, &malli, 4, 0, 1, 3723000, 4000), 0);
  EXPECT_EQ(Sulje_Ja_Lue(),
            "<tr class='PARITON'><td style='text-align:left;'>Ek &lt;&amp;&gt; Ek</td>"
            "<td style='text-align:left;'> </td><td style='text-align:left;'>-</td>"
            "<td style='text-align:right;'>1:02:03</td></tr>\r\n");
}

TEST_F(HtmlTulokset, NopeusJaMatkaAikapisteenMatkasta) {
  const int h21 = Luokka("H21", "Miehet");
  ASSERT_GE(h21, 1);
  // The return value is the index of the new point, 0 and then 1, while the row writer counts from
  // 1: time point 2 below is the one at 5000 m.
  ASSERT_EQ(Lisaa_Valiaikapiste(h21, 2500, 1), 0);
  ASSERT_EQ(Lisaa_Valiaikapiste(h21, 5000, 1), 1);
  // The class's number of split points is set separately from adding them.
  sarjat[h21].Intermedpoints = 2;
  const int k = Uusi(h21, 7, "Ek Erkki", 2400000, 1);
  ASSERT_GE(k, 0);
  Malli("Rivi", {"201;0;R\"\"__", "213;0;R\"\"__"});
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Rivi", ini_polku, &malli), 2);
  // The same competitor gives three different rows, because distance and time both follow the
  // arguments. 5 km in 900 s is 20 km/h. At the finish the distance for the speed is the class's
  // own 10000 m and the distance cell says Maali.
  const struct {
    int aikapiste;
    std::int32_t aika;
    const char* nopeus;
    const char* matka;
  } tapaukset[] = {
      {2, 900000, " 20.000 km/t", "5 km"},      // 5 km in 15:00
      {1, 600000, " 15.000 km/t", "2.5 km"},    // 2.5 km in 10:00
      {4000, 2400000, " 15.000 km/t", "Maali"},  // 10 km in 40:00
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.aikapiste);
    Avaa();
    EXPECT_EQ(Kirjoita_Tulosrivi_HTML(tiedosto_, k, h21, 1, &malli, 2, 0, 1, t.aika, t.aikapiste), 0);
    EXPECT_EQ(Sulje_Ja_Lue(), std::string("<tr class='PARITON'><td style='text-align:right;'>") + t.nopeus +
                                  "</td><td style='text-align:right;'>" + t.matka + "</td></tr>\r\n");
  }
}

TEST_F(HtmlTulokset, JasenrivillaVainNimiJaSija) {
  const int h21 = Luokka("H21", "Miehet");
  const int k = Uusi(h21, 7, "Jasen Jaana", 3723000, 2);
  ASSERT_GE(k, 0);
  Malli("Rivi", PERUSMALLI);
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Rivi", ini_polku, &malli), 3);
  Avaa();
  // The layout has three columns but the row gets two cells: the result column is left out
  // altogether, not written as an empty cell.
  EXPECT_EQ(Kirjoita_Jasenrivi_HTML(tiedosto_, k, h21, 2, &malli, 3, 0, 2), 0);
  EXPECT_EQ(Sulje_Ja_Lue(),
            "<tr class='PARILLINEN'><td style='text-align:right;'>2.</td>"
            "<td style='text-align:left;'>Jasen Jaana</td></tr>\r\n");
}

// ---- Pair rows ---------------------------------------------------------------------------

TEST_F(HtmlTulokset, TasatuloksetJakavatSijan) {
  const int pari = Luokka("P", "Parit");
  // Four pairs; the best member gives the pair its result.
  struct Jasen {
    int numero, pari;
    std::int32_t tulos;
  };
  // The pair results are 3600000, 3660000, 3660000 and 3720000. The two equal ones share place 2,
  // and the next pair is fourth, not third, since three pairs are ahead of it.
  const Jasen jasenet[] = {{1, 1, 3600000}, {2, 1, 3700000}, {3, 2, 3660000}, {4, 2, 3800000},
                           {5, 3, 3660000}, {6, 3, 3900000}, {7, 4, 3720000}, {8, 4, 3950000}};
  for (const Jasen& j : jasenet) {
    // Each member gets rank 1, so the places 2 and 4 expected below can't come from the
    // competitors' own ranks; they must be worked out from the pairs.
    const int k = Uusi(pari, j.numero, ("Pari " + std::to_string(j.numero)).c_str(), j.tulos, 1);
    ASSERT_GE(k, 0);
    Kilpailija_Paikassa(k)->Pair = static_cast<std::uint16_t>(j.pari);
  }
  Malli("Rivi", {"110;0;R\"\"__", "97;0;R\"\"__"});
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Rivi", ini_polku, &malli), 2);
  Avaa();
  // Returns the number of rows, one for each member: four pairs of two.
  EXPECT_EQ(Kirjoita_Paririvit_HTML(tiedosto_, pari, &malli, 2), 8);
  const std::string sivu = Sulje_Ja_Lue();
  std::vector<std::string> solut;
  // The text starts after the '>' that ends the td tag and runs to the next '<'. That is enough
  // for these cells, which hold plain numbers without inner tags.
  for (std::size_t i = sivu.find("<td"); i != std::string::npos; i = sivu.find("<td", i + 1)) {
    const std::size_t a = sivu.find('>', i) + 1;
    solut.push_back(sivu.substr(a, sivu.find('<', a) - a));
  }
  // Place and bib of each member row, pair by pair.
  EXPECT_EQ(solut, (std::vector<std::string>{"1.", "1", "1.", "2", "2.", "3", "2.", "4", "2.", "5", "2.", "6", "4.",
                                             "7", "4.", "8"}))
      << sivu;
  // The pair's best member is in bold.
  EXPECT_EQ(Laske(sivu, "<tr class='PARILLINEN'><td style='text-align:right; font-weight:bold;'>1.</td>"), 1) << sivu;
  // One bold row for each of the four pairs, with two cells in each, gives 8.
  EXPECT_EQ(Laske(sivu, "font-weight:bold;'>"), 8);
  EXPECT_EQ(Laske(sivu, "<tr"), 8);
}

// ---- The result page -------------------------------------------------------------------------

TEST_F(HtmlTulokset, YksiSarjaIlmanLuetteloaUseallaLuetteloJaPaluulinkit) {
  const int h21 = Luokka("H21", "Miehet");
  const int d21 = Luokka("D21", "Naiset");
  Uusi(h21, 1, "Aalto Aki", 3600000, 1);
  Uusi(h21, 2, "Berg Bo", 3660000, 2);
  Uusi(d21, 3, "Cedar Cia", 3900000, 1);
  Malli("OmaHTML", PERUSMALLI);

  int riveja = 0;
  const std::string yksi = Tulossivu({static_cast<std::int16_t>(h21)}, 0, &riveja);
  // The return value counts competitors; heading and link rows aren't in it.
  EXPECT_EQ(riveja, 2);
  EXPECT_EQ(Laske(yksi, "#Sarjat"), 0) << yksi;
  // Both ways of quoting the link are searched, so the index can't slip through by a change of
  // quotes.
  EXPECT_EQ(Laske(yksi, "href='#H21'") + Laske(yksi, "href=\"#H21\""), 0) << yksi;
  EXPECT_EQ(Laske(yksi, "<table"), 1);

  const std::string kaksi =
      Tulossivu({static_cast<std::int16_t>(h21), static_cast<std::int16_t>(d21)}, 0, &riveja);
  EXPECT_EQ(riveja, 3);
  // With two classes there is an index linking to each, and a row leading back to it after each
  // class. That row spans 3 columns, the width of PERUSMALLI, so a longer layout would change the
  // expected text.
  EXPECT_GE(Laske(kaksi, "#H21"), 1) << kaksi;
  EXPECT_GE(Laske(kaksi, "#D21"), 1) << kaksi;
  EXPECT_EQ(Laske(kaksi, "<tr class='SARJALUETTELO'><td colspan=3><a href=\"#Sarjat\">Sarjaluettelo</a></td></tr>\r\n"),
            2)
      << kaksi;
}

TEST_F(HtmlTulokset, ValiaikasarakeJaReititJakavatTaulukot) {
  // Two things decide the structure: whether the classes share a course, here the same distance,
  // and whether each class has its own column headings. The first sets the number of tables, the
  // second the number of heading rows.
  struct Tapaus {
    std::uint32_t d21_matka;
    const char* sarjansarakeotsikot;
    int taulukoita, otsikkorivejä;
  };
  const Tapaus tapaukset[] = {
      {10000, "0", 1, 1},  // one course: one table, the headings once
      {5000, "0", 2, 1},   // two courses: a table each, headings in the first only
      {5000, "1", 2, 2},   // ... unless every class has its own headings
      {10000, "1", 1, 2},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.d21_matka) + " " + t.sarjansarakeotsikot);
    // Starts each round from empty tables; otherwise the classes and bibs of the previous round
    // would still be there when the same ones are added again.
    Vapauta_Testitaulut();
    ASSERT_GE(Varaa_Testitaulut(), 0);
    const int h21 = Luokka("H21", "Miehet", 10000);
    const int d21 = Luokka("D21", "Naiset", t.d21_matka);
    Uusi(h21, 1, "Aalto Aki", 3600000, 1);
    Uusi(d21, 2, "Berg Bea", 3900000, 1);
    // Four columns, of which 204 is the split column. These classes have no split points, so a
    // heading row has three th cells.
    Malli("OmaHTML", {"110;0;R\"\"__", "99;0;L\"\"__", "204;0;R\"\"__", "105;0;R\"\"__"});
    Aseta("OmaHTML", "Sarjansarakeotsikot", t.sarjansarakeotsikot);
    const std::string sivu = Tulossivu({static_cast<std::int16_t>(h21), static_cast<std::int16_t>(d21)});
    EXPECT_EQ(Laske(sivu, "<table"), t.taulukoita) << sivu;
    EXPECT_EQ(Laske(sivu, "</table>"), t.taulukoita) << sivu;
    // A split column of a class without split points has no heading cell.
    EXPECT_EQ(Laske(sivu, "<th"), 3 * t.otsikkorivejä) << sivu;
    // Each class has its heading row.
    EXPECT_EQ(Laske(sivu, "<tr class='SARJA'><td colspan="), 2) << sivu;
    // Just the case with one table and one heading row has a fixed order to check: the column
    // headings stand above the named heading of the first class.
    if (t.otsikkorivejä == 1 && t.taulukoita == 1) {
      // One heading row for the table: above the first class's heading.
      EXPECT_LT(sivu.find("<th"), sivu.find("<a name=\"H21\"")) << sivu;
    }
  }
}

TEST_F(HtmlTulokset, TilaryhmatJarjestyksessa) {
  const int h21 = Luokka("H21", "Miehet");
  // Added in an order that differs from the expected one, so the groups can't come out right by
  // following the order of entry.
  Uusi(h21, 7, "Poissa", 0, 0, TILA_DNS | TILA_EI_LOPPUTULOSTA);
  Uusi(h21, 8, "Luvaton", 0, 0, TILA_NPS | TILA_EI_LOPPUTULOSTA);
  Uusi(h21, 6, "Keskeytti", 0, 0, TILA_DNF | TILA_EI_LOPPUTULOSTA);
  Uusi(h21, 5, "Hylatty", 0, 0, TILA_DSQ | TILA_EI_LOPPUTULOSTA);
  Uusi(h21, 4, "Katkaistu", 0, 0, TILA_CSP | TILA_EI_LOPPUTULOSTA);
  Uusi(h21, 3, "Varvattu", 3700000, 2, TILA_LAP);
  Uusi(h21, 1, "Nopea", 3600000, 1);
  Malli("OmaHTML", PERUSMALLI);
  const std::string sivu = Tulossivu({static_cast<std::int16_t>(h21)});
  std::vector<std::string> luokat = Riviluokat(sivu);
  // The iterator begin() + 2 below needs at least two rows, which is why this one is an ASSERT.
  ASSERT_GE(luokat.size(), 2u) << sivu;
  // The heading rows first, then the rows of the competitors.
  EXPECT_EQ(luokat[0], "SARJA");
  EXPECT_EQ(luokat[1], "SARJA");
  // The competitor without a status is in the first row and gets the parity class; the others are
  // named by their status. LAP has a result and comes next, then CSP, DSQ, DNF, DNS and NPS.
  EXPECT_EQ(std::vector<std::string>(luokat.begin() + 2, luokat.end()),
            (std::vector<std::string>{"PARILLINEN", "LPD", "CSP", "DSQ", "DNF", "DNS", "NPS"}))
      << sivu;
}

TEST_F(HtmlTulokset, IlmanSarakkeitaIlmoitusEikaSivua) {
  const int h21 = Luokka("H21", "Miehet");
  Uusi(h21, 1, "Aalto Aki", 3600000, 1);
  // Answers the message box in place of a user and records what was shown. It has to exist, with
  // its answer queued, before the page is written.
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  // No layout section has been written in this test, so the writer finds no columns: it reports
  // that under the section's name and leaves the file empty.
  EXPECT_EQ(Tulossivu({static_cast<std::int16_t>(h21)}), "");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tietosarakkeita ei ole määritetty");
  EXPECT_EQ(vastaaja.shown[0].caption, "OmaHTML");
}

TEST_F(HtmlTulokset, TyhjaValintaEiKirjoitaMitaan) {
  const int h21 = Luokka("H21", "Miehet");
  Malli("OmaHTML", PERUSMALLI);
  // A value the writer wouldn't return, so the 0 below is known to come from the call.
  int riveja = -5;
  EXPECT_EQ(Tulossivu({static_cast<std::int16_t>(h21)}, 0, &riveja), "");
  EXPECT_EQ(riveja, 0);
}

// ---- The front page ------------------------------------------------------------------------

TEST_F(HtmlTulokset, EtusivunRivitVuorottelevatJaLinkitOvatTurvallisia) {
  const int h21 = Luokka("H21", "Miehet <A>");
  const int d21 = Luokka("D/21", "Naiset");
  const int p = Luokka("P.10", "Pojat");
  // The two count columns are told apart by these entries. H21 has one competitor with a result
  // and one without, giving 1 and 1. P.10 has one without a result, giving 1 and 0, so field 223
  // counts those still lacking a result and 224 those who have one.
  Uusi(h21, 1, "A", 3600000, 1);
  Uusi(h21, 2, "B", 0);
  Uusi(d21, 3, "C", 3600000, 1);
  Uusi(p, 4, "D", 0);
  Malli("Etusivu", {"69;0;L\"\"__", "223;0;R\"\"__", "224;0;R\"\"__"});
  const std::int16_t lista[] = {static_cast<std::int16_t>(h21), static_cast<std::int16_t>(d21),
                                static_cast<std::int16_t>(p), -1};
  Avaa();
  EXPECT_EQ(Kirjoita_Etusivu_HTML(&tiedosto_, lista, "Etusivu", 21), 0);
  const std::string sivu = Sulje_Ja_Lue();
  // Just the last three rows are compared, as rows with a class may come before the class rows.
  // Numbering starts from 1, so the first class is PARITON.
  std::vector<std::string> luokat = Riviluokat(sivu);
  ASSERT_GE(luokat.size(), 3u) << sivu;
  EXPECT_EQ(std::vector<std::string>(luokat.end() - 3, luokat.end()),
            (std::vector<std::string>{"PARITON", "PARILLINEN", "PARITON"}));
  EXPECT_NE(sivu.find("<td style='text-align:left;'><a href=\"2025_SK25_H21.htm\">Miehet &lt;A&gt;</a></td>"
                      "<td style='text-align:right;'>1</td><td style='text-align:right;'>1</td></tr>\n"),
            std::string::npos)
      << sivu;
  // A slash or a dot in the class code becomes an underscore in the link: D/21 gives D_21 and P.10
  // gives P_10. The shown name is escaped instead, as in Miehet &lt;A&gt;.
  EXPECT_NE(sivu.find("<a href=\"2025_SK25_D_21.htm\">Naiset</a>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("<a href=\"2025_SK25_P_10.htm\">Pojat</a></td><td style='text-align:right;'>1</td>"
                      "<td style='text-align:right;'>0</td>"),
            std::string::npos)
      << sivu;
}

TEST_F(HtmlTulokset, EtusivuIlmanSarakkeita) {
  const int h21 = Luokka("H21", "Miehet");
  Uusi(h21, 1, "A", 3600000, 1);
  const std::int16_t lista[] = {static_cast<std::int16_t>(h21), -1};
  Avaa();
  // Without columns the front page answers -1 and writes nothing, so the caller can tell it from
  // the 0 of a finished page.
  EXPECT_EQ(Kirjoita_Etusivu_HTML(&tiedosto_, lista, "Etusivu", 21), -1);
  EXPECT_EQ(Sulje_Ja_Lue(), "");
}

// ---- The text form ---------------------------------------------------------------------------

TEST_F(HtmlTulokset, TekstimuodonLahtolistaLahtolistarivein) {
  const int h21 = Luokka("H21", "Miehet");
  Uusi(h21, 57, "Aalto <Aki>", 0);
  // The text form ends its class list with 0, whereas the result page and the front page use -1.
  // Mixing them up would make a writer read past the end of the list.
  const std::int16_t yksi[] = {static_cast<std::int16_t>(h21), 0};
  pftest::ScriptedResponder vastaaja;
  Avaa();
  // List type 1 is the start list; the results use 21. The return value is the number of
  // competitors written.
  EXPECT_EQ(Kirjoita_Tulokset_HTML(&tiedosto_, yksi, 1, LISARIVI_EI_MITAAN), 1);
  const std::string sivu = Sulje_Ja_Lue();
  // The start-list headings, no question about a missing heading.
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_NE(sivu.find("Nro   Nimi                    Seura"), std::string::npos) << sivu;
  // The start time from column 0, the bib at 30 and the name escaped at 36.
  EXPECT_NE(sivu.find("\n10.00.00"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("  57  Aalto &lt;Aki&gt;"), std::string::npos) << sivu;
}

// A start list marks its class drawn as a change that is saved and shared;
// a class already drawn is not counted again.
TEST_F(HtmlTulokset, LahtolistaMerkitseeSarjanArvotuksiMuutoksena) {
  const int h21 = Luokka("H21", "Miehet");
  Uusi(h21, 57, "Aalto Aki", 0);
  ASSERT_NE(muutetut_sarjat, nullptr);
  // Creating the class and the competitor may have marked it as changed already, so the bit and
  // the drawn flag are cleared and the counter is read just before the call.
  Nollaa_Bitti(muutetut_sarjat, h21);
  sarjat[h21].LiputA &= ~SARJA_A_ARVOTTU;
  const std::uint32_t ennen = muutoslaskuri;
  const std::int16_t yksi[] = {static_cast<std::int16_t>(h21), 0};
  Avaa();
  EXPECT_EQ(Kirjoita_Tulokset_HTML(&tiedosto_, yksi, 1, LISARIVI_EI_MITAAN), 1);
  Sulje_Ja_Lue();
  EXPECT_NE(sarjat[h21].LiputA & SARJA_A_ARVOTTU, 0u);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, h21), 0);
  EXPECT_EQ(muutoslaskuri, ennen + 1);

  // The flag is on by now, so a second list must leave the counter where it was; one that counted
  // on each printing would show ennen + 2.
  Avaa();
  EXPECT_EQ(Kirjoita_Tulokset_HTML(&tiedosto_, yksi, 1, LISARIVI_EI_MITAAN), 1);
  Sulje_Ja_Lue();
  EXPECT_EQ(muutoslaskuri, ennen + 1);
}

TEST_F(HtmlTulokset, TekstimuotoSarjaPerPreLohko) {
  const int h21 = Luokka("H21", "Miehet");
  const int d21 = Luokka("D21", "Naiset");
  const int tyhja = Luokka("H80", "Vanhat");
  ASSERT_GT(tyhja, 0);
  Uusi(h21, 1, "Aalto <Aki> & co", 3600000, 1);
  Uusi(h21, 2, "Berg Bo", 3660000, 2);
  Uusi(d21, 3, "Cedar Cia", 3900000, 1);

  const std::int16_t yksi[] = {static_cast<std::int16_t>(h21), 0};
  Avaa();
  EXPECT_EQ(Kirjoita_Tulokset_HTML(&tiedosto_, yksi, 21, LISARIVI_EI_MITAAN), 2);
  const std::string sivu1 = Sulje_Ja_Lue();
  // As on the result page, a single class gets no index linking to it.
  EXPECT_EQ(Laske(sivu1, "<a href=\"#H21\""), 0) << sivu1;
  EXPECT_EQ(Laske(sivu1, "<pre>"), 1);
  EXPECT_NE(sivu1.find("Aalto &lt;Aki&gt; &amp; co"), std::string::npos) << sivu1;
  // The escaped name alone isn't enough: the raw form must be absent as well, since a browser
  // would take it for a tag.
  EXPECT_EQ(sivu1.find("<Aki>"), std::string::npos);

  // A class without competitors gets no heading and no block.
  const std::int16_t kolme[] = {static_cast<std::int16_t>(h21), static_cast<std::int16_t>(tyhja),
                                static_cast<std::int16_t>(d21), 0};
  Avaa();
  // 3 is the sum of 2, 0 and 1. The empty class stands in the middle of the list, so this also
  // shows that it doesn't end the writing.
  EXPECT_EQ(Kirjoita_Tulokset_HTML(&tiedosto_, kolme, 21, LISARIVI_EI_MITAAN), 3);
  const std::string sivu3 = Sulje_Ja_Lue();
  EXPECT_EQ(Laske(sivu3, "<pre>"), 2) << sivu3;
  EXPECT_EQ(Laske(sivu3, "<div class='SARJA'>"), 2);
  EXPECT_EQ(Laske(sivu3, "<a name=\"H80\""), 0);
  EXPECT_GE(Laske(sivu3, "#D21"), 1);
  // One link back for each class that was written; the text form uses a div here where the result
  // page has a table row.
  EXPECT_EQ(Laske(sivu3, "<div class='SARJALUETTELO'><a href='#Sarjat'>Sarjaluettelo</a></div>\r\n"), 2);
}

// ---- Whole pages read back by an HTML parser --------------------------------------------

TEST_F(HtmlTulokset, SivutOvatKelvollistaHtmlaa) {
  // Skipped, not failed, on a machine without the parser, so such a run says nothing about the
  // validity of the pages.
  if (!Html_Jasennin_Saatavilla()) GTEST_SKIP() << "no python3 to read the pages";
  const int h21 = Luokka("H21", "Miehet & <pojat>");
  // The shorter distance is another course, so with the split column in the layout the result page
  // gets two tables.
  const int d21 = Luokka("D21", "Naiset", 5000);
  Uusi(h21, 1, "Aalto <Aki>", 3600000, 1);
  Uusi(h21, 2, "Berg & Bo", 3660000, 2);
  Uusi(h21, 4, "Hylatty", 0, 0, TILA_DSQ | TILA_EI_LOPPUTULOSTA);
  Uusi(d21, 3, "O'Neill Cia", 3900000, 1);
  Malli("OmaHTML", {"110;0;R\"\"__", "97;0;R\"\"__", "99;0;L\"\"__", "102;0;L\"\"_x", "204;0;R\"\"__",
                    "105;0;R\"\"__"});
  Malli("Etusivu", {"69;0;L\"\"__", "223;0;R\"\"__", "224;0;R\"\"__"});
  const std::vector<std::int16_t> valinta = {static_cast<std::int16_t>(h21), static_cast<std::int16_t>(d21)};
  std::vector<std::int16_t> lista = valinta;
  lista.push_back(-1);

  // The 9 rows of the result page are 4 competitors, 2 class headings, 1 row of column headings
  // and 2 links back to the index. The front page has one row for each of the two classes and one
  // of headings, and the text form has no table.
  struct Sivu {
    const char* nimi;
    std::string odotettu_taulukot;
    int riveja_selaimessa;  // <tr> elements as the browser builds the page
  };
  Avaa("tulossivu.html");
  EXPECT_EQ(Kirjoita_Tulossivu_HTML(&tiedosto_, lista.data(), "OmaHTML", 0, 0), 4);
  Sulje_Ja_Lue("tulossivu.html");
  Avaa("etusivu.html");
  EXPECT_EQ(Kirjoita_Etusivu_HTML(&tiedosto_, lista.data(), "Etusivu", 21), 0);
  Sulje_Ja_Lue("etusivu.html");
  // Made from the selection without the -1, because the text form needs 0 as its end mark.
  std::vector<std::int16_t> tekstilista = valinta;
  tekstilista.push_back(0);
  Avaa("tekstisivu.html");
  EXPECT_EQ(Kirjoita_Tulokset_HTML(&tiedosto_, tekstilista.data(), 21, LISARIVI_EI_MITAAN), 3);
  Sulje_Ja_Lue("tekstisivu.html");

  const Sivu sivut[] = {{"tulossivu.html", "tables: 2 rows: 9\n", 9},
                        {"etusivu.html", "tables: 1 rows: 3\n", 3},
                        {"tekstisivu.html", "tables: 0 rows: 0\n", 0}};
  for (const Sivu& s : sivut) {
    const std::string raportti = Tarkista_Html_Sivu(Polku(s.nimi));
    // The report is compared as a whole, so a parse error and a wrong count of tables or rows both
    // fail, with the page itself in the message.
    EXPECT_EQ(raportti, "errors: 0\n" + s.odotettu_taulukot) << s.nimi << "\n" << Lue_Tiedosto(Polku(s.nimi));
    // The browser part is optional: without one the parser's report is the whole check of the
    // page.
    if (!Chromium_Saatavilla()) continue;
    // The browser keeps every row where the page put it.
    bool kuva = false;
    const std::string dom =
        Chromium_Dom(Polku(s.nimi), std::string("html_tulokset_") + std::string(s.nimi).substr(0, 9), &kuva);
    ASSERT_NE(dom.find("</html>"), std::string::npos) << s.nimi;
    int riveja = 0;
    // Counts the rows in what the browser built. A browser moves or adds elements when tables are
    // badly nested, so a number that differs from the written rows reveals an error in structure.
    for (std::size_t i = dom.find("<tr"); i != std::string::npos; i = dom.find("<tr", i + 3)) ++riveja;
    EXPECT_EQ(riveja, s.riveja_selaimessa) << s.nimi;
    EXPECT_TRUE(kuva) << s.nimi;
  }
}

}  // namespace

// ---- The class's precision on pages and in printed lists ----------------------------------------

// The words of a printed line, one blank between them.
std::string Sanat(const char* rivi) {
  // A blank is added after a word and not after another blank, and leading ones are dropped
  // because sanat is still empty. So at most one is left at the end for the last line to remove.
  // The tests can then compare the words without the column positions.
  std::string sanat;
  for (const char* c = rivi; *c != '\0'; ++c) {
    if (*c != ' ') sanat += *c;
    else if (!sanat.empty() && sanat.back() != ' ') sanat += ' ';
  }
  if (!sanat.empty() && sanat.back() == ' ') sanat.pop_back();
  return sanat;
}

// The cell texts of each result row "<tr class='PARI...'>", joined by '|'.
std::vector<std::string> Tulossolut(const std::string& sivu) {
  // The prefix PARI fits both PARITON and PARILLINEN, so headings, links and rows named by a
  // status are skipped. The inner loop stops at the row's "</tr>"; when there are no more cells,
  // find gives npos, which isn't below it. Entities such as &nbsp; stay as written.
  std::vector<std::string> rivit;
  for (std::size_t i = sivu.find("<tr class='PARI"); i != std::string::npos; i = sivu.find("<tr class='PARI", i + 1)) {
    const std::size_t loppu = sivu.find("</tr>", i);
    std::string solut;
    for (std::size_t a = sivu.find("<td", i); a < loppu; a = sivu.find("<td", a + 1)) {
      const std::size_t alku = sivu.find('>', a) + 1;
      if (!solut.empty()) solut += '|';
      solut += sivu.substr(alku, sivu.find("</td>", alku) - alku);
    }
    rivit.push_back(solut);
  }
  return rivit;
}

TEST_F(HtmlTulokset, LuokanTarkkuusSamaSivuillaJaTulosteessa) {
  // Shows why the cutting comes before the subtraction. With tenths the times are 12:34.5 and
  // 12:42.4, and the gap is 7.9; cutting the exact difference 7.89 would give 7.8. With whole
  // seconds 42 - 34 gives 8, not 7.
  struct Tapaus {
    std::uint8_t tarkkuus;  // the class's own; 0: the print precision, here thousandths
    const char* tulostettu[2];
    const char* sivulla[2];
  };
  // The winner 12:34.56, the second 12:42.45; a gap is the difference of
  // the two times, each first cut to the precision.
  const Tapaus tapaukset[] = {
      {'=',
       {"1. Eka Eero 12.34", "2. Toka Topi 12.42 +8"},
       {"1.|Eka Eero|12:34|&nbsp;&nbsp;", "2.|Toka Topi|12:42|&nbsp;&nbsp;+8"}},
      {'>',
       {"1. Eka Eero 12.34,5", "2. Toka Topi 12.42,4 +7,9"},
       {"1.|Eka Eero|12:34.5|&nbsp;&nbsp;", "2.|Toka Topi|12:42.4|&nbsp;&nbsp;+7.9"}},
      {'?',
       {"1. Eka Eero 12.34,56", "2. Toka Topi 12.42,45 +7,89"},
       {"1.|Eka Eero|12:34.56|&nbsp;&nbsp;", "2.|Toka Topi|12:42.45|&nbsp;&nbsp;+7.89"}},
      {0,
       {"1. Eka Eero 12.34,560", "2. Toka Topi 12.42,450 +7,890"},
       {"1.|Eka Eero|12:34.560|&nbsp;&nbsp;", "2.|Toka Topi|12:42.450|&nbsp;&nbsp;+7.890"}},
  };
  // Put back what the test sets, whichever way it ends.
  struct Palautus {
    // The initialisers take the copies when the object is made, so it has to be declared before
    // the globals are changed below. The destructor then restores them even if an ASSERT leaves
    // the test early.
    std::uint8_t sarakkeet[3] = {Sarake[0], Sarake[1], Sarake[2]};
    char plussa = Plussaero, tarkkuus = Tarkkuus;
    ~Palautus() {
      Sarake[0] = sarakkeet[0], Sarake[1] = sarakkeet[1], Sarake[2] = sarakkeet[2];
      Plussaero = plussa, Tarkkuus = tarkkuus;
    }
  } palautus;
  // Printed columns: nothing, the result, the gap.
  Sarake[0] = 60, Sarake[1] = 49, Sarake[2] = 51;
  Plussaero = '+';
  // Used for the class whose own precision is 0; '@' prints thousandths. The classes with a
  // precision of their own must not be affected by it.
  Maali_Tulostustarkkuus = '@';
  Tarkkuus = '@';
  Malli("OmaHTML", {"110;0;R\"\"__", "99;0;L\"\"__", "105;0;R\"\"__", "200;0;R\"\"__"});
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("OmaHTML", ini_polku, &malli), 4);
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "class precision " << int(t.tarkkuus));
    // A class code must differ from the earlier ones. numero grows by two with the competitors of
    // each round, so the codes are T1, T3, T5 and T7.
    const int s = Luokka(("T" + std::to_string(numero)).c_str(), "Tarkkuus");
    ASSERT_GE(s, 1);
    sarjat[s].Precision = t.tarkkuus;
    // The winner's time is set by hand, as no ranking is run here. It is what the gap of the
    // second one is counted from.
    sarjat[s].Leader = 754560;
    // A braced list is evaluated from left to right, so the two numero++ give the bibs in order
    // and Eka Eero is added first.
    const std::int16_t lista[] = {static_cast<std::int16_t>(Uusi(s, numero++, "Eka Eero", 754560, 1)),
                                  static_cast<std::int16_t>(Uusi(s, numero++, "Toka Topi", 762450, 2)), -1};
    ASSERT_GE(lista[1], 0);
    for (int i = 0; i < 2; ++i) {
      char rivi[160];
      const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
      Muodosta_Tuloslistan_Rivi(static_cast<std::int16_t>(s), lista[i], rivi,
                                static_cast<std::uint32_t>(k->Totaltime), k->Rank, 21, 0);
      EXPECT_EQ(Sanat(rivi), t.tulostettu[i]);
    }
    // One expectation for two writers: the whole result page and the bare rows of one class must
    // show the same cells. The winner's gap cell holds just the two hard blanks.
    const std::vector<std::string> sivulla{t.sivulla[0], t.sivulla[1]};
    // The result page, and the rows of an online list slot.
    EXPECT_EQ(Tulossolut(Tulossivu({static_cast<std::int16_t>(s)})), sivulla);
    Avaa("online.html");
    EXPECT_EQ(Kirjoita_Sarjan_Tulokset_HTML(tiedosto_, &malli, 4, Maali_Tulostustarkkuus,
                                            static_cast<std::uint16_t>(s), lista, 2, 0),
              2);
    EXPECT_EQ(Tulossolut(Sulje_Ja_Lue("online.html")), sivulla);
  }
}

// ---- The pages byte for byte -----------------------------------------------------------------

// The result pages of a small race against pages recorded earlier in
// tests/publish/kultaiset/: the site (front page and a page per class), the
// one page of all classes (also with the statistics) and the text form. Any
// change of the writers' output shows here. VANTRA_TALLENNA_KULTAISET=1
// writes the files again instead of comparing.
namespace {

// Ends in a slash, because the file name is added directly after it.
std::string Kultainen_Kansio() { return std::string(VANTRA_TESTIKANSIO) + "/kultaiset/"; }

// A competitor started at lahto (ms of the day) with the finish (0 none).
void Lisaa(int sarja, int numero, const char* nimi, const char* seura, std::uint32_t lahto, std::uint32_t maali,
           std::uint32_t tila = 0) {
  // Unlike Uusi, this sets just start and finish; result and rank are left to the ranking run by
  // the test. The ASSERT leaves this helper alone, so the test itself goes on with the next
  // competitor. Flags are added, not replaced.
  const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
  ASSERT_GE(k, 0);
  Kilpailija* p = Kilpailija_Paikassa(k);
  Kopioi_Teksti_Kenttaan(p->Clubname, seura, sizeof p->Clubname);
  p->Starttime = lahto;
  p->Finishtime = maali;
  p->Flags |= tila;
  ++sarjat[sarja].Athletes;
}

}  // namespace

TEST_F(HtmlTulokset, SivustoYksiSivuJaTekstimuotoEnnallaan) {
  Sarjaotsikkoviivat = 1, Maali_Tulostustarkkuus = '>';
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Syyskisa \"Åland\" & <co>", sizeof sarjat[0].Classname);
  // Ranked by the result, then the bib, as the race's own ranking does.
  const auto Kultainen_Luokka = [this](const char* koodi, const char* nimi, std::uint32_t matka) {
    // The failed index -1 must not be used on the table, hence the check. Field 105 is the result
    // and 97 the bib, so equal results are ordered by bib. The first start is 10:00, the same as T
    // below.
    const int s = Luokka(koodi, nimi, matka);
    if (s > 0) {
      sarjat[s].BestSeqFields_First = 105;
      sarjat[s].BestSeqFields_Second = 97;
      sarjat[s].Firststart = 36000000;
    }
    return s;
  };
  // Four classes: every status, ties, empty and escaped fields, 8-bit
  // letters; one class without competitors.
  const int h21 = Kultainen_Luokka("H21", "Miehet <21> & \"yli\"", 10000);
  const int d21 = Kultainen_Luokka("D21", "Naiset Åsa's", 10000);
  const int p12 = Kultainen_Luokka("P/12", "Pojat 12 – €", 3000);
  const int tyhja = Kultainen_Luokka("H90", "Tyhjä", 2000);
  const std::uint32_t T = 36000000;
  // Bib 2 starts and finishes 60 s later than bib 1, so both have 2400000 ms, 40:00. The
  // disqualified bib 6 has 2000000 ms, a faster time than theirs, and tests that a status goes
  // before the time.
  Lisaa(h21, 1, "Äijälä Öörni", "Seura & Co", T, T + 2400000);
  Lisaa(h21, 2, "O'Neill <Jr>", "", T + 60000, T + 60000 + 2400000);  // a tie for the first place
  Lisaa(h21, 3, "Ståhlberg Œrjan", "\"Lainaus\" SK", T + 120000, T + 120000 + 2512345);
  Lisaa(h21, 4, "Ei Lähtenyt", "SK", T + 180000, 0, TILA_DNS | TILA_EI_LOPPUTULOSTA);
  Lisaa(h21, 5, "Keskeyttänyt", "SK", T + 240000, 0, TILA_DNF | TILA_EI_LOPPUTULOSTA);
  Lisaa(h21, 6, "Hylätty", "SK", T + 300000, T + 300000 + 2000000, TILA_DSQ | TILA_EI_LOPPUTULOSTA);
  Lisaa(h21, 7, "Luvaton", "", T + 360000, 0, TILA_NPS | TILA_EI_LOPPUTULOSTA);
  Lisaa(h21, 8, "Katkaistu", "SK", T + 420000, 0, TILA_CSP | TILA_EI_LOPPUTULOSTA);
  Lisaa(h21, 9, "Varvattu", "SK", T + 480000, T + 480000 + 2600000, TILA_LAP);
  Lisaa(h21, 10, "Ulkopuolinen", "SK", T + 540000, T + 540000 + 2450000, TILA_ULKOPUOLINEN);
  Lisaa(h21, 11, "Matkalla", "SK", T + 600000, 0);
  Lisaa(h21, 12, "Tunnin Yli", "SK", T + 660000, T + 660000 + 3723400);
  // These two differ by 999 ms: equal in whole seconds, but 45:00.0 and 45:00.9 with the tenths
  // chosen above.
  Lisaa(d21, 21, "Éva Müller", "Ström IF", T, T + 2700000);
  Lisaa(d21, 22, "Bea Ääri", "Ström IF", T + 60000, T + 60000 + 2700999);
  Lisaa(d21, 23, "Cia", "", T + 120000, 0, TILA_DNS | TILA_EI_LOPPUTULOSTA);
  Lisaa(p12, 31, "Poika & Poika", "IK <Älä>", T, T + 900000);
  Lisaa(p12, 32, "Kesken", "", T + 60000, 0);
  // For each class the results come first, since the ranks are given by them.
  for (int s : {h21, d21, p12, tyhja}) {
    Laske_Sarjan_Tulokset(s);
    Laske_Sarjan_Sijat(s, nullptr);
  }
  for (int s : {h21, d21, p12, tyhja}) {
    Laske_Sarjan_Tulokset(s);
    Laske_Sarjan_Sijat(s, nullptr);
  }
  const std::vector<std::int16_t> valitut = {static_cast<std::int16_t>(h21), static_cast<std::int16_t>(d21),
                                             static_cast<std::int16_t>(p12), static_cast<std::int16_t>(tyhja)};
  // Position with the gap below, bib, name with a CSS class, club with a
  // dash when empty, result, an appended column and the gap.
  Malli("OmaHTML", {"110;0;R\"Sija\"__0003;0;'sija';1;0", "97;0;R\"\"__", "99;0;L\"Nimi & <nimi>\"__00;0;'nimi';1;0",
                    "102;0;L\"\"_x", "105;0;R\"\"x_", "200;0;A\"\"__", "200;0;R\"\"_x"});
  Malli("Etusivu", {"69;0;L\"\"__", "223;0;R\"\"__", "224;0;R\"\"__"});

  // Writes one page with kirjoita and compares it (or records it).
  const auto Vertaa = [this](const std::string& nimi, const std::function<void(int*)>& kirjoita) {
    // Uses a handle of its own, not tiedosto_, so the fixture won't close it; it is closed here
    // before the page is read back.
    int t = Luo_Tulostiedosto(Polku(nimi).c_str());
    ASSERT_GE(t, 0);
    kirjoita(&t);
    Sulje_Tulostiedosto(t, nullptr);
    const std::string saatu = Lue_Tiedosto(Polku(nimi));
    const std::string kultainen = Kultainen_Kansio() + nimi;
    const char* tallenna = std::getenv("VANTRA_TALLENNA_KULTAISET");
    // Just a value beginning with 1 records; unset, empty or 0 compares. The temporary stream is
    // destroyed at the end of its statement, so the file is complete on return. A recording run
    // compares nothing.
    if (tallenna != nullptr && tallenna[0] == '1') {
      std::ofstream(kultainen, std::ios::binary) << saatu;
      return;
    }
    const std::string odotettu = Lue_Tiedosto(kultainen);
    // A recorded page that can't be read or is empty stops here with its path, instead of showing
    // as a difference from byte 0.
    ASSERT_FALSE(odotettu.empty()) << kultainen;
    // Index of the first byte that differs. If one page is the beginning of the other, it stops at
    // the length of the shorter one.
    std::size_t ero = 0;
    while (ero < saatu.size() && ero < odotettu.size() && saatu[ero] == odotettu[ero]) ++ero;
    EXPECT_EQ(saatu, odotettu) << nimi << " differs from byte " << ero;
  };

  std::vector<std::int16_t> lista = valitut;
  lista.push_back(-1);
  Vertaa("etusivu.htm", [&](int* t) { EXPECT_EQ(Kirjoita_Etusivu_HTML(t, lista.data(), "Etusivu", 21), 0); });
  // One page per class, the empty one included. The file name comes from the program's own
  // identifier for the class, so a change in how names are formed looks for another recorded file
  // and fails.
  for (std::int16_t s : valitut) {
    char tunniste[64];
    Muodosta_Sarjan_Tiedostotunniste(s, tunniste);
    const std::int16_t yksi[] = {s, -1};
    Vertaa(std::string(tunniste) + ".htm", [&](int* t) { Kirjoita_Tulossivu_HTML(t, yksi, "OmaHTML", 0, 1); });
  }
  // 17 competitors were entered and 15 are counted. The difference is as many as have neither a
  // finish nor a status, bibs 11 and 32.
  Vertaa("kaikki.htm", [&](int* t) { EXPECT_EQ(Kirjoita_Tulossivu_HTML(t, lista.data(), "OmaHTML", 0, 0), 15); });
  // The statistics are on for this one page; they go off again before the text form, whose
  // recorded page was made without them.
  Tilastot = 1, Sarjatilasto = 1;
  Vertaa("kaikki_tilastot.htm", [&](int* t) { Kirjoita_Tulossivu_HTML(t, lista.data(), "OmaHTML", 0, 0); });
  Tilastot = 0, Sarjatilasto = 0;
  std::vector<std::int16_t> tekstina = valitut;
  tekstina.push_back(0);
  Vertaa("tekstina.htm", [&](int* t) { Kirjoita_Tulokset_HTML(t, tekstina.data(), 21, LISARIVI_EI_MITAAN); });
}
