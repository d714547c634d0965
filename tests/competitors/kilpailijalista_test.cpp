// The competitor list view in a window of its own: the column table and its
// INI layout, the sort order of every field, cell texts, the column chooser
// and the list's notifications.
#include "competitors/kilpailijalista.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classes/sarjalistanakyma.h"
#include "competitors/kilpailijarivit.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/sarjatilanne.h"

// Runs the list inside a real owner window. The fixture writes a KILPAILIJA section to the INI
// file, has the column table read from it, adds competitors to one test series and hands their
// indexes to a new list; the tests then look at return values, control contents, saved keys and
// sent messages. The column table, sort order, reference time and current competitor are shared
// with the code under test, so a test that wants other columns reads its layout before it creates
// the list. Notices reach the handler through the owner's WM_NOTIFY or by a direct call, and
// commands sent to the owner are recorded for the test to read.
void Rekisteroi_Sarakevalintadialogi();

namespace {

// The owner: passes the list's notices on, draws the rows with the cell texts.
LRESULT Omistaja(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    // The handler's result goes back as the reply, because for some list notices the control acts
    // on the value returned.
    case WM_NOTIFY: return Kasittele_Kilpailijalistan_Ilmoitus(ikkuna, viesti, wParam, lParam);
    case WM_DRAWITEM: {
      // itemData, not the row number, is what names the competitor to the cell function; rows keep
      // their competitor when sorting moves them.
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // A brush is made for each drawn row, so it must be deleted here or GDI handles pile up with
      // every repaint.
      HBRUSH sivellin = CreateSolidBrush(taustavari);
      FillRect(p->hDC, &p->rcItem, sivellin);
      DeleteObject(sivellin);
      SetBkMode(p->hDC, TRANSPARENT);
      int x = p->rcItem.left;
      for (int s = 0; s < Listasarakkeita(); ++s) {
        // The width is asked from the control and not from the column table, so a column resized
        // in the list is drawn at its present width. With widths 40 and 150 the third cell starts
        // 190 pixels from the row's left edge.
        const int leveys = static_cast<int>(SendMessage(p->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(s), 0));
        RECT solu{x, p->rcItem.top, x + leveys, p->rcItem.bottom};
        DrawText(p->hDC, Kilpailijalistan_Solu(static_cast<int>(p->itemData), s), -1, &solu,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        x += leveys;
      }
      // TRUE tells the system that the owner has drawn the item.
      return TRUE;
    }
    // Commands stop here and go to the log, from which Ikkunan_Viestit later picks those of one
    // window.
    case WM_COMMAND: Kirjaa_Viesti(ikkuna, viesti, wParam, lParam); return 0;
    default: return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
}

using Asetus = std::pair<const char*, const char*>;
using K = Kilpailija;

// Fixture that owns the owner window and one series. It changes process-wide state, so whatever a
// test alters there has to be put back in TearDown or it leaks into the next test.
class Kilpailijalista : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Sarakevalintadialogi();
    kirjatut_viestit.clear();
    // These globals are copied before a test can write to them; clicks on rows change the
    // reference time and the current competitor.
    refaika_ = refaika;
    viite_ = referenssiaika;
    nykyinen_ = nykyinen_kilpailija;
    // Gives each test the same three columns, 97, 110 and 99, to start from. Three keys are the
    // least used here, as a section of two is ignored and would leave the previous table in force.
    Kaavio({{"Field_0", "97;Nro;48"}, {"Field_1", "110;Sija;57"}, {"Field_2", "99;Nimi;148"}});
    sarja_ = Tee_Testisarja("H21", 1);
    ASSERT_GT(sarja_, 0);
    omistaja_ = Luo_Testi_Ikkuna("KilpailijalistaOmistaja", Omistaja, "Tilanne", 640, 400);
    ASSERT_TRUE(IsWindow(omistaja_));
  }
  void TearDown() override {
    // A script left over from a test whose dialog did not open would otherwise answer a dialog of
    // a later test.
    pftest::ClearDialogScripts();
    // TearDown also runs when an ASSERT in SetUp has failed, so the owner may not exist.
    // Destroying it destroys its child windows too, which is why tests may leave their lists open.
    if (IsWindow(omistaja_)) DestroyWindow(omistaja_);
    // The table in memory outlives the test, so the default layout is read into it before the
    // section is deleted. In the opposite order the section would stay in the INI file.
    Kaavio({{"Field_0", "97;Nro;48"}, {"Field_1", "110;Sija;57"}, {"Field_2", "99;Nimi;148"}});
    WritePrivateProfileString("KILPAILIJA", nullptr, nullptr, ini_polku);
    refaika = refaika_;
    referenssiaika = viite_;
    nykyinen_kilpailija = nykyinen_;
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }
  // The section holds just these keys, read into the table.
  static int Kaavio(std::initializer_list<Asetus> arvot) {
    // A null key deletes the whole section. Without this, a Field_4 from a longer layout would
    // survive and be read as part of a shorter one.
    WritePrivateProfileString("KILPAILIJA", nullptr, nullptr, ini_polku);
    for (const auto& [avain, arvo] : arvot) WritePrivateProfileString("KILPAILIJA", avain, arvo, ini_polku);
    // The result is the number of columns in the table after reading. When the section is ignored,
    // that is the count of the table already in force.
    return Lue_Listasarakkeet("Kilpailija");
  }
  static std::string Arvo(const char* avain) {
    char t[160] = "";
    // The default text makes a missing key differ from one that is present but empty.
    GetPrivateProfileString("KILPAILIJA", avain, "puuttuu", t, sizeof t, ini_polku);
    return t;
  }
  // Reads the heading from the control itself, so a test sees what the list shows and not what the
  // table holds.
  static std::string Otsikko(HWND lista, int sarake) {
    char t[80] = "";
    LVCOLUMN c{};
    c.mask = LVCF_TEXT;
    c.pszText = t;
    c.cchTextMax = sizeof t;
    SendMessage(lista, LVM_GETCOLUMN, static_cast<WPARAM>(sarake), reinterpret_cast<LPARAM>(&c));
    return t;
  }
  static int Leveys(HWND lista, int sarake) {
    return static_cast<int>(SendMessage(lista, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(sarake), 0));
  }
  // Returns the competitor's index in kilpailijat, which is not the bib number given in numero.
  // The expectation does not stop the test if adding fails.
  int Uusi(int numero, const char* nimi) {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    return k;
  }
  // The list filled with the competitors in this order.
  HWND Lista(const std::vector<std::int16_t>& kilpailijat) {
    HWND lista = Luo_Kilpailijalista(omistaja_, 0);
    EXPECT_NE(lista, nullptr);
    std::vector<std::int16_t> v = kilpailijat;
    // The fill takes an array without a length and needs -1 as its end mark. An empty order
    // becomes {-1} and is still expected to succeed.
    v.push_back(-1);
    EXPECT_EQ(Tayta_Kilpailijalista(lista, v.data()), 1);
    return lista;
  }
  // Gives the competitor indexes from the top row down, which is how the tests see the sort order.
  static std::vector<int> Rivit(HWND lista) {
    std::vector<int> v;
    const int n = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) v.push_back(Listarivin_Kilpailija(i, lista));
    return v;
  }
  // A column clicked, as the list tells its owner.
  void Sarakeklikkaus(HWND lista, int sarake) {
    NMLISTVIEW n{};
    n.hdr.hwndFrom = lista;
    n.hdr.idFrom = KILPAILIJALISTA_ID;
    n.hdr.code = LVN_COLUMNCLICK;
    n.iItem = -1;
    n.iSubItem = sarake;
    Kasittele_Kilpailijalistan_Ilmoitus(omistaja_, WM_NOTIFY, KILPAILIJALISTA_ID, reinterpret_cast<LPARAM>(&n));
  }
  // A reference to the live record: what a test writes through it is seen at once by the cell
  // texts and the comparison.
  static Kilpailija& Tietue(int k) { return *kilpailijat[k]; }

  int sarja_ = 0;
  HWND omistaja_ = nullptr;
  unsigned char refaika_ = 0;
  std::int32_t viite_ = 0;
  int nykyinen_ = -1;
};

