// Team, relay and pair tables: the team grid, one team's block of rows read
// back from an output file, and the pages of the three writers, one of them
// read by an HTML parser that checks every row spans the table.
#include "publish/joukkuerivit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/testing.h"
#include "publish/html_joukkuesivut.h"
#include "publish/html_rivit.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/tulostus.h"
#include "results/tulosteet.h"
#include "splits/aikatietueet.h"
#include "splits/sijamuisti.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// Leaves every message to DefWindowProc: the window is only needed to exist and to carry a title.
LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// Ten hours in milliseconds, 10 x 3,600,000. Every start here is set from it, so a finish time is
// this plus a result: 30 minutes gives 36000000 + 1800000 = 37800000.
constexpr std::uint32_t KLO_10 = 36000000;

// A layout column: field, alignment, grid row and position.
Rivimalli::Sarake Sarake(short kentta, char tasaus, short rivi = 1, short sijainti = 1) {
  // Starts from all zeros, so the options are off until a test sets them on the returned copy.
  Rivimalli::Sarake s{};
  s.kentta = kentta;
  s.merkit[0] = s.merkit[1] = '_';
  s.tasaus = tasaus;
  s.rivi = rivi;
  s.sijainti = sijainti;
  return s;
}
// Builds a layout by hand, without a settings file. The column array must have room for one entry
// more than the list, because an end mark follows the last column.
Rivimalli Malli(const std::vector<Rivimalli::Sarake>& sarakkeet) {
  Rivimalli m{};
  m.sarakkeita = static_cast<int>(sarakkeet.size());
  for (std::size_t i = 0; i < sarakkeet.size(); ++i) m.sarake[i] = sarakkeet[i];
  // Field -1 ends the columns. With an empty list it lands in the first entry, which gives a
  // layout of no columns.
  m.sarake[sarakkeet.size()].kentta = -1;
  return m;
}

class HtmlJoukkueet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The values go in by position, so this order must be the same as that of the members of
    // vanhat_. A setting added to one needs its place in the other, and a line in TearDown.
    vanhat_ = {varoitukset, flags, logos, Tulostus_Keskeytykset, Tulostus_Vaintulos, Tulostus_Poissaolijat,
               Sarjatilasto, Tilastot, Seurakisa, TulosRatatiedot, Sarjaotsikkoviivat, SPOMAERITTELY,
               Maali_Tulostustarkkuus, tulostuksen_historia};
    // The writers read these program-wide settings, so each test begins from the same zeros and
    // raises just the ones it is about. tulostuksen_historia is saved but not zeroed.
    varoitukset = 0;
    flags = 0;
    logos = 0;
    Tulostus_Keskeytykset = 0;
    Tulostus_Vaintulos = 0;
    Tulostus_Poissaolijat = 0;
    Sarjatilasto = 0;
    Tilastot = 0;
    Seurakisa = 0;
    TulosRatatiedot = 0;
    Sarjaotsikkoviivat = 0;
    SPOMAERITTELY = 0;
    // The expected texts of this file have times with one decimal, such as 30:00.0, under this
    // setting.
    Maali_Tulostustarkkuus = '>';
  }
  void TearDown() override {
    // The main window is destroyed only if this test made it. A test that never called
    // Kommentit_Kayttoon has a null oma_ikkuna_, and paaikkuna is then left alone. It is cleared
    // after the destruction so that no later test meets a dead handle.
    if (paaikkuna != nullptr && paaikkuna == oma_ikkuna_) {
      DestroyWindow(paaikkuna);
      paaikkuna = nullptr;
      pftest::Pump();
    }
    // Emptied here as well as in Kommentit_Kayttoon, so that a name belonging to one test's folder
    // is not left for the next test.
    asetustiedosto[0] = '\0';
    varoitukset = vanhat_.varoitukset;
    flags = vanhat_.flags;
    logos = vanhat_.logos;
    Tulostus_Keskeytykset = vanhat_.keskeytykset;
    Tulostus_Vaintulos = vanhat_.vaintulos;
    Tulostus_Poissaolijat = vanhat_.poissaolijat;
    Sarjatilasto = vanhat_.sarjatilasto;
    Tilastot = vanhat_.tilastot;
    Seurakisa = vanhat_.seurakisa;
    TulosRatatiedot = vanhat_.ratatiedot;
    Sarjaotsikkoviivat = vanhat_.viivat;
    SPOMAERITTELY = vanhat_.erittely;
    Maali_Tulostustarkkuus = vanhat_.tarkkuus;
    // Put back even if a writer changed it. The warnings test also compares the live value with
    // this saved one, to see that the writer restores it by itself.
    tulostuksen_historia = vanhat_.historia;
    // The base class goes last, the reverse of SetUp, so its part of the set-up is still there
    // while the window and the settings are put back.
    Kisatesti::TearDown();
  }

  // A main window whose title names the race file: the comments go to its settings file.
  void Kommentit_Kayttoon() {
    oma_ikkuna_ = Luo_Testi_Ikkuna("JoukkueetPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 200, 100);
    // A failed ASSERT returns from this helper only, not from the test that called it. That is why
    // the callers check HasFatalFailure right after the call.
    ASSERT_NE(oma_ikkuna_, nullptr);
    paaikkuna = oma_ikkuna_;
    asetustiedosto[0] = '\0';
  }

  // A relay class and its leg classes.
  int Tee_Viesti(const char* koodi, int osuuksia) {
    // Code "V" with 3 legs gives four classes: V for the teams and V-1, V-2 and V-3 for the
    // runners. The return value is the index of V, or -1 if a class could not be made.
    const int v = Tee_Testisarja(koodi);
    // ASSERT needs a function that returns void, so a failure is recorded with EXPECT and told to
    // the caller as -1. The tests then stop on their own check of the index.
    EXPECT_GE(v, 1);
    if (v < 1) return -1;
    Sarja& s = sarjat[v];
    Kopioi_Teksti_Kenttaan(s.Classname, koodi, sizeof s.Classname);
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    // The relay's own index serves as the group number. The leg classes below get the same number,
    // and that ties them to this relay.
    s.RelayGroup = static_cast<std::uint16_t>(v);
    for (int n = 1; n <= osuuksia; ++n) {
      const std::string k = std::string(koodi) + "-" + std::to_string(n);
      // The second argument differs for every leg class of a test: leg 2 of relay 1 gets 1200, leg
      // 3 of relay 5 gets 5300. It stays unique up to ten legs, the most used here.
      const int o = Tee_Testisarja(k.c_str(), 100 * n + 1000 * v);
      EXPECT_GE(o, 1);
      if (o < 1) return -1;
      // Kept in leg order, so entry i belongs to leg i + 1. Joukkue picks the class of each runner
      // by this.
      osuussarjat_[v].push_back(o);
      Sarja& os = sarjat[o];
      os.LiputB = SARJATYYPPI_OSUUS;
      os.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      os.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
      os.Legnumber = static_cast<std::uint8_t>(n);
      os.RelayGroup = static_cast<std::uint16_t>(v);
      // Equal legs of 5000 put the changeovers at 5000, 10000 and so on, the distances where the
      // changeover test stores its split times.
      os.Distance = 5000;
    }
    return v;
  }
  // A team with a runner per leg (results in ms; 0 = DNF); returns the team record.
  int Joukkue(int viesti, std::uint16_t tunnus, int numero, const char* nimi, int sija, std::int32_t tulos,
              const std::vector<std::pair<const char*, std::int32_t>>& osuudet, std::vector<int>* juoksijat = nullptr) {
    // The team is a competitor record in the relay class, and each runner is another one in the
    // class of the leg. The shared TeamID joins them.
    const int t = Lisaa_Kilpailija(viesti, numero, nimi, 0);
    EXPECT_GE(t, 0);
    if (t < 0) return -1;
    // Athletes is raised by hand for every record added, here for the team and below for each
    // runner in the leg's own class.
    ++sarjat[viesti].Athletes;
    Kilpailija& k = *kilpailijat[t];
    Kopioi_Teksti_Kenttaan(k.Clubname, nimi, sizeof k.Clubname);
    k.TeamID = tunnus;
    // Leg 0 marks the team's own record; the runners get legs from 1 up.
    k.Legno = 0;
    k.Starttime = KLO_10;
    k.Totaltime = tulos;
    k.Rank = static_cast<std::int16_t>(sija);
    // A team with result 0 gets no finish time here and no status flag either. A test that needs a
    // status on the team sets it on the returned record.
    if (tulos > 0) k.Finishtime = KLO_10 + static_cast<std::uint32_t>(tulos);
    // Each runner starts when the one before finished. With 600000 and 610000 the first runs from
    // 36000000 to 36600000, and the second from there to 37210000. A leg without a result does not
    // move the time on, so the next runner starts at the same moment.
    std::uint32_t lahto = KLO_10;
    for (std::size_t i = 0; i < osuudet.size(); ++i) {
      // Bibs follow from the team's number: team 1 has runners 11, 12 and 13. There may be fewer
      // runners than legs but not more, since each one needs a leg class in osuussarjat_.
      const int o = Lisaa_Kilpailija(osuussarjat_[viesti][i], numero * 10 + static_cast<int>(i) + 1,
                                     osuudet[i].first, 0);
      EXPECT_GE(o, 0);
      if (o < 0) return -1;
      // Runners are added to the end and the list is not cleared, so one list can collect several
      // teams: with two runners each, the second team begins at index 2.
      if (juoksijat != nullptr) juoksijat->push_back(o);
      ++sarjat[osuussarjat_[viesti][i]].Athletes;
      Kilpailija& j = *kilpailijat[o];
      Kopioi_Teksti_Kenttaan(j.Clubname, nimi, sizeof j.Clubname);
      j.TeamID = tunnus;
      j.Legno = static_cast<std::uint8_t>(i + 1);
      j.Starttime = lahto;
      if (osuudet[i].second > 0) {
        j.Totaltime = osuudet[i].second;
        j.Finishtime = lahto + static_cast<std::uint32_t>(osuudet[i].second);
        lahto = j.Finishtime;
      } else {
        // A result of 0 means the leg was not completed. Tests that want another status, or a
        // runner still out, must clear these two flags again.
        j.Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
      }
    }
    return t;
  }

  // Adds to the end, so a test can call this again to bring in a further section. Binary mode
  // keeps the \r\n line ends as they are written.
  void Ini(const std::string& teksti) {
    std::ofstream(ini_polku, std::ios::binary | std::ios::app) << teksti;
  }

  // Runs one writer on sivu.html and returns what the file then holds. The file stays in the test
  // folder, where the HTML parser and the browser read it later. The writer's own return value
  // goes to tulos if the caller wants it.
  std::string Sivu(const std::function<int(int*)>& kirjoita, int* tulos = nullptr) {
    return Tulostiedoston_Sisalto(Polku("sivu.html"), [&](int t) {
      const int r = kirjoita(&t);
      if (tulos != nullptr) *tulos = r;
    });
  }

  // The window made by this test, null if there is none. It is what tells TearDown whether
  // paaikkuna is ours to destroy.
  HWND oma_ikkuna_ = nullptr;
  // Relay class index to the indexes of its leg classes, in leg order.
  std::map<int, std::vector<int>> osuussarjat_;
  // The settings as they were before the test. The order of the members is the order in which
  // SetUp fills them.
  struct {
    int varoitukset;
    unsigned char flags, logos, keskeytykset, vaintulos, poissaolijat, sarjatilasto, tilastot, seurakisa, ratatiedot,
        viivat, erittely;
    char tarkkuus;
    int historia;
  } vanhat_{};
};

