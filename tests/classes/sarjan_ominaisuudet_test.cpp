// The class property sheet: the frame (undo, changed fields, sends, change of
// sport, display order, popup menu) and its page "Tunnus".
#include "classes/sarjan_ominaisuudet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "classes/sarjataulukko.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "splits/valiaikapisteet.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/kisakello.h"

namespace {

// Emptied in both SetUp and TearDown of the fixture, so a test that compares the whole list sees
// just the commands of its own run.
std::vector<UINT> saadut_komennot;  // WM_COMMAND ids that reached the stand-in main window

// Notes the command and still hands each message to DefWindowProc, so the window behaves like an
// ordinary one. LOWORD keeps the command id and drops the notification code in the high word.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND) saadut_komennot.push_back(LOWORD(wParam));
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// A fixed time, 15 December 2026 at 10:00, so date defaults can be compared exactly. The structure
// is zeroed first, which leaves minutes, seconds and milliseconds at 0 instead of undefined.
// NollapaivaysKellonPaivasta relies on this day, month and year.
void Testikello(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 12;
  aika->wDay = 15;
  aika->wHour = 10;
}
// Given to the race clock together with Testikello: a wait that returns at once, so reading the
// clock costs the tests no real time.
void Ei_Odotusta(DWORD) {}

// Turns the queued record messages into text while holding the queue's lock, so the result is a
// snapshot that later queueing cannot change. Tests compare it with lines such as "sarja Update
// H21: 69": kind of record, operation, class code, numbers of the changed fields.
std::vector<std::string> Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
}
// Takes the same lock as Jono, because the queue is shared data. A test that opens the sheet more
// than once calls this between rounds so that each round is judged by its own messages.
void Tyhjenna_Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}

// Takes all 8 bytes of the field without looking for a terminator, so the padding is part of the
// result: a stored H21 compares as "H21" followed by five blanks. Nimi does the same with 40
// bytes, which is why most callers compare a prefix.
std::string Koodi(int sarja) { return std::string(sarjat[sarja].Class, 8); }
std::string Nimi(int sarja) { return std::string(sarjat[sarja].Classname, 40); }

// Copies the field numbers up to the end mark 65535, which is left out. The limit of 64 matches
// the arrays the tests pass in, so a list without its end mark cannot lead the loop past the
// array.
std::vector<std::uint16_t> Lista(const std::uint16_t* kentat) {
  std::vector<std::uint16_t> tulos;
  for (int i = 0; i < 64 && kentat[i] != 65535; ++i) tulos.push_back(kentat[i]);
  return tulos;
}

class Ominaisuudet : public Kisatesti {
 protected:
  // The base fixture is set up first, since the lines below write to the class table. What follows
  // resets globals that outlive a single test, so the outcome does not depend on the order in
  // which the tests run.
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna = Luo_Testi_Ikkuna("OminaisuusPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Ominaisuussivut();
    ominaisuustila = Ominaisuustila{};
    // Sharing is off unless a test turns it on. Tests that expect messages in the queue set this
    // to true before they open the sheet.
    tietueiden_jako = false;
    Tyhjenna_Jono();
    saadut_komennot.clear();
    // OmaTarkkuus changes this global; the old value is kept here and put back in TearDown.
    vanha_tarkkuus_ = Tarkkuus;
    Aseta_Kisakellon_Lahde(Testikello, Ei_Odotusta);
    // Has to come after the clock source is set, so that the reading is taken from Testikello and
    // not from the real time.
    Lue_Kisakello('=');
    // The header as a race has it.
    Sarja& o = sarjat[0];
    // The code fills all 8 characters, leaving no padding, so the header's messages start "sarja
    // Update VIRURED9:".
    Kopioi_Teksti_Kenttaan(o.Class, "VIRURED9", sizeof o.Class);
    Kopioi_Teksti_Kenttaan(o.Classname, "Kilpailu", sizeof o.Classname);
    // Both sexes, the metres flag, a date, a blank style and a blank start place are given in
    // advance. The page fills in what is missing, and such a filled field would show up as a
    // change; with these set, an untouched header sends field 49 alone.
    o.LiputA |= SARJA_A_MIEHET | SARJA_A_NAISET;
    o.LiputC |= SARJA_C_MATKA_METREINA;
    o.Racedate_Day = 1;
    o.Racedate_Month = 2;
    o.Racedate_Year = 2026;
    // Four bytes: three blanks for the style and the terminator of the literal.
    std::memcpy(o.Technique, "   ", 4);
    o.Startplace = ' ';
  }
  // Undoes SetUp in roughly the opposite order. Scripts are cleared first, so one that never ran
  // cannot fire in a later test.
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The page is a child of paaikkuna, so it is destroyed before the main window. In sheet tests
    // there is no such page and the handle is null.
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    ominaisuustila = Ominaisuustila{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
    saadut_komennot.clear();
    Tarkkuus = vanha_tarkkuus_;
    // An empty path means none has been settled yet. KoodinMuutosSiirtaaKommentin works out a path
    // under its own test directory, and that must not be carried over to the next test.
    asetustiedosto[0] = '\0';
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Kisatesti::TearDown();
  }

  // A class whose fields the page shows as they are: both sexes, a date,
  // metres held, the family without disciplines.
  int Sarja_Valmiina(const char* koodi) {
    // ASSERT macros need a function returning void, so a failure is recorded with EXPECT_GE and
    // the bad index is returned. Callers check the result with ASSERT_GE before using it as an
    // index into sarjat.
    const int sarja = Tee_Testisarja(koodi);
    EXPECT_GE(sarja, 1);
    if (sarja < 1) return sarja;
    Sarja& s = sarjat[sarja];
    s.LiputA |= SARJA_A_MIEHET | SARJA_A_NAISET;
    s.LiputC |= SARJA_C_MATKA_METREINA;
    s.Racedate_Day = 14;
    s.Racedate_Month = 3;
    s.Racedate_Year = 2026;
    std::memcpy(s.Technique, "   ", 4);
    s.Startplace = ' ';
    return sarja;
  }