TEST_F(Kilpailijalista, ASavedLayoutReadsBackIdentical) {
  ASSERT_EQ(Kaavio({{"Field_0", "97;Nro;40"}, {"Field_1", "99;Nimi;150"}, {"Field_2", "102;Seura;120"},
                    {"Field_3", "109;Tila;70"}, {"Field_4", "235;Sakot;90"}}),
            5);
  const int k = Uusi(5, "Aamu Rinne");
  HWND lista = Lista({static_cast<std::int16_t>(k)});
  // Changes the width in the control alone. Saving must pick up 133 from there, although the
  // layout was read with 120.
  SendMessage(lista, LVM_SETCOLUMNWIDTH, 2, 133);
  ASSERT_EQ(Tallenna_Listasarakkeet(lista), 5);
  const std::vector<std::string> odotettu = {"97;Nro;40", "99;Nimi;150", "102;Seura;133", "109;Tila;70",
                                             "235;Sakot;90"};
  const char* avaimet[] = {"Field_0", "Field_1", "Field_2", "Field_3", "Field_4", "Field_5"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Arvo(avaimet[i]), odotettu[static_cast<std::size_t>(i)]);
  // Five columns give keys Field_0 to Field_4 and no sixth.
  EXPECT_EQ(Arvo(avaimet[5]), "puuttuu");
  // Read back and saved again: the same section.
  DestroyWindow(lista);
  // The test makes no read call of its own here, so the heading and the width 133 must be in place
  // once the list has been created.
  HWND toinen = Luo_Kilpailijalista(omistaja_, 1);
  ASSERT_NE(toinen, nullptr);
  EXPECT_EQ(Listasarakkeita(), 5);
  EXPECT_EQ(Otsikko(toinen, 2), "Seura");
  EXPECT_EQ(Leveys(toinen, 2), 133);
  ASSERT_EQ(Tallenna_Listasarakkeet(toinen), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Arvo(avaimet[i]), odotettu[static_cast<std::size_t>(i)]);
}