// ---- The grid -------------------------------------------------------------------------

TEST(Joukkueruudukko, KentatRiveilleJaPaikoilleJaVirheellinenMalli) {
  // One table serves all the cases, so each build must also replace what the one before left: the
  // width goes from 2 to 3 to 4 and then to 0.
  auto taulu = std::make_unique<Joukkuetaulu>();
  taulu->joukkuemalli = Malli({Sarake(99, 'L', 1, 1), Sarake(105, 'R', 1, 2), Sarake(110, 'R', 2, 1)});
  ASSERT_EQ(Rakenna_Joukkuerivin_Sarakkeet(taulu.get()), 0);
  // The rows and the width are those in use: fields on rows 1 and 2, and at most two places on a
  // row.
  EXPECT_EQ(taulu->ensimmainen_rivi, 1);
  EXPECT_EQ(taulu->viimeinen_rivi, 2);
  EXPECT_EQ(taulu->joukkuesarakkeita, 2);
  EXPECT_EQ(taulu->ruudukko[1][1], 99);
  EXPECT_EQ(taulu->ruudukko[1][2], 105);
  EXPECT_EQ(taulu->ruudukko[2][1], 110);
  // A place that no field asked for reads -1. Rows and places count from 1, so place 0 is empty
  // too.
  EXPECT_EQ(taulu->ruudukko[2][2], -1);
  EXPECT_EQ(taulu->ruudukko[1][0], -1);

  // The logo goes into every grid row; an appended column takes no place;
  // a taken place pushes a field to the next free one.
  taulu->joukkuemalli = Malli({Sarake(226, 'L', 1, 1), Sarake(99, 'L', 1, 1), Sarake(102, 'A', 1, 2),
                               Sarake(110, 'R', 2, 2), Sarake(105, 'R', 2, 2)});
  // The logo holds place 1 of row 1, so 99, which asks for it, moves to 2. 102 is appended and
  // gets no place, which leaves 3 empty. On row 2 both 110 and 105 ask for 2, and the later one
  // moves to 3. The widest row gives three columns.
  ASSERT_EQ(Rakenna_Joukkuerivin_Sarakkeet(taulu.get()), 0);
  EXPECT_EQ(taulu->ruudukko[1][1], 226);
  EXPECT_EQ(taulu->ruudukko[1][2], 99);
  EXPECT_EQ(taulu->ruudukko[1][3], -1);
  EXPECT_EQ(taulu->ruudukko[2][1], 226);
  EXPECT_EQ(taulu->ruudukko[2][2], 110);
  EXPECT_EQ(taulu->ruudukko[2][3], 105);
  // No field asks for row 5, yet the logo is there as well: it fills its place on rows past the
  // last one in use.
  EXPECT_EQ(taulu->ruudukko[5][1], 226);
  EXPECT_EQ(taulu->joukkuesarakkeita, 3);

  // The changeover time keeps the places of its position and gap beside it.
  Rivimalli::Sarake vaihdot = Sarake(211, 'R', 1, 2);
  // Each option takes one more place. The time is at 2, its position at 3 and its gap at 4, so
  // with the name the row is four columns wide.
  vaihdot.optiot = SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO;
  taulu->joukkuemalli = Malli({Sarake(99, 'L', 1, 1), vaihdot});
  ASSERT_EQ(Rakenna_Joukkuerivin_Sarakkeet(taulu.get()), 0);
  EXPECT_EQ(taulu->ruudukko[1][2], 211);
  EXPECT_EQ(taulu->ruudukko[1][3], RUUTU_VARATTU);
  EXPECT_EQ(taulu->ruudukko[1][4], RUUTU_VARATTU);
  EXPECT_EQ(taulu->joukkuesarakkeita, 4);

  // A layout without columns is refused with -2, and the width of the former build is cleared so
  // that it cannot be used by mistake.
  taulu->joukkuemalli = Malli({});
  EXPECT_EQ(Rakenna_Joukkuerivin_Sarakkeet(taulu.get()), -2);
  EXPECT_EQ(taulu->joukkuesarakkeita, 0);
  Rivimalli::Sarake liian_alas = Sarake(99, 'L', 1, 1);
  // Row 10 is outside the grid. One such column is enough to refuse the whole layout, although 105
  // before it would have fitted.
  liian_alas.rivi = 10;
  taulu->joukkuemalli = Malli({Sarake(105, 'R', 1, 1), liian_alas});
  EXPECT_EQ(Rakenna_Joukkuerivin_Sarakkeet(taulu.get()), -2);
  EXPECT_EQ(taulu->joukkuesarakkeita, 0);
}

