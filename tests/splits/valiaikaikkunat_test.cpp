// The best-splits window VAIKA and the class split-status window VAIKATILANNE.
#include "splits/valiaikaikkunat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/parhaat_valiajat.h"
#include "splits/valiaikapisteet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"

namespace {

// Clock times in these tests are milliseconds since midnight: 10 h × 3 600 000 = 36 000 000. A
// split's clock time is this start plus the elapsed time, so 20 minutes is stored as 37 200 000.
constexpr std::uint32_t K10 = 36'000'000;
// Milliseconds in a minute. Elapsed times are written as multiples of it, so 33 * MIN + 20'000
// reads as 33 min 20 s.
constexpr std::int32_t MIN = 60'000;

// The windows under test take their class, competitor and view settings from globals. The fixture
// therefore saves those globals, gives each test known values and puts the old ones back
// afterwards. Tests build classes and competitors first and set viimeisin_sarja next. They open
// the window last, because it reads the class to show while opening. Results are then read back
// from the controls, not from the window's own data.
class Valiaikaikkunat : public Kisatesti {
 protected:
  // The base set-up runs first. Each global is saved before it is overwritten, since TearDown
  // writes these members back whatever the test did in between.
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Valiaikaikkunoiden_Dialogit();
    naytto_ = vaikatilanteen_naytto;
    vaikatilanteen_naytto = Vaikatilanteen_Naytto{};
    tarkkuus_ = Seurantatarkkuus;
    Seurantatarkkuus = '=';
    parhaat_ = Valiaika_Parhaat;
    viimeisin_ = viimeisin_sarja;
    nykyinen_ = nykyinen_kilpailija;
    nykyinen_kilpailija = -1;
    viimeisin_sarja = 0;
    paaikkuna = nullptr;
  }
  // Windows go first, while the test's settings and race data are still in place for their closing
  // code. The globals are restored after that, and the base class is torn down last.
  void TearDown() override {
    // The loop goes over the addresses of the two handles so that it can clear the globals
    // themselves. WM_CLOSE lets a dialog run its own closing steps, and DestroyWindow is for one
    // that is still there afterwards. A handle already null fails IsWindow and is just set to null
    // again.
    for (HWND* w : {&vaikatilanne_ikkuna, &parhaat_valiajat_ikkuna}) {
      if (IsWindow(*w)) SendMessage(*w, WM_CLOSE, 0, 0);
      if (IsWindow(*w)) DestroyWindow(*w);
      *w = nullptr;
    }
    // Messages left over from closing are handled here, before the globals they may read change
    // back.
    pftest::Pump();
    vaikatilanteen_naytto = naytto_;
    Seurantatarkkuus = tarkkuus_;
    Valiaika_Parhaat = parhaat_;
    viimeisin_sarja = viimeisin_;
    nykyinen_kilpailija = nykyinen_;
    Kisatesti::TearDown();
  }

  // A class ranked by result with split points at the distances.
  static int Valiaikasarja(const char* koodi, const std::vector<std::int32_t>& pisteet, std::uint32_t matka) {
    // Intermedpoints is set by hand to the number of points added, because the windows go by that
    // count. It is stored in eight bits, so a list may hold at most 255 points.
    const int s = Tee_Testisarja(koodi);
    EXPECT_GE(s, 1);
    for (std::int32_t m : pisteet) Lisaa_Valiaikapiste(s, m, 1);
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(pisteet.size());
    sarjat[s].Distance = matka;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    return s;
  }
  // A lap race ranked by laps, every lap the same length.
  static int Kierrossarja(std::uint16_t kierroksia, std::uint32_t pituus) {
    // Distance is the product of laps and lap length, for example 120 × 400 = 48 000 m. No split
    // points are added, so the window's columns come from the laps.
    const int s = Tee_Testisarja("K");
    EXPECT_GE(s, 1);
    sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA | SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[s].TotalLaps = kierroksia;
    sarjat[s].LapLength = pituus;
    sarjat[s].Distance = kierroksia * pituus;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_KIERROKSET;
    return s;
  }
  // A competitor starting at 10:00 with splits (distance, elapsed ms).
  static int Kilpailija(int sarja, int numero, const char* nimi,
                        const std::vector<std::pair<std::int32_t, std::int32_t>>& valiajat = {}) {
    // Returns the competitor's slot index, which is what the rows, the messages and the other
    // helpers use; it is not the bib number. The number range is updated after the competitor is
    // added, so that Athletes counts the new one too.
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    kilpailijat[k]->Starttime = K10;
    sarjat[sarja].Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(sarja));
    for (const auto& [matka, aika] : valiajat)
      EXPECT_GE(Aseta_Aikatietue(k, matka, K10 + static_cast<std::uint32_t>(aika), 'V'), 0);
    return k;
  }
  // Writes the finish as a clock time and as an elapsed time, which must agree: 62 minutes gives
  // 11:02 and 3 720 000 ms. The place is stored as given and nothing is ranked here, so a test
  // that adds a new leader must also move the old one down.
  static void Maaliin(int k, std::int32_t tulos, int sija) {
    kilpailijat[k]->Finishtime = K10 + static_cast<std::uint32_t>(tulos);
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
  }

  // The global is returned after the pump instead of the value from CreateDialogParam. A window
  // that closes itself while opening then comes back as null, as in the test without classes.
  static HWND Avaa_Tilanne() {
    vaikatilanne_ikkuna = CreateDialogParam(nullptr, "VAIKATILANNE", nullptr, DlgVaikatilanne, 0);
    pftest::Pump();
    return vaikatilanne_ikkuna;
  }
  static HWND Lista(HWND d) { return GetDlgItem(d, VT_LISTA); }
  static int Riveja(HWND d) { return static_cast<int>(SendMessage(Lista(d), LVM_GETITEMCOUNT, 0, 0)); }
  // The row's lParam holds the competitor's slot index, so rows can be identified whatever the
  // sort order. If the row does not exist the struct stays zeroed and the result is 0, which is
  // also a real slot; callers keep to rows below Riveja.
  static int Rivin_Kilpailija(HWND d, int rivi) {
    LVITEM r{};
    r.mask = LVIF_PARAM;
    r.iItem = rivi;
    SendMessage(Lista(d), LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r));
    return static_cast<int>(r.lParam);
  }
  // Finds the competitor's present row, or -1 when there is none. Commands may refill or reorder
  // the list, so tests look the row up again after a command instead of keeping the old number.
  static int Rivi(HWND d, int kilpailija) {
    for (int i = 0; i < Riveja(d); ++i)
      if (Rivin_Kilpailija(d, i) == kilpailija) return i;
    return -1;
  }
  // In the split-status list, column 1 is the name and the split points or laps start at column 2.
  // Lap n is therefore in column n + 1. Text is cut to fit 64 bytes with its terminator.
  static std::string Solu(HWND d, int rivi, int sarake) {
    char t[64] = "";
    LVITEM r{};
    r.iSubItem = sarake;
    r.pszText = t;
    r.cchTextMax = sizeof t;
    SendMessage(Lista(d), LVM_GETITEMTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&r));
    return t;
  }
  // The window's user data packs two numbers: the class in the low 16 bits and the highlighted
  // competitor in the next 16. The mask keeps the competitor out of the class number.
  static int Sarja_Ikkunassa(HWND d) { return static_cast<int>(GetWindowLongPtr(d, GWLP_USERDATA) & 0xFFFF); }
  // SendMessage returns after the command has been handled, so a test can check the cells on the
  // next line.
  static void Komento(HWND d, WORD komento) { SendMessage(d, WM_COMMAND, komento, 0); }

  // Answers the prompts the windows put up and records each in shown. An empty shown proves that
  // nothing was reported; a test that expects a prompt queues its answer beforehand.
  pftest::ScriptedResponder vastaaja_;

 private:
  // Values found in the globals by SetUp, held for TearDown.
  Vaikatilanteen_Naytto naytto_;
  char tarkkuus_ = '>';
  int parhaat_ = 10;
  int viimeisin_ = 0;
  int nykyinen_ = -1;
};