TEST_F(Kilpailijalista, ALetterStandsForItsFieldAndAValueWithoutSemicolonTakesTheDescription) {
  // "c" is 99: the name under its description, fitted to the texts; a lone letter ends the layout.
  EXPECT_EQ(Kaavio({{"Field_0", "a;Numero;40"}, {"Field_1", "102;Seura;120"}, {"Field_2", "cnimi ilman puolipistettä"},
                    {"Field_3", "c"}, {"Field_4", "110;Sija;50"}}),
            3);
  EXPECT_EQ(Listasarakkeen_Kentta(0), 97);
  EXPECT_EQ(Listasarakkeen_Kentta(2), 99);
  const int k = Uusi(5, "Aamu Rinne");
  HWND lista = Lista({static_cast<std::int16_t>(k)});
  EXPECT_EQ(Otsikko(lista, 2), "Kilpailijan nimi");
  // Automatic: at least as wide as the heading, not the 95 the column is made with.
  EXPECT_NE(Leveys(lista, 2), 95);
  EXPECT_GT(Leveys(lista, 2), 0);
  ASSERT_EQ(Tallenna_Listasarakkeet(lista), 3);
  // The first 20 characters end at the second semicolon. The width after it depends on the
  // measured texts, so it is left out of the comparison.
  EXPECT_EQ(Arvo("Field_2").substr(0, 20), "99;Kilpailijan nimi;");
}

TEST_F(Kilpailijalista, ASectionOfTwoKeysIsIgnoredAndTheTitlesAreRenewed) {
  ASSERT_EQ(Kaavio({{"Field_0", "97;Oma;40"}, {"Field_1", "102;Seura;0"}, {"Field_2", "99;Nimi;150"}}), 3);
  // The 3 is the old table's count, not the number of keys in the new section. Field 102 still in
  // column 1 confirms that 110 was not taken.
  EXPECT_EQ(Kaavio({{"Field_0", "97;Nro;40"}, {"Field_1", "110;Sija;57"}}), 3);
  EXPECT_EQ(Listasarakkeen_Kentta(1), 102);
  HWND lista = Lista({});
  // The old title "Oma" gives way to the field's description even though the new section was
  // ignored.
  EXPECT_EQ(Otsikko(lista, 0), "Kilpailijan numero");
  EXPECT_EQ(Otsikko(lista, 1), "Seuran nimi");
  EXPECT_EQ(Otsikko(lista, 2), "Kilpailijan nimi");
  EXPECT_EQ(Leveys(lista, 0), 40);
  // "Seuran nimi" has 11 characters and the layout gave width 0, so the column gets 6 x 11 = 66.
  // Column 0 had a width of its own and keeps 40.
  EXPECT_EQ(Leveys(lista, 1), 66);  // 6 x the title's length
}

TEST_F(Kilpailijalista, NoUsableFirstColumnLeavesTheFirstRowAlone) {
  // Must exist before the layout is read, because the message box comes up during the read and is
  // collected in shown.
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Kaavio({{"Field_0", "x"}, {"Field_1", "99;Nimi;150"}, {"Field_2", "102;Seura;120"}}), 1);
  EXPECT_EQ(Listasarakkeen_Kentta(0), 97);
  // The two valid columns after the bad first one are dropped as well; -1 is the answer for a
  // column beyond the table.
  EXPECT_EQ(Listasarakkeen_Kentta(1), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Kilpailijan numerosarake ei oikein");
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
}

TEST_F(Kilpailijalista, TheBibColumnIsNeitherRemovedNorMovedAndOneColumnIsNotSaved) {
  ASSERT_EQ(Kaavio({{"Field_0", "97;Nro;40"}, {"Field_1", "99;Nimi;150"}, {"Field_2", "102;Seura;120"}}), 3);
  // The removal returns the count that remains, so an unchanged 3 is how a refusal shows.
  EXPECT_EQ(Poista_Listasarake(0), 3);
  EXPECT_EQ(Listasarakkeen_Kentta(0), 97);
  EXPECT_EQ(Vaihda_Listasarakkeet(0, 1), -1);
  // Removed from the end, so that index 1 still means the same column in the next call.
  EXPECT_EQ(Poista_Listasarake(2), 2);
  EXPECT_EQ(Poista_Listasarake(1), 1);
  HWND lista = Lista({});
  // With the bib column alone, saving returns -1 and must not touch the section.
  EXPECT_EQ(Tallenna_Listasarakkeet(lista), -1);
  EXPECT_EQ(Arvo("Field_2"), "102;Seura;120");  // the old section stays
}

TEST_F(Kilpailijalista, SwapsOutsideTheTableOrOntoTheBibAreRefused) {
  ASSERT_EQ(Kaavio({{"Field_0", "97;Nro;40"}, {"Field_1", "99;Nimi;150"}, {"Field_2", "102;Seura;120"}}), 3);
  const struct {
    int l, r;
  } tapaukset[] = {{0, 1}, {-1, 1}, {2, 0}, {1, -1}, {1, 3}, {3, 1}, {7, 2}};
  for (const auto& t : tapaukset) EXPECT_EQ(Vaihda_Listasarakkeet(t.l, t.r), -1) << t.l << " " << t.r;
  EXPECT_EQ(Listasarakkeen_Kentta(0), 97);
  EXPECT_EQ(Listasarakkeen_Kentta(1), 99);
  EXPECT_EQ(Listasarakkeen_Kentta(2), 102);
  // An accepted swap returns 0, and the larger index may come first.
  EXPECT_EQ(Vaihda_Listasarakkeet(2, 1), 0);
  EXPECT_EQ(Listasarakkeen_Kentta(1), 102);
  EXPECT_EQ(Listasarakkeen_Kentta(2), 99);
}