// The letter chooses which status is searched for: K finds the one who did not finish, U the one
// outside the competition, and X matches none of the three. The answer is a position in the list,
// not a competitor's index.
TEST_F(HtmlJoukkueet, TilanKilpailijaKirjaimella) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GE(s, 1);
  std::vector<std::int16_t> lista;
  for (int i = 0; i < 3; ++i) lista.push_back(Lisaa_Kilpailija(s, 10 + i, "X", 0));
  // The end mark of the list; the count of 3 given to the search does not include it.
  lista.push_back(-1);
  kilpailijat[lista[1]]->Flags |= TILA_DNF;
  kilpailijat[lista[2]]->Flags |= TILA_ULKOPUOLINEN;
  EXPECT_EQ(Seuraava_Tilan_Kilpailija(0, lista.data(), 3, 'X'), -1);
  EXPECT_EQ(Seuraava_Tilan_Kilpailija(0, lista.data(), 3, 'U'), 2);
  EXPECT_EQ(Seuraava_Tilan_Kilpailija(0, lista.data(), 3, 'K'), 1);
  // The search runs forward from the given position and does not go round: the only match is at 1,
  // so from 2 on there is nothing.
  EXPECT_EQ(Seuraava_Tilan_Kilpailija(2, lista.data(), 3, 'K'), -1);
}

// ---- One team's block --------------------------------------------------------------

class Joukkuelohko : public HtmlJoukkueet {
 protected:
  // Makes a relay of three legs with one finished team, and a table that already points to its
  // members. The tests add only the two layouts and build the grid.
  void SetUp() override {
    HtmlJoukkueet::SetUp();
    viesti_ = Tee_Viesti("V", 3);
    ASSERT_GE(viesti_, 1);
    // The name holds all of <, & and >, so every comparison of a block also checks the escaping.
    // The legs add up to the team's result: 600000 + 610000 + 590000 = 1800000, shown as 30:00.0.
    joukkue_ = Joukkue(viesti_, 1, 1, "Kiri <&> Team", 1, 1800000,
                       {{"Aalto Antti", 600000}, {"Berg Bertil", 610000}, {"Cedar Cecil", 590000}}, &juoksijat_);
    ASSERT_GE(joukkue_, 0);
    taulu_ = std::make_unique<Joukkuetaulu>();
    // The team stands at 0 and its runners follow in leg order, so the members begin at 1 and
    // number three.
    jasenet_ = {static_cast<std::int16_t>(joukkue_), static_cast<std::int16_t>(juoksijat_[0]),
                static_cast<std::int16_t>(juoksijat_[1]), static_cast<std::int16_t>(juoksijat_[2])};
    // The table holds a bare pointer into the vector. jasenet_ must not grow or be replaced after
    // this, or the pointer would be left hanging.
    taulu_->jasenet = jasenet_.data();
    taulu_->jasenten_alku = 1;
    taulu_->jasenia = 3;
    taulu_->tarkkuus = '>';
  }
  // Writes the block of the one team and returns its rows as text. kokonaissarakkeita is the width
  // of the whole table, team and member columns together. kommentteja gets the count the writer
  // returns: 0 if the comments were written as rows, otherwise the number held back for the
  // warnings block.
  std::string Lohko(int kokonaissarakkeita, int* kommentteja = nullptr) {
    return Tulostiedoston_Sisalto(Polku("lohko.html"), [&](int t) {
      const int n = Kirjoita_Joukkueen_HTML_rivit(t, joukkue_, 1, 0, taulu_.get(), kokonaissarakkeita);
      if (kommentteja != nullptr) *kommentteja = n;
    });
  }
  int viesti_ = 0, joukkue_ = -1;
  std::vector<int> juoksijat_;
  std::vector<std::int16_t> jasenet_;
  // Declared after jasenet_ and so destroyed before it: the table is gone before the list it
  // points to.
  std::unique_ptr<Joukkuetaulu> taulu_;
};

TEST_F(Joukkuelohko, KolmenOsuudenViestiRuudukonVieressa) {
  // 99 and 105 on grid row 1, 110 on row 2; members: name with the club
  // appended after "<br>", then the result in a cell of its own.
  taulu_->joukkuemalli = Malli({Sarake(99, 'L', 1, 1), Sarake(105, 'R', 1, 2), Sarake(110, 'R', 2, 1)});
  taulu_->jasenmalli = Malli({Sarake(99, 'L'), Sarake(102, 'A'), Sarake(105, 'R')});
  // The grid has to be built before the block is written, since the team cells and their spans
  // come from it.
  ASSERT_EQ(Rakenna_Joukkuerivin_Sarakkeet(taulu_.get()), 0);
  int kommentteja = -1;
  // Four columns: two of the grid and two for a member. The club is appended to the name's cell
  // and opens none of its own.
  const std::string lohko = Lohko(4, &kommentteja);
  EXPECT_EQ(kommentteja, 0);
  // Grid rows and members run side by side, one row for each. There are three members but two grid
  // rows, so the third row has nothing left on the team's side.
  EXPECT_EQ(lohko,
            "<tr class='PARILLINEN'>\r\n"
            "<td style='text-align:left;'>Kiri &lt;&amp;&gt; Team</td>\r\n"
            "<td style='text-align:right;'>30:00.0</td>\r\n"
            "<td style='text-align:left;'>Aalto Antti<br><span>Kiri &lt;&amp;&gt; Team</span></td>"
            "<td style='text-align:right;'>10:00.0</td></tr>\r\n"
            // Row 2: the rank spans the empty place beside it.
            "<tr class='PARILLINEN'>\r\n"
            "<td style='text-align:right;' colspan='2'>1.</td>\r\n"
            "<td style='text-align:left;'>Berg Bertil<br><span>Kiri &lt;&amp;&gt; Team</span></td>"
            "<td style='text-align:right;'>10:10.0</td></tr>\r\n"
            // Past the grid the team section is one empty cell.
            "<tr class='PARILLINEN'>\r\n"
            "<td colspan='2'></td>\r\n"
            "<td style='text-align:left;'>Cedar Cecil<br><span>Kiri &lt;&amp;&gt; Team</span></td>"
            "<td style='text-align:right;'>9:50.0</td></tr>\r\n");
}

// Times read from a file can be anything: the time so far is held within
// the largest time instead of wrapping.
TEST_F(Joukkuelohko, VaihtoaikaEiYlivuoda) {
  // Two of these add up to 4000000000, over the 2147483647 that a signed 32-bit time can hold. One
  // alone is 555:33:20.0, and the limit itself is 596:31:23.6.
  kilpailijat[juoksijat_[0]]->Totaltime = 2000000000;
  kilpailijat[juoksijat_[1]]->Totaltime = 2000000000;
  // The same field stands on two grid rows, and the row decides the changeover: row 1 counts the
  // first leg, row 2 the first two.
  taulu_->joukkuemalli = Malli({Sarake(99, 'L', 1, 1), Sarake(211, 'R', 1, 2), Sarake(211, 'R', 2, 2)});
  taulu_->jasenmalli = Malli({Sarake(99, 'L')});
  ASSERT_EQ(Rakenna_Joukkuerivin_Sarakkeet(taulu_.get()), 0);
  const std::string lohko = Lohko(3);
  EXPECT_NE(lohko.find(">555:33:20.0<"), std::string::npos) << lohko;  // the first member alone
  EXPECT_NE(lohko.find(">596:31:23.6<"), std::string::npos) << lohko;  // two of them: held at the largest
}