// ---- Which classes can be shown ----------------------------------------------------------------

TEST_F(Valiaikaikkunat, SarjaKelpaaVainValiajoinTaiKierroksinJaTuloksenMukaan) {
  // One class set-up with the answer expected for it; nimi is just the label printed on failure.
  struct Tapaus {
    const char* nimi;
    int pisteita;
    int kierroksia;
    bool viesti;
    int tyyppi;
    int avain;
    bool kilpailijoita;
    bool kelpaa;
  };
  // The accepted cases have split points, laps or the relay flag, together with competitors and
  // ranking by result or laps. Each rejected case takes the accepted split-point set-up and
  // changes one thing: no competitors, no points, another class type or ranking by points.
  const Tapaus tapaukset[] = {
      {"valiajat", 2, 0, false, SARJATYYPPI_NORMAALI, JARJESTYSKENTTA_TULOS, true, true},
      {"kierrokset", 0, 5, false, SARJATYYPPI_NORMAALI, JARJESTYSKENTTA_KIERROKSET, true, true},
      {"yksi kierros", 0, 1, false, SARJATYYPPI_NORMAALI, JARJESTYSKENTTA_TULOS, true, true},
      {"viesti", 0, 0, true, SARJATYYPPI_NORMAALI, JARJESTYSKENTTA_TULOS, true, true},
      {"ei kilpailijoita", 2, 0, false, SARJATYYPPI_NORMAALI, JARJESTYSKENTTA_TULOS, false, false},
      {"ei pisteita", 0, 0, false, SARJATYYPPI_NORMAALI, JARJESTYSKENTTA_TULOS, true, false},
      {"joukkuesumma", 2, 0, false, SARJATYYPPI_JOUKKUE, JARJESTYSKENTTA_TULOS, true, false},
      {"kokonaistulos", 2, 0, false, SARJATYYPPI_KOKONAISTULOS, JARJESTYSKENTTA_TULOS, true, false},
      {"pisteilla", 2, 0, false, SARJATYYPPI_NORMAALI, JARJESTYSKENTTA_PISTEET, true, false},
  };
  int i = 0;
  for (const Tapaus& t : tapaukset) {
    char koodi[8];
    // Each case gets its own class, S1 to S9, with numbers from 100, 200 and so on, so that no two
    // cases share a bib.
    std::snprintf(koodi, sizeof koodi, "S%d", ++i);
    const int s = Tee_Testisarja(koodi, i * 100);
    ASSERT_GE(s, 1);
    for (int p = 0; p < t.pisteita; ++p) Lisaa_Valiaikapiste(s, 1000 * (p + 1), 1);
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(t.pisteita);
    sarjat[s].TotalLaps = static_cast<std::uint16_t>(t.kierroksia);
    if (t.viesti) sarjat[s].LiputC |= SARJA_C_VIESTIN_SARJA;
    // The type is a field of several bits within LiputB. It is cleared through the mask before the
    // new value is set, which leaves the other flags alone.
    sarjat[s].LiputB = (sarjat[s].LiputB & ~SARJA_B_TYYPPI_MASKI) | static_cast<std::uint32_t>(t.tyyppi);
    sarjat[s].BestSeqFields_First = static_cast<std::uint8_t>(t.avain);
    if (t.kilpailijoita) {
      ASSERT_GE(Lisaa_Kilpailija(s, i * 100, "Testi", 0), 0);
      sarjat[s].Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(s));
    }
    EXPECT_EQ(Sarja_Kelpaa_Tilanteeseen(s), t.kelpaa) << t.nimi;
  }
  // Class numbers start at 1 here, so 0 means no class. Neither it nor a number with no class
  // behind it may be accepted.
  EXPECT_FALSE(Sarja_Kelpaa_Tilanteeseen(0));
  EXPECT_FALSE(Sarja_Kelpaa_Tilanteeseen(9999));
}

// ---- Forecasts ----------------------------------------------------------------------------