  // The page alone, activated as the sheet activates it, inside a stand-in for the sheet.
  HWND Avaa_Sivu(int sarja) {
    // The page is created with parameter 0 and finds its class through ominaisuustila, so the
    // index has to be in place before the dialog is created.
    ominaisuustila.sarja = static_cast<std::int16_t>(sarja);
    sivu_ = CreateDialogParam(nullptr, TUNNUSSIVUN_POHJA, paaikkuna, DlgSarjanNimiTiedot, 0);
    EXPECT_NE(sivu_, nullptr);
    if (sivu_ == nullptr) return nullptr;
    // Both windows are shown because IsWindowVisible is true for a control only when its parents
    // are visible too, and some tests ask for that.
    ShowWindow(paaikkuna, SW_SHOW);
    ShowWindow(sivu_, SW_SHOW);
    // Activation is what loads the record into the controls. Tests therefore prepare the record
    // before calling Avaa_Sivu; a change made to it afterwards is not on the page until the next
    // PSN_SETACTIVE.
    Ilmoita(PSN_SETACTIVE);
    return sivu_;
  }
  // Sends the page a property sheet notification as the sheet would and returns the page's answer:
  // PSNRET_NOERROR or PSNRET_INVALID for PSN_APPLY, and TRUE for PSN_QUERYCANCEL when the page
  // refuses to be cancelled.
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna, koodi); }
  std::string Teksti(int id) const {
    char teksti[200];
    GetDlgItemText(sivu_, id, teksti, sizeof teksti);
    return teksti;
  }
  bool Valittu(int id) const { return IsDlgButtonChecked(sivu_, id) == BST_CHECKED; }
  // The row of the combo box whose item data is the code; -1 when none.
  int Rivi(int id, int koodi) const {
    // The count is negative when the control does not answer as a combo box; the loop then does
    // not run and the result is -1. Searching by item data keeps the tests independent of the
    // order of the rows.
    const int rivit = static_cast<int>(SendDlgItemMessage(sivu_, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < rivit; ++i)
      if (SendDlgItemMessage(sivu_, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == koodi) return i;
    return -1;
  }
  // Gives the item data of the chosen row, or -1 when no row is chosen, since CB_GETCURSEL then
  // answers with a negative value that must not be used as a row number.
  int Valittu_Data(int id) const {
    const LRESULT rivi = SendDlgItemMessage(sivu_, id, CB_GETCURSEL, 0, 0);
    return rivi < 0 ? -1 : static_cast<int>(SendDlgItemMessage(sivu_, id, CB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  }

  // Owned by the fixture: set by Avaa_Sivu and destroyed in TearDown. Rivi, Teksti and the other
  // helpers read this handle, so they work for page tests but not inside a script run by Arkki.
  HWND sivu_ = nullptr;
  char vanha_tarkkuus_ = '>';
};

// ---- Display order --------------------------------------------------------------------

struct Siirto {
  int sarja;                 // index of the class moved (its order is its index at first)
  int uusi;
  // The order the function reports back: the new one after a move, the old one when the request
  // was refused.
  int tulos;
  int jarjestykset[7];       // orders of the classes 1..6 afterwards (index 0 unused)
  unsigned muutoksia;        // change counter bumps
};

class Jarjestys : public Ominaisuudet, public ::testing::WithParamInterface<Siirto> {};

// Each round starts from six classes whose display order equals their index, moves one of them and
// compares the order of all six, so a class outside the moved range that changed by mistake is
// noticed too.
TEST_P(Jarjestys, SiirtaaValissaOlevat) {
  for (const char* koodi : {"A1", "B1", "C1", "D1", "E1", "F1"}) ASSERT_GE(Tee_Testisarja(koodi), 1);
  const Siirto& t = GetParam();
  // Zeroed after the classes have been created, so that the counter shows the move alone.
  muutoslaskuri = 0;
  EXPECT_EQ(Siirra_Sarjan_Jarjestykseen(static_cast<std::int16_t>(t.sarja), static_cast<std::int16_t>(t.uusi)),
            t.tulos);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(sarjat[i].Seqno, t.jarjestykset[i]) << "sarja " << i;
  EXPECT_EQ(muutoslaskuri, t.muutoksia);
}

// The counter rises once for each renumbered class, the moved one included. Moving 5 to 2 shifts
// three others, which makes 4; moving 1 to 6 shifts five others, which makes 6. The targets 0 and
// 7 return the old order 3 and leave the counter at 0.
INSTANTIATE_TEST_SUITE_P(
    Siirrot, Jarjestys,
    ::testing::Values(Siirto{5, 2, 2, {0, 1, 3, 4, 5, 2, 6}, 4},   // 5 to 2: 2, 3, 4 become 3, 4, 5
                      Siirto{2, 5, 5, {0, 1, 5, 2, 3, 4, 6}, 4},   // 2 to 5: 3, 4, 5 become 2, 3, 4
                      Siirto{1, 6, 6, {0, 6, 1, 2, 3, 4, 5}, 6},
                      Siirto{3, 3, 3, {0, 1, 2, 3, 4, 5, 6}, 0},   // already there
                      Siirto{3, 0, 3, {0, 1, 2, 3, 4, 5, 6}, 0},   // outside 1..6: nothing moves
                      Siirto{3, 7, 3, {0, 1, 2, 3, 4, 5, 6}, 0}));

TEST_F(Ominaisuudet, JarjestysTaulukonUlkopuoleltaEiSiirry) {
  ASSERT_GE(Tee_Testisarja("A1"), 1);
  ASSERT_GE(Tee_Testisarja("B1"), 1);
  sarjat[2].Seqno = -1;  // a deleted class keeps its slot but takes no place
  // The class is already first, so the call returns its order unchanged.
  EXPECT_EQ(Siirra_Sarjan_Jarjestykseen(1, 1), 1);
  // Moving to 2 with a free slot in the table: the free slot is not renumbered.
  EXPECT_EQ(Siirra_Sarjan_Jarjestykseen(1, 2), 2);
  EXPECT_EQ(sarjat[1].Seqno, 2);
  EXPECT_EQ(sarjat[2].Seqno, -1);
}

// Starts from orders 1, 1 and 3. Moving class 1 to the third place shifts the others down by one:
// class 3 goes from 3 to 2, while class 2 would go from 1 to 0 and stays at 1. The counter still
// reaches 3, one for each class handled.
TEST_F(Ominaisuudet, AlinJarjestysEiLaskeYhdenAlle) {
  for (const char* koodi : {"A1", "B1", "C1"}) ASSERT_GE(Tee_Testisarja(koodi), 1);
  sarjat[2].Seqno = 1;  // two classes share the first place
  muutoslaskuri = 0;
  EXPECT_EQ(Siirra_Sarjan_Jarjestykseen(1, 3), 3);
  EXPECT_EQ(sarjat[1].Seqno, 3);
  EXPECT_EQ(sarjat[2].Seqno, 1);  // refused, but counted
  EXPECT_EQ(sarjat[3].Seqno, 2);
  EXPECT_EQ(muutoslaskuri, 3u);
}

// ---- Changed-field list ---------------------------------------------------------------

struct Muutos {
  // Becomes the last part of the test's name, so it must be unique within the table and hold only
  // letters, digits and underscores.
  const char* nimi;
  int laji;                     // sport family of the class
  // A plain function pointer; the lambdas in the table convert to it because they capture nothing.
  void (*muuta)(Sarja&);
  // The expected field numbers in the order the function writes them. The vectors are compared
  // element by element, so the order counts as well as the contents.
  std::vector<std::uint16_t> kentat;
};

class Kentat : public Ominaisuudet, public ::testing::WithParamInterface<Muutos> {};

// Takes a copy, changes the live record and asks which fields differ. The count returned must
// equal the length of the list without its end mark.
TEST_P(Kentat, NimeaaMuuttuneet) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  // Set before the copy is taken. Otherwise the family itself would differ and add 93 to each list
  // that does not start from the default.
  sarjat[sarja].Sporttype_Family = static_cast<std::uint8_t>(GetParam().laji);
  Sarja kopio;
  // A copy of the whole record byte for byte, the same kind of copy the sheet tests compare with
  // after Cancel.
  std::memcpy(&kopio, &sarjat[sarja], sizeof kopio);
  GetParam().muuta(sarjat[sarja]);
  std::uint16_t kentat[64];
  EXPECT_EQ(Muuttuneet_Kentat(sarja, &kopio, kentat), static_cast<int>(GetParam().kentat.size()));
  EXPECT_EQ(Lista(kentat), GetParam().kentat);
}

// Each row starts from an unchanged record and makes its own changes. The first rows show what is
// ignored and what is compared for each family; the later ones show the extra fields that are
// compared only when the class belongs to a certain family.
INSTANTIATE_TEST_SUITE_P(
    Muutokset, Kentat,
    ::testing::Values(
        Muutos{"EiMitaan", 20, [](Sarja&) {}, {}},
        Muutos{"Vertaamattomat", 20,
               [](Sarja& s) {
                 // None of these members may appear in the list, although each one really changes
                 // the record. A number turning up here would mean that another field is being
                 // sent.
                 s.FirstBib = 400;
                 s.Seqno = 9;
                 s.Heat = 2;
                 s.FastestLap = 1;
                 s.SlowestLap = 2;
                 s.Technique[3] = 'X';  // only 3 characters of the style count
                 s.Athletes = 5;
               },
               {}},
        Muutos{"Kaikki", 20,
               [](Sarja& s) {
                 // Thirty-two changes are expected to give thirty-two numbers. A newly compared
                 // field belongs in this row, at the place where the function writes it.
                 s.Class[0] = 'X';
                 s.Classname[0] = 'X';
                 s.Teamsize = 3;
                 s.Legs = 2;
                 // Index 2 is the last character of the style that is compared; the row above
                 // changes index 3 and expects nothing.
                 s.Technique[2] = 'V';
                 s.Distance = 5000;
                 s.Firststart = 36000000;
                 s.Interval = 30;
                 s.Parallel = 2;
                 s.Fee = 12.5;
                 s.LateFee = 5;
                 s.Startplace = 'B';
                 s.BestSeqFields_Second = 20;
                 // A single field number can stand for several members: LiputD gives 79 here and
                 // LiputB gives 79 in the row "Liputukset". In the same way 93 covers both family
                 // and discipline, and 51 covers the first and the second sort field.
                 s.LiputD = 1;
                 s.Sporttype_Discipline = 5;
                 s.ClassTrack[0] = 'R';
                 s.ClassFastetsTime = 1;
                 s.ClassSlowestTime = 2;
                 s.Intermedpoints = 1;
                 s.ClassGroup = 4;
                 s.CritTime = 5;
                 s.RelayGroup = 6;
                 s.PointGroup = 7;
                 s.SumClass = 8;
                 s.Legnumber = 1;
                 s.FirstLapLen = 1;
                 s.LapLength = 2;
                 s.LastLapLen = 3;
                 s.TotalLaps = 4;
                 s.Sector = 'K';
                 s.Precision = '>';
                 s.Racedate_Day = 3;
               },
               {66, 69, 60, 67, 70, 71, 72, 74, 75, 76, 77, 78, 51, 79, 93, 80, 84, 85, 86, 87, 88, 55, 54, 58, 95, 89,
                90, 91, 92, 53, 52, 50}},
        Muutos{"HiihdonKoodiJaKaavio", 1,
               [](Sarja& s) {
                 // Family 1 adds these two to the comparison. The row "MuuLajiEiHantaa" changes
                 // Codex in a class of family 20 and expects an empty list.
                 s.Codex = 2;
                 s.Jatkoon_Ajoilta = 3;
               },
               {56, 61}},
        Muutos{"Ammuntapaikat", 40,
               [](Sarja& s) {
                 // Compared for family 40. The same ClassPenaltyPoints change in family 20 is left
                 // out, as the row "MuuLajiEiHantaa" shows.
                 s.ClassPenaltyPoints = 4;
                 s.PenaltyBaseValue = 60;
               },
               {82, 83}},
        Muutos{"Hirvenhiihdon_Peruspisteet", 60, [](Sarja& s) { s.Basepoints = 300; }, {81}},
        Muutos{"Kenttalajit", 100, [](Sarja& s) { s.Finalisteja = 8; }, {59}},
        // The wind travels in the same field: a wind-only change must reach the other PCs.
        Muutos{"KenttalajienTuuli", 100, [](Sarja& s) { s.Tuuli = 17; }, {59}},
        Muutos{"HyroxVaiheet", 110, [](Sarja& s) { s.HyroxPhase = 8; }, {47}},
        // Another family compares none of the tail.
        Muutos{"MuuLajiEiHantaa", 20,
               [](Sarja& s) {
                 s.ClassPenaltyPoints = 4;
                 s.Codex = 2;
               },
               {}},
        Muutos{"Lajinvaihto", 20, [](Sarja& s) { s.Sporttype_Family = 30; }, {93}},
        Muutos{"Lajittelu", 20, [](Sarja& s) { s.BestSeqFields_First = 111; }, {51}},
        Muutos{"Liputukset", 20, [](Sarja& s) { s.LiputB = 3; }, {79}}),
    [](const ::testing::TestParamInfo<Muutos>& info) { return std::string(info.param.nimi); });

// For record 0 the list is never empty: 49 is there even when nothing differs. When code and name
// change as well, 49 stands between them, giving 66, 49, 69.
TEST_F(Ominaisuudet, OtsikonListassaAinaSarjojenMaaraKoodinJalkeen) {
  Sarja kopio;
  std::memcpy(&kopio, &sarjat[0], sizeof kopio);
  std::uint16_t kentat[64];
  EXPECT_EQ(Muuttuneet_Kentat(0, &kopio, kentat), 1);
  EXPECT_EQ(Lista(kentat), (std::vector<std::uint16_t>{49}));
  sarjat[0].Class[0] = 'S';
  sarjat[0].Classname[0] = 'S';
  EXPECT_EQ(Muuttuneet_Kentat(0, &kopio, kentat), 3);
  EXPECT_EQ(Lista(kentat), (std::vector<std::uint16_t>{66, 49, 69}));
}

// ---- The page "Tunnus" -------------------------------------------------------------------

struct Sukupuoli {
  const char* koodi;
  bool miehet;
  bool naiset;
};

class Sukupuolet : public Ominaisuudet, public ::testing::WithParamInterface<Sukupuoli> {};

// With neither sex flag set in the record, the page ticks the boxes by the first letter of the
// code. Applying then has to write the same choice into the flags.
TEST_P(Sukupuolet, KoodinAlkukirjaimesta) {
  const int sarja = Tee_Testisarja(GetParam().koodi);
  ASSERT_GE(sarja, 1);
  sarjat[sarja].LiputC |= SARJA_C_MATKA_METREINA;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Valittu(TUNNUS_MIEHET), GetParam().miehet);
  EXPECT_EQ(Valittu(TUNNUS_NAISET), GetParam().naiset);
  // The flags are cleared behind the page's back, so finding them set after PSN_APPLY proves that
  // they were written from the check boxes and not merely left over.
  sarjat[sarja].LiputA &= ~(SARJA_A_MIEHET | SARJA_A_NAISET);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ((sarjat[sarja].LiputA & SARJA_A_MIEHET) != 0, GetParam().miehet);
  EXPECT_EQ((sarjat[sarja].LiputA & SARJA_A_NAISET) != 0, GetParam().naiset);
}

// N, D and W give women, M, H and P give men, and the other letters tried here, S and A, tick
// both.
INSTANTIATE_TEST_SUITE_P(Alkukirjaimet, Sukupuolet,
                         ::testing::Values(Sukupuoli{"N21", false, true}, Sukupuoli{"M40", true, false},
                                           Sukupuoli{"S13", true, true}, Sukupuoli{"D16", false, true},
                                           Sukupuoli{"W35", false, true}, Sukupuoli{"H21", true, false},
                                           Sukupuoli{"P15", true, false}, Sukupuoli{"A1", true, true}));

// The letter N alone would tick women. Since the record already holds a sex flag, the flag decides
// and the letter is not used.
TEST_F(Ominaisuudet, AsetettuSukupuoliJaaKoodistaHuolimatta) {
  const int sarja = Tee_Testisarja("N21");
  ASSERT_GE(sarja, 1);
  sarjat[sarja].LiputA |= SARJA_A_MIEHET;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_TRUE(Valittu(TUNNUS_MIEHET));
  EXPECT_FALSE(Valittu(TUNNUS_NAISET));
}

// Fills the record with distinct values and checks how each one is turned into text on activation.
// Nothing is applied, so this covers the direction from record to page.
TEST_F(Ominaisuudet, TunnusSivuNayttaaSarjan) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  Kopioi_Teksti_Kenttaan(s.Classname, "Miehet 21", sizeof s.Classname);
  s.Seqno = 4;
  s.Distance = 12345;
  // Only the first character is set and the rest are zero, so the field must show "V" with nothing
  // after it.
  std::memcpy(s.Technique, "V\0\0\0", 4);
  s.Startplace = 'B';
  // Times are held in milliseconds and shown as hours, minutes and seconds: 3600000 is 1:00:00,
  // and 5425000 is 5425 s, or 3600 + 1800 + 25, shown as 1:30:25.
  s.ClassFastetsTime = 3600000;
  s.ClassSlowestTime = 5425000;
  s.LiputA |= SARJA_A_ARVOTTU | SARJA_A_PARHAAT_TALTEEN;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(ominaisuustila.tunnussivu, sivu_);
  EXPECT_EQ(Teksti(TUNNUS_KOODI), "H21");
  EXPECT_EQ(Teksti(TUNNUS_NIMI), "Miehet 21");
  EXPECT_EQ(Teksti(TUNNUS_JARJESTYS), "4");
  EXPECT_EQ(Teksti(TUNNUS_MATKA), "12.345 km");
  EXPECT_EQ(Teksti(TUNNUS_TYYLI), "V");
  EXPECT_EQ(Teksti(TUNNUS_LAHTOPAIKKA), "B");
  EXPECT_EQ(Teksti(TUNNUS_NOPEIN), "1:00:00");
  EXPECT_EQ(Teksti(TUNNUS_HITAIN), "1:30:25");
  EXPECT_EQ(Teksti(TUNNUS_PAIVA), "14");
  EXPECT_EQ(Teksti(TUNNUS_KUUKAUSI), "3");
  EXPECT_EQ(Teksti(TUNNUS_VUOSI), "2026");
  EXPECT_TRUE(Valittu(TUNNUS_ARVOTTU));
  EXPECT_TRUE(Valittu(TUNNUS_PARHAAT_TALTEEN));
  EXPECT_FALSE(Valittu(TUNNUS_MAALIAJAT_TARKASTAMATTA));
  // The bounds can be edited because the box that turns the finish time checks off is not ticked.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu_, TUNNUS_NOPEIN)));
  EXPECT_EQ(Teksti(TUNNUS_KOODIN_OTSIKKO), "Sarjan tunnus");
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(sivu_, TUNNUS_OLETUSNIMI)));
  // In metres, also when the box is ticked on the page.
  pftest::Click(sivu_, TUNNUS_METREINA);
  EXPECT_EQ(Teksti(TUNNUS_MATKA), "12345 m");
}