TEST_F(Joukkuelohko, LogoKattaaLohkonJaKommenttirivit) {
  // Has to come before the comments are stored, because the title of the main window decides which
  // settings file they go to.
  Kommentit_Kayttoon();
  ASSERT_FALSE(HasFatalFailure());
  // The logo cell, field 226, shows this code as text here.
  Kopioi_Teksti_Kenttaan(kilpailijat[joukkue_]->Nation, "FIN", sizeof kilpailijat[joukkue_]->Nation);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(juoksijat_[0], "Kaatui"), 1);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(juoksijat_[1], "Sauva <poikki>"), 1);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(joukkue_, "Protesti"), 1);
  // Two members only; the logo stands beside the name and the rank.
  taulu_->jasenia = 2;
  taulu_->joukkuemalli = Malli({Sarake(226, 'L', 1, 1), Sarake(99, 'L', 1, 2), Sarake(110, 'R', 2, 2)});
  taulu_->jasenmalli = Malli({Sarake(98, 'R'), Sarake(99, 'L')});
  ASSERT_EQ(Rakenna_Joukkuerivin_Sarakkeet(taulu_.get()), 0);
  // The logo and the field beside it. With the bib and name columns of a member this makes the 4
  // given to Lohko.
  ASSERT_EQ(taulu_->joukkuesarakkeita, 2);
  int kommentteja = -1;
  const std::string lohko = Lohko(4, &kommentteja);
  EXPECT_EQ(kommentteja, 0);
  // The logo spans 5 rows: two members, a comment row under each and the team's comment. In every
  // comment row the spans 2 + 1 or 1 + 2, with the logo's column, make the full four.
  EXPECT_EQ(lohko,
            "<tr class='PARILLINEN'>\r\n"
            "<td rowspan='5'>FIN</td>\r\n"
            "<td style='text-align:left;'>Kiri &lt;&amp;&gt; Team</td>\r\n"
            "<td style='text-align:right;'>V-1</td><td style='text-align:left;'>Aalto Antti</td></tr>\r\n"
            // The comment begins under the member's name: the logo cell covers one column.
            "<tr class='PARILLINEN'><td colspan=2></td><td colspan=1>Kaatui\r\n</td></tr>\r\n"
            "<tr class='PARILLINEN'>\r\n"
            "<td style='text-align:right;'>1.</td>\r\n"
            "<td style='text-align:right;'>V-2</td><td style='text-align:left;'>Berg Bertil</td></tr>\r\n"
            "<tr class='PARILLINEN'><td colspan=2></td><td colspan=1>Sauva &lt;poikki&gt;\r\n</td></tr>\r\n"
            // The team's comment after the block, past the team's name.
            "<tr class='PARILLINEN'><td colspan=1></td><td colspan=2>Protesti\r\n</td></tr>\r\n");

  // Held back for the warnings block: counted, not written; the logo spans the two rows.
  varoitukset = 1;
  const std::string pidetty = Lohko(4, &kommentteja);
  // Two member comments and the team's one.
  EXPECT_EQ(kommentteja, 3);
  EXPECT_NE(pidetty.find("<td rowspan='2'>FIN</td>"), std::string::npos) << pidetty;
  EXPECT_EQ(pidetty.find("Kaatui"), std::string::npos);
  EXPECT_EQ(pidetty.find("Protesti"), std::string::npos);
}

// ---- The pages -------------------------------------------------------------------------

TEST_F(HtmlJoukkueet, ViestitJaJoukkueetYhdessaEivatKay) {
  const int v = Tee_Viesti("V", 1);
  ASSERT_GE(v, 1);
  ASSERT_GE(Joukkue(v, 1, 1, "A", 1, 600000, {{"Aa", 600000}}), 0);
  const int j = Tee_Testisarja("J");
  ASSERT_GE(j, 1);
  sarjat[j].LiputB = SARJATYYPPI_JOUKKUE;
  ASSERT_GE(Lisaa_Kilpailija(j, 50, "Joukkue", 0), 0);
  sarjat[j].Athletes = 1;
  const int h = Tee_Testisarja("H21");
  ASSERT_GE(h, 1);
  ASSERT_GE(Lisaa_Kilpailija(h, 60, "Yksin", 0), 0);
  sarjat[h].Athletes = 1;
  // Sections for both writers: the first two for Kirjoita_Joukkuetulokset_HTML, OmaHTML for
  // Kirjoita_Joukkuekisat_HTML. The layouts are in order, so only the mix of classes can stop a
  // page. In a Field line the first number is the field, the letter its alignment, and the last
  // two its grid row and place.
  Ini("[Viejatulos_rivi]\r\nField_1=99;0;L\"\"__000;0;'';1;0\r\n"
      "[Joukkuetulos_rivi]\r\nField_1=102;0;L\"\"__000;0;'';1;1\r\n"
      "[OmaHTML]\r\nField_1=99;0;L\"\"__000;0;'';1;0\r\n");

  // A class list ends at 0 or at -1; the tests use both.
  const std::int16_t sekaisin[] = {static_cast<std::int16_t>(v), static_cast<std::int16_t>(j), 0};
  {
    // A responder for each block, so that shown holds the messages of that one call.
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Sivu([&](int* t) { return Kirjoita_Joukkuetulokset_HTML(t, 21, sekaisin); }), "");
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Joukkuekisojen ja viestien sekatulostus");
    EXPECT_EQ(vastaaja.shown[0].caption, "Tarkista");
  }
  {
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Sivu([&](int* t) { return Kirjoita_Joukkuekisat_HTML(t, 21, sekaisin); }), "");
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Joukkuekisojen ja viestien sekatulostus");
  }
  // An individual class with the relay is reported and left out.
  const std::int16_t yksilo[] = {static_cast<std::int16_t>(h), static_cast<std::int16_t>(v), -1};
  {
    pftest::ScriptedResponder vastaaja;
    const std::string sivu = Sivu([&](int* t) { return Kirjoita_Joukkuetulokset_HTML(t, 21, yksilo); });
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Mukana myös yksilösarjoja");
    EXPECT_EQ(vastaaja.shown[0].caption, "Niitä ei tulosteta");
    EXPECT_NE(sivu.find("<a name=\"V\">V</a>"), std::string::npos);
    EXPECT_EQ(sivu.find("H21"), std::string::npos);
    EXPECT_EQ(sivu.find("Yksin"), std::string::npos);
    // One class: no class list, but this page links back after the class.
    EXPECT_EQ(sivu.find("<a href=\"#V\">"), std::string::npos);
    // The link back spans two columns, one for the team and one for the member.
    EXPECT_NE(sivu.find("<tr class='SARJALUETTELO'><td colspan='2'><a href=\"#Sarjat\">Sarjaluettelo</a></td></tr>"),
              std::string::npos)
        << sivu;
  }
  // A layout without columns: the message names its section, nothing is written.
  Ini("[UrheHTML]\r\n");
  pftest::ScriptedResponder vastaaja;
  const std::int16_t parit[] = {static_cast<std::int16_t>(h), -1};
  EXPECT_EQ(Sivu([&](int* t) { return Kirjoita_Paritulokset_HTML(t, parit); }), "");
  // PariHTML is not in the settings either, but there is one message only: the writer stops at the
  // first layout without columns.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ei määritetty tietosarakkeita");
  EXPECT_EQ(vastaaja.shown[0].caption, "UrheHTML");
}

// A relay of more legs than the race has competitors: the leg list of the
// page holds every leg however few competitors there are.
TEST_F(HtmlJoukkueet, ViestiJossaOsuuksiaEnemmanKuinKilpailijoita) {
  const int v = Tee_Viesti("V", 10);
  ASSERT_GE(v, 1);
  ASSERT_GE(Joukkue(v, 1, 1, "Yksin", 1, 600000, {{"Aa Ensimmainen", 600000}}), 0);
  // The premise of the test: with at most four competitor places and ten legs, a leg list sized by
  // the competitors would be too short. If the helpers come to reserve more, the test no longer
  // shows this.
  ASSERT_LE(Kilpailijoita_Varattu(), 4);
  Ini("[Viejatulos_rivi]\r\nField_1=99;0;L\"\"__000;0;'';1;0\r\n"
      "[Joukkuetulos_rivi]\r\nField_1=102;0;L\"\"__000;0;'';1;1\r\n");
  const std::int16_t lista[] = {static_cast<std::int16_t>(v), -1};
  const std::string sivu = Sivu([&](int* t) { return Kirjoita_Joukkuetulokset_HTML(t, 21, lista); });
  EXPECT_NE(sivu.find("Aa Ensimmainen"), std::string::npos) << sivu;
}

