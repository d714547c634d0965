// An athlete's overall row of a heat competition as an HTML table row: the
// heat parts of field 210, the qualification class, the category place, the
// pair line-up and the comment rows, race data escaped.
#include "publish/erarivit_html.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "support/testikansio.h"

namespace {

// The ClassGroup that SetUp writes into the six level classes, which makes them heats of one
// competition.
constexpr int RYHMA = 4;
// Indexed by heat level, not by position in a list: slots 1 to 6 are set, so the six levels are
// asked for, while slots 0 and 7 stay zero because levels start from 1.
const std::int16_t KAIKKI[8] = {0, 1, 1, 1, 1, 1, 1, 0};

// Each test starts with six complete heat classes, one for each level, in one class group. A test
// adds records with Tietue, ties them into a result row with Rivi, describes the columns with
// Malli and lets Html return the exact text written for that row.
class ErarivitHtml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    // The index is the level, so slot 0 is a placeholder. The first code holds angle brackets on
    // purpose: the qualification class test expects them back as SP&lt;Q&gt;.
    const char* koodit[] = {"", "SP<Q>", "SP-A", "SP-J", "SP-N", "SP-V", "SP-F"};
    for (int taso = 1; taso <= 6; ++taso) {
      erat_[taso] = Tee_Testisarja(koodit[taso]);
      ASSERT_GE(erat_[taso], 1);
      Sarja& s = sarjat[erat_[taso]];
      s.LiputA |= SARJA_A_ERAMUOTOINEN | SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_VALMIS;
      // The level is or-ed into its bit field, which gives the right number as long as those bits
      // of the new class are still zero.
      s.LiputB |= static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO;
      s.ClassGroup = RYHMA;
      s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    }
    // The row writer depends on these globals, so their old values are kept for TearDown and fixed
    // ones set here. The expected gaps such as +5.0 need Plussaero to be '+', and the tests of
    // held-back comments turn varoitukset on themselves.
    varoitukset_ = varoitukset;
    viesti_ = SPVIESTIVIEJA;
    plussa_ = Plussaero;
    varoitukset = 0;
    SPVIESTIVIEJA = 0;
    Plussaero = '+';
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
  }
  void TearDown() override {
    asetustiedosto[0] = '\0';
    varoitukset = varoitukset_;
    SPVIESTIVIEJA = viesti_;
    Plussaero = plussa_;
    Kisatesti::TearDown();
  }

  // Adds a record and sets its result directly, with no ranking run, so time and place need not
  // agree with other records. The time is in milliseconds: 185000 shows as 3:05.0. Place 0 means
  // unranked. Gives the record's index, or -1 after a reported failure.
  int Tietue(int sarja, int numero, const char* nimi, std::int32_t aika, int sija) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    kilpailijat[k]->Totaltime = aika;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    return k;
  }

  // Builds a row from pairs of level and record index. Levels not named keep -1, meaning no record
  // there. With no pairs, urheilija stays -1 too, and Html uses such a row as the end mark of its
  // list. The value luokka is the category that field 228 counts by.
  static Kokonaistulosrivi Rivi(std::vector<std::pair<int, int>> erat, std::uint32_t luokka = 0) {
    Kokonaistulosrivi r{};
    for (int taso = 1; taso <= 6; ++taso) r.kierros[taso].karsina = -1;
    r.finaali = 9999;
    r.urheilija = -1;
    r.varattu = luokka;
    for (const auto& [taso, karsina] : erat) {
      r.kierros[taso].karsina = static_cast<std::int16_t>(karsina);
      // The first pair gives the main record, so the order of the list matters: {{1, q}, {6, f}}
      // takes name, bib and the like from q, even though f is from a higher level.
      if (r.urheilija < 0) r.urheilija = static_cast<std::int16_t>(karsina);
    }
    return r;
  }

  // A layout of the fields; options of each column.
  static Rivimalli Malli(const std::vector<std::pair<short, std::uint8_t>> kentat) {
    Rivimalli m{};
    m.sarakkeita = static_cast<int>(kentat.size());
    for (std::size_t i = 0; i < kentat.size(); ++i) {
      m.sarake[i].kentta = kentat[i].first;
      m.sarake[i].optiot = kentat[i].second;
    }
    // The column after the last one gets field -1 as an end mark, so a layout needs room for one
    // column more than it shows.
    m.sarake[kentat.size()].kentta = -1;
    return m;
  }

  // Writes one row of the list into a file and returns the file's text. The whole list is passed
  // because the category place looks at earlier rows. Taking rivit by value lets the end mark be
  // added without touching the caller's list. With sarja 0 the row is written for the final class,
  // erat_[6].
  std::string Html(std::vector<Kokonaistulosrivi> rivit, int rivi, const Rivimalli& malli, int sarakkeita,
                   const std::int16_t* tasot = KAIKKI, int* pidetty = nullptr, int sarja = 0) {
    rivit.push_back(Rivi({}));
    return Tulostiedoston_Sisalto(Polku("rivi.html"), [&](int t) {
      const int n = Kirjoita_Erakokonaisrivi_HTML(t, 1, static_cast<std::int16_t>(rivi),
                                                  static_cast<std::uint16_t>(sarja > 0 ? sarja : erat_[6]),
                                                  rivit.data(), &malli, sarakkeita, tasot, '>');
      if (pidetty != nullptr) *pidetty = n;
    });
  }

  int erat_[7] = {};
  int varoitukset_ = 0;
  unsigned char viesti_ = 0;
  char plussa_ = ' ';
};