// Index 0 opens the header on the same page. The code box then holds the race id, the box
// TUNNUS_ARVOTTU carries another text, and the button for a default name is hidden.
TEST_F(Ominaisuudet, OtsikollaKalenterinumeroJaLahtoaikavalinta) {
  ASSERT_NE(Avaa_Sivu(0), nullptr);
  EXPECT_EQ(Teksti(TUNNUS_KOODIN_OTSIKKO), "Kisan kalenterinumero");
  EXPECT_EQ(Teksti(TUNNUS_ARVOTTU), "Aseta sarjan lähtöaika urheilijalle lähtöajaksi");
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(sivu_, TUNNUS_OLETUSNIMI)));
  EXPECT_EQ(Teksti(TUNNUS_KOODI), "VIRURED9");
}

// D21 is made first so that H21 has index 2, and its display order is then set to 7. The message
// must therefore show the display order; an index would read 2.
TEST_F(Ominaisuudet, VarattuTunnusTorjutaan) {
  ASSERT_GE(Sarja_Valmiina("D21"), 1);
  const int h21 = Sarja_Valmiina("H21");
  const int m40 = Sarja_Valmiina("M40");
  ASSERT_GE(m40, 1);
  sarjat[h21].Seqno = 7;
  ASSERT_NE(Avaa_Sivu(m40), nullptr);
  // Typed in lower case, yet the refusal names "H21": the code is turned to upper case before it
  // is compared with the other classes.
  pftest::TypeText(sivu_, TUNNUS_KOODI, "h21");
  pftest::TypeText(sivu_, TUNNUS_NIMI, "Uusi nimi");
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_INVALID);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "H21 on varattu sarjalle, jonka kilpailujärjestys on  7");
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarjan tunnus ei kelpaa");
  // The low four bits of the flags hold the button set; the mask keeps icon and other bits out of
  // the comparison.
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF, static_cast<UINT>(MB_OK));
  // Nothing is written after a refused code.
  EXPECT_EQ(Koodi(m40), "M40     ");
  EXPECT_EQ(Nimi(m40).substr(0, 4), "M40 ");
  // Cancel is refused as well, until the code is usable.
  EXPECT_EQ(Ilmoita(PSN_QUERYCANCEL), TRUE);
  pftest::TypeText(sivu_, TUNNUS_KOODI, "M45");
  EXPECT_EQ(Ilmoita(PSN_QUERYCANCEL), FALSE);
  // One box came from PSN_APPLY and one from the refused cancel. The last cancel, with the unused
  // code M45, adds none.
  EXPECT_EQ(vastaaja.shown.size(), 2u);
}

// Characters that a settings-file section cannot hold are refused when the
// code is stored; Cancel stores nothing and is not held up by them.
TEST_F(Ominaisuudet, KelvotonMerkkiTorjutaanVainTallennettaessa) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, TUNNUS_KOODI, "h[1");
  pftest::ScriptedResponder vastaaja;
  // FALSE lets the sheet close. The bracket in the code is no obstacle here, because cancelling
  // writes no code.
  EXPECT_EQ(Ilmoita(PSN_QUERYCANCEL), FALSE);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_INVALID);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  // Compares only the start of the text, up to "ei kelpaa", so the wording that follows can change
  // without breaking the test. The code is quoted in upper case, as it would have been stored.
  EXPECT_EQ(vastaaja.shown[0].text.substr(0, 29), "Sarjan tunnus \"H[1\" ei kelpaa");
  EXPECT_EQ(Koodi(sarja), "H21     ");
}