TEST_F(HtmlJoukkueet, TilaryhmatJarjestyksessa) {
  // SetUp turned both off; this page is to show the teams that broke off and the absent ones as
  // well.
  Tulostus_Keskeytykset = 1;
  Tulostus_Poissaolijat = 1;
  const int v = Tee_Viesti("V", 1);
  ASSERT_GE(v, 1);
  struct {
    const char* nimi;
    std::uint32_t tila;
  } const joukkueet[] = {{"Nps", TILA_NPS}, {"Dnf", TILA_DNF}, {"Dns", TILA_DNS}, {"Voittaja", 0},
                         {"Dsq", TILA_DSQ}, {"Csp", TILA_CSP}, {"Lap", TILA_LAP}, {"Odottaa", 0}};
  std::uint16_t tunnus = 1;
  for (const auto& j : joukkueet) {
    // Two teams have no status flag, so the name decides: Voittaja gets a result, and Odottaa is
    // left as still out.
    const bool tulos = j.tila == 0 && std::strcmp(j.nimi, "Voittaja") == 0;
    const int t = Joukkue(v, tunnus, tunnus, j.nimi, tulos ? 1 : 0, tulos ? 600000 : 0,
                          {{j.nimi, tulos ? 600000 : 0}});
    ASSERT_GE(t, 0);
    // Joukkue sets no flags on the team, so the status comes from here. The cast gives both
    // branches the same type.
    kilpailijat[t]->Flags |= j.tila | (j.tila != 0 ? static_cast<std::uint32_t>(TILA_EI_LOPPUTULOSTA) : 0u);
    // The runner carries the team's status: the team's result comes from it.
    const int juoksija = Hae_Osuuden_Juoksija(t, 1);
    ASSERT_GE(juoksija, 0);
    // Assigned, not added: Joukkue marked every runner without a result as DNF, and that would
    // remain beside, say, DSQ.
    if (j.tila != 0) kilpailijat[juoksija]->Flags = TILA_EI_LOPPUTULOSTA | j.tila;
    if (std::strcmp(j.nimi, "Odottaa") == 0) {
      // Still on the course: no finish time, and the flags that Joukkue gave the runner for the
      // result 0 are taken off.
      kilpailijat[t]->Finishtime = 0;
      kilpailijat[juoksija]->Flags &= ~(TILA_EI_LOPPUTULOSTA | TILA_DNF);
    }
    ++tunnus;
  }
  Ini("[Viejatulos_rivi]\r\nField_1=99;0;L\"\"__000;0;'';1;0\r\n"
      "[Joukkuetulos_rivi]\r\nField_1=102;0;L\"\"__000;0;'';1;1\r\n");
  const std::int16_t lista[] = {static_cast<std::int16_t>(v), -1};
  pftest::ScriptedResponder vastaaja;
  const std::string sivu = Sivu([&](int* t) { return Kirjoita_Joukkuetulokset_HTML(t, 21, lista); });
  EXPECT_TRUE(vastaaja.shown.empty());
  std::vector<std::string> jarjestys;
  std::size_t p = 0;
  // Both layouts have one left-aligned column and nothing else, so the texts after this tag are
  // the club and the runner of each team in page order.
  const std::string alku = "<td style='text-align:left;'>";
  while ((p = sivu.find(alku, p)) != std::string::npos) {
    p += alku.size();
    const std::size_t loppu = sivu.find('<', p);
    jarjestys.push_back(sivu.substr(p, loppu - p));
  }
  // Each team's club cell and its runner's name cell, the waiting team left out.
  EXPECT_EQ(jarjestys, (std::vector<std::string>{"Voittaja", "Voittaja", "Lap", "Lap", "Csp", "Csp", "Dsq", "Dsq",
                                                 "Dnf", "Dnf", "Dns", "Dns", "Nps", "Nps"}))
      << sivu;
  EXPECT_NE(sivu.find("<tr class='DSQ'>"), std::string::npos);
}

TEST_F(HtmlJoukkueet, VaroituksetSarjanLopussaOsuuksienKommentein) {
  Kommentit_Kayttoon();
  ASSERT_FALSE(HasFatalFailure());
  varoitukset = 1;
  const int v = Tee_Viesti("V", 2);
  ASSERT_GE(v, 1);
  std::vector<int> juoksijat;
  // Both teams add to the same list: Alfa's runners are at 0 and 1, Beta's at 2 and 3. The
  // comments below thus go to Berg, on Alfa's second leg, and Cedar, on Beta's first.
  const int a = Joukkue(v, 1, 1, "Alfa", 1, 1200000, {{"Aalto", 600000}, {"Berg", 600000}}, &juoksijat);
  ASSERT_GE(a, 0);
  ASSERT_GE(Joukkue(v, 2, 2, "Beta", 2, 1300000, {{"Cedar", 650000}, {"Dahl", 650000}}, &juoksijat), 0);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(juoksijat[1], "Kaatui"), 1);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(juoksijat[2], "Sauva poikki"), 1);
  Ini("[OmaHTML]\r\nField_1=98;0;R\"\"__000;0;'';1;0\r\nField_2=99;0;L\"\"__000;0;'';1;0\r\n");
  const std::int16_t lista[] = {static_cast<std::int16_t>(v), -1};
  pftest::ScriptedResponder vastaaja;
  // A value no writer is expected to return, so a result that was never stored cannot pass for a
  // right one.
  int tulos = -9;
  const std::string sivu = Sivu([&](int* t) { return Kirjoita_Joukkuekisat_HTML(t, 21, lista); }, &tulos);
  EXPECT_EQ(tulos, 2);
  // The heading spans the two columns of the OmaHTML layout.
  const std::size_t varo = sivu.find("<tr class='VARO' style='text-align:left'><td colspan=2>Varoitukset</td></tr>");
  ASSERT_NE(varo, std::string::npos) << sivu;
  // One heading for the class, although two teams have comments.
  EXPECT_EQ(sivu.find("<tr class='VARO'", varo + 1), std::string::npos);
  const std::size_t kaatui = sivu.find("Kaatui", varo);
  const std::size_t sauva = sivu.find("Sauva poikki", varo);
  EXPECT_NE(kaatui, std::string::npos);
  EXPECT_NE(sauva, std::string::npos);
  // The comments come in the order of the teams: Alfa's before Beta's.
  EXPECT_LT(kaatui, sauva);
  // Nowhere before the warnings block.
  EXPECT_EQ(sivu.find("Kaatui"), kaatui);
  // The program-wide extra-row kind is back as it was.
  EXPECT_EQ(tulostuksen_historia, vanhat_.historia);
}