const std::int16_t KARSINTA_ALKUERA_FINAALI[8] = {0, 1, 1, 0, 0, 0, 1, 0};

// Each level gives three cells: value, place and gap to that class's Leader. Here 185000 - 180000
// = 5000 ms gives +5.0, and 172300 - 170000 = 2300 ms gives +2.3. Level 2 is asked for but the row
// has no record on it, so its three cells hold a space and the final stays under its own headings.
TEST_F(ErarivitHtml, HeatPartsGiveValuePlaceAndGapAndBlanksForAHeatNotRun) {
  sarjat[erat_[1]].Leader = 180000;
  sarjat[erat_[6]].Leader = 170000;
  const int q = Tietue(erat_[1], 11, "Aho Antti", 185000, 4);
  const int f = Tietue(erat_[6], 11, "Aho Antti", 172300, 2);
  const Rivimalli malli = Malli({{210, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO}});
  EXPECT_EQ(Html({Rivi({{1, q}, {6, f}})}, 0, malli, 1, KARSINTA_ALKUERA_FINAALI),
            "<tr class='PARITON'>"
            "<td>3:05.0</td><td>4.</td><td>+5.0</td>"
            "<td> </td><td> </td><td> </td>"
            "<td>2:52.3</td><td>2.</td><td>+2.3</td>"
            "</tr>\r\n");
}

TEST_F(ErarivitHtml, CombinedOptionPutsTheGapAndThePlaceInParentheses) {
  sarjat[erat_[1]].Leader = 180000;
  const int q = Tietue(erat_[1], 12, "Aho Antti", 185000, 4);
  // With the combining option added, gap and place share one cell, so the level takes two cells
  // instead of three, and the place loses its full stop: +5.0 (4).
  const Rivimalli malli = Malli({{210, SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_ERO}});
  const std::int16_t karsinta[8] = {0, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Html({Rivi({{1, q}})}, 0, malli, 1, karsinta),
            "<tr class='PARITON'><td>3:05.0</td><td>+5.0 (4)</td></tr>\r\n");
}

// A status replaces the time in the value cell, even where a time exists, as with the 190000 of
// the RAL record. The two differ in the next cell: DNF leaves the place empty, RAL shows a dash.
// The row's style class is DNF, the status of q, which is also the main record.
TEST_F(ErarivitHtml, StatusesOfTheHeatRecord) {
  const int q = Tietue(erat_[1], 13, "Aho Antti", 0, 0);
  const int f = Tietue(erat_[6], 13, "Aho Antti", 190000, 0);
  kilpailijat[q]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  kilpailijat[f]->Flags |= TILA_RAL;
  const Rivimalli malli = Malli({{210, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO}});
  const std::int16_t tasot[8] = {0, 1, 0, 0, 0, 0, 1, 0};
  EXPECT_EQ(Html({Rivi({{1, q}, {6, f}})}, 0, malli, 1, tasot),
            "<tr class='DNF'>"
            "<td>DNF</td><td></td><td></td>"
            "<td>RAL</td><td>-</td><td></td>"
            "</tr>\r\n");
}