struct Tunnus {
  int sarja;           // 0 the header, 1 a class
  const char* koodi;
  LONG_PTR tulos;
  const char* viesti;  // text of the box, null when none
  const char* otsikko;
  // Null by default so that refused rows can leave it out. An accepted row must give it with its
  // padding to 8 characters; the test asserts that it is not null before comparing.
  const char* tallennettu = nullptr;  // the code field afterwards, when accepted
};

class Tunnukset : public Ominaisuudet, public ::testing::WithParamInterface<Tunnus> {};

// H21 is made first and D21 second, so they have indexes 1 and 2. A row with sarja 1 thus edits
// H21, and the message about D21 ends in display order 2.
TEST_P(Tunnukset, Kelpoisuus) {
  ASSERT_GE(Sarja_Valmiina("H21"), 1);
  ASSERT_GE(Sarja_Valmiina("D21"), 1);
  ASSERT_NE(Avaa_Sivu(GetParam().sarja), nullptr);
  pftest::TypeText(sivu_, TUNNUS_KOODI, GetParam().koodi);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Ilmoita(PSN_APPLY), GetParam().tulos);
  if (GetParam().viesti == nullptr) {
    EXPECT_TRUE(vastaaja.shown.empty());
    ASSERT_NE(GetParam().tallennettu, nullptr);
    EXPECT_EQ(Koodi(GetParam().sarja), GetParam().tallennettu);
  } else {
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, GetParam().viesti);
    EXPECT_EQ(vastaaja.shown[0].caption, GetParam().otsikko);
  }
}

// For a class, "21" and " H" are refused under the same caption as an empty code, although both
// have two characters; the text of the box is the code itself. Typing "h21" into H21 is accepted,
// because a class does not clash with its own code.
INSTANTIATE_TEST_SUITE_P(
    Koodit, Tunnukset,
    ::testing::Values(Tunnus{1, "", PSNRET_INVALID, "", "Tunnus on liian lyhyt"},
                      Tunnus{1, "21", PSNRET_INVALID, "21", "Tunnus on liian lyhyt"},
                      Tunnus{1, " H", PSNRET_INVALID, " H", "Tunnus on liian lyhyt"},
                      Tunnus{1, "h21", PSNRET_NOERROR, nullptr, nullptr, "H21     "},  // its own code
                      Tunnus{1, "m21", PSNRET_NOERROR, nullptr, nullptr, "M21     "},
                      // The race id may begin with a digit, but must not be empty or a class's code.
                      Tunnus{0, "2026SM", PSNRET_NOERROR, nullptr, nullptr, "2026SM  "},
                      Tunnus{0, "", PSNRET_INVALID, "", "Tunnus on liian lyhyt"},
                      Tunnus{0, "d21", PSNRET_INVALID, "D21 on varattu sarjalle, jonka kilpailujärjestys on  2",
                             "Sarjan tunnus ei kelpaa"}));

struct Rajat {
  const char* nopein;
  const char* hitain;
  bool valmis;
  LONG_PTR tulos;
  // Expected contents of the record in milliseconds. Refused rows give the values that the test
  // puts there in advance, which shows that neither bound was overwritten.
  std::uint32_t nopein_ms;  // stored afterwards
  std::uint32_t hitain_ms;
};

class Loppuajat : public Ominaisuudet, public ::testing::WithParamInterface<Rajat> {};

// Applies a pair of typed finish time bounds. The two are stored together or not at all, whereas a
// name typed on the same page is stored before the bounds are checked and stays even when they are
// refused.
TEST_P(Loppuajat, RajaArvot) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  // Values that no row of the table types in, so an untouched field can be told from a written
  // one.
  sarjat[sarja].ClassFastetsTime = 111000;
  sarjat[sarja].ClassSlowestTime = 222000;
  if (GetParam().valmis) sarjat[sarja].LiputA |= SARJA_A_VALMIS;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, TUNNUS_NIMI, "Uusi nimi");
  pftest::TypeText(sivu_, TUNNUS_NOPEIN, GetParam().nopein);
  pftest::TypeText(sivu_, TUNNUS_HITAIN, GetParam().hitain);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Ilmoita(PSN_APPLY), GetParam().tulos);
  EXPECT_EQ(sarjat[sarja].ClassFastetsTime, GetParam().nopein_ms);
  EXPECT_EQ(sarjat[sarja].ClassSlowestTime, GetParam().hitain_ms);
  // The name written before the check stays either way.
  EXPECT_EQ(Nimi(sarja).substr(0, 10), "Uusi nimi ");
  if (GetParam().tulos == PSNRET_INVALID) {
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Loppuajan raja-arvot ovat liian tiukat");
    EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
    // Bits 4 to 7 of the flags hold the icon; the mask leaves the buttons out.
    EXPECT_EQ(vastaaja.shown[0].flags & 0xF0, static_cast<UINT>(MB_ICONEXCLAMATION));
  } else {
    EXPECT_TRUE(vastaaja.shown.empty());
  }
}

// A gap of 5 seconds is refused and 6 is accepted, unless the class is marked complete. A slowest
// time of 0 or an empty one means no upper bound and passes. Full stop, comma, slash and closing
// bracket separate like a colon. The parts are read from the right: "90" is 90 s, or 90000 ms, and
// "59:00" is 3540 s.
INSTANTIATE_TEST_SUITE_P(
    Rajaarvot, Loppuajat,
    ::testing::Values(Rajat{"1:00:00", "1:00:05", false, PSNRET_INVALID, 111000, 222000},
                      Rajat{"1:00:00", "1:00:06", false, PSNRET_NOERROR, 3600000, 3606000},
                      Rajat{"1.00.00", "1,00,06", false, PSNRET_NOERROR, 3600000, 3606000},
                      Rajat{"1/00/00", "1)00)06", false, PSNRET_NOERROR, 3600000, 3606000},
                      Rajat{"59:00", "1:00:00", false, PSNRET_NOERROR, 3540000, 3600000},
                      Rajat{"1:00:00", "59:00", false, PSNRET_INVALID, 111000, 222000},   // slowest below fastest
                      Rajat{"1:00:00", "1:00:05", true, PSNRET_NOERROR, 3600000, 3605000},  // complete class
                      Rajat{"1:00:00", "0", false, PSNRET_NOERROR, 3600000, 0},
                      Rajat{"90", "", false, PSNRET_NOERROR, 90000, 0}));

// The stored bounds are one second apart, a gap that would be refused if it were checked. With the
// box ticked, applying shows no message, sets the flag and leaves both values as they were.
TEST_F(Ominaisuudet, TarkistuksetPoisJattaaRajat) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  sarjat[sarja].ClassFastetsTime = 111000;
  sarjat[sarja].ClassSlowestTime = 112000;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::Click(sivu_, TUNNUS_MAALIAJAT_TARKASTAMATTA);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu_, TUNNUS_NOPEIN)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu_, TUNNUS_HITAIN)));
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_NE(sarjat[sarja].LiputA & SARJA_A_MAALIAJAT_TARKASTAMATTA, 0u);
  EXPECT_EQ(sarjat[sarja].ClassFastetsTime, 111000u);
  EXPECT_EQ(sarjat[sarja].ClassSlowestTime, 112000u);
  // The click alone switches the fields back on; no PSN_APPLY is needed for that.
  pftest::Click(sivu_, TUNNUS_MAALIAJAT_TARKASTAMATTA);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu_, TUNNUS_NOPEIN)));
}

struct Matka {
  const char* teksti;
  // True when the class shows its distances in metres. The typed number is then taken as metres,
  // otherwise as kilometres.
  bool metreina;
  std::uint32_t metrit;
};

class Matkat : public Ominaisuudet, public ::testing::WithParamInterface<Matka> {};

// Types a distance and checks what lands in the record. Distance is stored in metres whichever
// unit the page shows.
TEST_P(Matkat, TallentuuMetreina) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  // A starting value that differs from each expected result, so the rows that expect 0 prove that
  // the field was really written.
  sarjat[sarja].Distance = 7777;
  // Cleared here so that the last check shows PSN_APPLY setting it. This flag is separate from
  // SARJA_A_MATKAT_METREINA, which chooses the unit on the page.
  sarjat[sarja].LiputC &= ~SARJA_C_MATKA_METREINA;
  if (GetParam().metreina) sarjat[sarja].LiputA |= SARJA_A_MATKAT_METREINA;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, TUNNUS_MATKA, GetParam().teksti);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].Distance, GetParam().metrit);
  EXPECT_NE(sarjat[sarja].LiputC & SARJA_C_MATKA_METREINA, 0u);
}

// The product is cut, not rounded: 2.0009 km gives 2000 m. Comma and full stop both work as the
// decimal mark, a unit after the number is ignored, and an empty box means 0. In metres "1.5"
// becomes 1.
INSTANTIATE_TEST_SUITE_P(Matkateksti, Matkat,
                         ::testing::Values(Matka{"1.001", false, 1000},  // 1000.9999... truncated
                                           Matka{"1,5", false, 1500}, Matka{"12.345 km", false, 12345},
                                           Matka{"2.0009", false, 2000}, Matka{"", false, 0},
                                           Matka{"1500 m", true, 1500}, Matka{"1.5", true, 1}));

// Metres are read as a 32-bit signed count elsewhere: a typed distance never
// wraps or goes past the largest one.
INSTANTIATE_TEST_SUITE_P(Suuretmatkat, Matkat,
                         ::testing::Values(Matka{"99999999999", true, 2147483647u},
                                           Matka{"3000000000 m", true, 2147483647u},
                                           Matka{"5000000", false, 2147483647u},
                                           Matka{"-5", false, 0}, Matka{"-5", true, 0}));