TEST_F(Kilpailijalista, NoCompetitorAndNoRowLeaveTheCurrentCompetitorAlone) {
  const int k1 = Uusi(1, "Aamu");
  const int k2 = Uusi(2, "Bertta");
  // A result of its own, unlike the reference 5 set below, so that a reference wrongly taken from
  // this competitor would show.
  Tietue(k2).Totaltime = 123'400;
  HWND lista = Lista({static_cast<std::int16_t>(k1), static_cast<std::int16_t>(k2)});
  nykyinen_kilpailija = k2;
  EXPECT_EQ(Etsi_Listarivi_Kilpailijalla(-2, lista), -1);
  EXPECT_EQ(nykyinen_kilpailija, k2);
  // A click beside the rows: the owner's competitor and the reference stay.
  SetWindowLongPtr(omistaja_, GWLP_USERDATA, (k2 << 16) | sarja_);
  referenssiaika = 5;
  NMITEMACTIVATE n{};
  n.hdr.hwndFrom = lista;
  n.hdr.idFrom = KILPAILIJALISTA_ID;
  n.hdr.code = NM_CLICK;
  // -1 is how the control reports a click that hit no row.
  n.iItem = -1;
  n.iSubItem = 1;
  Kasittele_Kilpailijalistan_Ilmoitus(omistaja_, WM_NOTIFY, KILPAILIJALISTA_ID, reinterpret_cast<LPARAM>(&n));
  EXPECT_EQ(static_cast<int>(GetWindowLongPtr(omistaja_, GWLP_USERDATA)), (k2 << 16) | sarja_);
  EXPECT_EQ(referenssiaika, 5);
  EXPECT_EQ(nykyinen_kilpailija, k2);
}

// One field's order: a's value below b's; with equal values the bib decides.
struct Jarjestys {
  int kentta;
  // Called on blank records that already have their series. The bib is written later, so a value
  // set for it here would be lost.
  std::function<void(Kilpailija&, Kilpailija&)> arvot;  // a smaller than b; nullptr: equal
  bool tasan = false;                                   // equal by the field
};

