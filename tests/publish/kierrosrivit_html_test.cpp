// Lap and sector rows under a competitor's row of an HTML result table.
#include "publish/kierrosrivit_html.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "publish/html_tulokset.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "results/tulosteet.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// Checks, character by character, the lap and sector rows written under a competitor's own row of
// an HTML result table. A fixture makes one class and its competitors in the shared race tables, a
// test stores passing times, and Html() hands a row writer an open output file and returns what
// was written. Times are milliseconds of the day, so 36000000 is 600 minutes of 60000, or 10:00.
// The return values of the row writers are checked apart from the text, with n preset to -9 so
// that a 0 must come from the call.
constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t MIN = 60000;

class KierrosrivitHtml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The print precision is a global that outlives the test, so the old value is kept here and
    // put back in TearDown. With '=' the expected texts show whole seconds, such as 5:00.
    tarkkuus_ = Maali_Tulostustarkkuus;
    Maali_Tulostustarkkuus = '=';
    sarja = Tee_Testisarja("M21", 1);
    ASSERT_GE(sarja, 1);
  }
  void TearDown() override {
    Maali_Tulostustarkkuus = tarkkuus_;
    Kisatesti::TearDown();
  }
  int Uusi(int numero) {
    // The start is 10:00 for every competitor, so a passing at 10:05 reads as 5:00. The caller
    // gets the slot index, negative when the add failed; the check before the write keeps such a
    // value from being used as an index.
    const int k = Lisaa_Kilpailija(sarja, numero, "Juoksija", 0);
    EXPECT_GE(k, 0);
    if (k >= 0) kilpailijat[k]->Starttime = K10_00;
    return k;
  }
  // Three laps of 1 000 m, distances in metres, speeds in km/h.
  void Kierroskisa() {
    Sarja& s = sarjat[sarja];
    s.TotalLaps = 3;
    s.FirstLapLen = s.LapLength = s.LastLapLen = 1000;
    s.Distance = 3000;
    s.LiputA |= SARJA_A_MATKAT_METREINA;
  }
  void Kierros(int k, int kierros, std::uint32_t minuutteja) {
    // The minutes count from the start, not from the previous lap: passings at 5, 11 and 16
    // minutes make laps of 5:00, 6:00 and 5:00. A failed assertion ends this helper only, not the
    // test that called it.
    ASSERT_NE(Aseta_Aikatietue(k, kierros, K10_00 + minuutteja * MIN, AT_KIERROS), -1);
  }
  // A layout of the fields, left-aligned.
  static Rivimalli Malli(const std::vector<short>& kentat) {
    Rivimalli m{};
    m.sarakkeita = static_cast<int>(kentat.size());
    // Column i holds field i, and the -1 written after the last one ends the layout, so the column
    // table must have room for one entry more than there are fields.
    for (std::size_t i = 0; i < kentat.size(); ++i) m.sarake[i].kentta = kentat[i], m.sarake[i].tasaus = 'L';
    m.sarake[kentat.size()].kentta = -1;
    return m;
  }
  std::string Html(const std::function<void(int)>& kirjoita) {
    return Tulostiedoston_Sisalto(Polku("rivit.html"), kirjoita);
  }
  int sarja = 0;
  char tarkkuus_ = '>';
};

constexpr const char* L = "<td style='text-align:left;'>";

TEST_F(KierrosrivitHtml, OmatKierroksetRivitVuorottelevat) {
  Kierroskisa();
  const int k = Uusi(1);
  Kierros(k, 1, 5);
  Kierros(k, 3, 16);  // lap 2 not run: lap 3 has its passing but no lap time
  kilpailijat[k]->Rounds = 3;
  // The last two arguments of the call are the first row number, 1, and the table's six columns.
  // The four fields fill four cells and two empty ones pad the row. The row number grows lap by
  // lap, so the row class alternates from PARITON.
  const Rivimalli malli = Malli({110, 99, 102, 1});
  int n = -9;
  const std::string html = Html([&](int t) { n = Kirjoita_Omat_Kierrokset_HTML(t, k, &malli, 1, 6); });
  EXPECT_EQ(n, 3);
  // 1000 m in 5:00 is 12.000 km/h and 3000 m in 16:00 is 11.250 km/h. Field 99 shows the lap's own
  // time and field 102 the time since the start, so lap 3 has 16:00 under 102 but a blank under
  // 99, as the passing that would begin it is missing.
  const std::string odotettu = std::string("<tr class='PARITON'>") + L + " 1000 m</td>" + L + "5:00 (1.)  12.000</td>" +
                               L + "5:00  12.000</td>" + L + " </td><td> </td><td> </td></tr>\r\n" +
                               "<tr class='PARILLINEN'>" + L + " 2000 m</td>" + L + " </td>" + L + " </td>" + L +
                               " </td><td> </td><td> </td></tr>\r\n" + "<tr class='PARITON'>" + L + " 3000 m</td>" +
                               L + " </td>" + L + "16:00  11.250</td>" + L +
                               " </td><td> </td><td> </td></tr>\r\n";
  EXPECT_EQ(html, odotettu);
}