TEST_F(Ominaisuudet, SuuriMatkaNaytetaanEtumerkittomana) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  // Larger than 2147483647, the greatest signed 32-bit number. Printed as signed it would read
  // -1294967296, so the page has to format it as unsigned.
  sarjat[sarja].Distance = 3000000000u;
  sarjat[sarja].LiputA |= SARJA_A_MATKAT_METREINA;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Teksti(TUNNUS_MATKA), "3000000000 m");
}

// Style and start place of the upper half of the code page are shown and kept.
TEST_F(Ominaisuudet, TyyliJaLahtopaikkaAakkosinSailyvat) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  // Bytes above 0x7F are negative where char is signed: 0xC4 becomes -60. Code that treats such a
  // value as a control character or as an index would lose the letter.
  std::memcpy(s.Technique, "V\xC4P\0", 4);  // "VÄP"
  s.Startplace = '\xD6';                   // 'Ö'
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Teksti(TUNNUS_TYYLI), "V\xC4P");
  EXPECT_EQ(Teksti(TUNNUS_LAHTOPAIKKA), "\xD6");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // Compares all four bytes, terminator included, since a comparison as a C string would stop at
  // the first zero.
  EXPECT_EQ(std::string(s.Technique, 4), std::string("V\xC4P\0", 4));
  EXPECT_EQ(s.Startplace, '\xD6');
}

// A bound past the largest 32-bit time stays the largest whole-second time,
// not the remainder of the product.
TEST_F(Ominaisuudet, SuuriAikarajaEiKierraYmpari) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, TUNNUS_NOPEIN, "1:00:00");
  // The bound is 1193 * 3600 + 168 = 4294968 s, that is 4294968000 ms, just over 32 bits. A
  // wrapped product would be 704 ms, which lies below the fastest time and would be refused.
  pftest::TypeText(sivu_, TUNNUS_HITAIN, "1193:02:48");  // 4 296 168 s
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(sarjat[sarja].ClassFastetsTime, 3600000u);
  // The largest signed 32-bit value is 2147483647; cut to whole seconds it is 2147483 s, or
  // 2147483000 ms.
  EXPECT_EQ(sarjat[sarja].ClassSlowestTime, 2147483000u);
}

// The distance box is stored only while this page is the one in view, which the page reads from
// aloitussivu. The typed "5" is therefore dropped and 7777 stays.
TEST_F(Ominaisuudet, MatkaVainKunSivuOnNakyvissa) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  sarjat[sarja].Distance = 7777;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, TUNNUS_MATKA, "5");
  ominaisuustila.aloitussivu = SIVU_KIERROKSET;  // another page in view
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].Distance, 7777u);
  // Back on the page, the stored distance shows again.
  Ilmoita(PSN_SETACTIVE);
  EXPECT_EQ(Teksti(TUNNUS_MATKA), "7.777 km");
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_TUNNUS);
}

TEST_F(Ominaisuudet, LajinVaihtoAlustaaKerran) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.Sporttype_Family = LAJI_HIIHTO;
  s.Sporttype_Discipline = ALALAJI_VALIAIKALAHTO;
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  // Serves as a marker: it still holds 3 after an apply with the same sport and is 0 after a
  // change of sport, which shows whether the reset ran.
  s.Heat = 3;  // the sport reset clears it
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Valittu_Data(TUNNUS_LAJI), LAJI_HIIHTO);
  EXPECT_EQ(Valittu_Data(TUNNUS_ALALAJI), ALALAJI_VALIAIKALAHTO);
  // The same family and discipline: no reset.
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.Heat, 3);
  // Another family and discipline: the discipline list follows the family.
  const int rivi = Rivi(TUNNUS_LAJI, LAJI_AIKA_JA_SAKOT);
  ASSERT_GE(rivi, 0);
  pftest::ChooseComboItem(sivu_, TUNNUS_LAJI, rivi);
  // Looked up only after the family has been chosen, because that choice refills the discipline
  // list. A row number found earlier would belong to the old family's list.
  const int hudit = Rivi(TUNNUS_ALALAJI, 32);  // "Hudit sakkokierroksina"
  ASSERT_GE(hudit, 0);
  pftest::ChooseComboItem(sivu_, TUNNUS_ALALAJI, hudit);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.Sporttype_Family, LAJI_AIKA_JA_SAKOT);
  EXPECT_EQ(s.Sporttype_Discipline, 32);
  EXPECT_EQ(s.Lajin_Tietuetyyppi, TIETUETYYPPI_AIKA_JA_SAKOT);
  EXPECT_EQ(s.Heat, 0);
}

// Follows the class's own precision through the page. An unknown code is replaced by the race-wide
// Tarkkuus, a radio button sets a new one on apply, and unticking the box stores 0, meaning that
// the class has none of its own.
TEST_F(Ominaisuudet, OmaTarkkuus) {
  Tarkkuus = '?';
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  sarjat[sarja].Precision = 'x';  // not a precision code
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  // The replacement happens on activation, before anything has been applied, so opening the page
  // can already change the record. The sheet's Cancel has to undo this too.
  EXPECT_EQ(sarjat[sarja].Precision, '?');
  EXPECT_TRUE(Valittu(TUNNUS_OMA_TARKKUUS));
  EXPECT_TRUE(Valittu(TUNNUS_SADASOSA));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu_, TUNNUS_SEKUNTI)));
  pftest::Click(sivu_, TUNNUS_KYMMENYS);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // The button TUNNUS_KYMMENYS stores '>', while '?' above was shown by TUNNUS_SADASOSA.
  EXPECT_EQ(sarjat[sarja].Precision, '>');
  pftest::Click(sivu_, TUNNUS_OMA_TARKKUUS);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu_, TUNNUS_SEKUNTI)));
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].Precision, 0);
  // Without a precision of its own the radios are off until the box is ticked.
  Ilmoita(PSN_SETACTIVE);
  EXPECT_FALSE(Valittu(TUNNUS_OMA_TARKKUUS));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu_, TUNNUS_TUHANNESOSA)));
  pftest::Click(sivu_, TUNNUS_OMA_TARKKUUS);
  // Ticking the box writes the race-wide value into the record at once, without PSN_APPLY, and the
  // matching radio button is chosen from it.
  EXPECT_EQ(sarjat[sarja].Precision, '?');
  EXPECT_TRUE(Valittu(TUNNUS_SADASOSA));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu_, TUNNUS_TUHANNESOSA)));
}

// A record without a date gets the day of the race clock, here 15.12.2026 from Testikello.
TEST_F(Ominaisuudet, NollapaivaysKellonPaivasta) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  sarjat[sarja].Racedate_Day = 0;
  sarjat[sarja].Racedate_Month = 0;
  sarjat[sarja].Racedate_Year = 0;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Teksti(TUNNUS_PAIVA), "15");
  EXPECT_EQ(Teksti(TUNNUS_KUUKAUSI), "12");
  EXPECT_EQ(Teksti(TUNNUS_VUOSI), "2026");
  // The date is already in the record after activation, not just in the boxes. Applying later
  // writes whatever the boxes then hold, so changing the day to 24 leaves month and year as they
  // were.
  EXPECT_EQ(sarjat[sarja].Racedate_Day, 15);
  pftest::TypeText(sivu_, TUNNUS_PAIVA, "24");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].Racedate_Day, 24);
  EXPECT_EQ(sarjat[sarja].Racedate_Month, 12);
  EXPECT_EQ(sarjat[sarja].Racedate_Year, 2026);
}

// A short style is padded with blanks to three characters and keeps its lower case, unlike the
// class code. An empty start place is stored as a blank and not as a zero.
TEST_F(Ominaisuudet, TyyliJaLahtopaikkaJaLiput) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, TUNNUS_TYYLI, "pv");
  pftest::TypeText(sivu_, TUNNUS_LAHTOPAIKKA, "");
  pftest::Click(sivu_, TUNNUS_ARVOTTU);
  pftest::Click(sivu_, TUNNUS_KOKONAISLUVUT);
  // Sarja_Valmiina sets both sexes, so this click unticks women and leaves men.
  pftest::Click(sivu_, TUNNUS_NAISET);
  pftest::Click(sivu_, TUNNUS_PARHAAT_TALTEEN);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(std::string(s.Technique, 4), std::string("pv \0", 4));
  EXPECT_EQ(s.Startplace, ' ');
  // The mask also holds SARJA_A_NAISET and SARJA_A_MATKAT_METREINA, which are missing on the
  // right-hand side: the check thus shows that these two are clear as well as that the others are
  // set.
  EXPECT_EQ(s.LiputA & (SARJA_A_ARVOTTU | SARJA_A_KOKONAISLUVUT | SARJA_A_MIEHET | SARJA_A_NAISET |
                        SARJA_A_PARHAAT_TALTEEN | SARJA_A_MATKAT_METREINA),
            SARJA_A_ARVOTTU | SARJA_A_KOKONAISLUVUT | SARJA_A_MIEHET | SARJA_A_PARHAAT_TALTEEN);
}

// Typing an order on the page moves the other classes just as Siirra_Sarjan_Jarjestykseen does:
// class 5 takes place 2, and classes 2, 3 and 4 become 3, 4 and 5. The edited class is also marked
// in muutetut_sarjat.
TEST_F(Ominaisuudet, SivunJarjestysSiirtaaMuita) {
  for (const char* koodi : {"A1", "B1", "C1", "D1", "E1"}) ASSERT_GE(Sarja_Valmiina(koodi), 1);
  ASSERT_NE(Avaa_Sivu(5), nullptr);
  pftest::TypeText(sivu_, TUNNUS_JARJESTYS, "2");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[5].Seqno, 2);
  EXPECT_EQ(sarjat[2].Seqno, 3);
  EXPECT_EQ(sarjat[3].Seqno, 4);
  EXPECT_EQ(sarjat[4].Seqno, 5);
  EXPECT_EQ(sarjat[1].Seqno, 1);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, 5), 0);
}