TEST_F(Valiaikaikkunat, EnnusteLasketaanUudelleenKunUusiValiaikaTulee) {
  const int s = Valiaikasarja("H21", {5000, 7500, 10000}, 15000);
  const int k = Kilpailija(s, 1, "Eka", {{5000, 20 * MIN}});
  std::int32_t arvio = 0;
  // The third argument is the zero-based index of the point: 2 is the 10 000 m point in the list
  // above. A return of 1 means that a forecast was made.
  ASSERT_EQ(Arvioi_Valiaika(k, s, 2, 10000, &arvio), 1);
  EXPECT_EQ(arvio, 40 * MIN);  // 5 km in 20 min: 10 km at 40 min
  // Faster to 7.5 km: 25 min. The speed is that of the newer split.
  ASSERT_GE(Aseta_Aikatietue(k, 7500, K10 + 25 * MIN, 'V'), 0);
  // 25 min × 10 000 / 7 500 is 33.33 min, or 2 000 000 ms. Going by the 5 km split would still
  // give 40 min, so the result tells which split was used.
  ASSERT_EQ(Arvioi_Valiaika(k, s, 2, 10000, &arvio), 1);
  EXPECT_EQ(arvio, 33 * MIN + 20'000);
  // Without any split there is nothing to go by.
  const int toinen = Kilpailija(s, 2, "Toka");
  // The variable still holds the earlier forecast at this point, so the zero checked next shows
  // that a refusal clears it.
  EXPECT_EQ(Arvioi_Valiaika(toinen, s, 1, 7500, &arvio), 0);
  EXPECT_EQ(arvio, 0);
}

// ---- The split-status window ----------------------------------------------------------------

TEST_F(Valiaikaikkunat, TilanneNayttaaPisteetJaEnnusteTahdella) {
  const int s = Valiaikasarja("H21", {5000, 10000}, 15000);
  const int a = Kilpailija(s, 1, "Aalto", {{5000, 20 * MIN}, {10000, 41 * MIN}});
  Maaliin(a, 62 * MIN, 1);
  const int b = Kilpailija(s, 2, "Berg", {{5000, 25 * MIN}});
  const int c = Kilpailija(s, 3, "Cedar");
  // Only the flag sets this competitor apart; Cedar is otherwise a normal member of the class
  // without splits.
  kilpailijat[c]->Flags |= TILA_DNS;
  viimeisin_sarja = s;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Sarja_Ikkunassa(d), s);
  ASSERT_EQ(Riveja(d), 2) << "the DNS competitor has no row";
  const int ra = Rivi(d, a);
  const int rb = Rivi(d, b);
  ASSERT_GE(ra, 0);
  ASSERT_GE(rb, 0);
  EXPECT_EQ(Solu(d, ra, 1), "Aalto");
  // Columns 2 and 3 are the two split points and column 4 is the finish. Times of an hour or more
  // gain an hours part, so 62 min is shown as 1.02.00.
  EXPECT_EQ(Solu(d, ra, 2), "20.00");
  EXPECT_EQ(Solu(d, ra, 3), "41.00");
  EXPECT_EQ(Solu(d, ra, 4), "1.02.00");
  EXPECT_EQ(Solu(d, rb, 2), "25.00");
  EXPECT_EQ(Solu(d, rb, 3), "") << "forecast off";

  // Berg ran 5 km in 25 min, so at the same speed 10 km comes at 50 min. The star marks the time
  // as a forecast.
  Komento(d, VT_KESKINOPEUS);
  EXPECT_EQ(Solu(d, Rivi(d, b), 3), "50.00*");
  // The cell text and the value behind it are also checked directly. The value is in milliseconds
  // without the star, and the forecast flag comes out separately.
  EXPECT_EQ(Vaikatilanne_Solu(b, 3), "50.00*");
  int arvioitu = 0;
  EXPECT_EQ(Vaikatilanne_Arvo(b, 3, &arvioitu), 50 * MIN);
  EXPECT_EQ(arvioitu, 1);
  Komento(d, VT_EI_ENNUSTETTA);
  EXPECT_EQ(Solu(d, Rivi(d, b), 3), "");

  // Stage times, then the clock time of the passing.
  Komento(d, VT_NAYTTOTAPA);
  // The stage is the time since the previous point: 41 − 20 = 21 min.
  EXPECT_EQ(Solu(d, Rivi(d, a), 3), "21.00");
  Komento(d, VT_NAYTTOTAPA);
  // The same passing as time of day: 10:00 plus 41 min.
  EXPECT_EQ(Solu(d, Rivi(d, a), 3), "10.41.00");
  // The third press goes back to elapsed times, so the view has three modes that follow each other
  // in a ring.
  Komento(d, VT_NAYTTOTAPA);
  EXPECT_EQ(Solu(d, Rivi(d, a), 3), "41.00");
  pftest::SavePicture(d, "vaikatilanne.png");
}

TEST_F(Valiaikaikkunat, ReferenssinOmaRiviOnTyhjaJaMuutErotuksina) {
  const int s = Valiaikasarja("H21", {5000, 10000}, 15000);
  const int a = Kilpailija(s, 1, "Aalto", {{5000, 20 * MIN}, {10000, 41 * MIN}});
  const int b = Kilpailija(s, 2, "Berg", {{5000, 25 * MIN}, {10000, 40 * MIN}});
  viimeisin_sarja = s;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  // Selecting a row makes that competitor the reference even while the comparison is off.
  // VT_REFERENSSI then switches the comparison on or off.
  pftest::ClickListRow(Lista(d), Rivi(d, a));
  pftest::Pump();
  EXPECT_EQ(vaikatilanteen_naytto.referenssi, a);
  Komento(d, VT_REFERENSSI);
  ASSERT_TRUE(vaikatilanteen_naytto.liput & VT_REFERENSSI_PAALLA);
  EXPECT_EQ(Solu(d, Rivi(d, a), 2), "");
  EXPECT_EQ(Solu(d, Rivi(d, a), 3), "");
  // Differences are the row's time less the reference's: 25 − 20 = 5 min at the first point. At
  // the second, 40 − 41 = −1 min, so a minus sign means ahead of the reference.
  EXPECT_EQ(Solu(d, Rivi(d, b), 2), "5.00");
  EXPECT_EQ(Solu(d, Rivi(d, b), 3), "-1.00");
  Komento(d, VT_REFERENSSI);
  EXPECT_EQ(Solu(d, Rivi(d, a), 2), "20.00");
}