TEST_F(Kilpailijalista, EveryFieldSortsBothWaysAndTiesGoByBib) {
  const int toinen = Tee_Testisarja("N21", 101);
  // Field 98 needs records in two series whose codes sort the same way as the records should. Just
  // the three letters are copied, without a terminating zero.
  std::memcpy(sarjat[sarja_].Class, "H21", 3);
  std::memcpy(sarjat[toinen].Class, "N21", 3);
  const auto txt = [](char* kentta, const char* t) { std::strcpy(kentta, t); };
  // Many pairs sit at the ends of their type. INT_MIN - INT_MAX overflows, so a comparison by
  // subtraction would fail. 0xF0000000 read as signed is -268435456 and would sort before 1, and
  // 65535 in 16 signed bits is -1. Rank 2 goes before 0 because 0 means unranked. For 118 the
  // pairs are equal and the lane decides; for 207 the difference counts, 1 - 1 = 0 against 3 - 0 =
  // 3.
  const std::vector<Jarjestys> tapaukset = {
      {1, [&](K& a, K& b) { txt(a.Nation, "AUT"); txt(b.Nation, "FIN"); }},
      {2, [](K& a, K& b) { a.FirControl = -5; b.FirControl = 3; }},
      {9, [](K& a, K& b) { a.SecShooting = -32768; b.SecShooting = 32767; }},
      {12, [&](K& a, K& b) { txt(a.Fiscode, "1000"); txt(b.Fiscode, "2000"); }},
      {13, [](K& a, K& b) { a.Fispoints = 10.001f; b.Fispoints = 10.02f; }},
      {14, [](K& a, K& b) { a.Yearofbirth = b.Yearofbirth = 1990; a.Monthofbirth = b.Monthofbirth = 5; a.Dayofbirth = 3; b.Dayofbirth = 4; }},
      {15, [](K& a, K& b) { a.Gender = 'M'; b.Gender = 'N'; }},
      {16, [](K& a, K& b) { a.Transponder2[0] = 1; b.Transponder2[0] = 0xF0; }},
      {17, [](K& a, K& b) { a.Timepoints = 1.5f; b.Timepoints = 2.6f; }},
      {21, [](K& a, K& b) { a.Statresult = INT_MIN; b.Statresult = INT_MAX; }},
      {22, [](K& a, K& b) { a.Rankpoints = -1e30f; b.Rankpoints = 1e30f; }},
      {27, [](K& a, K& b) { a.Parts = 0; b.Parts = 65535; }},
      {28, [&](K& a, K& b) { txt(a.Course, "A"); txt(b.Course, "B"); }},
      {29, [&](K& a, K& b) { a.Flags = b.Flags = TILA_OMA_HAJONTA; txt(a.Course, "AB"); txt(b.Course, "AC"); }},
      {30, [&](K& a, K& b) { txt(a.Info, "a"); txt(b.Info, "b"); }},
      {33, [](K& a, K& b) { a.Changes = 1; b.Changes = 0x80000000u; }},
      {98, [&](K& a, K& b) { a.ClassID = static_cast<std::int16_t>(sarja_); b.ClassID = static_cast<std::int16_t>(toinen); }},
      {99, [&](K& a, K& b) { txt(a.Name, "Aalto"); txt(b.Name, "Berg"); }},
      {100, [](K& a, K& b) { a.Legno = 1; b.Legno = 255; }},
      {101, [](K& a, K& b) { a.Lisence[0] = 0x10; b.Lisence[0] = 0x90; }},
      {102, [&](K& a, K& b) { txt(a.Clubname, "Kisa"); txt(b.Clubname, "Veikot"); }},
      {103, [](K& a, K& b) { a.Starttime = 1; b.Starttime = 0x90000000u; }},
      {104, [](K& a, K& b) { a.Finishtime = 1; b.Finishtime = 0xF0000000u; }},
      {105, [](K& a, K& b) { a.Totaltime = -5000; b.Totaltime = 86'400'001; }},
      {105, [](K& a, K& b) { a.Totaltime = -2'000'000'000; b.Totaltime = 2'000'000'000; }},
      {106, [](K& a, K& b) { a.Penalty = INT_MIN; b.Penalty = INT_MAX; }},
      {107, [](K& a, K& b) { a.TeamID = 1; b.TeamID = 65535; }},
      {108, [](K& a, K& b) { a.Drawslot = 0; b.Drawslot = 250; }},
      {109, [](K& a, K& b) { a.Flags = 1; b.Flags = 0x80000000u; }},
      {110, [](K& a, K& b) { a.Rank = 2; b.Rank = 0; }},
      {111, [](K& a, K& b) { a.Points = 10.001f; b.Points = 10.004f; }},
      {112, [](K& a, K& b) { a.Starttime = 0; a.Finishtime = 0x7FFFFFFFu; b.Starttime = 0; b.Finishtime = 0xF0000000u; }},
      {113, [](K& a, K& b) { a.Tag[9] = 1; b.Tag[9] = 2; }},
      {114, [](K& a, K& b) { a.Rounds = 1; b.Rounds = 40000; }},
      {116, [](K& a, K& b) { a.Flags = 0; b.Flags = TILA_RASTITARKISTUS; }},
      {117, [](K& a, K& b) { a.Lane = 1; b.Lane = 200; }},
      {118, [](K& a, K& b) { a.Pair = b.Pair = 3; a.Lane = 1; b.Lane = 2; }},
      {207, [](K& a, K& b) { a.Penalties_got = 1; a.Penalties_done = 1; b.Penalties_got = 3; b.Penalties_done = 0; }},
      // Equal by the field: the bib decides.
      {13, [](K& a, K& b) { a.Fispoints = 10.004f; b.Fispoints = 10.001f; }, true},
      {22, [](K& a, K& b) { a.Rankpoints = 10.004f; b.Rankpoints = 10.001f; }, true},
      {17, [](K& a, K& b) { a.Timepoints = 3.9f; b.Timepoints = 3.1f; }, true},
      {105, nullptr, true},
      {97, nullptr, true},
      {236, nullptr, true},
  };
  pftest::ScriptedResponder vastaaja;  // the bib in column 1 is told
  const int a = Uusi(1, "Eka");
  const int b = Uusi(2, "Toka");
  for (const Jarjestys& t : tapaukset) {
    char kentta[32];
    std::snprintf(kentta, sizeof kentta, "%d;X;30", t.kentta);
    ASSERT_EQ(Kaavio({{"Field_0", "97;Nro;40"}, {"Field_1", kentta}, {"Field_2", "99;Nimi;150"}}), 3) << t.kentta;
    // Bib 1 compares below bib 2 when the field's values tie; the values of
    // b are set so that the field alone puts b after a, bib 2 or not.
    const Kilpailija tyhja{};
    // Both start from the same blank record and series, so nothing but the tested field and the
    // bib can decide the order.
    Kilpailija va = tyhja, vb = tyhja;
    va.ClassID = vb.ClassID = static_cast<std::int16_t>(sarja_);
    if (t.arvot) t.arvot(va, vb);
    // In the tied float cases a holds the larger raw value: 10.004 against 10.001, equal to two
    // decimals, and 3.9 against 3.1, equal in whole numbers. Comparing the raw values would put b
    // first and fail.
    const bool tasan = t.tasan;
    // With the bibs the other way round the field must still win (unless tied).
    for (int vaihto = 0; vaihto < 2; ++vaihto) {
      Tietue(a) = va;
      Tietue(b) = vb;
      // Set after the whole record is copied, as the copy would overwrite it.
      Tietue(a).Bib = static_cast<std::int16_t>(vaihto ? 2 : 1);
      Tietue(b).Bib = static_cast<std::int16_t>(vaihto ? 1 : 2);
      // The bibs change the expected order only in a tie: on the second round b has bib 1 and
      // comes first. Otherwise a stays the smaller one.
      const int pienempi = tasan && vaihto ? b : a;
      const int suurempi = pienempi == a ? b : a;
      HWND lista = Lista({static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)});
      Sarakeklikkaus(lista, 1);  // ascending
      // The comparison follows the direction last clicked, so the same two calls change sign after
      // the second click. This holds for ties too, where the bib order is reversed.
      EXPECT_LT(Vertaa_Listariveja(pienempi, suurempi, 1), 0) << t.kentta << " " << vaihto;
      EXPECT_GT(Vertaa_Listariveja(suurempi, pienempi, 1), 0) << t.kentta << " " << vaihto;
      EXPECT_EQ(Rivit(lista), (std::vector<int>{pienempi, suurempi})) << t.kentta;
      Sarakeklikkaus(lista, 1);  // descending
      EXPECT_GT(Vertaa_Listariveja(pienempi, suurempi, 1), 0) << t.kentta << " " << vaihto;
      EXPECT_LT(Vertaa_Listariveja(suurempi, pienempi, 1), 0) << t.kentta << " " << vaihto;
      EXPECT_EQ(Rivit(lista), (std::vector<int>{suurempi, pienempi})) << t.kentta;
      // A missing competitor compares as equal instead of being looked up.
      EXPECT_EQ(Vertaa_Listariveja(a, -1, 1), 0);
      DestroyWindow(lista);
    }
  }
}