TEST_F(KierrosrivitHtml, OmatKierroksetIlmanKierroksiaEiMitaan) {
  Kierroskisa();
  const int k = Uusi(1);
  Kierros(k, 1, 5);
  // The passing of lap 1 is stored, yet a Rounds of 0 is enough to leave out every row.
  kilpailijat[k]->Rounds = 0;
  const Rivimalli malli = Malli({110, 99, 102});
  int n = -9;
  EXPECT_EQ(Html([&](int t) { n = Kirjoita_Omat_Kierrokset_HTML(t, k, &malli, 1, 3); }), "");
  EXPECT_EQ(n, 0);
}

TEST_F(KierrosrivitHtml, KierroshistoriaLoppuuAjattomaanKierrokseen) {
  Kierroskisa();
  const int a = Uusi(1);
  const int b = Uusi(2);
  Kierros(a, 1, 5);
  Kierros(a, 3, 16);  // lap 2 has no time
  kilpailijat[a]->Rounds = 3;
  Kierros(b, 1, 4);
  kilpailijat[b]->Rounds = 1;
  const Rivimalli malli = Malli({99, 102, 110});
  int n = -9;
  // The lap without a time is written as a row of blanks and ends the list: two rows come out, the
  // return value is 1, and lap 3 is not reached although its passing is stored. Both rows keep the
  // class of row number 2, unlike the alternating rows of the other lap writer. The rank is 2
  // because b ran the lap in 4:00.
  const std::string html = Html([&](int t) { n = Kirjoita_Kierroshistoria_HTML(t, a, &malli, 2, 3); });
  EXPECT_EQ(n, 1);
  const std::string odotettu = std::string("<tr class='PARILLINEN'>") + L + "5:00 (2.)  12.000</td>" + L +
                               "5:00 (2.)  12.000</td>" + L + "1000</td></tr>\r\n" + "<tr class='PARILLINEN'>" + L +
                               " </td>" + L + " </td>" + L + " </td></tr>\r\n";
  EXPECT_EQ(html, odotettu);
}