// The changeover column ranks each team's time so far at the changeover's
// distance: the page sorts each distance's times once per class.
TEST_F(HtmlJoukkueet, VaihtosijatJarjestetaanKerranMatkaa) {
  const int v = Tee_Viesti("V", 3);
  ASSERT_GE(v, 1);
  const int a = Joukkue(v, 1, 1, "Alfa", 1, 1830000, {{"Aalto", 600000}, {"Berg", 610000}, {"Cedar", 620000}});
  const int b = Joukkue(v, 2, 2, "Beta", 2, 1845000, {{"Dahl", 605000}, {"Ek", 600000}, {"Fors", 640000}});
  const int c = Joukkue(v, 3, 3, "Gamma", 3, 1850000, {{"Gran", 610000}, {"Holm", 615000}, {"Ilves", 625000}});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  // The teams' changeover splits: after leg 1 Alfa, Beta, Gamma; after leg 2 Beta, Alfa, Gamma.
  const struct {
    int joukkue;
    std::uint32_t vaihto1, vaihto2;
  } vaihdot[] = {{a, 600000, 1210000}, {b, 605000, 1205000}, {c, 610000, 1225000}};
  for (const auto& j : vaihdot) {
    // The distances are counted from the start of the relay and the times are clock times. The
    // splits agree with the leg results: Alfa 600000 + 610000 = 1210000, Beta 605000 + 600000 =
    // 1205000. Beta thus leads at 10000 though Alfa led at 5000 and wins.
    ASSERT_GE(Aseta_Aikatietue(j.joukkue, 5000, KLO_10 + j.vaihto1, AT_VALIAIKA), 0);
    ASSERT_GE(Aseta_Aikatietue(j.joukkue, 10000, KLO_10 + j.vaihto2, AT_VALIAIKA), 0);
  }
  // The changeover time stands twice, on grid rows 1 and 2, for the first and the second
  // changeover. Its option digits 001 differ from the 000 of the other fields, and here each time
  // comes with its position in the next cell.
  Ini("[Viejatulos_rivi]\r\nField_1=99;0;L\"\"__000;0;'';1;0\r\n"
      "[Joukkuetulos_rivi]\r\nField_1=102;0;L\"\"__000;0;'';1;1\r\n"
      "Field_2=211;0;R\"\"__001;0;'';1;2\r\nField_3=211;0;R\"\"__001;0;'';2;2\r\n");
  const std::int16_t lista[] = {static_cast<std::int16_t>(v), -1};
  pftest::ScriptedResponder vastaaja;
  // The counter runs on from test to test, so the difference is what counts. Three teams ask for a
  // position at two distances, six in all, yet only two tables are filled.
  const long alussa = Taytetyt_Sijataulut();
  const std::string sivu = Sivu([&](int* t) { return Kirjoita_Joukkuetulokset_HTML(t, 21, lista); });
  EXPECT_TRUE(vastaaja.shown.empty());
  // 5 and 10 km.
  EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 2);
  const std::string sijat[] = {
      "<td style='text-align:left;'>Alfa</td>\r\n<td style='text-align:right;'>10:00.0</td>\r\n"
      "<td style='text-align:right;'>1.</td>",
      "<td style='text-align:right;'>20:10.0</td>\r\n<td style='text-align:right;'>2.</td>",
      "<td style='text-align:left;'>Beta</td>\r\n<td style='text-align:right;'>10:05.0</td>\r\n"
      "<td style='text-align:right;'>2.</td>",
      "<td style='text-align:right;'>20:05.0</td>\r\n<td style='text-align:right;'>1.</td>",
      "<td style='text-align:left;'>Gamma</td>\r\n<td style='text-align:right;'>10:10.0</td>\r\n"
      "<td style='text-align:right;'>3.</td>",
      "<td style='text-align:right;'>20:25.0</td>\r\n<td style='text-align:right;'>3.</td>",
  };
  // No two teams share a time at a changeover, so each text can match only the rows of its own
  // team.
  for (const std::string& sija : sijat) EXPECT_NE(sivu.find(sija), std::string::npos) << sija << "\n" << sivu;
}

TEST_F(HtmlJoukkueet, TasatuloksenParitJakavatSijan) {
  const int s = Tee_Testisarja("PARI");
  ASSERT_GE(s, 1);
  sarjat[s].LiputC |= SARJA_C_PARI_TAI_RYHMAKISA;
  sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  struct {
    const char* nimi;
    int pari;
    std::int32_t tulos;
  } const jasenet[] = {{"A1", 1, 600000}, {"A2", 1, 610000}, {"B1", 2, 600000}, {"B2", 2, 610000},
                       {"C1", 3, 700000}, {"C2", 3, 710000}};
  int numero = 1;
  for (const auto& j : jasenet) {
    const int k = Lisaa_Kilpailija(s, numero++, j.nimi, 0);
    ASSERT_GE(k, 0);
    // Competitors with the same number form a pair.
    kilpailijat[k]->Pair = static_cast<std::uint16_t>(j.pari);
    kilpailijat[k]->Starttime = KLO_10;
    kilpailijat[k]->Finishtime = KLO_10 + static_cast<std::uint32_t>(j.tulos);
    kilpailijat[k]->Totaltime = j.tulos;
  }
  // The count is of persons, not of pairs.
  sarjat[s].Athletes = 6;
  Ini("[UrheHTML]\r\nField_1=99;0;L\"\"__000;0;'';1;0\r\n"
      "[PariHTML]\r\nField_1=110;0;R\"\"__000;0;'';1;1\r\n");
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  pftest::ScriptedResponder vastaaja;
  int tulos = -9;
  const std::string sivu = Sivu([&](int* t) { return Kirjoita_Paritulokset_HTML(t, lista); }, &tulos);
  // One for each pair written, not for each of the six competitors.
  EXPECT_EQ(tulos, 3);
  EXPECT_TRUE(vastaaja.shown.empty());
  std::vector<std::string> sijat;
  std::size_t p = 0;
  // Only the pair's position, field 110, is aligned right; the names are aligned left. The search
  // therefore collects the positions alone, one for each pair.
  const std::string alku = "<td style='text-align:right;'>";
  while ((p = sivu.find(alku, p)) != std::string::npos) {
    p += alku.size();
    sijat.push_back(sivu.substr(p, sivu.find('<', p) - p));
  }
  // Pairs 1 and 2 have the same two results, 600000 and 610000, and share position 1. The third
  // pair gets 3, as two are ahead of it.
  EXPECT_EQ(sijat, (std::vector<std::string>{"(1)", "(1)", "(3)"})) << sivu;
}

// ---- A whole page read by an HTML parser ----------------------------------------------

// Reads the page with Python's html.parser: tags closed in order, rows in
// tables and cells in rows, and the width of every table row in columns
// (colspan and the rowspan of earlier rows counted).
const char* const RIVILEVEYDET = R"PY(
import sys
from html.parser import HTMLParser
TYHJAT = {'meta', 'link', 'br', 'hr', 'img', 'input'}
class Lukija(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pino, self.virheet, self.leveydet, self.kantavat = [], [], [], []
    def handle_starttag(self, t, a):
        d = dict(a)
        if t == 'tr':
            if self.pino[-1:] != ['table']: self.virheet.append('tr outside a table')
            self.kantavat = [n - 1 for n in self.kantavat if n > 1]
            self.leveys = len(self.kantavat)
        if t in ('td', 'th'):
            if self.pino[-1:] != ['tr']: self.virheet.append(t + ' outside a row')
            self.leveys += int(d.get('colspan', 1))
            if int(d.get('rowspan', 1)) > 1: self.uudet.append(int(d['rowspan']))
        if t == 'tr': self.uudet = []
        if t not in TYHJAT: self.pino.append(t)
    def handle_endtag(self, t):
        if t in TYHJAT: return
        if not self.pino or self.pino[-1] != t:
            self.virheet.append('</%s> while open: %s' % (t, '/'.join(self.pino)))
            return
        self.pino.pop()
        if t == 'tr':
            self.leveydet.append(self.leveys)
            self.kantavat += self.uudet
l = Lukija()
l.feed(open(sys.argv[1], encoding='utf-8-sig').read())
l.close()
if l.pino: l.virheet.append('left open: ' + '/'.join(l.pino))
print('widths:', ' '.join(str(n) for n in l.leveydet))
print('errors:', len(l.virheet))
for v in l.virheet: print(v)
)PY";