// The default name is built from the code in the box, N40, although the record still holds H21.
// The button writes the name into the record as well as into the box, with no PSN_APPLY in
// between.
TEST_F(Ominaisuudet, OletusnimiKoodista) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, TUNNUS_KOODI, "N40");
  pftest::Click(sivu_, TUNNUS_OLETUSNIMI);
  const std::string nimi = Teksti(TUNNUS_NIMI);
  EXPECT_EQ(nimi, "Naiset 40 vuotta");
  EXPECT_EQ(Nimi(sarja).substr(0, nimi.size()), nimi);
}

// A relay class and its two leg classes are tied together by the same RelayGroup. Storing the
// relay's distance builds its split points from the legs: two legs of 5000 m give a single
// changeover at 5000 m, since the end of the last leg is the finish.
TEST_F(Ominaisuudet, ViestinMatkaKokoaaValiaikapisteet) {
  const int viesti = Sarja_Valmiina("V1");
  ASSERT_GE(viesti, 1);
  sarjat[viesti].RelayGroup = 7;
  sarjat[viesti].Legs = 2;
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  for (int osuus = 1; osuus <= 2; ++osuus) {
    const int o = Sarja_Valmiina(("V1-" + std::to_string(osuus)).c_str());
    ASSERT_GE(o, 1);
    sarjat[o].RelayGroup = 7;
    sarjat[o].Legnumber = static_cast<std::uint8_t>(osuus);
    sarjat[o].Distance = 5000;
  }
  ASSERT_NE(Avaa_Sivu(viesti), nullptr);
  pftest::TypeText(sivu_, TUNNUS_MATKA, "10");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[viesti].Distance, 10000u);
  // The changeover after the first leg.
  ASSERT_NE(sarjat[viesti].IntermedTable, nullptr);
  // The unary plus hands the macro a plain integer value instead of a reference to the member, so
  // a failure prints a number.
  EXPECT_EQ(+sarjat[viesti].Intermedpoints, 1);
  EXPECT_EQ(sarjat[viesti].IntermedTable[0].Matka, 5000);
}

// ---- The sheet ------------------------------------------------------------------------

// Runs the script on the sheet (with its page "Tunnus" when created) while
// Sarjan_Ominaisuudet shows it; the sheet's result.
std::uint16_t Arkki(int sarja, std::uint8_t uusi, std::function<void(HWND arkki, HWND tunnus)> skripti) {
  // The script is registered before the call below, because Sarjan_Ominaisuudet does not return
  // until the sheet has closed. Each script must therefore end by closing the sheet with OK or
  // Cancel. The page handle is null if the page has not been created, hence the check at the start
  // of the scripts that use it.
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) { skripti(arkki, PropSheet_IndexToHwnd(arkki, SIVU_TUNNUS)); });
  return Sarjan_Ominaisuudet(paaikkuna, static_cast<std::int16_t>(sarja), uusi);
}