// A lap race has more columns than reference times are kept: the columns past
// them still compare with the reference's own times.
TEST_F(Valiaikaikkunat, ReferenssiKierroksillaYli96Sarakkeen) {
  const int s = Kierrossarja(120, 400);
  ASSERT_GE(s, 1);
  const int a = Kilpailija(s, 1, "Aalto");
  const int b = Kilpailija(s, 2, "Berg");
  // Both run a lap a minute and Berg passes one second later each time, so the right difference is
  // 1 s in every column with a passing. Comparing with the wrong lap would be off by whole
  // minutes.
  for (int kierros = 1; kierros <= 110; ++kierros) {
    ASSERT_GE(Lisaa_Kierros(a, K10 + static_cast<std::uint32_t>(kierros * MIN)), 0);
    ASSERT_GE(Lisaa_Kierros(b, K10 + static_cast<std::uint32_t>(kierros * MIN + 1000)), 0);
  }
  viimeisin_sarja = s;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  EXPECT_EQ(Solu(d, Rivi(d, a), 101), "1.40.00");  // lap 100
  pftest::ClickListRow(Lista(d), Rivi(d, a));
  pftest::Pump();
  Komento(d, VT_REFERENSSI);
  // These columns are laps 1, 94, 95, 100 and 110, on both sides of the number of reference times
  // kept. The reference's own cells must be empty and Berg's must read 1 in each.
  for (int sarake : {2, 95, 96, 101, 111}) {
    EXPECT_EQ(Solu(d, Rivi(d, a), sarake), "") << sarake;
    EXPECT_EQ(Solu(d, Rivi(d, b), sarake), "1") << sarake;
  }
  EXPECT_EQ(Solu(d, Rivi(d, a), 112), "") << "lap 111 not run";
}

// Hyrox with two laps a run: the station columns show their own station's
// exit, the first station after the first run, the second after the second.
TEST_F(Valiaikaikkunat, HyroxinAsemasarakeNayttaaOmanAsemansa) {
  const int s = Tee_Testisarja("HX");
  ASSERT_GE(s, 1);
  sarjat[s].Sporttype_Family = LAJI_HYROX;
  // Two laps before each station put a station column after every second lap column, so the
  // station columns are 4 and 7, not next to each other.
  sarjat[s].HyroxPhase = 2;
  sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA | SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[s].TotalLaps = 2;
  sarjat[s].FirstLapLen = 500;
  sarjat[s].LapLength = 500;
  sarjat[s].LastLapLen = 500;
  sarjat[s].Distance = 1000;
  sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  const int a = Kilpailija(s, 1, "Aalto");
  // Each station has an arrival and a departure record under the same distance, 1 000 for the
  // first station and 2 000 for the second. The record's kind tells the two apart.
  ASSERT_GE(Aseta_Aikatietue(a, 1000, K10 + 7 * MIN, AT_ASEMALLE), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 1000, K10 + 9 * MIN, AT_ASEMALTA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 2000, K10 + 17 * MIN, AT_ASEMALLE), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 2000, K10 + 20 * MIN, AT_ASEMALTA), 0);
  viimeisin_sarja = s;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  // Columns: lap 1, lap 2, station 1, lap 3, lap 4, station 2, finish.
  const int r = Rivi(d, a);
  ASSERT_GE(r, 0);
  // In the elapsed view a station shows its departure: 9 min for the first and 20 min for the
  // second.
  EXPECT_EQ(Solu(d, r, 4), "9.00");
  EXPECT_EQ(Solu(d, r, 7), "20.00");
  Komento(d, VT_NAYTTOTAPA);  // stage: out less in
  // The stage of a station is the time spent there: 9 − 7 = 2 min at the first and 20 − 17 = 3 min
  // at the second.
  EXPECT_EQ(Solu(d, Rivi(d, a), 4), "2.00");
  EXPECT_EQ(Solu(d, Rivi(d, a), 7), "3.00");
}