TEST_F(HtmlJoukkueet, ViestisivuOnKelvollistaHtmlaaJaRivitTaysia) {
  if (!Html_Jasennin_Saatavilla()) GTEST_SKIP() << "no python3 to read the page";
  Kommentit_Kayttoon();
  ASSERT_FALSE(HasFatalFailure());
  // Veto has two legs without a result and must still be on the page, since its rows are to be
  // measured like the others.
  Tulostus_Keskeytykset = 1;
  Sarjatilasto = 1;
  // A code with < and > has to be escaped in the text, the anchors and the links, and changed in
  // the footer's file name.
  const int v1 = Tee_Viesti("M<3>", 3);
  const int v2 = Tee_Viesti("N", 2);
  ASSERT_GE(v1, 1);
  ASSERT_GE(v2, 1);
  std::vector<int> juoksijat;
  const int a = Joukkue(v1, 1, 1, "Kiri & <Co>", 1, 1800000,
                        {{"Aalto 'A'", 600000}, {"Berg", 610000}, {"Cedar", 590000}}, &juoksijat);
  ASSERT_GE(a, 0);
  Kopioi_Teksti_Kenttaan(kilpailijat[a]->Nation, "FIN", sizeof kilpailijat[a]->Nation);
  ASSERT_GE(Joukkue(v1, 2, 2, "Veto", 0, 0, {{"Dahl", 620000}, {"Ek", 0}, {"Fors", 0}}), 0);
  ASSERT_GE(Joukkue(v2, 3, 3, "Nousu", 1, 1300000, {{"Gran", 650000}, {"Holm", 650000}}), 0);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(juoksijat[1], "Kaatui <vaihdossa>"), 1);
  // Three member columns, and a team grid of three: the logo at 1, then the club on row 1, and the
  // position and the result at 2 and 3 of row 2. The table is six columns wide.
  Ini("[Viejatulos_rivi]\r\nField_1=98;0;R\"\"__000;0;'';1;0\r\nField_2=99;0;L\"\"__000;0;'';1;0\r\n"
      "Field_3=105;0;R\"\"__000;0;'';1;0\r\n"
      "[Joukkuetulos_rivi]\r\nField_1=226;0;L\"\"__000;0;'';1;1\r\nField_2=102;0;L\"\"__000;0;'';1;2\r\n"
      "Field_3=110;0;R\"\"__000;0;'';2;2\r\nField_4=105;0;R\"\"__000;0;'';2;3\r\n"
      "HTMLClassFooter=" + Polku("footer_$SARJA$.html") + "\r\n");
  // The class code in the footer's file name is reduced to safe characters.
  std::ofstream(Polku("footer_M_3_.html")) << "<p>Jury M3</p>\r\n";
  std::ofstream(Polku("footer_.html")) << "<p>Yleinen</p>\r\n";
  const std::int16_t lista[] = {static_cast<std::int16_t>(v1), static_cast<std::int16_t>(v2), -1};
  pftest::ScriptedResponder vastaaja;
  int tulos = -9;
  const std::string sivu = Sivu([&](int* t) { return Kirjoita_Joukkuetulokset_HTML(t, 21, lista); }, &tulos);
  EXPECT_EQ(tulos, 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  // Race data is escaped; class codes in anchors too.
  EXPECT_NE(sivu.find("Kiri &amp; &lt;Co&gt;"), std::string::npos);
  EXPECT_NE(sivu.find("Aalto &apos;A&apos;"), std::string::npos) << sivu;
  EXPECT_EQ(sivu.find("<Co>"), std::string::npos);
  EXPECT_EQ(sivu.find("M<3>"), std::string::npos);
  // The class footer goes as it is into one cell over all six columns; unlike the race data, its
  // tags are not escaped.
  EXPECT_NE(sivu.find("<tr class='MAINOS'>\r\n<td colspan='6'>\r\n<p>Jury M3</p>\r\n</td></tr>"), std::string::npos);
  {
    std::ofstream(Polku("tarkistin.py")) << RIVILEVEYDET;
  }
  // Tags in order, rows in tables, every '#' link to an anchor of the page.
  EXPECT_EQ(Tarkista_Html_Sivu(Polku("sivu.html")), "errors: 0\ntables: 1 rows: 23\n");
  // The parser check above compares the number of rows exactly, so a change that adds or drops a
  // row of the page shows there first. The script run here measures their widths.
  int koodi = 0;
  const std::string tuloste = Aja_Komento("python3 " + Polku("tarkistin.py") + " " + Polku("sivu.html"), &koodi);
  // 3 + 3 columns: every row of the tables spans all six (class list, class
  // rows, headings, team blocks, comment rows, summaries and links).
  EXPECT_EQ(tuloste.substr(tuloste.find("errors:")), "errors: 0\n") << tuloste << sivu;
  const std::string leveydet = tuloste.substr(0, tuloste.find('\n'));
  // The argument is a set of characters, not a text. The line passes if it has nothing but the
  // letters of the label, spaces and the digit 6, so a row of 5 or 7 columns would bring in a
  // digit that is not in the set.
  EXPECT_EQ(leveydet.find_first_not_of("widths: 6"), std::string::npos) << leveydet << "\n" << sivu;

  // The browser reads the page as written, and a picture for people to look at.
  if (Chromium_Saatavilla()) {
    const std::string dom = Chromium_Dom(Polku("sivu.html"), "joukkuetulokset");
    EXPECT_NE(dom.find("Kaatui &lt;vaihdossa&gt;"), std::string::npos) << dom;
    // Three members and one comment row make four. The browser writes the attribute back with
    // double quotes, unlike the page itself.
    EXPECT_NE(dom.find("<td rowspan=\"4\">FIN</td>"), std::string::npos) << dom;
  }
}

// The class row of a two-section table: the extra text escaped after ", ";
// a team section of one column keeps the anchor in its single cell.
TEST_F(HtmlJoukkueet, SarjariviLisatekstinKanssa) {
  const int v = Tee_Viesti("V&1", 1);
  ASSERT_GE(v, 1);
  // Tee_Viesti made the name the same as the code. Another name tells the two cells of the row
  // apart.
  Kopioi_Teksti_Kenttaan(sarjat[v].Classname, "Naiset <N>", sizeof sarjat[v].Classname);
  int tulos = -9;
  // Six columns, three of them for the members. The team section is then an empty cell and the
  // anchor over two, and the name fills the other three. The return value is the number of columns
  // covered.
  EXPECT_EQ(Sivu([&](int* t) { return Kirjoita_HTML_Sarjarivi(*t, v, 6, 3, "2 km & <vapaa>"); }, &tulos),
            "<tr class='SARJA'><td></td><td colspan='2'><a name=\"V&amp;1\">V&amp;1</a></td>"
            "<td colspan='3'>Naiset &lt;N&gt;, 2 km &amp; &lt;vapaa&gt;</td></tr>\r\n");
  EXPECT_EQ(tulos, 6);
  // A null text leaves out the ", " as well. With 4 - 3 = 1 team column there is no room for the
  // empty cell before the anchor.
  EXPECT_EQ(Sivu([&](int* t) { return Kirjoita_HTML_Sarjarivi(*t, v, 4, 3, nullptr); }, &tulos),
            "<tr class='SARJA'><td><a name=\"V&amp;1\">V&amp;1</a></td><td colspan='3'>Naiset &lt;N&gt;</td></tr>\r\n");
  EXPECT_EQ(tulos, 4);
}

// ---- Team line-ups ----------------------------------------------------------------------

// The settings the line-up page reads, put back after the test.
struct Kokoonpanoasetukset {
  // The values are read when the object is made, so it must be declared before the test changes
  // either setting. The destructor puts them back also when an ASSERT leaves the test early.
  unsigned char dns = DNS, ratatiedot = Ratatiedot;
  ~Kokoonpanoasetukset() {
    DNS = dns;
    Ratatiedot = ratatiedot;
  }
};