// Accepting the header returns 1, since its index 0 would look like a cancelled sheet.
// ominaisuusarkin_sarja holds the class while the sheet is open and -1 when there is none.
TEST_F(Ominaisuudet, OtsikonKoodinMuutosLahetetaanSarjamaaranKanssa) {
  tietueiden_jako = true;
  // Starts at -2, which is neither a class index nor the -1 of a closed sheet, so a script that
  // never ran is noticed.
  std::int16_t auki = -2;
  const std::uint16_t tulos = Arkki(0, 0, [&](HWND arkki, HWND tunnus) {
    ASSERT_NE(tunnus, nullptr);
    auki = ominaisuusarkin_sarja;
    pftest::TypeText(tunnus, TUNNUS_KOODI, "SM2026");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(auki, 0);
  EXPECT_EQ(ominaisuusarkin_sarja, -1);
  EXPECT_EQ(Koodi(0), "SM2026  ");
  // The message names the record by the code it had before the edit, VIRURED9, while field 66
  // tells that the code has changed.
  EXPECT_EQ(Jono(), (std::vector<std::string>{"sarja Update VIRURED9: 66 49"}));
}

TEST_F(Ominaisuudet, OtsikkoLahettaaAinaSarjamaaran) {
  tietueiden_jako = true;
  EXPECT_EQ(Arkki(0, 0, [](HWND arkki, HWND) { pftest::Click(arkki, IDOK); }), 1);
  EXPECT_EQ(Jono(), (std::vector<std::string>{"sarja Update VIRURED9: 49"}));
}

// Activation, a click on the default name button and typing all touch the record or the page
// before Cancel. The whole record must afterwards be byte for byte what it was before the sheet
// was opened, so the copy has to be taken before the page fills anything in.
TEST_F(Ominaisuudet, PeruutusPalauttaaKokoTietueen) {
  const int sarja = Tee_Testisarja("N21");  // no sexes, no date: the page fills them in
  ASSERT_GE(sarja, 1);
  sarjat[sarja].Precision = 'x';
  Sarja kopio;
  std::memcpy(&kopio, &sarjat[sarja], sizeof kopio);
  tietueiden_jako = true;
  bool taytetty = false;
  const std::uint16_t tulos = Arkki(sarja, 0, [&](HWND arkki, HWND tunnus) {
    ASSERT_NE(tunnus, nullptr);
    // Confirms that the page really filled in the sex and the date. Without this the comparison
    // after Cancel could pass simply because nothing had ever changed.
    taytetty = (sarjat[sarja].LiputA & SARJA_A_NAISET) && sarjat[sarja].Racedate_Year == 2026;
    pftest::TypeText(tunnus, TUNNUS_NIMI, "Muutettu");
    pftest::Click(tunnus, TUNNUS_OLETUSNIMI);  // writes the name into the record at once
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_TRUE(taytetty);
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(std::memcmp(&sarjat[sarja], &kopio, sizeof kopio), 0);
  EXPECT_TRUE(Jono().empty());
  EXPECT_EQ(ominaisuusarkin_sarja, -1);
}

// OK fails on the bounds, but by then the display order has been moved: class 5 is at 2 and class
// 2 at 3. Cancel has to move the whole row back, because restoring only the record of class 5
// would leave the others shifted.
TEST_F(Ominaisuudet, PeruutusTorjutunTallennuksenJalkeenPalauttaaJarjestyksen) {
  for (const char* koodi : {"A1", "B1", "C1", "D1", "E1"}) ASSERT_GE(Sarja_Valmiina(koodi), 1);
  Sarja kopio;
  std::memcpy(&kopio, &sarjat[5], sizeof kopio);
  pftest::ScriptedResponder vastaaja;
  const std::uint16_t tulos = Arkki(5, 0, [&](HWND arkki, HWND tunnus) {
    ASSERT_NE(tunnus, nullptr);
    pftest::TypeText(tunnus, TUNNUS_JARJESTYS, "2");
    pftest::TypeText(tunnus, TUNNUS_NOPEIN, "1:00:00");
    pftest::TypeText(tunnus, TUNNUS_HITAIN, "1:00:05");
    pftest::Click(arkki, IDOK);  // refused: the order was moved before the bounds were checked
    EXPECT_TRUE(IsWindow(arkki));
    EXPECT_EQ(sarjat[5].Seqno, 2);
    EXPECT_EQ(sarjat[2].Seqno, 3);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, 0);
  EXPECT_TRUE(vastaaja.Showed("Loppuajan raja-arvot ovat liian tiukat"));
  EXPECT_EQ(std::memcmp(&sarjat[5], &kopio, sizeof kopio), 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(sarjat[i].Seqno, i) << "sarja " << i;
}

// What was stored with Apply counts as accepted. Cancel afterwards does not take it back: the
// sheet returns the class index and sends the changed name, field 69.
TEST_F(Ominaisuudet, TallennusJaPeruutusLahettaaTallennetun) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  tietueiden_jako = true;
  const std::uint16_t tulos = Arkki(sarja, 0, [&](HWND arkki, HWND tunnus) {
    ASSERT_NE(tunnus, nullptr);
    pftest::TypeText(tunnus, TUNNUS_NIMI, "Miehet");
    pftest::Click(arkki, ID_APPLY_NOW);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, sarja);
  EXPECT_EQ(Nimi(sarja).substr(0, 7), "Miehet ");
  EXPECT_EQ(Jono(), (std::vector<std::string>{"sarja Update H21: 69"}));
}

// OK without a change returns the class index but queues nothing. Only the header sends a field
// regardless.
TEST_F(Ominaisuudet, MuuttumatonEiLahetaMitaan) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  tietueiden_jako = true;
  EXPECT_EQ(Arkki(sarja, 0, [](HWND arkki, HWND) { pftest::Click(arkki, IDOK); }), sarja);
  EXPECT_TRUE(Jono().empty());
}

// With the new-class argument set to 1 the message is an Insert without a list of fields. With
// sharing off the result is the same, but nothing is queued.
TEST_F(Ominaisuudet, UusiSarjaLahetetaanKokonaan) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  tietueiden_jako = true;
  EXPECT_EQ(Arkki(sarja, 1, [](HWND arkki, HWND) { pftest::Click(arkki, IDOK); }), sarja);
  EXPECT_EQ(Jono(), (std::vector<std::string>{"sarja Insert H21:"}));
  Tyhjenna_Jono();
  tietueiden_jako = false;
  EXPECT_EQ(Arkki(sarja, 1, [](HWND arkki, HWND) { pftest::Click(arkki, IDOK); }), sarja);
  EXPECT_TRUE(Jono().empty());
}

// ---- Other classes a page changes ------------------------------------------------------

// A page remembers the classes it is about to change; Cancel puts them back
// whole, in the display order the sheet class restores.
TEST_F(Ominaisuudet, PeruutusPalauttaaMuistetutSarjat) {
  for (const char* koodi : {"A1", "B1", "C1", "D1", "E1"}) ASSERT_GE(Sarja_Valmiina(koodi), 1);
  // Holds the header and classes 1 to 5, which are the first six records of the table.
  Sarja ennen[6];
  std::memcpy(ennen, sarjat, sizeof ennen);
  tietueiden_jako = true;
  pftest::ScriptedResponder vastaaja;
  const std::uint16_t tulos = Arkki(5, 0, [&](HWND arkki, HWND tunnus) {
    ASSERT_NE(tunnus, nullptr);
    Muista_Muutettava_Sarja(3);
    sarjat[3].RelayGroup = 9;
    sarjat[3].Legs = 4;
    Muista_Muutettava_Sarja(3);  // the first copy stays
    sarjat[3].LiputC |= SARJA_C_VIESTIN_SARJA;
    Muista_Muutettava_Sarja(1);
    sarjat[1].SumClass = 77;
    Muista_Muutettava_Sarja(5);  // the sheet's own class: its own copy undoes it
    // The sheet class moves up, shifting the remembered class down.
    pftest::TypeText(tunnus, TUNNUS_JARJESTYS, "2");
    pftest::TypeText(tunnus, TUNNUS_NOPEIN, "1:00:00");
    pftest::TypeText(tunnus, TUNNUS_HITAIN, "1:00:05");
    pftest::Click(arkki, IDOK);  // refused after the move
    // Class 5 moved to place 2, so the remembered class 3 went from 3 to 4. Cancel must undo both
    // this shift and the changed fields, and the comparison of whole records below covers the two
    // together.
    EXPECT_EQ(sarjat[3].Seqno, 4);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(std::memcmp(&sarjat[i], &ennen[i], sizeof ennen[i]), 0) << "sarja " << i;
  EXPECT_TRUE(Jono().empty());
  EXPECT_FALSE(Testaa_Bitti(muutetut_sarjat, 1));
  EXPECT_FALSE(Testaa_Bitti(muutetut_sarjat, 3));
}

// OK marks every remembered class that changed and, while sharing is on,
// sends its changed fields once the sheet closes; an unchanged one is left.
TEST_F(Ominaisuudet, HyvaksyntaLahettaaMuuttuneetMuistetut) {
  const int oma = Sarja_Valmiina("H21");
  const int muu = Sarja_Valmiina("B1");
  const int sama = Sarja_Valmiina("C1");
  ASSERT_GE(sama, 1);
  ASSERT_NE(muutetut_sarjat, nullptr);
  Sarja alku;
  std::memcpy(&alku, &sarjat[muu], sizeof alku);
  // The second round shows that the mark in muutetut_sarjat does not depend on sharing; only the
  // message does.
  for (const bool jako : {true, false}) {
    SCOPED_TRACE(jako);
    Tyhjenna_Jono();
    // Without this the second round would start with RelayGroup already 9 and the flag already
    // set, and the class would count as unchanged.
    std::memcpy(&sarjat[muu], &alku, sizeof alku);
    std::memset(muutetut_sarjat, 0, (MaximiSarjat + 15) / 8);
    tietueiden_jako = jako;
    std::vector<std::string> auki;
    const std::uint16_t tulos = Arkki(oma, 0, [&](HWND arkki, HWND) {
      Muista_Muutettava_Sarja(muu);
      sarjat[muu].RelayGroup = 9;
      sarjat[muu].LiputB |= SARJATYYPPI_OSUUS;
      Muista_Muutettava_Sarja(sama);
      // Read while the sheet is still open: nothing may be queued before the sheet closes.
      auki = Jono();
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(tulos, oma);
    EXPECT_TRUE(auki.empty());
    // 79 stands for the changed flags in LiputB and 55 for RelayGroup.
    EXPECT_EQ(Jono(), jako ? std::vector<std::string>{"sarja Update B1: 79 55"} : std::vector<std::string>{});
    EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, muu));
    EXPECT_FALSE(Testaa_Bitti(muutetut_sarjat, sama));
    EXPECT_EQ(sarjat[muu].RelayGroup, 9);
  }
}

// Outside the sheet nothing is remembered, so a later sheet does not undo it.
TEST_F(Ominaisuudet, ArkinUlkopuolellaEiMuisteta) {
  // The call comes before any sheet is open, so no copy is kept and the 9 written after it
  // survives the Cancel of the sheet opened next.
  const int oma = Sarja_Valmiina("H21");
  const int muu = Sarja_Valmiina("B1");
  ASSERT_GE(muu, 1);
  Muista_Muutettava_Sarja(muu);
  sarjat[muu].RelayGroup = 9;
  EXPECT_EQ(Arkki(oma, 0, [](HWND arkki, HWND) { pftest::Click(arkki, IDCANCEL); }), 0);
  EXPECT_EQ(sarjat[muu].RelayGroup, 9);
}

// Undoing a change of sport undoes the other classes too.
TEST_F(Ominaisuudet, LajinVaihdonPeruminenPalauttaaMuistetut) {
  const int sarja = Sarja_Valmiina("H21");
  const int muu = Sarja_Valmiina("B1");
  ASSERT_GE(muu, 1);
  sarjat[sarja].Sporttype_Family = LAJI_HIIHTO;
  sarjat[sarja].Sporttype_Discipline = ALALAJI_VALIAIKALAHTO;
  // Competitors in the class, together with an earlier sport, are what make the sheet ask before
  // it changes the sport.
  sarjat[sarja].Athletes = 2;
  Sarja kopio;
  std::memcpy(&kopio, &sarjat[muu], sizeof kopio);
  tietueiden_jako = true;
  pftest::ScriptedResponder vastaaja;
  // The question asks whether to call the change off, so Yes means undo.
  vastaaja.Queue(IDYES);
  const std::uint16_t tulos = Arkki(sarja, 0, [&](HWND arkki, HWND tunnus) {
    ASSERT_NE(tunnus, nullptr);
    Muista_Muutettava_Sarja(muu);
    sarjat[muu].RelayGroup = 9;
    // Searches for the row by hand because Rivi looks in sivu_, which is null when the page
    // belongs to a real sheet.
    const int rivit = static_cast<int>(SendDlgItemMessage(tunnus, TUNNUS_LAJI, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < rivit; ++i)
      if (SendDlgItemMessage(tunnus, TUNNUS_LAJI, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == LAJI_AIKA_JA_SAKOT)
        pftest::ChooseComboItem(tunnus, TUNNUS_LAJI, i);
    pftest::Click(arkki, IDOK);
  });
  // The sheet was closed with OK, yet the result is 0 as after Cancel, because the answer took the
  // whole edit back.
  EXPECT_EQ(tulos, 0);
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown[0].caption, "Perutaanko lajin vaihtaminen");
  EXPECT_EQ(std::memcmp(&sarjat[muu], &kopio, sizeof kopio), 0);
  EXPECT_TRUE(Jono().empty());
}

struct Lajikysymys {
  int vanha_laji;
  int urheilijoita;
  int vastaus;        // to "Perutaanko lajin vaihtaminen"; 0 when it must not be asked
  bool peruttu;
};

class Lajinvaihto : public Ominaisuudet, public ::testing::WithParamInterface<Lajikysymys> {};

// Changes name and sport together and closes with OK. Calling the change of sport off drops the
// name as well; otherwise both are stored and sent in one message.
TEST_P(Lajinvaihto, UrheilijoidenSarjassaKysytaan) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.Sporttype_Family = static_cast<std::uint8_t>(GetParam().vanha_laji);
  s.Sporttype_Discipline = GetParam().vanha_laji == LAJI_HIIHTO ? ALALAJI_VALIAIKALAHTO : 0;
  s.Athletes = static_cast<std::uint16_t>(GetParam().urheilijoita);
  Sarja kopio;
  std::memcpy(&kopio, &s, sizeof kopio);
  tietueiden_jako = true;
  pftest::ScriptedResponder vastaaja;
  // Queued only when the question is expected, so an answer does not lie ready for a box that
  // should not appear.
  if (GetParam().vastaus != 0) vastaaja.Queue(GetParam().vastaus);
  const std::uint16_t tulos = Arkki(sarja, 0, [&](HWND arkki, HWND tunnus) {
    ASSERT_NE(tunnus, nullptr);
    pftest::TypeText(tunnus, TUNNUS_NIMI, "Toinen");
    const int rivit = static_cast<int>(SendDlgItemMessage(tunnus, TUNNUS_LAJI, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < rivit; ++i)
      if (SendDlgItemMessage(tunnus, TUNNUS_LAJI, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == LAJI_AIKA_JA_SAKOT)
        pftest::ChooseComboItem(tunnus, TUNNUS_LAJI, i);
    pftest::Click(arkki, IDOK);
  });
  const bool kysyttiin = !vastaaja.shown.empty() && vastaaja.shown[0].caption == "Perutaanko lajin vaihtaminen";
  EXPECT_EQ(kysyttiin, GetParam().vastaus != 0);
  if (kysyttiin) {
    EXPECT_EQ(vastaaja.shown[0].text, "Sarjassa on jo urheilijoita, ongelmia luvassa");
  }
  if (GetParam().peruttu) {
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(std::memcmp(&s, &kopio, sizeof kopio), 0);  // the name is dropped too
    EXPECT_TRUE(Jono().empty());
  } else {
    EXPECT_EQ(tulos, sarja);
    EXPECT_EQ(s.Sporttype_Family, LAJI_AIKA_JA_SAKOT);
    EXPECT_EQ(Nimi(sarja).substr(0, 7), "Toinen ");
    ASSERT_EQ(Jono().size(), 1u);
    // Only the start is compared: the code is unchanged, so the name, 69, comes first, and the
    // fields changed by the new sport follow it.
    EXPECT_EQ(Jono()[0].substr(0, 20), "sarja Update H21: 69");
  }
  EXPECT_EQ(ominaisuusarkin_sarja, -1);
}

// The question appears only when the class has both competitors and an earlier sport. Yes undoes
// the edit and No keeps it; with no competitors, or with family 0, the change goes through
// unasked.
INSTANTIATE_TEST_SUITE_P(Kysymykset, Lajinvaihto,
                         ::testing::Values(Lajikysymys{LAJI_HIIHTO, 2, IDYES, true},
                                           Lajikysymys{LAJI_HIIHTO, 2, IDNO, false},
                                           Lajikysymys{LAJI_HIIHTO, 0, 0, false},  // no competitors
                                           Lajikysymys{0, 2, 0, false}));          // no sport before

TEST_F(Ominaisuudet, KenttalajitHiihtosarjalleEiVaihdetaLopettaa) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.Sporttype_Family = LAJI_HIIHTO;
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  // Makes the sheet open straight on this page. The class is a ski class, so the page asks at once
  // whether to convert it.
  ominaisuustila.aloitussivu = SIVU_NOSTOT;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  // Should the sheet still be open, it is cancelled, and the result tells.
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    pftest::Pump();  // the page's posted Finish
    if (IsWindow(arkki) && IsWindowVisible(arkki)) pftest::Click(arkki, IDCANCEL);
  });
  // Ended through Finish: the confirmed path, with nothing changed by the page.
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna, static_cast<std::int16_t>(sarja), 0), sarja);
  // Exactly one box, the conversion question. The answer No leaves the sport alone and sends the
  // starting page back to SIVU_TUNNUS.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Vaihdetaanko");
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarja EI ole yleisurheilua");
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_TUNNUS);
  EXPECT_EQ(s.Sporttype_Family, LAJI_HIIHTO);
  EXPECT_EQ(s.Lajin_Tietuetyyppi, TIETUETYYPPI_HIIHTO);
}

struct Tietuetyyppisivu {
  int sivu;
  const char* otsikko;
  int laji;
  int tietuetyyppi;
  int alalaji;
};

class Lajisivut : public Ominaisuudet, public ::testing::WithParamInterface<Tietuetyyppisivu> {};

// Opens the sheet directly on a page made for another sport and answers Yes. The class must have
// the page's family while the sheet is still open, and OK afterwards must keep it.
TEST_P(Lajisivut, VaihdetaanHeti) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.Sporttype_Family = LAJI_HIIHTO;
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  ominaisuustila.aloitussivu = static_cast<std::int16_t>(GetParam().sivu);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  // No family has this value, so the later check fails if the script never ran.
  int laji_auki = -1;
  const std::uint16_t tulos = Arkki(sarja, 0, [&](HWND arkki, HWND) {
    laji_auki = s.Sporttype_Family;  // converted at once, before OK
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, sarja);
  EXPECT_EQ(laji_auki, GetParam().laji);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, GetParam().otsikko);
  EXPECT_EQ(s.Lajin_Tietuetyyppi, GetParam().tietuetyyppi);
  EXPECT_EQ(s.Sporttype_Discipline, GetParam().alalaji);
  EXPECT_EQ(ominaisuustila.aloitussivu, GetParam().sivu);
}

// Each row gives the page, the caption of its question, and the family, record type and discipline
// the class has after the conversion.
INSTANTIATE_TEST_SUITE_P(
    Sivut, Lajisivut,
    ::testing::Values(Tietuetyyppisivu{SIVU_AMMUNTA, "Sarja EI ole sakkoja käsittelevä laji", 40, 2, 99},
                      Tietuetyyppisivu{SIVU_HIRVENHIIHTO, "Sarja EI ole hirvenhiihtoa", 60, 3, 1},
                      Tietuetyyppisivu{SIVU_NOSTOT, "Sarja EI ole yleisurheilua", 100, 5, 99}));

// A sport page converts the class while "Tunnus" has been filled with the old
// sport: the "Tunnus" page, applied first, must not convert it back.
TEST_F(Ominaisuudet, LajisivunVaihtoSailyyTunnussivunOhi) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.Sporttype_Family = LAJI_HIIHTO;
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  ominaisuustila.aloitussivu = SIVU_TUNNUS;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  const std::uint16_t tulos = Arkki(sarja, 0, [&](HWND arkki, HWND) {
    // Selecting the page activates it, and the conversion question is answered from the queue at
    // that point. The page "Tunnus" still shows the old sport when OK is clicked.
    PropSheet_SetCurSel(arkki, SIVU_AMMUNTA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, sarja);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Vaihdetaanko");
  EXPECT_EQ(s.Sporttype_Family, 40);
  EXPECT_EQ(s.Lajin_Tietuetyyppi, 2);
  EXPECT_EQ(s.Sporttype_Discipline, 99);
}

// Comments are stored in sections named by class code, so changing the code from H21 to H22 must
// move the section. The text has to be found under the new code and the old section must be gone.
TEST_F(Ominaisuudet, KoodinMuutosSiirtaaKommentin) {
  const std::string kisa = Polku("kisa.dat");
  // The window title carries the path of the race file. With asetustiedosto empty the settings go
  // beside it: kisa.dat in the title leads to kisa.txt, which is read further down.
  SetWindowText(paaikkuna, kisa.c_str());
  asetustiedosto[0] = '\0';
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  ASSERT_EQ(Tallenna_Sarjan_Kommentti(sarja, "Rata muuttui\r\n"), 1);
  EXPECT_EQ(Arkki(sarja, 0, [](HWND arkki, HWND tunnus) {
    pftest::TypeText(tunnus, TUNNUS_KOODI, "H22");
    pftest::Click(arkki, IDOK);
  }), sarja);
  char teksti[200] = {};
  EXPECT_GT(Lue_Sarjan_Kommentti(teksti, sarja, sizeof teksti), 0);
  EXPECT_EQ(std::string(teksti), "Rata muuttui\r\n");
  const std::string asetukset = Lue_Tiedosto(Polku("kisa.txt"));
  EXPECT_NE(asetukset.find("[H22]"), std::string::npos);
  EXPECT_EQ(asetukset.find("[H21]"), std::string::npos);
  asetustiedosto[0] = '\0';
}

TEST_F(Ominaisuudet, KuvaTunnussivusta) {
  const int sarja = Sarja_Valmiina("H21");
  ASSERT_GE(sarja, 1);
  Kopioi_Teksti_Kenttaan(sarjat[sarja].Classname, "Miehet 21", sizeof sarjat[sarja].Classname);
  sarjat[sarja].Distance = 15000;
  sarjat[sarja].Sporttype_Family = LAJI_HIIHTO;
  sarjat[sarja].Sporttype_Discipline = ALALAJI_VALIAIKALAHTO;
  sarjat[sarja].Precision = '>';
  std::string kuva;
  std::string otsikko;
  // Title and picture are taken inside the script, because the window no longer exists once Arkki
  // returns. The sheet's result is not needed here.
  Arkki(sarja, 0, [&](HWND arkki, HWND) {
    char teksti[100];
    GetWindowText(arkki, teksti, sizeof teksti);
    otsikko = teksti;
    kuva = pftest::SavePicture(arkki, "sarjan_tunnussivu.png");
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(otsikko, "1: H21 Miehet 21 Info");
  EXPECT_FALSE(kuva.empty());
}

// The menu takes screen coordinates, so points are converted from the client area first. A point
// inside shows the menu and returns 1; one outside returns 0 and shows none, which the unchanged
// count of prompts confirms.
TEST_F(Ominaisuudet, Ponnahdusvalikko) {
  ShowWindow(paaikkuna, SW_SHOW);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(177);
  POINT sisalla{20, 20};
  ClientToScreen(paaikkuna, &sisalla);
  EXPECT_EQ(Nayta_Ominaisuusvalikko(paaikkuna, sisalla.x, sisalla.y), 1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::PopupMenu);
  EXPECT_EQ(vastaaja.shown[0].text.substr(0, 37), "&Sarjan tiedot\n&Kilpailun perustiedot");
  EXPECT_NE(vastaaja.shown[0].flags & TPM_RIGHTBUTTON, 0u);
  // Lets waiting messages run, so that the chosen command reaches Ikkunaproseduuri before the list
  // is read.
  pftest::Pump();
  EXPECT_EQ(saadut_komennot, (std::vector<UINT>{177}));
  // Outside the client area the caller's default handling goes on.
  POINT ulkona{-50, -50};
  ClientToScreen(paaikkuna, &ulkona);
  EXPECT_EQ(Nayta_Ominaisuusvalikko(paaikkuna, ulkona.x, ulkona.y), 0);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  HMENU valikko = LoadMenu(nullptr, "Ominaisuudet");
  ASSERT_NE(valikko, nullptr);
  // Windows counts separators as items, so the 22 includes them.
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(valikko, 0)), 22);
  pftest::SavePicture(GetSubMenu(valikko, 0), "sarjan_ominaisuusvalikko.png");
  // A menu loaded this way belongs to no window and must be destroyed by its loader. That destroys
  // its submenus too, so the picture is saved first.
  DestroyMenu(valikko);
}

}  // namespace