// A lap that runs over midnight: its passing is kept as the time of day, and
// the stage view gives the lap's own time, not the whole time so far.
TEST_F(Valiaikaikkunat, YliKeskiyonKierroksenEtappiOnKierrosaika) {
  const int s = Kierrossarja(5, 1000);
  ASSERT_GE(s, 1);
  const int a = Kilpailija(s, 1, "Aalto");
  // Replaces the 10:00 start given by the helper, before any lap is added, so that the laps count
  // from 23.50.
  kilpailijat[a]->Starttime = 85'800'000;  // 23.50
  ASSERT_GE(Lisaa_Kierros(a, 86'280'000), 0);  // 23.58
  ASSERT_GE(Lisaa_Kierros(a, 360'000), 0);     // 00.06
  viimeisin_sarja = s;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  EXPECT_EQ(Solu(d, Rivi(d, a), 2), "8.00");
  // The passing at 360 000 is smaller than the start at 85 800 000, so a day of 86 400 000 ms has
  // to be added. The difference is then 960 000 ms, or 16 min, and the second lap is 16 − 8 = 8
  // min.
  EXPECT_EQ(Solu(d, Rivi(d, a), 3), "16.00");
  Komento(d, VT_NAYTTOTAPA);  // stage
  EXPECT_EQ(Solu(d, Rivi(d, a), 2), "8.00");
  EXPECT_EQ(Solu(d, Rivi(d, a), 3), "8.00");
}

// A lap race whose split-point table was not read (a count but no table) has
// lap columns: they show the laps.
TEST_F(Valiaikaikkunat, KierroksetKunValiaikapisteidenTauluPuuttuu) {
  const int s = Kierrossarja(5, 1000);
  ASSERT_GE(s, 1);
  // The case depends on the helper leaving the table null. The count of 2 set next then disagrees
  // with the missing table, and the window has to fall back on the laps.
  ASSERT_EQ(sarjat[s].IntermedTable, nullptr);
  sarjat[s].Intermedpoints = 2;
  const int a = Kilpailija(s, 1, "Aalto");
  for (int kierros = 1; kierros <= 3; ++kierros)
    ASSERT_GE(Lisaa_Kierros(a, K10 + static_cast<std::uint32_t>(kierros * 5 * MIN)), 0);
  viimeisin_sarja = s;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  const int r = Rivi(d, a);
  ASSERT_GE(r, 0);
  EXPECT_EQ(Solu(d, r, 2), "5.00");
  // Lap 3 is in column 4. Two split points would fill columns 2 and 3 only, so a time here shows
  // that the columns really are laps.
  EXPECT_EQ(Solu(d, r, 4), "15.00");
  EXPECT_EQ(Solu(d, r, 5), "") << "lap 4 not run";
}

TEST_F(Valiaikaikkunat, SarakkeenLajitteluJaSuunta) {
  const int s = Valiaikasarja("H21", {5000}, 10000);
  // Bibs, names and times are chosen to give different orders: bibs 3, 1, 2 run against the
  // alphabet. The names' order is thus neither the bib order nor the order of entry reversed.
  const int a = Kilpailija(s, 3, "Aalto", {{5000, 22 * MIN}});
  const int b = Kilpailija(s, 1, "Berg", {{5000, 20 * MIN}});
  const int c = Kilpailija(s, 2, "Cedar", {{5000, 21 * MIN}});
  viimeisin_sarja = s;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  // Reads the competitors' slot indexes from top to bottom of the list as it stands at the time of
  // the call.
  const auto jarjestys = [&] {
    std::vector<int> v;
    for (int i = 0; i < Riveja(d); ++i) v.push_back(Rivin_Kilpailija(d, i));
    return v;
  };
  EXPECT_EQ(jarjestys(), (std::vector<int>{b, c, a})) << "by bib";
  pftest::ClickListColumn(Lista(d), 1);
  EXPECT_EQ(jarjestys(), (std::vector<int>{a, b, c})) << "by name";
  pftest::ClickListColumn(Lista(d), 1);
  EXPECT_EQ(jarjestys(), (std::vector<int>{c, b, a})) << "the same column again flips";
  pftest::ClickListColumn(Lista(d), 2);
  // The times 20, 21 and 22 min give Berg, Cedar, Aalto. The descending direction left by the name
  // column must not carry over, or the order would be the reverse.
  EXPECT_EQ(jarjestys(), (std::vector<int>{b, c, a})) << "another column starts ascending";
}

TEST_F(Valiaikaikkunat, SivunvaihdotOhittavatKelpaamattomatJaPysahtyvatKierroksen) {
  const int a = Valiaikasarja("A", {5000}, 10000);
  const int b = Tee_Testisarja("B", 100);  // no split points: cannot be shown
  sarjat[b].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  const int c = Valiaikasarja("C", {5000}, 10000);
  Kilpailija(a, 1, "Aalto");
  Kilpailija(b, 100, "Berg");
  Kilpailija(c, 200, "Cedar");
  viimeisin_sarja = a;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  ASSERT_EQ(Sarja_Ikkunassa(d), a);
  SendMessage(d, WM_HOTKEY, 4070, 0);  // PgDn
  EXPECT_EQ(Sarja_Ikkunassa(d), c);
  SendMessage(d, WM_HOTKEY, 4070, 0);
  EXPECT_EQ(Sarja_Ikkunassa(d), a) << "wraps past the last";
  // Going back from the first class wraps to the last one, again without stopping at B.
  SendMessage(d, WM_HOTKEY, 4069, 0);  // PgUp
  EXPECT_EQ(Sarja_Ikkunassa(d), c);
  EXPECT_TRUE(vastaaja_.shown.empty()) << "a class skipped is not reported";
  // With one class to show, a full turn comes back to it.
  sarjat[c].Intermedpoints = 0;
  // The window is still on C, which has just lost its points. PgDn wraps to A, the one class left
  // that can be shown.
  SendMessage(d, WM_HOTKEY, 4070, 0);
  ASSERT_EQ(Sarja_Ikkunassa(d), a);
  // The search skips B and C and must end when it comes round to A again. Without a stop after one
  // turn it would never return.
  SendMessage(d, WM_HOTKEY, 4070, 0);
  EXPECT_EQ(Sarja_Ikkunassa(d), a);
  SendMessage(d, WM_HOTKEY, 4069, 0);
  EXPECT_EQ(Sarja_Ikkunassa(d), a);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Valiaikaikkunat, KelpaamatonSarjaKerrotaanMuttaNaytetaan) {
  const int a = Valiaikasarja("A", {5000}, 10000);
  const int b = Tee_Testisarja("B", 100);
  sarjat[b].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  Kilpailija(a, 1, "Aalto");
  const int k = Kilpailija(b, 100, "Berg");
  viimeisin_sarja = a;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  // The answer is queued first because the prompt comes up inside the command below, before
  // SendMessage returns.
  vastaaja_.Queue(IDOK);
  // Going straight to the last class does not skip it as paging does. The user gets a message, and
  // the class is shown with its competitor all the same.
  Komento(d, VT_VIIMEINEN);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Tässä sarjassa ei väliaikoja/kilpailijoita");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Valitse uudelleen");
  EXPECT_EQ(Sarja_Ikkunassa(d), b);
  ASSERT_EQ(Riveja(d), 1);
  EXPECT_EQ(Rivin_Kilpailija(d, 0), k);
}

TEST_F(Valiaikaikkunat, TilanneRekisteroiPikanappaimetJaVapauttaaNeSuljettaessa) {
  const int a = Valiaikasarja("A", {5000}, 10000);
  Kilpailija(a, 1, "Aalto");
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  for (int id : {4069, 4070, 4071, 4072, 4085, 4086, 4087}) EXPECT_TRUE(pftest::HotKeyRegistered(d, id)) << id;
  // The old handle is kept in d on purpose: the hot keys are looked up by window and id, and the
  // same pairs must be gone once the window is destroyed.
  Komento(d, VT_POISTU);
  EXPECT_FALSE(IsWindow(d));
  EXPECT_EQ(vaikatilanne_ikkuna, nullptr);
  for (int id : {4069, 4070, 4071, 4072, 4085, 4086, 4087}) EXPECT_FALSE(pftest::HotKeyRegistered(d, id)) << id;
  char paikka[64] = "";
  GetPrivateProfileString("Vaikawindow", "window", "", paikka, sizeof paikka, ini_polku);
  // Starting from -1 keeps an unread number from passing as a position. The test needs four
  // numbers in the saved text, a first one that is not negative and a third one larger than it.
  int v = -1, y = -1, o = -1, al = -1;
  ASSERT_EQ(std::sscanf(paikka, " %d,%d, %d,%d ", &v, &y, &o, &al), 4) << paikka;
  EXPECT_GE(v, 0);
  EXPECT_GT(o, v);
}

// The window asks the main window for the sheets, the follow and the current
// competitor; Ctrl+S also closes it.
TEST_F(Valiaikaikkunat, PaaikkunaltaPyydetaanLiuskatSeurantaJaNykyinen) {
  const int s = Valiaikasarja("H21", {5000}, 10000);
  const int a = Kilpailija(s, 1, "Aalto", {{5000, 21 * MIN}});
  const int b = Kilpailija(s, 2, "Berg", {{5000, 20 * MIN}});
  kirjatut_viestit.clear();
  // The recording window takes the main window's place before the dialog opens, so that the
  // request sent during opening is caught as well.
  paaikkuna = Luo_Testi_Ikkuna("VaikatilannePaaikkuna", Kirjaava_Proseduuri, "Vantra", 400, 300);
  ASSERT_TRUE(IsWindow(paaikkuna));
  viimeisin_sarja = s;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  // Reduces the log to the parameters of the WM_COMMAND messages in the order they came. Comparing
  // whole lists also catches requests that are extra or repeated.
  const auto komennot = [] {
    std::vector<std::pair<WPARAM, LPARAM>> v;
    for (const Kirjattu_Viesti& m : Ikkunan_Viestit(paaikkuna, WM_COMMAND)) v.emplace_back(m.wParam, m.lParam);
    return v;
  };
  EXPECT_EQ(komennot(), (std::vector<std::pair<WPARAM, LPARAM>>{{2075, a}})) << "the first member is current";
  kirjatut_viestit.clear();
  pftest::ClickListRow(Lista(d), Rivi(d, b));
  SendMessage(d, WM_HOTKEY, 4085, 0);  // Ctrl+P
  pftest::Pump();
  // Selecting Berg first reports him as the current competitor, with his slot index as the
  // parameter. Ctrl+P then asks for the sheets with the class as the parameter.
  EXPECT_EQ(komennot(), (std::vector<std::pair<WPARAM, LPARAM>>{{2075, b}, {40160, s}}));
  kirjatut_viestit.clear();
  SendMessage(d, WM_HOTKEY, 4087, 0);  // Ctrl+S
  pftest::Pump();
  // The follow request carries the class shown and must reach the main window even though the
  // dialog closes in the same step.
  EXPECT_EQ(komennot(), (std::vector<std::pair<WPARAM, LPARAM>>{{1295, s}}));
  EXPECT_FALSE(IsWindow(d));
  EXPECT_EQ(vaikatilanne_ikkuna, nullptr);
  // The fixture does not destroy this window, so the test does it and clears the global and the
  // log itself.
  DestroyWindow(paaikkuna);
  paaikkuna = nullptr;
  kirjatut_viestit.clear();
}

// A double click opens the card; a competitor moved to another class leaves
// the next row's competitor highlighted in the class shown.
TEST_F(Valiaikaikkunat, TuplaklikkausAvaaKortinJaSiirtynytJattaaSeuraavan) {
  Rekisteroi_Kortin_Sivut();
  const int s = Valiaikasarja("A", {5000}, 10000);
  const int t = Valiaikasarja("B", {5000}, 10000);
  Kilpailija(s, 1, "Aalto");
  const int b = Kilpailija(s, 2, "Berg");
  const int c = Kilpailija(s, 3, "Cedar");
  Kilpailija(t, 100, "Dahl");
  viimeisin_sarja = s;
  HWND d = Avaa_Tilanne();
  ASSERT_TRUE(IsWindow(d));
  ASSERT_EQ(Riveja(d), 3);
  int avattu = -1;
  // The script runs when the card's page opens. It notes whose card it is and changes Berg's class
  // while the card is up, then cancels, so the list has to notice a change that the card did not
  // save.
  pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
    avattu = kortin_kilpailija;
    kilpailijat[b]->ClassID = static_cast<std::uint16_t>(t);  // moved elsewhere meanwhile
    pftest::Click(arkki, IDCANCEL);
  });
  // The last argument makes this a double click.
  pftest::ClickListRow(Lista(d), Rivi(d, b), false, false, true);
  pftest::Pump();
  // The script refers to this test's local variables and must not outlive them.
  pftest::ClearDialogScripts();
  EXPECT_EQ(avattu, b);
  ASSERT_TRUE(IsWindow(d));
  EXPECT_EQ(Sarja_Ikkunassa(d), s);
  EXPECT_EQ(Riveja(d), 2);
  EXPECT_EQ(Rivi(d, b), -1);
  // The high half of the user data now names Cedar, who came after Berg. The window stays in the
  // class it showed and does not follow Berg to the other one.
  EXPECT_EQ(static_cast<int>((GetWindowLongPtr(d, GWLP_USERDATA) >> 16) & 0xFFFF), c);
}