TEST_F(ErarivitHtml, APartClassWithoutTheAthleteShowsDashesAsPlaceAndGap) {
  Sarja& q = sarjat[erat_[1]];
  // The old type bits are cleared before the new type is or-ed in, since leftover bits would merge
  // with it into some other type.
  q.LiputB = (q.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_KOKONAISTULOS;
  q.LiputB |= 2u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO;  // athletes matched by bib
  int osat[2] = {};
  for (int i = 0; i < 2; ++i) {
    osat[i] = Tee_Testisarja(i == 0 ? "SP-Q1" : "SP-Q2");
    ASSERT_GE(osat[i], 1);
    sarjat[osat[i]].SumClass = static_cast<std::uint16_t>(erat_[1]);
    sarjat[osat[i]].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  }
  sarjat[osat[0]].Leader = 60000;
  // The row carries just the total's record k, so the part's result has to be found through bib
  // 14. The gap is counted from the part's own Leader: 61000 - 60000 gives +1.0. The second part
  // has no record of the bib, hence its dashes.
  Tietue(osat[0], 14, "Aho Antti", 61000, 2);
  const int k = Tietue(erat_[1], 14, "Aho Antti", 125000, 1);
  // The leader's time equals the athlete's own, which shows the form of a zero gap: +0, without
  // decimals.
  sarjat[erat_[1]].Leader = 125000;
  const Rivimalli malli = Malli({{210, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO}});
  const std::int16_t karsinta[8] = {0, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Html({Rivi({{1, k}})}, 0, malli, 1, karsinta),
            "<tr class='PARITON'>"
            "<td>1:01.0</td><td>2.</td><td>+1.0</td>"
            "<td> </td><td>-</td><td>-</td>"
            "<td>2:05.0</td><td>1.</td><td>+0</td>"
            "</tr>\r\n");
}

TEST_F(ErarivitHtml, QualificationClassIsEscapedAndTheCategoryPlaceCountsEarlierRowsOfTheCategory) {
  const int a = Tietue(erat_[1], 15, "Aho Antti", 185000, 1);
  const int b = Tietue(erat_[1], 16, "Eno Eero", 186000, 2);
  const int c = Tietue(erat_[1], 17, "Ilo Into", 187000, 3);
  const Rivimalli malli = Malli({{227, 0}, {228, 0}});
  // The categories are 5, 7 and 5. Row 2 has one earlier row of its category, row 0, so its place
  // is 1 + 1 = 2. Row 1 is alone in category 7 and gets 1, although it is second in the list.
  const std::vector<Kokonaistulosrivi> rivit = {Rivi({{1, a}}, 5), Rivi({{1, b}}, 7), Rivi({{1, c}}, 5)};
  EXPECT_EQ(Html(rivit, 2, malli, 2), "<tr class='PARITON'><td>SP&lt;Q&gt;</td><td>2.</td></tr>\r\n");
  EXPECT_EQ(Html(rivit, 1, malli, 2), "<tr class='PARITON'><td>SP&lt;Q&gt;</td><td>1.</td></tr>\r\n");
}

TEST_F(ErarivitHtml, OtherFieldsComeFromTheMainRecordThroughTheFormatter) {
  const int a = Tietue(erat_[1], 18, "Aho <Antti>", 185000, 1);
  const Rivimalli malli = Malli({{97, 0}, {99, 0}});
  EXPECT_EQ(Html({Rivi({{1, a}})}, 0, malli, 2), "<tr class='PARITON'><td>18</td><td>Aho &lt;Antti&gt;</td></tr>\r\n");
}

TEST_F(ErarivitHtml, PairLineUpRowHasTheLabelAndTheEscapedNames) {
  Sarja& f = sarjat[erat_[6]];
  f.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
  f.Legs = 2;
  // The line-up row is tested with this setting on; SetUp turns it off for the other tests.
  SPVIESTIVIEJA = 1;
  const int joukkue = Tietue(erat_[6], 31, "Kiri 1", 900000, 1);
  kilpailijat[joukkue]->TeamID = 31;
  // Indexed by leg number, so slot 0 is unused. The skiers share the team's bib and TeamID and
  // differ by Legno, which sets the order of their names in the row.
  const char* nimet[] = {"", "Aho & Antti", "Eno <Eero>"};
  for (int osuus = 1; osuus <= 2; ++osuus) {
    const int j = Tietue(erat_[6], 31, nimet[osuus], 0, 0);
    kilpailijat[j]->TeamID = 31;
    kilpailijat[j]->Legno = static_cast<std::uint8_t>(osuus);
  }
  const Rivimalli malli = Malli({{110, 0}, {97, 0}, {99, 0}, {102, 0}, {105, 0}});
  const std::string html = Html({Rivi({{6, joukkue}})}, 0, malli, 5);
  // The spans add up to the five columns of the layout: 2 for the label, one for each of the two
  // names and 1 to fill the rest.
  const std::string kokoonpano =
      "<tr class='PARITON'><td colspan=2>Kokoonpano</td><td>Aho &amp; Antti</td><td>Eno &lt;Eero&gt;</td>"
      "<td colspan=1></td></tr>\r\n";
  // The size is checked first because the subtraction below is unsigned: a shorter text would wrap
  // round to a huge start position.
  ASSERT_GE(html.size(), kokoonpano.size());
  EXPECT_EQ(html.substr(html.size() - kokoonpano.size()), kokoonpano);
}

TEST_F(ErarivitHtml, WithWarningsThreeCommentedHeatsReturnThreeAndWriteNoCommentRows) {
  const int q = Tietue(erat_[1], 41, "Aho Antti", 185000, 1);
  const int a = Tietue(erat_[2], 41, "Aho Antti", 178400, 3);
  const int f = Tietue(erat_[6], 41, "Aho Antti", 170000, 1);
  for (int k : {q, a, f}) ASSERT_EQ(Aseta_Kilpailijan_Kommentti(k, "Kaatui <maalissa>"), 1);
  // With warnings on, comments are held back: none is written under the row, and the return value
  // counts them, one for each of the three heats, so that the caller can print them later.
  varoitukset = 1;
  const Rivimalli malli = Malli({{99, 0}});
  int pidetty = -1;
  EXPECT_EQ(Html({Rivi({{1, q}, {2, a}, {6, f}})}, 0, malli, 1, KAIKKI, &pidetty),
            "<tr class='PARITON'><td>Aho Antti</td></tr>\r\n");
  EXPECT_EQ(pidetty, 3);
}

TEST_F(ErarivitHtml, WithoutWarningsEachCommentIsARowOfItsOwnEscaped) {
  const int q = Tietue(erat_[1], 42, "Aho Antti", 185000, 1);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(q, "Kaatui <maalissa> & nousi"), 1);
  const Rivimalli malli = Malli({{110, 0}, {99, 0}, {102, 0}});
  int pidetty = -1;
  // With warnings off, the comment follows at once in a row of its own. An empty cell covers the
  // place column and the text spans from the name column to the end, 1 + 2 = 3 columns. Nothing is
  // held back, so the count is 0.
  EXPECT_EQ(Html({Rivi({{1, q}})}, 0, malli, 3, KAIKKI, &pidetty),
            "<tr class='PARITON'><td>1.</td><td>Aho Antti</td><td></td></tr>\r\n"
            "<tr class='PARITON'><td colspan=1></td><td colspan=2>Kaatui &lt;maalissa&gt; &amp; nousi\r\n"
            "</td></tr>\r\n");
  EXPECT_EQ(pidetty, 0);
}

}  // namespace