TEST_F(HtmlJoukkueet, KokoonpanotIlmanJoukkueenSarakkeitaEiKirjoiteta) {
  const int v = Tee_Viesti("V", 1);
  ASSERT_GE(v, 1);
  ASSERT_GE(Joukkue(v, 1, 1, "A", 0, 0, {{"Aa", 0}}), 0);
  // The member section has a column and the team section none, so the message must name the
  // latter.
  Ini("[Vieja_rivi]\r\nField_1=99;0;L\"\"__000;0;'';1;0\r\n[Joukkue_rivi]\r\n");
  const std::int16_t lista[] = {static_cast<std::int16_t>(v), -1};
  pftest::ScriptedResponder vastaaja;
  int tulos = -9;
  EXPECT_EQ(Sivu([&](int* t) { return Kirjoita_Joukkuekokoonpanot_HTML(t, 1, lista); }, &tulos), "");
  EXPECT_EQ(tulos, 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ei määritetty tietosarakkeita");
  EXPECT_EQ(vastaaja.shown[0].caption, "Joukkue_rivi");
  // Nothing was written, so the class must not be marked as drawn either.
  EXPECT_FALSE(Sarja_Arvottu(sarjat[v]));
}

TEST_F(HtmlJoukkueet, KokoonpanosivuLogoinJaJasenin) {
  // Stands before the settings are changed, or the changed values would be taken for the old ones.
  Kokoonpanoasetukset asetukset;
  Kommentit_Kayttoon();
  ASSERT_FALSE(HasFatalFailure());
  DNS = 1;
  Ratatiedot = 0;
  const int v1 = Tee_Viesti("M<3>", 3);
  const int v2 = Tee_Viesti("N", 2);
  const int h = Tee_Testisarja("H21");
  ASSERT_GE(v1, 1);
  ASSERT_GE(v2, 1);
  ASSERT_GE(h, 1);
  Kopioi_Teksti_Kenttaan(sarjat[v1].Classname, "Miehet & <pojat>", sizeof sarjat[v1].Classname);
  ASSERT_GE(Lisaa_Kilpailija(h, 60, "Yksin", 0), 0);
  sarjat[h].Athletes = 1;
  const int a = Joukkue(v1, 1, 1, "Kiri & <Co>", 0, 0, {{"Aalto 'A'", 0}, {"Berg", 0}, {"Cedar", 0}});
  ASSERT_GE(a, 0);
  Kopioi_Teksti_Kenttaan(kilpailijat[a]->Nation, "FIN", sizeof kilpailijat[a]->Nation);
  const int poissa = Joukkue(v1, 2, 2, "Poissa", 0, 0, {{"Dahl", 0}, {"Ek", 0}, {"Fors", 0}});
  ASSERT_GE(poissa, 0);
  // Only the team's record gets this flag, and its runners are left out along with it.
  kilpailijat[poissa]->Flags |= TILA_DNS;
  ASSERT_GE(Joukkue(v2, 3, 3, "Nousu", 0, 0, {{"Gran", 0}, {"Holm", 0}}), 0);
  // The comment has tags of its own. They are to be read on the page as text, not to act as
  // markup.
  ASSERT_EQ(Tallenna_Sarjan_Kommentti(v1, "Huom & <b>start</b>"), 1);
  sarjat[v1].LiputA |= SARJA_A_KOMMENTTI;
  // A team grid of three rows: the logo beside the club, the team's bib and start time.
  Ini("[Vieja_rivi]\r\nField_1=98;0;R\"\"__000;0;'';1;0\r\nField_2=99;0;L\"\"__000;0;'';1;0\r\n"
      "Field_3=102;0;L\"\"__000;0;'';1;0\r\n"
      "[Joukkue_rivi]\r\nField_1=226;0;L\"\"__000;0;'';1;1\r\nField_2=102;0;L\"\"__000;0;'';1;2\r\n"
      "Field_3=98;0;R\"\"__000;0;'';2;2\r\nField_4=104;0;R\"\"__000;0;'';3;2\r\n");
  // The list begins with an individual class. This writer passes it over without a message, unlike
  // Kirjoita_Joukkuetulokset_HTML, which reports it. The end mark here is 0.
  const std::int16_t lista[] = {static_cast<std::int16_t>(h), static_cast<std::int16_t>(v1),
                                static_cast<std::int16_t>(v2), 0};
  pftest::ScriptedResponder vastaaja;
  int tulos = -9;
  const std::string sivu = Sivu([&](int* t) { return Kirjoita_Joukkuekokoonpanot_HTML(t, 1, lista); }, &tulos);
  EXPECT_TRUE(vastaaja.shown.empty());
  // The team that did not start is left out with DNS on.
  EXPECT_EQ(tulos, 2);
  EXPECT_EQ(sivu.find("Poissa"), std::string::npos);
  EXPECT_EQ(sivu.find("Dahl"), std::string::npos);
  // The individual class gets no heading nor a link; the written classes are marked drawn.
  EXPECT_EQ(sivu.find("H21"), std::string::npos);
  EXPECT_EQ(sivu.find("Yksin"), std::string::npos);
  EXPECT_FALSE(Sarja_Arvottu(sarjat[h]));
  EXPECT_TRUE(Sarja_Arvottu(sarjat[v1]));
  EXPECT_TRUE(Sarja_Arvottu(sarjat[v2]));
  // Headings once: the logo over its three grid rows.
  const std::string logo = "<th rowspan='3' class='paita'>Logo</th>\r\n";
  ASSERT_NE(sivu.find(logo), std::string::npos) << sivu;
  // The second search starts past the first match: two classes are written but the headings stand
  // at the top only.
  EXPECT_EQ(sivu.find(logo, sivu.find(logo) + 1), std::string::npos);
  // The class row: an empty cell, the anchor over the rest of the team
  // section, the escaped heading over the three member columns; the comment
  // row likewise.
  EXPECT_NE(sivu.find("<tr class='SARJA'><td></td><td colspan='1'><a name=\"M&lt;3&gt;\">M&lt;3&gt;</a></td>"
                      "<td colspan='3'>Miehet &amp; &lt;pojat&gt;"),
            std::string::npos)
      << sivu;
  // The comment row divides its five columns as the class row does, 1 + 1 + 3, and leaves the
  // anchor's cell empty.
  EXPECT_NE(sivu.find("<tr class='MAINOS'><td></td><td colspan='1'></td><td colspan='3'>Huom &amp; "
                      "&lt;b&gt;start&lt;/b&gt;"),
            std::string::npos)
      << sivu;
  EXPECT_EQ(sivu.find("<pojat>"), std::string::npos);
  EXPECT_EQ(sivu.find("<b>start"), std::string::npos);
  EXPECT_NE(sivu.find("Kiri &amp; &lt;Co&gt;"), std::string::npos);
  EXPECT_NE(sivu.find("Aalto &apos;A&apos;"), std::string::npos);
  EXPECT_NE(sivu.find("Holm"), std::string::npos);
  // Two classes: a class list, and the row back to it after each class.
  EXPECT_NE(sivu.find("<a href=\"#N\">"), std::string::npos);
  const std::string paluu = "<tr class='SARJALUETTELO'><td colspan='5'><a href=\"#Sarjat\">Sarjaluettelo</a></td></tr>";
  ASSERT_NE(sivu.find(paluu), std::string::npos);
  // A second row back, since each of the two written classes ends with one.
  EXPECT_NE(sivu.find(paluu, sivu.find(paluu) + 1), std::string::npos);

  // Placed after the checks on the text, so those are made on a machine without Python too; only
  // the parser and browser checks below are passed over.
  if (!Html_Jasennin_Saatavilla()) GTEST_SKIP() << "no python3 to read the page";
  // The ten characters are the line "errors: 0" with its line end. The counts of tables and rows
  // after it are not fixed here.
  EXPECT_EQ(Tarkista_Html_Sivu(Polku("sivu.html")).substr(0, 10), "errors: 0\n");
  {
    std::ofstream(Polku("tarkistin.py")) << RIVILEVEYDET;
  }
  int koodi = 0;
  const std::string tuloste = Aja_Komento("python3 " + Polku("tarkistin.py") + " " + Polku("sivu.html"), &koodi);
  // 2 + 3 columns on every row.
  EXPECT_EQ(tuloste.substr(tuloste.find("errors:")), "errors: 0\n") << tuloste << sivu;
  const std::string leveydet = tuloste.substr(0, tuloste.find('\n'));
  // As on the results page, the set allows only the one digit: two team and three member columns
  // make 5 on every row.
  EXPECT_EQ(leveydet.find_first_not_of("widths: 5"), std::string::npos) << leveydet << "\n" << sivu;
  if (Chromium_Saatavilla()) {
    // Starts as false, so the check at the end holds only if the call sets it.
    bool kuva = false;
    const std::string dom = Chromium_Dom(Polku("sivu.html"), "joukkuekokoonpanot", &kuva);
    EXPECT_NE(dom.find("Miehet &amp; &lt;pojat&gt;"), std::string::npos) << dom;
    EXPECT_TRUE(kuva);
  }
}

}  // namespace