TEST_F(Valiaikaikkunat, IlmanSarjojaTilanneSulkeutuu) {
  // With no class to show, the window closes itself during opening and clears its global.
  HWND d = Avaa_Tilanne();
  EXPECT_FALSE(IsWindow(d));
  EXPECT_EQ(vaikatilanne_ikkuna, nullptr);
}

// ---- The best-splits window -------------------------------------------------------------------

class Parhaat : public Valiaikaikkunat {
 protected:
  // The handle goes into the global so that TearDown closes the window even if the test stops
  // early.
  HWND Avaa_Vaika() {
    parhaat_valiajat_ikkuna = CreateDialogParam(nullptr, "VAIKA", nullptr, DlgVaika, 0);
    pftest::Pump();
    return parhaat_valiajat_ikkuna;
  }
  // Each row of this list box is one string with its fields separated by tabs. LB_GETTEXT is given
  // no buffer size, so a row must fit in 512 bytes with its terminator.
  static std::vector<std::string> Rivit(HWND d) {
    std::vector<std::string> v;
    HWND l = GetDlgItem(d, VAIKA_LISTA);
    const int n = static_cast<int>(SendMessage(l, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[512] = "";
      SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      v.push_back(t);
    }
    return v;
  }
  // Chooses the first entry whose text matches exactly and returns its index, or -1 if there is
  // none. The pump lets the list refill before the rows are read.
  static int Valitse_Piste(HWND d, const char* teksti) {
    HWND c = GetDlgItem(d, VAIKA_PISTE);
    const int n = static_cast<int>(SendMessage(c, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[64] = "";
      SendMessage(c, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      if (std::strcmp(t, teksti) == 0) {
        pftest::ChooseComboItem(d, VAIKA_PISTE, i);
        pftest::Pump();
        return i;
      }
    }
    return -1;
  }
};

// 25 finishers with places in the reverse of slot order: the ten best stay.
TEST_F(Parhaat, LahtoListaaLopputuloksetJaKymmenenParasta) {
  const int s = Valiaikasarja("H21", {5000}, 10000);
  // Slot 0 gets 60 min and place 25, and slot 24 gets 36 min and place 1. A list that just kept
  // the first ten slots would hold places 25 to 16, so better results must push out worse ones.
  for (int i = 0; i < 25; ++i) {
    const int k = Kilpailija(s, i + 1, "Testi");
    Maaliin(k, (60 - i) * MIN, 25 - i);
  }
  Valiaika_Parhaat = 10;
  viimeisin_sarja = s;
  HWND d = Avaa_Vaika();
  ASSERT_TRUE(IsWindow(d));
  ASSERT_GE(Valitse_Piste(d, "Lähtö"), 0);
  const std::vector<std::string> rivit = Rivit(d);
  ASSERT_EQ(rivit.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    char alku[8];
    // The place is padded to three characters, so the rows begin with "  1." up to " 10.". A match
    // at position 0 means that the row starts with it.
    std::snprintf(alku, sizeof alku, "%3d.\t", i + 1);
    EXPECT_EQ(rivit[static_cast<std::size_t>(i)].rfind(alku, 0), 0u) << rivit[static_cast<std::size_t>(i)];
  }
  // The tabs on both sides make this match a whole field, not a 25 inside some other number.
  EXPECT_NE(rivit[0].find("\t25\t"), std::string::npos) << "bib 25 has place 1: " << rivit[0];
  pftest::SavePicture(d, "vaika.png");
}

TEST_F(Parhaat, ValiaikapisteenRivitSijoittain) {
  const int s = Valiaikasarja("H21", {5000}, 10000);
  Kilpailija(s, 1, "Aalto", {{5000, 22 * MIN}});
  Kilpailija(s, 2, "Berg", {{5000, 20 * MIN}});
  Kilpailija(s, 3, "Cedar");
  viimeisin_sarja = s;
  HWND d = Avaa_Vaika();
  ASSERT_TRUE(IsWindow(d));
  // Aalto comes first in slot order but is two minutes slower, so the rows are right only if they
  // are sorted by time. Cedar has no split and gets no row.
  pftest::ChooseComboItem(d, VAIKA_PISTE, 1);  // after "Lähtö"
  pftest::Pump();
  const std::vector<std::string> rivit = Rivit(d);
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0].rfind("  1.\t", 0), 0u) << rivit[0];
  EXPECT_NE(rivit[0].find("Berg"), std::string::npos);
  EXPECT_NE(rivit[1].find("Aalto"), std::string::npos);
}

TEST_F(Parhaat, KierroskisanKierroksenRivit) {
  const int s = Kierrossarja(5, 1000);
  ASSERT_GE(s, 1);
  const int a = Kilpailija(s, 1, "Aalto");
  const int b = Kilpailija(s, 2, "Berg");
  const int c = Kilpailija(s, 3, "Cedar");
  for (int kierros = 1; kierros <= 2; ++kierros) {
    ASSERT_GE(Lisaa_Kierros(a, K10 + static_cast<std::uint32_t>(kierros * 5 * MIN)), 0);
    ASSERT_GE(Lisaa_Kierros(b, K10 + static_cast<std::uint32_t>(kierros * 4 * MIN)), 0);
  }
  // Cedar has the fastest first lap but no second one, so a list that mixed up the laps would show
  // a third row or a 3 min time.
  ASSERT_GE(Lisaa_Kierros(c, K10 + 3 * MIN), 0);
  viimeisin_sarja = s;
  HWND d = Avaa_Vaika();
  ASSERT_TRUE(IsWindow(d));
  pftest::ChooseComboItem(d, VAIKA_PISTE, 2);  // "Lähtö", lap 1, lap 2
  pftest::Pump();
  const std::vector<std::string> rivit = Rivit(d);
  ASSERT_EQ(rivit.size(), 2u) << "lap 2 not run by Cedar";
  // Times are counted from the start, not per lap: Berg's two laps of 4 min give 8.00 and Aalto's
  // two of 5 min give 10.00.
  EXPECT_EQ(rivit[0].rfind("  1.\t 8.00\t", 0), 0u) << rivit[0];
  EXPECT_NE(rivit[0].find("Berg"), std::string::npos);
  EXPECT_EQ(rivit[1].rfind("  2.\t 10.00\t", 0), 0u) << rivit[1];
  EXPECT_NE(rivit[1].find("Aalto"), std::string::npos);
}

TEST_F(Parhaat, FonttiTalletetaanJaSeuraNakyyAsetuksesta) {
  const int s = Valiaikasarja("H21", {5000}, 10000);
  Kilpailija(s, 1, "Aalto", {{5000, 22 * MIN}});
  viimeisin_sarja = s;
  const unsigned char seura = valiseura;
  // The check box follows this setting when the window opens, so it is set beforehand. The fixture
  // does not save it; the test puts it back at the end.
  valiseura = 0;
  HWND d = Avaa_Vaika();
  ASSERT_TRUE(IsWindow(d));
  EXPECT_EQ(IsDlgButtonChecked(d, VAIKA_SEURA), BST_UNCHECKED);
  ASSERT_EQ(vastaaja_.shown.size(), 0u);
  // Queued before the click, because the font dialog is answered while the click is being handled.
  vastaaja_.QueueFont("DejaVu Sans Mono", 14, 400);
  pftest::Click(d, VAIKA_FONTTI);
  pftest::Pump();
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].kind, PromptKind::FontDialog);
  EXPECT_EQ(vastaaja_.shown[0].text, "Courier New") << "starts from the saved face";
  char laji[64] = "";
  GetPrivateProfileString("VALIAIKA", "Kirjasinlaji", "", laji, sizeof laji, ini_polku);
  EXPECT_STREQ(laji, "DejaVu Sans Mono");
  // The default of 0 makes a missing key fail. The size itself is not compared with the 14 chosen.
  EXPECT_GT(GetPrivateProfileInt("VALIAIKA", "Korkeus", 0, ini_polku), 0u);
  valiseura = seura;
}