TEST_F(Kilpailijalista, HeadingsSortAscendingThenDescendingAndUnrankedComeLast) {
  const int k1 = Uusi(1, "Cecilia");
  const int k2 = Uusi(2, "Aamu");
  const int k3 = Uusi(3, "Bertta");
  const int k4 = Uusi(4, "Daavid");
  // The other two keep rank 0, which is unranked.
  Tietue(k1).Rank = 2;
  Tietue(k3).Rank = 1;
  HWND lista = Lista({static_cast<std::int16_t>(k4), static_cast<std::int16_t>(k3), static_cast<std::int16_t>(k2),
                      static_cast<std::int16_t>(k1)});
  // Here the clicks go through the real control and its WM_NOTIFY, so the window has to be visible
  // and the messages pumped before the rows are read.
  ShowWindow(omistaja_, SW_SHOW);
  pftest::Pump();
  EXPECT_EQ(Rivit(lista), (std::vector<int>{k1, k2, k3, k4}));  // by bib after filling
  pftest::ClickListColumn(lista, 1);
  pftest::Pump();
  // Ranks 1 and 2 first, then the unranked by bib, 2 before 4.
  EXPECT_EQ(Rivit(lista), (std::vector<int>{k3, k1, k2, k4}));
  EXPECT_EQ(listausjarjestys, 17);
  pftest::ClickListColumn(lista, 1);
  pftest::Pump();
  // Descending is the full reverse, so the unranked now come first.
  EXPECT_EQ(Rivit(lista), (std::vector<int>{k4, k2, k1, k3}));
  pftest::ClickListColumn(lista, 1);
  pftest::Pump();
  EXPECT_EQ(Rivit(lista), (std::vector<int>{k3, k1, k2, k4}));
  // The sort was ascending on column 1; a different column must start ascending again and not turn
  // the direction.
  pftest::ClickListColumn(lista, 2);
  pftest::Pump();
  EXPECT_EQ(Rivit(lista), (std::vector<int>{k2, k3, k1, k4}));
  EXPECT_EQ(listausjarjestys, 23);
  EXPECT_FALSE(pftest::SavePicture(omistaja_, "kilpailijalista").empty());
  // Filling again keeps the order last chosen.
  std::vector<std::int16_t> v = {static_cast<std::int16_t>(k1), static_cast<std::int16_t>(k4), -1};
  ASSERT_EQ(Tayta_Kilpailijalista(lista, v.data()), 1);
  EXPECT_EQ(Rivit(lista), (std::vector<int>{k1, k4}));
}

TEST_F(Kilpailijalista, CellTexts) {
  ASSERT_EQ(Kaavio({{"Field_0", "97;Nro;40"}, {"Field_1", "105;Tulos;80"}, {"Field_2", "110;Sija;50"},
                    {"Field_3", "111;Pisteet;60"}, {"Field_4", "109;Tila;70"}, {"Field_5", "12;Fis;60"},
                    {"Field_6", "14;Synt;70"}, {"Field_7", "116;Tark;40"}, {"Field_8", "207;Ero;40"},
                    {"Field_9", "236;Tyhja;40"}, {"Field_10", "99;Nimi;100"}, {"Field_11", "32;Pv;40"},
                    {"Field_12", "100;Os;40"}, {"Field_13", "15;Sp;20"}, {"Field_14", "235;Sakot;60"}}),
            15);
  const int k = Uusi(5, "Aamu Rinne");
  // No list is created in this test: the cell texts come from the table and this record, so later
  // assignments show in the next call.
  K& r = Tietue(k);
  r.Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  r.Legno = 2;
  r.Rank = 0;
  r.Points = 12.75f;
  std::strcpy(r.Fiscode, "3421");
  r.Yearofbirth = 1990;
  r.RaceDays = 7;
  r.Gender = 1;
  // sarake is the position in the layout above, not the field code: position 1 is field 105.
  struct Tapaus {
    int sarake;
    const char* teksti;
  } tapaukset[] = {
      {0, "  5 K"},     {1, "---"},    {2, " "},         {3, "   12.75"},  {4, "00000011"}, {5, "3421*"},
      {6, "1990"},      {7, "NOK"},    {8, "0"},         {9, " ?? "},      {10, "Aamu Rinne"},
      {11, "   7."},    {12, "    2"}, {13, " "},        {14, ""},
  };
  for (const Tapaus& t : tapaukset) EXPECT_STREQ(Kilpailijalistan_Solu(k, t.sarake), t.teksti) << t.sarake;
  char nimio[16] = "";
  // The same number and letter as in cell 0, with leg 2 between them; the number is padded to
  // three places.
  Numero_ja_Tilakirjain(k, nimio, 1);
  EXPECT_STREQ(nimio, "  5-2 K");
  // Ranked, whole points, checked, the day of birth, the FIS code checked.
  r.Rank = 3;
  r.Flags = TILA_RASTITARKISTUS | TILA_FIS_TARKISTUS;
  r.Monthofbirth = 5;
  r.Dayofbirth = 3;
  r.Penalties_got = 1;
  r.Penalties_done = 3;
  // Whole points are rounded, not cut: 12.75 becomes 13.
  sarjat[sarja_].LiputA |= SARJA_A_KOKONAISLUVUT;
  // The star after the FIS code goes once the check flag is set, the date appears when month and
  // day are known, and the penalty cell is got minus done, 1 - 3 = -2.
  const Tapaus jalkeen[] = {{2, "   3."}, {3, "      13"}, {5, "3421"}, {6, "1990-05-03"}, {7, "OK"}, {8, "-2"}};
  for (const Tapaus& t : jalkeen) EXPECT_STREQ(Kilpailijalistan_Solu(k, t.sarake), t.teksti) << t.sarake;
  // In this sport family the rank cell stays blank although Rank is 3.
  sarjat[sarja_].Sporttype_Family = LAJI_KUNTOILU;
  EXPECT_STREQ(Kilpailijalistan_Solu(k, 2), " ");
  // A result by time; 0 is "---" whatever the reference, the reference's own row a zero difference.
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[sarja_].Precision = '>';
  // Result and reference are both 0, so a plain difference would print "0"; the check for a
  // missing result has to come first.
  r.Totaltime = 0;
  refaika = 1;
  referenssiaika = 0;
  EXPECT_STREQ(Kilpailijalistan_Solu(k, 1), "---");
  r.Totaltime = 1'865'400;
  referenssiaika = 1'865'400;
  EXPECT_STREQ(Kilpailijalistan_Solu(k, 1), "0");
  // With refaika at 0 the time itself is shown: 1 865 400 ms is 1865.4 s, or 31 min 5.4 s.
  refaika = 0;
  EXPECT_STREQ(Kilpailijalistan_Solu(k, 1), "31:05.4");
  // A reference of the other sign: the difference is not wrapped.
  refaika = 1;
  // 2147483647 + 2000000000 = 4147483647, printed with two decimals as 41474836.47. In 32 bits the
  // difference would wrap to -147483649.
  r.Totaltime = INT_MAX;
  referenssiaika = -2'000'000'000;
  sarjat[sarja_].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  EXPECT_STREQ(Kilpailijalistan_Solu(k, 1), "41474836.47");
  // The layout has positions 0 to 14, so 15 lies past the end. That and competitor -1 give an
  // empty string, not a null pointer.
  EXPECT_STREQ(Kilpailijalistan_Solu(k, 15), "");
  EXPECT_STREQ(Kilpailijalistan_Solu(-1, 0), "");
}