TEST_F(KierrosrivitHtml, KierroshistoriaSijatonKierroskisaJaHyrox) {
  Kierroskisa();
  const int a = Uusi(1);
  Kierros(a, 1, 5);
  Kierros(a, 2, 11);
  Kierros(a, 3, 16);
  // Rounds is set far past the three laps stored, so three rows in the result show that this count
  // alone does not set the length of the list.
  kilpailijat[a]->Rounds = 30;
  const Rivimalli malli = Malli({99});
  struct Tapaus {
    const char* nimi;
    std::uint32_t liputD;
    int perhe;
    std::uint16_t asemia;
    std::string odotettu;
  };
  const std::string r = "<tr class='PARITON'>";
  const Tapaus tapaukset[] = {
      {"kierroskisa 5 ilman sijaa", 5u << SARJA_D_KIERROSKISATYYPPI_SIIRTO, 0, 0,
       r + L + "5:00  12.000</td></tr>\r\n" + r + L + "6:00  10.000</td></tr>\r\n" + r + L +
           "5:00  12.000</td></tr>\r\n"},
      // Eight stations make 24 laps, but the lap table ends at the third.
      {"hyrox", 0, LAJI_HYROX, 8,
       r + L + "5:00 (1.)  12.000</td></tr>\r\n" + r + L + "6:00 (1.)  10.000</td></tr>\r\n" + r + L +
           "5:00 (1.)  12.000</td></tr>\r\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Each case assigns all three fields, so the lap race type of the first does not carry over to
    // the second. Type 5 leaves out the rank, while the Hyrox class shows it as (1.).
    sarjat[sarja].LiputD = t.liputD;
    sarjat[sarja].Sporttype_Family = static_cast<std::uint8_t>(t.perhe);
    sarjat[sarja].HyroxPhase = t.asemia;
    int n = -9;
    EXPECT_EQ(Html([&](int tiedosto) { n = Kirjoita_Kierroshistoria_HTML(tiedosto, a, &malli, 1, 1); }), t.odotettu);
    EXPECT_EQ(n, 3);
  }
}

class SektoritHtml : public KierrosrivitHtml {
 protected:
  // Splits at 3 km ('P'), 6 km ('K') and 9 km ('V').
  void SetUp() override {
    KierrosrivitHtml::SetUp();
    Sarja& s = sarjat[sarja];
    s.Sector = '*';
    s.Precision = '=';
    const char kirjaimet[] = {'P', 'K', 'V'};
    for (int i = 0; i < 3; ++i) {
      // The index returned must equal i, because the sector letter goes to IntermedTable[i] on the
      // next line.
      ASSERT_EQ(Lisaa_Valiaikapiste(sarja, 3000 * (i + 1), 1), i);
      s.IntermedTable[i].Sektori = kirjaimet[i];
    }
    s.Intermedpoints = 3;
    a = Uusi(1);
    // No split at 9 km: the 'V' sector has no time.
    ASSERT_EQ(Aseta_Aikatietue(a, 3000, K10_00 + 10 * MIN, AT_VALIAIKA), 1);
    ASSERT_EQ(Aseta_Aikatietue(a, 6000, K10_00 + 15 * MIN, AT_VALIAIKA), 1);
    // Sector P runs from the start to 3 km, 10:00, and K from there to 6 km, 15 - 10 = 5:00. The
    // finish at 20 minutes gives the competitor a final result although the 9 km split is missing.
    kilpailijat[a]->Finishtime = K10_00 + 20 * MIN;
    kilpailijat[a]->Totaltime = static_cast<std::int32_t>(20 * MIN);
  }
  int a = -1;
};

TEST_F(SektoritHtml, KaksiMerkintaaSoluunViimeinenYksin) {
  struct Tapaus {
    const char* nimi;
    std::vector<short> kentat;
    int soluja;
    std::string odotettu;
  };
  const std::string r = "<tr class='PARITON'>";
  // Three sectors go two to a cell: P and K share the first, and V stands alone in the second with
  // the separator still behind it. When the layout has one column for them, as in the second case,
  // the second cell begins a new row. The return value counts cells, not rows, so it is 2 in both
  // cases and 0 in the last, whose row of empty cells is written all the same.
  const Tapaus tapaukset[] = {
      {"nimi ja seura", {1, 99, 102}, 2,
       r + L + "</td>" + L + "10:00 (1.) &nbsp; &nbsp; 5:00 (1.)</td>" + L + " - (-) &nbsp; &nbsp; </td>" +
           "<td> </td></tr>\r\n"},
      {"vain info", {30, 1}, 2,
       r + L + "10:00 (1.) &nbsp; &nbsp; 5:00 (1.)</td>" + L + "</td><td> </td><td> </td></tr>\r\n" + r + L +
           " - (-) &nbsp; &nbsp; </td>" + L + "</td><td> </td><td> </td></tr>\r\n"},
      {"ei merkintasarakkeita", {1, 110}, 0, r + L + "</td>" + L + "</td><td> </td><td> </td></tr>\r\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const Rivimalli malli = Malli(t.kentat);
    int n = -9;
    EXPECT_EQ(Html([&](int tiedosto) { n = Kirjoita_Sektoriajat_HTML(tiedosto, a, sarja, &malli, 4, 1); }),
              t.odotettu);
    EXPECT_EQ(n, t.soluja);
  }
}

TEST_F(SektoritHtml, IlmanLopputulostaTaiPisteitaEiRivia) {
  const Rivimalli malli = Malli({99, 102});
  struct Tapaus {
    const char* nimi;
    std::uint32_t tila;
    int pisteita;
  };
  const Tapaus tapaukset[] = {
      {"hylatty", TILA_DSQ | TILA_EI_LOPPUTULOSTA, 3}, {"ei pisteita", 0, 0}, {"liikaa", 0, 48}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The flags are assigned, not added, so the disqualification of the first case is gone in the
    // other two. Those turn on the number of points alone: both 0 and 48 give no row and the value
    // 0.
    kilpailijat[a]->Flags = t.tila;
    sarjat[sarja].Intermedpoints = static_cast<std::uint8_t>(t.pisteita);
    int n = -9;
    EXPECT_EQ(Html([&](int tiedosto) { n = Kirjoita_Sektoriajat_HTML(tiedosto, a, sarja, &malli, 2, 1); }), "");
    EXPECT_EQ(n, 0);
  }
}

// The result row writer puts the extra row of the chosen kind under the
// competitor's own row, with the row's layout, columns and row number.
TEST_F(SektoritHtml, TulosrivinLisarivina) {
  // This global picks the kind of extra row, 14 giving the sector rows, and is put back before the
  // comparison. The layout has one column in a table of two, so the two sector cells take two
  // rows, each padded with an empty cell and each with the class of row number 1.
  const int historia = tulostuksen_historia;
  tulostuksen_historia = 14;
  const Rivimalli malli = Malli({99});
  const std::string html = Html([&](int t) {
    Kirjoita_Tulosrivi_HTML(t, a, sarja, 1, &malli, 2, 0, 1, 20 * static_cast<std::int32_t>(MIN), 4000);
  });
  tulostuksen_historia = historia;
  const std::string r = "<tr class='PARITON'>";
  EXPECT_EQ(html, r + L + "Juoksija</td></tr>\r\n" + r + L +
                      "10:00 (1.) &nbsp; &nbsp; 5:00 (1.)</td><td> </td></tr>\r\n" + r + L +
                      " - (-) &nbsp; &nbsp; </td><td> </td></tr>\r\n");
}

}  // namespace