// Notices of new splits refresh at most once per timer period; other classes' notices not at all.
TEST_F(Parhaat, IlmoituksetKootaanYhteenPaivitykseen) {
  const int s = Valiaikasarja("H21", {5000}, 10000);
  const int t = Valiaikasarja("D21", {5000}, 10000);
  const int k = Kilpailija(s, 1, "Aalto");
  Maaliin(k, 30 * MIN, 1);
  viimeisin_sarja = s;
  HWND d = Avaa_Vaika();
  ASSERT_TRUE(IsWindow(d));
  ASSERT_GE(Valitse_Piste(d, "Maali"), 0);
  ASSERT_EQ(Rivit(d).size(), 1u);
  const int toinen = Kilpailija(s, 2, "Berg");
  // Berg takes first place, so Aalto is moved to second by hand on the next line. The list on
  // screen knows nothing of this until it is refreshed.
  Maaliin(toinen, 29 * MIN, 1);
  kilpailijat[k]->Rank = 2;
  // A notice is a WM_COMMAND with its code in the low word, the class in the high word and the
  // competitor in lParam. This one names a class not shown, so no timer may start.
  SendMessage(d, WM_COMMAND, MAKEWPARAM(PARHAAT_VALIAJAT_MUUTOS, static_cast<WORD>(t)), toinen);
  EXPECT_FALSE(pftest::TimerRunning(d, 1)) << "another class's notice";
  for (int i = 0; i < 50; ++i)
    SendMessage(d, WM_COMMAND, MAKEWPARAM(PARHAAT_VALIAJAT_MUUTOS, static_cast<WORD>(s)), toinen);
  // Fifty notices leave the old single row in place: they start the timer but do not read the
  // results again.
  EXPECT_EQ(Rivit(d).size(), 1u) << "not refreshed per notice";
  ASSERT_TRUE(pftest::TimerRunning(d, 1));
  pftest::FireTimer(d, 1);
  pftest::Pump();
  EXPECT_EQ(Rivit(d).size(), 2u);
  // The refresh stops the timer, so the window is idle until another notice starts it.
  EXPECT_FALSE(pftest::TimerRunning(d, 1));
}