TEST_F(Kilpailijalista, KeysClicksAndDoubleClicksGoToTheOwner) {
  const int k1 = Uusi(1, "Aamu");
  const int k2 = Uusi(2, "Bertta");
  Tietue(k2).Totaltime = 123'400;
  // A row click also sends a command to the main window, so a recording window stands in its
  // place.
  paaikkuna = Luo_Testi_Ikkuna("KilpailijalistaPaa", Kirjaava_Proseduuri, "Vantra", 300, 200);
  HWND lista = Lista({static_cast<std::int16_t>(k1), static_cast<std::int16_t>(k2)});
  ShowWindow(omistaja_, SW_SHOW);
  // Starts with the series alone, so the competitor found in the upper bits later must come from
  // the click.
  SetWindowLongPtr(omistaja_, GWLP_USERDATA, sarja_);
  pftest::Pump();
  // Cleared after the pump, so that messages from creating and showing the windows are not
  // counted.
  kirjatut_viestit.clear();
  SetFocus(lista);
  pftest::PressKey(lista, 'A');
  pftest::PressKey(lista, 'A', true);
  pftest::PressKey(lista, VK_DELETE, true);
  pftest::PressKey(lista, VK_NEXT);
  pftest::PressKey(lista, 'X', true);
  pftest::Pump();
  std::vector<WPARAM> komennot;
  for (const Kirjattu_Viesti& v : Ikkunan_Viestit(omistaja_, WM_COMMAND)) komennot.push_back(v.wParam);
  // Five key presses give three commands, in the order pressed; the other two send the owner none.
  EXPECT_EQ(komennot, (std::vector<WPARAM>{40445, 179, 220}));
  kirjatut_viestit.clear();
  referenssiaika = 0;
  pftest::ClickListRow(lista, 1);
  pftest::Pump();
  // Row 1 holds k2, as a filled list is sorted by bib. One click updates the owner's data, the
  // reference time and the current competitor together.
  EXPECT_EQ(static_cast<int>(GetWindowLongPtr(omistaja_, GWLP_USERDATA)), (k2 << 16) | sarja_);
  EXPECT_EQ(referenssiaika, 123'400);
  EXPECT_EQ(nykyinen_kilpailija, k2);
  ASSERT_EQ(Ikkunan_Viestit(paaikkuna, WM_COMMAND).size(), 1u);
  EXPECT_EQ(Ikkunan_Viestit(paaikkuna, WM_COMMAND)[0].lParam, k2);
  pftest::ClickListRow(lista, 0, false, false, true);
  pftest::Pump();
  komennot.clear();
  for (const Kirjattu_Viesti& v : Ikkunan_Viestit(omistaja_, WM_COMMAND)) komennot.push_back(v.wParam);
  // The log was last cleared before the single click, so this also shows that the single click
  // sent the owner no command.
  EXPECT_EQ(komennot, (std::vector<WPARAM>{177}));
  DestroyWindow(paaikkuna);
  // The global must not be left holding the handle of a destroyed window.
  paaikkuna = nullptr;
}

TEST_F(Kilpailijalista, TheColumnChooserInsertsAtItsPlaceOrRefuses) {
  ASSERT_EQ(Kaavio({{"Field_0", "97;Nro;40"}, {"Field_1", "99;Nimi;150"}, {"Field_2", "102;Seura;120"}}), 3);
  // The script is set before the dialog is opened, because DialogBoxParam does not return until
  // the dialog closes.
  pftest::OnDialog("SARAKE_VALINTA", [](HWND d) {
    char nro[8] = "";
    GetDlgItemText(d, SARAKE_NRO, nro, sizeof nro);
    // The dialog counts columns from 1 and its parameter from 0, so 2 is shown as "3".
    EXPECT_STREQ(nro, "3");
    HWND valitsin = GetDlgItem(d, SARAKE_KENTTA);
    const int n = static_cast<int>(SendMessage(valitsin, CB_GETCOUNT, 0, 0));
    // The entry is found by its item data, the field code, so the test does not depend on the
    // order of the combo box.
    int sija = -1;
    for (int i = 0; i < n; ++i)
      if (SendMessage(valitsin, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 110) sija = i;
    ASSERT_GE(sija, 0);
    pftest::ChooseComboItem(d, SARAKE_KENTTA, sija);
    char otsikko[80] = "";
    GetDlgItemText(d, SARAKE_NIMI, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "Sijoitus");
    EXPECT_FALSE(pftest::SavePicture(d, "sarake_valinta").empty());
    pftest::Click(d, IDOK);
  });
  // The result is the chosen field code. Inserting at 2 moves the club column, 102, to position 3.
  EXPECT_EQ(DialogBoxParam(nullptr, "SARAKE_VALINTA", omistaja_, DlgSarakeValinta, 2), 110);
  EXPECT_EQ(Listasarakkeita(), 4);
  EXPECT_EQ(Listasarakkeen_Kentta(2), 110);
  EXPECT_EQ(Listasarakkeen_Kentta(3), 102);
  // In front of the bib: refused.
  pftest::OnDialog("SARAKE_VALINTA", [](HWND d) {
    // Place 1 is index 0, the bib's own. The refusal returns -1, which the caller can tell from
    // the 0 of a cancel.
    SetDlgItemText(d, SARAKE_NRO, "1");
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(nullptr, "SARAKE_VALINTA", omistaja_, DlgSarakeValinta, 0), -1);
  EXPECT_EQ(Listasarakkeita(), 4);
  pftest::OnDialog("SARAKE_VALINTA", [](HWND d) { pftest::Click(d, IDCANCEL); });
  EXPECT_EQ(DialogBoxParam(nullptr, "SARAKE_VALINTA", omistaja_, DlgSarakeValinta, 1), 0);
  // A full table: told, nothing chosen.
  std::vector<std::string> arvot;
  WritePrivateProfileString("KILPAILIJA", nullptr, nullptr, ini_polku);
  for (int i = 0; i < 22; ++i) {
    const std::string avain = "Field_" + std::to_string(i);
    WritePrivateProfileString("KILPAILIJA", avain.c_str(), i == 0 ? "97;Nro;40" : "99;Nimi;50", ini_polku);
  }
  ASSERT_EQ(Lue_Listasarakkeet("Kilpailija"), 22);
  // No script may answer now: the message has to come and the call return 0 without a choice being
  // made.
  pftest::ClearDialogScripts();
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(DialogBoxParam(nullptr, "SARAKE_VALINTA", omistaja_, DlgSarakeValinta, 1), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sarakemäärä on jo täysi");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varoitus");
}

TEST_F(Kilpailijalista, AChosenTitleWithASemicolonKeepsItsWidthWhenSavedAndReadBack) {
  ASSERT_EQ(Kaavio({{"Field_0", "97;Nro;40"}, {"Field_1", "99;Nimi;150"}, {"Field_2", "102;Seura;120"}}), 3);
  pftest::OnDialog("SARAKE_VALINTA", [](HWND d) {
    HWND valitsin = GetDlgItem(d, SARAKE_KENTTA);
    const int n = static_cast<int>(SendMessage(valitsin, CB_GETCOUNT, 0, 0));
    int sija = -1;
    for (int i = 0; i < n; ++i)
      if (SendMessage(valitsin, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 110) sija = i;
    ASSERT_GE(sija, 0);
    pftest::ChooseComboItem(d, SARAKE_KENTTA, sija);
    // The semicolon separates code, title and width in the saved value. Kept in the title, it
    // would make "paras" the third part, where the width 60 belongs, so saving writes a comma
    // instead.
    SetDlgItemText(d, SARAKE_NIMI, "Sija;paras");
    pftest::Click(d, IDOK);
  });
  // Parameter 3 is one past the last column, which adds the new one at the end.
  ASSERT_EQ(DialogBoxParam(nullptr, "SARAKE_VALINTA", omistaja_, DlgSarakeValinta, 3), 110);
  const int k = Uusi(5, "Aamu Rinne");
  HWND lista = Lista({static_cast<std::int16_t>(k)});
  ASSERT_EQ(Tallenna_Listasarakkeet(lista), 4);
  EXPECT_EQ(Arvo("Field_3"), "110;Sija,paras;60");
  DestroyWindow(lista);
  HWND toinen = Luo_Kilpailijalista(omistaja_, 1);
  ASSERT_NE(toinen, nullptr);
  EXPECT_EQ(Otsikko(toinen, 3), "Sija,paras");
  EXPECT_EQ(Leveys(toinen, 3), 60);
}

}  // namespace