// The main window's menu toggle destroys the window directly: a refresh that
// was waiting then must not keep the next window from refreshing.
TEST_F(Parhaat, SuoraanSuljettuIkkunaEiEstaSeuraavanPaivityksia) {
  const int s = Valiaikasarja("H21", {5000}, 10000);
  const int k = Kilpailija(s, 1, "Aalto");
  Maaliin(k, 30 * MIN, 1);
  viimeisin_sarja = s;
  HWND d = Avaa_Vaika();
  ASSERT_TRUE(IsWindow(d));
  // Leaves a refresh waiting that this window will never carry out.
  SendMessage(d, WM_COMMAND, MAKEWPARAM(PARHAAT_VALIAJAT_MUUTOS, static_cast<WORD>(s)), k);
  ASSERT_TRUE(pftest::TimerRunning(d, 1));
  // DestroyWindow sends no WM_CLOSE, so closing steps tied to that message do not run. The handle
  // is cleared by hand for the same reason.
  DestroyWindow(d);
  parhaat_valiajat_ikkuna = nullptr;
  d = Avaa_Vaika();
  ASSERT_TRUE(IsWindow(d));
  ASSERT_GE(Valitse_Piste(d, "Maali"), 0);
  ASSERT_EQ(Rivit(d).size(), 1u);
  const int toinen = Kilpailija(s, 2, "Berg");
  Maaliin(toinen, 29 * MIN, 1);
  kilpailijat[k]->Rank = 2;
  SendMessage(d, WM_COMMAND, MAKEWPARAM(PARHAAT_VALIAJAT_MUUTOS, static_cast<WORD>(s)), toinen);
  // If the waiting state had survived from the first window, this notice would be taken as already
  // covered and no timer would start.
  ASSERT_TRUE(pftest::TimerRunning(d, 1)) << "the new window waits for its own refresh";
  pftest::FireTimer(d, 1);
  pftest::Pump();
  EXPECT_EQ(Rivit(d).size(), 2u);
}


// The point combo offers a lap race's laps even when the class also has split
// points: a lap chosen lists the lap's passings, not splits at its distance.
TEST_F(Parhaat, KierroskisaJossaMyosValiaikapisteitaListaaKierroksen) {
  // The only split point is at 2 500 m and the lap length is set to 1 000 m, so no lap ends at the
  // split point. The end of lap 2 can be found only through the laps.
  const int s = Valiaikasarja("K", {2500}, 5000);
  sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[s].TotalLaps = 5;
  sarjat[s].LapLength = 1000;
  sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_KIERROKSET;
  const int a = Kilpailija(s, 1, "Aalto");
  const int b = Kilpailija(s, 2, "Berg");
  for (int kierros = 1; kierros <= 2; ++kierros) {
    ASSERT_GE(Lisaa_Kierros(a, K10 + static_cast<std::uint32_t>(kierros * 5 * MIN)), 0);
    ASSERT_GE(Lisaa_Kierros(b, K10 + static_cast<std::uint32_t>(kierros * 4 * MIN)), 0);
  }
  viimeisin_sarja = s;
  HWND d = Avaa_Vaika();
  ASSERT_TRUE(IsWindow(d));
  // Lap 2 as the combo filler gives it: number 2, its end at 2 000 m.
  HWND c = GetDlgItem(d, VAIKA_PISTE);
  SendMessage(c, CB_RESETCONTENT, 0, 0);
  SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("2.0"));
  // The item data packs the lap number above bit 20 and the distance in metres below it: 2 × 1 048
  // 576 + 2 000 = 2 099 152. The distance must stay under 1 048 576 to keep out of the lap number.
  SendMessage(c, CB_SETITEMDATA, 0, (LPARAM{2} << 20) | 2000);
  // CB_SETCURSEL sends no selection notice to the dialog, so the button clicked next is what makes
  // the list refill for this item.
  SendMessage(c, CB_SETCURSEL, 0, 0);
  pftest::Click(d, VAIKA_NYT);
  pftest::Pump();
  const std::vector<std::string> rivit = Rivit(d);
  ASSERT_EQ(rivit.size(), 2u);
  // The rows are the passings of lap 2, at 2 × 4 and 2 × 5 minutes. Neither competitor has a split
  // record at 2 000 m set by the test.
  EXPECT_EQ(rivit[0].rfind("  1.\t 8.00\t", 0), 0u) << rivit[0];
  EXPECT_EQ(rivit[1].rfind("  2.\t 10.00\t", 0), 0u) << rivit[1];
}

}  // namespace
