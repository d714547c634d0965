// Class choosers: class drop-downs, the dialog SARJA_VALINTA, grids of class
// check boxes, list boxes from packed texts, list texts and combined classes.
#include "racedata/sarjavalinnat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tekstikentat.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// A class box gets the id KOE_PAIKKA + class index, so the placeholder itself is 3200, class 1 is
// 3201 and class 30 is 3230. No other control of the test dialog may use an id in that range.
constexpr int KOE_YHDISTELMA = 10;
constexpr int KOE_LISTA = 20;
constexpr int KOE_LAJITELTU = 21;
constexpr int KOE_PAIKKA = 3200;

// The combo box has no CBS_SORT and KOE_LISTA no LBS_SORT, so their rows stay in the order of
// insertion and the tests can compare them as sequences. Only KOE_LAJITELTU sorts. "Check1" is the
// placeholder whose position, size and font the grids are expected to take over.
const DlgControl koe_kentat[] = {
    {KOE_YHDISTELMA, Ctl::ComboBox, "", 5, 5, 60, 100, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {KOE_LISTA, Ctl::ListBox, "", 70, 5, 80, 40, DWORD{WS_VSCROLL}},
    {KOE_LAJITELTU, Ctl::ListBox, "", 160, 5, 80, 40, DWORD{LBS_SORT} | WS_VSCROLL},
    {KOE_PAIKKA, Ctl::CheckBox, "Check1", 5, 60, 40, 10, DWORD{BS_AUTOCHECKBOX} | WS_GROUP},
    {IDOK, Ctl::Button, "OK", 5, 150, 40, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};
// The template only points at koe_kentat, so both must outlive every dialog made from it; as
// namespace constants they do. The tests open it by name, modeless through Avaa_Koedialogi and
// modal in the grid test.
const DlgTemplate koe_dialogi = {"SARJAVALINTAKOE", "Sarjavalinnat", 0, 0, 480, 170,
                                 DWORD{WS_POPUP} | WS_CAPTION, koe_kentat,
                                 static_cast<int>(std::size(koe_kentat))};

// Answering FALSE to everything, WM_INITDIALOG included, leaves the controls as the template made
// them. The modeless tests then call the functions under test from outside on an untouched dialog.
INT_PTR Tyhja_Proseduuri(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The modal grid dialog: the boxes are made on opening, OK ends the dialog
// with the bits of the checked classes (1 << class index).
struct Ruudukkokoe {
  // These settings reach Ruudukon_Proseduuri through a global because its DialogBoxParam call
  // passes 0 as the parameter. A test must set them before it opens the dialog; SetUp and TearDown
  // put the defaults back.
  int sarakkeita = 10;
  int suodatin = 0;
  int valittu = 0;
  HFONT fontti = nullptr;
  // -99 is neither a count nor the -2 of a missing placeholder, so a dialog that never got
  // WM_INITDIALOG can be told from one whose grid failed.
  int tulos = -99;  // what the grid returned
} ruudukkokoe;

// On opening the grid is made in two calls, first taking the placeholder's place and then laying
// out the boxes, and the result is left in ruudukkokoe.tulos. Only IDOK ends the dialog, so a
// script that never clicks it would leave DialogBoxParam waiting.
INT_PTR Ruudukon_Proseduuri(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) {
    // The font has to be on the placeholder before the next call takes it away, since the boxes
    // are expected to show the placeholder's font and not the dialog's own.
    SendDlgItemMessage(dialogi, KOE_PAIKKA, WM_SETFONT, reinterpret_cast<WPARAM>(ruudukkokoe.fontti), FALSE);
    const int paikka = Luo_Sarjojen_Valintaruudut(dialogi, KOE_PAIKKA, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
    // A negative answer from taking the place is stored as it is and no boxes are tried, so the
    // test sees the first error and not one that follows from it.
    ruudukkokoe.tulos = paikka < 0 ? paikka
                                   : Luo_Sarjojen_Valintaruudut(dialogi, KOE_PAIKKA, ruudukkokoe.suodatin,
                                                                ruudukkokoe.sarakkeita, 150, ruudukkokoe.valittu,
                                                                nullptr);
    return TRUE;
  }
  if (viesti == WM_COMMAND && LOWORD(wParam) == IDOK) {
    INT_PTR bitit = 0;
    // Class indexes start at 1, so bit 0 stays clear. The bound of 62 keeps the shift inside a
    // 64-bit INT_PTR. Boxes 3 and 12 checked give 8 + 4096 = 4104.
    for (int s = 1; s <= Sarjojen_Maara() && s < 62; ++s)
      if (IsDlgButtonChecked(dialogi, KOE_PAIKKA + s) == BST_CHECKED) bitit |= INT_PTR{1} << s;
    // The bits become the return value of DialogBoxParam, which is how the test learns what was
    // checked once the controls are gone.
    EndDialog(dialogi, bitit);
    return TRUE;
  }
  return FALSE;
}

// Gives each test an empty race with a main window as the owner of dialogs and with both dialog
// templates registered. Tests add classes with Sarja or Nelja_Sarjaa, open the dialog with
// Avaa_Koedialogi if they need it, and leave the clearing of shared globals to TearDown.
class Sarjavalinnat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the check is needed to
    // stop here before windows are made on an unfinished race.
    ASSERT_FALSE(HasFatalFailure());
    // The class chooser opens on this global when its parameter names no class, so a value left by
    // another test would change which item is selected first.
    viimeisin_sarja = 0;
    ruudukkokoe = Ruudukkokoe{};
    paaikkuna = Luo_Testi_Ikkuna("SarjavalintaPaaikkuna", Ikkunaproseduuri, "Vantra", 600, 400);
    ASSERT_NE(paaikkuna, nullptr);
    RegisterDialogTemplate(&koe_dialogi);
    Rekisteroi_Sarjavalintadialogi();
  }
  void TearDown() override {
    // Scripts capture locals of the test body by reference, and those are gone by now, so they
    // have to be dropped before anything could run them.
    pftest::ClearDialogScripts();
    // The dialog goes before its owner, because destroying an owner also destroys the windows it
    // owns. IsWindow covers tests that never opened a dialog and still have a null handle.
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    viimeisin_sarja = 0;
    // The font is deleted only after the windows that used it are gone; a control does not own the
    // font set on it.
    if (ruudukkokoe.fontti != nullptr) DeleteObject(ruudukkokoe.fontti);
    ruudukkokoe = Ruudukkokoe{};
    // The tables do not own these: the sets are freed here, the split points are the test's.
    for (int s = 0; sarjat != nullptr && s < MaximiSarjat; ++s) {
      Vapauta_Muisti(nullptr, sarjat[s].MemberSet);
      sarjat[s].MemberSet = nullptr;
      // The split point vectors lived in a test body and no longer exist, so the pointer is
      // cleared before the base TearDown gets to the class table.
      sarjat[s].IntermedTable = nullptr;
    }
    Kisatesti::TearDown();
  }

  // Makes a class and returns its index, which is not its place in lists: that comes from
  // jarjestys. A failure is only an EXPECT, so the value that was not positive is returned and the
  // caller has to check it if later steps depend on it.
  int Sarja(const char* koodi, int jarjestys, int tyyppi = SARJATYYPPI_NORMAALI) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    if (s > 0) {
      sarjat[s].Seqno = static_cast<std::int16_t>(jarjestys);
      // Only the type bits are replaced. Clearing the mask first matters, since an OR alone would
      // mix the new type with the one the class already had.
      sarjat[s].LiputB = (sarjat[s].LiputB & ~SARJA_B_TYYPPI_MASKI) | static_cast<std::uint32_t>(tyyppi);
    }
    return s;
  }
  // H21 (1), D21 (2), M21 (3), V35 (4, combined): in class order D21, M21, V35, H21.
  void Nelja_Sarjaa() {
    // No class has an order number equal to its index (H21 is 1 and 4, D21 2 and 1, M21 3 and 2,
    // V35 4 and 3). A list sorted by index, or item data holding a position, therefore fails the
    // comparisons. The indexes depend on the order of these four calls.
    h21 = Sarja("H21", 4);
    d21 = Sarja("D21", 1);
    m21 = Sarja("M21", 2);
    v35 = Sarja("V35", 3, SARJATYYPPI_VIRTUAALI);
  }
  // The ASSERT leaves only this helper, so callers follow it with ASSERT_FALSE(HasFatalFailure())
  // before they use dialogi_. TearDown destroys the dialog.
  void Avaa_Koedialogi() {
    dialogi_ = CreateDialogParam(GetModuleHandle(nullptr), "SARJAVALINTAKOE", paaikkuna, Tyhja_Proseduuri, 0);
    ASSERT_NE(dialogi_, nullptr);
  }
  HWND Yhdistelma() const { return GetDlgItem(dialogi_, KOE_YHDISTELMA); }

  // Items of the combo box as "text=data", joined by '|'.
  static std::string Kohteet(HWND yhdistelma) {
    std::string tulos;
    const int n = static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[64] = "";
      SendMessage(yhdistelma, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      if (!tulos.empty()) tulos += '|';
      // Text and data are joined so that one comparison checks the order, the codes and the class
      // index behind each item: "D21=2" is class 2 shown as D21.
      tulos += std::string(teksti) + "=" +
               std::to_string(SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    return tulos;
  }
  // The window text of a CBS_DROPDOWNLIST combo is the text of the selected item, so this reads
  // what the operator would see in the closed box.
  static std::string Valittu_Teksti(HWND yhdistelma) {
    char teksti[64] = "";
    GetWindowText(yhdistelma, teksti, sizeof teksti);
    return teksti;
  }
  std::string Kohteen_Teksti(int id) const {
    char teksti[64] = "";
    GetWindowText(GetDlgItem(dialogi_, id), teksti, sizeof teksti);
    return teksti;
  }
  static std::vector<std::string> Listan_Rivit(HWND lista) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[256] = "";
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.emplace_back(teksti);
    }
    return rivit;
  }
  // Screen coordinates, with right and bottom just outside the window, so right - left is the
  // width. For a window that is not there the rectangle stays all zero, which the grid test uses
  // to notice a missing box.
  static RECT Alue(HWND ikkuna) {
    RECT r{};
    GetWindowRect(ikkuna, &r);
    return r;
  }

  HWND dialogi_ = nullptr;
  // Class indexes, 0 until the test creates the class.
  int h21 = 0, d21 = 0, m21 = 0, v35 = 0;
  pftest::ScriptedResponder vastaaja;
};

// ---- Class drop-downs -----------------------------------------------------------------

TEST_F(Sarjavalinnat, DropDownListsClassesInClassOrderAfterNone) {
  Nelja_Sarjaa();
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  // Asking for class 0 adds the item "(ei)" with data 0 in front, so four classes make five items.
  EXPECT_EQ(Tayta_Sarjavalinta(Yhdistelma(), 0, 0, nullptr), 5);
  EXPECT_EQ(Kohteet(Yhdistelma()), "(ei)=0|D21=2|M21=3|V35=4|H21=1");
  EXPECT_EQ(Valittu_Teksti(Yhdistelma()), "(ei)");
  EXPECT_EQ(Valitun_Kohteen_Data(Yhdistelma()), 0);
  // Filled again, the list starts over.
  EXPECT_EQ(Tayta_Sarjavalinta(Yhdistelma(), m21, SUODATIN_EI_VIRTUAALISIA, nullptr), 3);
  // Asking for a real class leaves "(ei)" out, and the filter drops V35: five items become three.
  EXPECT_EQ(Kohteet(Yhdistelma()), "D21=2|M21=3|H21=1");
}

TEST_F(Sarjavalinnat, DropDownSelectsTheGivenTheNextOrTheFirstClass) {
  Nelja_Sarjaa();
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  // The fallbacks follow class order D21, M21, V35, H21, not the index. V35 hidden moves on to
  // H21, the next one listed. H21 hidden has nothing after it, so the search ends at the first
  // item listed, V35. Class 77 and -1 match nothing and also give the first item.
  const struct {
    const char* nimi;
    int sarja;  // 1 H21, 2 D21, 3 M21, 4 V35
    int suodatin;
    int maara;
    const char* valittu;
    int data;
  } tapaukset[] = {
      {"a listed class", 3, 0, 4, "M21", 3},
      {"the last class in class order", 1, 0, 4, "H21", 1},
      {"a hidden class gives the next one listed", 4, SUODATIN_EI_VIRTUAALISIA, 3, "H21", 1},
      {"a negative class gives the first", -1, SUODATIN_EI_VIRTUAALISIA, 3, "D21", 2},
      {"nothing listed after the hidden class", 1, SUODATIN_VAIN_VIRTUAALISET, 1, "V35", 4},
      {"a class that does not exist", 77, 0, 4, "D21", 2},
      {"none with nothing to choose", 0, SUODATIN_EI_NORMAALEJA | SUODATIN_EI_VIRTUAALISIA, 1, "(ei)", 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The rows share one combo box, so each call must also empty what the row before left in it;
    // otherwise the counts would grow.
    EXPECT_EQ(Tayta_Sarjavalinta(Yhdistelma(), t.sarja, t.suodatin, nullptr), t.maara);
    EXPECT_EQ(Valittu_Teksti(Yhdistelma()), t.valittu);
    EXPECT_EQ(Valitun_Kohteen_Data(Yhdistelma()), t.data);
  }
}

TEST_F(Sarjavalinnat, RaceIdBelowZeroBecomesTheDefault) {
  Sarja("H21", 1);
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  // The race id is kept in the Class field of slot 0, and its first character decides. A space
  // (32) and '/' (47) lie below '0' (48), as does a zero byte, and bring the default. '0' itself
  // is the lowest character that lets the id stand.
  const struct {
    const char* tunnus;
    const char* jalkeen;
  } tapaukset[] = {
      {"", "VIRUREd9"},  // an empty field is all zero bytes
      {" KISA", "VIRUREd9"},
      {"/X", "VIRUREd9"},
      {"0KISA", "0KISA   "},
      {"KISA1", "KISA1   "},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tunnus);
    std::memset(sarjat[0].Class, 0, sizeof sarjat[0].Class);
    std::memcpy(sarjat[0].Class, t.tunnus, std::strlen(t.tunnus));
    // An empty id skips this copy, so the field keeps the zero bytes from memset and that case
    // differs from a field of spaces. The other ids are written padded to the full field.
    if (t.tunnus[0] != '\0') Kopioi_Teksti_Kenttaan(sarjat[0].Class, t.tunnus, sizeof sarjat[0].Class);
    // The id is checked as a side effect of filling the drop-down; the list itself is of no
    // interest here.
    Tayta_Sarjavalinta(Yhdistelma(), 1, 0, nullptr);
    // The length is given because an id may fill all eight characters, as the default does, and
    // then no zero byte ends it.
    EXPECT_EQ(std::string(sarjat[0].Class, 8), t.jalkeen);
  }
}

TEST_F(Sarjavalinnat, SelectionData) {
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  HWND y = Yhdistelma();
  // -1 means that no item is selected. It must stay apart from 0, which is the data of "(ei)".
  EXPECT_EQ(Valitun_Kohteen_Data(y), -1);  // nothing selected
  SendMessage(y, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A"));
  SendMessage(y, CB_SETITEMDATA, 0, -7);
  SendMessage(y, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("B"));
  SendMessage(y, CB_SETITEMDATA, 1, 12);
  SendMessage(y, CB_SETCURSEL, 0, 0);
  // Negative item data is not passed on: -7 comes back as -2, which a caller can tell both from a
  // class index and from the -1 of no selection.
  EXPECT_EQ(Valitun_Kohteen_Data(y), -2);
  SendMessage(y, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(Valitun_Kohteen_Data(y), 12);
}

TEST_F(Sarjavalinnat, ExactCodeWinsBeforeAPrefix) {
  // The order numbers put M21 first, then M, then M2, so a plain search by prefix for "M" would
  // stop at the wrong class.
  m21 = Sarja("M21", 1);
  const int m = Sarja("M", 2);
  Sarja("M2", 3);
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  HWND y = Yhdistelma();
  ASSERT_EQ(Tayta_Sarjavalinta(y, m21, 0, nullptr), 3);
  EXPECT_EQ(Valittu_Teksti(y), "M21");
  // 'M21' comes first and begins with "M"; the item "M" itself is chosen.
  EXPECT_EQ(Valitse_Sarja_Listasta(y, m), m);
  EXPECT_EQ(Valittu_Teksti(y), "M");
  EXPECT_EQ(Tayta_Sarjavalinta(y, m, 0, nullptr), 3);
  EXPECT_EQ(Valittu_Teksti(y), "M");
  // Without the item of its own a class takes the first that begins with its code.
  SendMessage(y, CB_DELETESTRING, 1, 0);  // "M"
  // M21 and M2 are left and both begin with "M"; the first in the list wins. The return value is
  // the data of the item actually selected, so it can differ from the class asked for, and a
  // caller that needs the exact class must compare the two.
  EXPECT_EQ(Valitse_Sarja_Listasta(y, m), m21);
  EXPECT_EQ(Valittu_Teksti(y), "M21");
}

TEST_F(Sarjavalinnat, SelectingByCodeWithoutAnItemOrWithNegativeData) {
  h21 = Sarja("H21", 1);
  d21 = Sarja("D21", 2);
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  HWND y = Yhdistelma();
  SendMessage(y, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("X"));
  SendMessage(y, CB_SETITEMDATA, 0, 5);
  SendMessage(y, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("h21"));  // the search ignores case
  SendMessage(y, CB_SETITEMDATA, 1, -3);
  // Selecting "X" first gives the later check something to see: if the search moved the selection,
  // the text would no longer be "X".
  SendMessage(y, CB_SETCURSEL, 0, 0);
  // D21 exists as a class but has no item, which gives -1. For H21 the item is found, and its
  // negative data is returned without selecting it. Index 40, for which this test made no class,
  // gives -1 too.
  EXPECT_EQ(Valitse_Sarja_Listasta(y, d21), -1);
  EXPECT_EQ(Valitse_Sarja_Listasta(y, h21), -3);
  EXPECT_EQ(Valittu_Teksti(y), "X");  // a negative item is not selected
  EXPECT_EQ(Valitse_Sarja_Listasta(y, 40), -1);
}

// ---- The class chooser SARJA_VALINTA ------------------------------------------------------

TEST_F(Sarjavalinnat, ChooserOpensOnNoneAndReturnsZeroForIt) {
  Nelja_Sarjaa();
  std::string otsikko, valitse, ei, valittu, kohteet;
  // The script runs while DialogBoxParam is blocking, and its click is what ends the dialog. The
  // texts are copied to locals because the controls are gone by the time the expectations run.
  pftest::OnDialog("SARJA_VALINTA", [&](HWND dlg) {
    char teksti[64] = "";
    GetWindowText(dlg, teksti, sizeof teksti);
    otsikko = teksti;
    GetDlgItemText(dlg, IDOK, teksti, sizeof teksti);
    valitse = teksti;
    GetDlgItemText(dlg, IDCANCEL, teksti, sizeof teksti);
    ei = teksti;
    valittu = Valittu_Teksti(GetDlgItem(dlg, SARJAVALINTA_LISTA));
    kohteet = Kohteet(GetDlgItem(dlg, SARJAVALINTA_LISTA));
    pftest::Click(dlg, IDOK);
  });
  // Accepting "(ei)" returns 0, while leaving with IDCANCEL returns -1, so a caller can tell a
  // choice of no class from no choice at all.
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", paaikkuna, DlgSarjaValinta, 0), 0);
  EXPECT_EQ(otsikko, "Sarjan valinta");
  EXPECT_EQ(valitse, "&Valitse tämä");
  EXPECT_EQ(ei, "&Ei valintaa");
  EXPECT_EQ(valittu, "(ei)");
  EXPECT_EQ(kohteet, "(ei)=0|D21=2|M21=3|V35=4|H21=1");
}

TEST_F(Sarjavalinnat, ChooserReturnsTheChosenClassOrMinusOne) {
  Nelja_Sarjaa();
  // The low word of the parameter is the filter and the high word the class to start on. The high
  // word goes before viimeisin_sarja: with class 1 in it and 2 as the last used, H21 opens and not
  // D21. Item 2 counts from "(ei)" as item 0, so it is M21, class 3.
  const struct {
    const char* nimi;
    LPARAM parametri;
    int viimeisin;
    int valinta;  // item to choose, -1 none
    int painike;
    const char* alussa;
    INT_PTR tulos;
  } tapaukset[] = {
      {"operator's choice", 0, 0, 2, IDOK, "(ei)", 3},
      {"no choice", 0, 0, 2, IDCANCEL, "(ei)", -1},
      {"the last class used", 0, 2, -1, IDOK, "D21", 2},
      {"class in the high word", MAKELPARAM(0, 1), 2, -1, IDOK, "H21", 1},
      // The low word hides V35; the next class in class order is offered.
      {"filter in the low word", MAKELPARAM(SUODATIN_EI_VIRTUAALISIA, 4), 0, -1, IDOK, "H21", 1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Set again for each row, so that nothing an earlier dialog left in the global decides the
    // opening item of this one.
    viimeisin_sarja = t.viimeisin;
    std::string alussa;
    pftest::OnDialog("SARJA_VALINTA", [&](HWND dlg) {
      alussa = Valittu_Teksti(GetDlgItem(dlg, SARJAVALINTA_LISTA));
      if (t.valinta >= 0) pftest::ChooseComboItem(dlg, SARJAVALINTA_LISTA, t.valinta);
      pftest::Click(dlg, t.painike);
    });
    EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", paaikkuna, DlgSarjaValinta, t.parametri),
              t.tulos);
    EXPECT_EQ(alussa, t.alussa);
  }
}

TEST_F(Sarjavalinnat, ChooserPicksTheExactCodeAndStandsOverItsOwner) {
  m21 = Sarja("M21", 1);
  const int m = Sarja("M", 2);
  ASSERT_GT(m21, 0);
  // The owner's middle becomes 150 + 600 / 2 = 450 across and 120 + 400 / 2 = 320 down, the
  // numbers the dialog's middle is compared with below.
  MoveWindow(paaikkuna, 150, 120, 600, 400, TRUE);
  const RECT omistaja = Alue(paaikkuna);
  RECT alue{};
  std::string alussa;
  pftest::OnDialog("SARJA_VALINTA", [&](HWND dlg) {
    // The rectangle can only be read while the dialog is open, so it is taken before the click
    // that ends it.
    alue = Alue(dlg);
    alussa = Valittu_Teksti(GetDlgItem(dlg, SARJAVALINTA_LISTA));
    pftest::Click(dlg, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", paaikkuna, DlgSarjaValinta,
                           MAKELPARAM(0, m)),
            m);
  EXPECT_EQ(alussa, "M");
  // Centred over the owner: the middles meet. Uncentred it would stand at the
  // owner's corner; the frame that the window system adds once the dialog is
  // shown may take two pixels.
  EXPECT_NEAR((alue.left + alue.right) / 2, 450, 2);
  EXPECT_NEAR((alue.top + alue.bottom) / 2, 320, 2);
  // Checks that the move took effect: 150 + 750 = 900 and 120 + 520 = 640 are twice the middles.
  // If the owner stood elsewhere, the constants 450 and 320 would prove nothing about centring.
  EXPECT_EQ(omistaja.left + omistaja.right, 900);
  EXPECT_EQ(omistaja.top + omistaja.bottom, 640);
}

// ---- Class check-box grids -----------------------------------------------------------------

TEST_F(Sarjavalinnat, GridOfThirtyClassesInThreeRowsWorksAsControls) {
  // Class i has the order number 31 - i: the class order runs from S30 down to S01.
  for (int i = 1; i <= 30; ++i) {
    char koodi[8];
    std::snprintf(koodi, sizeof koodi, "S%02d", i);
    // Index, code and box id are all derived from i later on, so the test stops if a class gets
    // another index.
    ASSERT_EQ(Sarja(koodi, 31 - i), i);
  }
  ruudukkokoe.sarakkeita = 10;
  // A negative height asks for characters 11 units high rather than a cell of that height. The
  // handle is kept in ruudukkokoe, where TearDown finds it and deletes it.
  ruudukkokoe.fontti = CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Sans Serif");
  ASSERT_NE(ruudukkokoe.fontti, nullptr);
  struct Ruutu {
    int sarja, sarake, rivi;
  };
  // Class s stands at position 30 - s, with ten to a row. S21 is position 9, the end of row 0; S20
  // is position 10 and starts row 1; S01 is position 29, column 9 of row 2. The chosen boxes are
  // the ends of the rows and a neighbour.
  const Ruutu ruudut[] = {{30, 0, 0}, {29, 1, 0}, {21, 9, 0}, {20, 0, 1}, {11, 9, 1}, {10, 0, 2}, {1, 9, 2}};
  RECT paikka{};
  bool paikka_poistettu = false;
  // The checks inside the script gather their findings here, so the dialog is still closed by its
  // OK click whatever they find, and one failure lists all of them.
  std::vector<std::string> virheet;
  std::string kuva;
  pftest::OnDialog("SARJAVALINTAKOE", [&](HWND dlg) {
    paikka_poistettu = GetDlgItem(dlg, KOE_PAIKKA) == nullptr;
    // The box of S30 starts where the placeholder was.
    paikka = Alue(GetDlgItem(dlg, KOE_PAIKKA + 30));
    const int leveys = paikka.right - paikka.left, korkeus = paikka.bottom - paikka.top;
    for (const Ruutu& r : ruudut) {
      HWND ruutu = GetDlgItem(dlg, KOE_PAIKKA + r.sarja);
      char odotettu[8], teksti[16] = "";
      std::snprintf(odotettu, sizeof odotettu, "S%02d", r.sarja);
      if (ruutu == nullptr) {
        virheet.push_back(std::string("no box ") + odotettu);
        continue;
      }
      GetWindowText(ruutu, teksti, sizeof teksti);
      const RECT a = Alue(ruutu);
      if (std::string(teksti) != odotettu) virheet.push_back(std::string("text ") + teksti);
      // Boxes keep the placeholder's size and are spaced by that size plus 2 pixels, both across
      // and down.
      if (a.left != paikka.left + r.sarake * (leveys + 2) || a.top != paikka.top + r.rivi * (korkeus + 2) ||
          a.right - a.left != leveys || a.bottom - a.top != korkeus)
        virheet.push_back(std::string("place of ") + odotettu);
      if (reinterpret_cast<HFONT>(SendMessage(ruutu, WM_GETFONT, 0, 0)) != ruudukkokoe.fontti)
        virheet.push_back(std::string("font of ") + odotettu);
      if (IsDlgButtonChecked(dlg, KOE_PAIKKA + r.sarja) != BST_UNCHECKED)
        virheet.push_back(std::string("checked ") + odotettu);
    }
    if (GetDlgItem(dlg, KOE_PAIKKA + 31) != nullptr) virheet.push_back("a box too many");
    // The picture is taken before the clicks, so it shows the grid with all boxes empty.
    kuva = pftest::SavePicture(dlg, "sarjojen_valintaruudut");
    // The operator ticks two boxes and unticks one of them again.
    pftest::Click(dlg, KOE_PAIKKA + 3);
    pftest::Click(dlg, KOE_PAIKKA + 27);
    pftest::Click(dlg, KOE_PAIKKA + 12);
    pftest::Click(dlg, KOE_PAIKKA + 27);
    pftest::Click(dlg, IDOK);
  });
  const INT_PTR tulos = DialogBoxParam(GetModuleHandle(nullptr), "SARJAVALINTAKOE", paaikkuna, Ruudukon_Proseduuri, 0);
  EXPECT_EQ(ruudukkokoe.tulos, 30);
  EXPECT_TRUE(paikka_poistettu);
  // A missing S30 box leaves paikka all zero; this fails then, instead of the other places being
  // measured from an empty rectangle.
  EXPECT_GT(paikka.right - paikka.left, 0);
  EXPECT_EQ(virheet, std::vector<std::string>{});
  // Box 27 was clicked twice and is off again, which leaves bits 3 and 12.
  EXPECT_EQ(tulos, (INT_PTR{1} << 3) | (INT_PTR{1} << 12));
  EXPECT_FALSE(kuva.empty());
}

TEST_F(Sarjavalinnat, GridRowsFilterMaximumAndCheckedFlag) {
  // Seven classes in index order; V05 is a combined class.
  for (int i = 1; i <= 7; ++i) {
    char koodi[8];
    std::snprintf(koodi, sizeof koodi, "%c%02d", i == 5 ? 'V' : 'K', i);
    ASSERT_EQ(Sarja(koodi, i, i == 5 ? SARJATYYPPI_VIRTUAALI : SARJATYYPPI_NORMAALI), i);
  }
  // Order and index agree here, so rows can be read straight from the indexes. A filtered class
  // leaves no gap: without V05, K06 moves up beside K04. The maximum counts boxes made, so four in
  // three columns end with one box in the second row. Zero columns is treated as one.
  const struct {
    const char* nimi;
    int suodatin, sarakkeita, enintaan, valittu;
    int tulos;
    std::vector<std::vector<int>> rivit;  // the classes of each row
  } tapaukset[] = {
      {"seven in three columns", 0, 3, 150, 0, 7, {{1, 2, 3}, {4, 5, 6}, {7}}},
      {"filtered", SUODATIN_EI_VIRTUAALISIA, 3, 150, 1, 6, {{1, 2, 3}, {4, 6, 7}}},
      {"at most four", 0, 3, 4, 0, 4, {{1, 2, 3}, {4}}},
      {"no columns is one", 0, 0, 2, 0, 2, {{1}, {2}}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Taking the place destroys the placeholder, so each row of the table needs a new dialog.
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
    Avaa_Koedialogi();
    ASSERT_FALSE(HasFatalFailure());
    // Has to be read before the next call, after which the placeholder no longer exists.
    const RECT paikka = Alue(GetDlgItem(dialogi_, KOE_PAIKKA));
    const int leveys = paikka.right - paikka.left, korkeus = paikka.bottom - paikka.top;
    ASSERT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, KOE_PAIKKA, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(GetDlgItem(dialogi_, KOE_PAIKKA), nullptr);
    EXPECT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, KOE_PAIKKA, t.suodatin, t.sarakkeita, t.enintaan, t.valittu,
                                         nullptr),
              t.tulos);
    int tehty = 0;
    for (std::size_t rivi = 0; rivi < t.rivit.size(); ++rivi) {
      for (std::size_t sarake = 0; sarake < t.rivit[rivi].size(); ++sarake) {
        const int s = t.rivit[rivi][sarake];
        SCOPED_TRACE(s);
        HWND ruutu = GetDlgItem(dialogi_, KOE_PAIKKA + s);
        ASSERT_NE(ruutu, nullptr);
        ++tehty;
        const RECT a = Alue(ruutu);
        EXPECT_EQ(a.left, paikka.left + static_cast<int>(sarake) * (leveys + 2));
        EXPECT_EQ(a.top, paikka.top + static_cast<int>(rivi) * (korkeus + 2));
        // The last setting applies to the whole grid: any box made starts checked if it is not 0.
        EXPECT_EQ(IsDlgButtonChecked(dialogi_, KOE_PAIKKA + s), t.valittu ? BST_CHECKED : BST_UNCHECKED);
        const DWORD tyyli = static_cast<DWORD>(GetWindowLongPtr(ruutu, GWL_STYLE));
        // The low four bits of a button's style hold its kind as a number, not as separate flags,
        // so they are masked out and compared whole.
        EXPECT_EQ(tyyli & 0xF, DWORD{BS_AUTOCHECKBOX});
        EXPECT_NE(tyyli & WS_GROUP, 0u);
        EXPECT_NE(tyyli & WS_VISIBLE, 0u);
      }
    }
    // Counts the boxes of all seven classes, since the loop above looks only at the expected ones.
    // It would find a box made for the filtered V05 or for a class beyond the maximum.
    int olemassa = 0;
    for (int s = 1; s <= 7; ++s) olemassa += GetDlgItem(dialogi_, KOE_PAIKKA + s) != nullptr;
    EXPECT_EQ(olemassa, tehty);
  }
}

TEST_F(Sarjavalinnat, GridIsRemovedAndMadeAgainFromThePlaceTaken) {
  Nelja_Sarjaa();
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  const RECT paikka = Alue(GetDlgItem(dialogi_, KOE_PAIKKA));
  ASSERT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, KOE_PAIKKA, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr), 0);
  // Four boxes in two columns get the ids base + 1 to base + 4, by class index and not by place in
  // the grid.
  ASSERT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, KOE_PAIKKA, 0, 2, 150, 0, nullptr), 4);
  // Removing base id .. base id + count - 1 takes the boxes and leaves the other controls.
  EXPECT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, KOE_PAIKKA, VALINTARUUDUT_POISTA, 2, 5, 0, nullptr), 0);
  // The count of 5 has to reach base + 4. Ids follow the class index, so a removal needs the
  // highest index plus one and not the number of boxes; 4 would leave the box of V35 standing.
  for (int s = 0; s <= 4; ++s) EXPECT_EQ(GetDlgItem(dialogi_, KOE_PAIKKA + s), nullptr) << s;
  EXPECT_NE(GetDlgItem(dialogi_, IDOK), nullptr);
  // A new filter lays the grid out again at the same place: D21, M21, H21.
  EXPECT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, KOE_PAIKKA, SUODATIN_EI_VIRTUAALISIA, 2, 150, 0, nullptr), 3);
  ASSERT_NE(GetDlgItem(dialogi_, KOE_PAIKKA + d21), nullptr);
  ASSERT_NE(GetDlgItem(dialogi_, KOE_PAIKKA + h21), nullptr);
  EXPECT_EQ(GetDlgItem(dialogi_, KOE_PAIKKA + v35), nullptr);
  // The placeholder is long gone, so the new grid can only stand here if the place taken at the
  // start outlives the removal of the boxes.
  EXPECT_EQ(Alue(GetDlgItem(dialogi_, KOE_PAIKKA + d21)).left, paikka.left);
  EXPECT_EQ(Alue(GetDlgItem(dialogi_, KOE_PAIKKA + d21)).top, paikka.top);
  EXPECT_EQ(Alue(GetDlgItem(dialogi_, KOE_PAIKKA + h21)).top,
            paikka.top + (paikka.bottom - paikka.top) + 2);  // the third box starts the second row
}

TEST_F(Sarjavalinnat, GridWithoutItsPlaceholderMakesNothing) {
  Nelja_Sarjaa();
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  // No placeholder taken in this dialog yet.
  EXPECT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, KOE_PAIKKA, 0, 3, 150, 0, nullptr), -2);
  // Making a single box depends on the taken place in the same way as making the whole grid, and
  // gives the same -2.
  EXPECT_EQ(Luo_Sarjan_Valintaruutu(dialogi_, KOE_PAIKKA, d21, 0, 3, 0, "D21"), -2);
  // A control id that is not there.
  EXPECT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, 3300, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr), -2);
  // A failed attempt to take a place leaves nothing behind that a later layout could use, so this
  // also answers -2 and makes no boxes.
  EXPECT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, 3300, 0, 3, 150, 0, nullptr), -2);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(GetDlgItem(dialogi_, 3300 + s), nullptr);
  // The placeholder taken in one dialog does not lay out a grid in another.
  ASSERT_EQ(Luo_Sarjojen_Valintaruudut(dialogi_, KOE_PAIKKA, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr), 0);
  HWND toinen = CreateDialogParam(GetModuleHandle(nullptr), "SARJAVALINTAKOE", paaikkuna, Tyhja_Proseduuri, 0);
  ASSERT_NE(toinen, nullptr);
  EXPECT_EQ(Luo_Sarjojen_Valintaruudut(toinen, 3300, 0, 3, 150, 0, nullptr), -2);
  EXPECT_EQ(GetDlgItem(toinen, 3300 + d21), nullptr);
  // TearDown knows only dialogi_, so the test destroys the second dialog itself.
  DestroyWindow(toinen);
}

// ---- List boxes from packed texts ------------------------------------------------------------

TEST_F(Sarjavalinnat, PackedTextsGoToTheEndOfTheList) {
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  // Each text is a length byte followed by that many characters, with no zero at the end. The
  // trailing 9 and 'x' lie past the third text: a reader that ignored the count of 3 would take 9
  // as a length and run off the array.
  const unsigned char pakattu[] = {3, 'a', 'b', 'c', 0, 5, 'h', 'e', 'l', 'l', 'o', 9, 'x'};
  // The return value is the number of bytes read: (1 + 3) + (1 + 0) + (1 + 5) = 11. A caller can
  // add it to its pointer to reach what follows.
  EXPECT_EQ(Tayta_Listaruutu_Pakatusta(dialogi_, KOE_LISTA, 3, pakattu), 11);
  EXPECT_EQ(Listan_Rivit(GetDlgItem(dialogi_, KOE_LISTA)), (std::vector<std::string>{"abc", "", "hello"}));
  // A sorted list box gets them at the end all the same.
  const unsigned char kaksi[] = {1, 'b', 1, 'a'};
  EXPECT_EQ(Tayta_Listaruutu_Pakatusta(dialogi_, KOE_LAJITELTU, 2, kaksi), 4);
  EXPECT_EQ(Tayta_Listaruutu_Pakatusta(dialogi_, KOE_LAJITELTU, 1, kaksi + 2), 2);
  // LBS_SORT would give "a", "a", "b". The second call started at byte 2 of the array, the text
  // "a", and its row went after the others.
  EXPECT_EQ(Listan_Rivit(GetDlgItem(dialogi_, KOE_LAJITELTU)), (std::vector<std::string>{"b", "a", "a"}));
  // Without a dialog nothing is read or added and 0 bytes are reported; a count of 0 does the
  // same. The three rows from before are still there at the end.
  EXPECT_EQ(Tayta_Listaruutu_Pakatusta(nullptr, KOE_LISTA, 3, pakattu), 0);
  EXPECT_EQ(Tayta_Listaruutu_Pakatusta(dialogi_, KOE_LISTA, 0, pakattu), 0);
  EXPECT_EQ(SendDlgItemMessage(dialogi_, KOE_LISTA, LB_GETCOUNT, 0, 0), 3);
}

TEST_F(Sarjavalinnat, PackedTextLongerThanAnEntryIsCut) {
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  std::vector<unsigned char> pakattu{110};
  for (int i = 0; i < 110; ++i) pakattu.push_back(static_cast<unsigned char>('0' + i % 10));
  pakattu.push_back(2);
  pakattu.push_back('o');
  pakattu.push_back('k');
  // 1 + 110 + 1 + 2 = 114: the whole length of the long text is counted although only part of it
  // is shown. If only the kept characters were skipped, the next length would be read from the
  // middle of the digits and "ok" would be lost.
  EXPECT_EQ(Tayta_Listaruutu_Pakatusta(dialogi_, KOE_LISTA, 2, pakattu.data()), 114);
  const std::vector<std::string> rivit = Listan_Rivit(GetDlgItem(dialogi_, KOE_LISTA));
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0].size(), 103u);
  // The digits repeat every ten, so character 95 is '5' and character 102, the last of the 103
  // kept, is '2'.
  EXPECT_EQ(rivit[0].substr(95), "56789012");
  EXPECT_EQ(rivit[1], "ok");
}

TEST_F(Sarjavalinnat, SectionKeysFillAListOrACombo) {
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  // Only the key names go to the list; the values do not appear in it. The key in section "Muu"
  // must stay out.
  ASSERT_TRUE(WritePrivateProfileString("RADAT", "Lyhyt", "(31)", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("RADAT", "Pitka", "(31);(32)", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Muu", "Vieras", "1", ini_polku));
  // An old row shows that the reset message is sent before the keys are added.
  SendDlgItemMessage(dialogi_, KOE_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha"));
  EXPECT_EQ(Tayta_Osion_Avaimet(dialogi_, KOE_LISTA, "RADAT", LB_RESETCONTENT, LB_ADDSTRING), 2);
  EXPECT_EQ(Listan_Rivit(GetDlgItem(dialogi_, KOE_LISTA)), (std::vector<std::string>{"Lyhyt", "Pitka"}));
  // The messages are parameters, so the same function serves a combo box; the caller must pass the
  // pair that fits the control. The section name is found regardless of case. Item data is left at
  // 0.
  EXPECT_EQ(Tayta_Osion_Avaimet(dialogi_, KOE_YHDISTELMA, "radat", CB_RESETCONTENT, CB_ADDSTRING), 2);
  EXPECT_EQ(Kohteet(Yhdistelma()), "Lyhyt=0|Pitka=0");
  // A missing section still empties the list.
  EXPECT_EQ(Tayta_Osion_Avaimet(dialogi_, KOE_LISTA, "Puuttuu", LB_RESETCONTENT, LB_ADDSTRING), 0);
  EXPECT_EQ(SendDlgItemMessage(dialogi_, KOE_LISTA, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(Sarjavalinnat, StringListFillsUpToItsDoubleZero) {
  Avaa_Koedialogi();
  ASSERT_FALSE(HasFatalFailure());
  // Strings follow one another, each ended by a zero, and an empty string ends the list. "kolme"
  // lies behind that end and is not added.
  const char lista[] = "yksi\0kaksi\0\0kolme\0";
  EXPECT_EQ(Tayta_Lista_Merkkijonoista(dialogi_, KOE_LISTA, lista, LB_ADDSTRING), 2);
  EXPECT_EQ(Tayta_Lista_Merkkijonoista(dialogi_, KOE_LISTA, nullptr, LB_ADDSTRING), 0);
  // The literal holds two zero bytes, its own and the terminator, so the list ends at once. This
  // call and the one with null add no rows, as the next comparison shows.
  EXPECT_EQ(Tayta_Lista_Merkkijonoista(dialogi_, KOE_LISTA, "\0", LB_ADDSTRING), 0);
  EXPECT_EQ(Listan_Rivit(GetDlgItem(dialogi_, KOE_LISTA)), (std::vector<std::string>{"yksi", "kaksi"}));
  EXPECT_EQ(Listaruudun_Teksti(dialogi_, KOE_LISTA, 1), "kaksi");
  // An index past the last row or below zero gives an empty text, so a caller can pass the -1 of a
  // list box without a selection.
  EXPECT_EQ(Listaruudun_Teksti(dialogi_, KOE_LISTA, 2), "");
  EXPECT_EQ(Listaruudun_Teksti(dialogi_, KOE_LISTA, -1), "");
}

// ---- Competitor and class lines -------------------------------------------------------------

class Rivitesti : public Sarjavalinnat {
 protected:
  // Adds one class and one competitor whose every printed field has a known value. The fixed-width
  // fields are written with Kopioi_Teksti_Kenttaan, and the licence has to be packed, as its field
  // does not hold plain text.
  void SetUp() override {
    Sarjavalinnat::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    m21 = Sarja("M21", 3);
    Kopioi_Teksti_Kenttaan(sarjat[m21].Classname, "Miehet 21", sizeof sarjat[m21].Classname);
    karsina = Lisaa_Kilpailija(m21, 12, "Rinne Aamu", 0);
    ASSERT_GE(karsina, 0);
    // The checks above must come first, because a failed addition gives a negative slot that
    // cannot index the table.
    Kilpailija& k = *kilpailijat[karsina];
    k.Bib = 12;
    Kopioi_Teksti_Kenttaan(k.Name, "Rinne Aamu", sizeof k.Name);
    Kopioi_Teksti_Kenttaan(k.Clubname, "Kalevan Kisa", sizeof k.Clubname);
    Kopioi_Teksti_Kenttaan(k.Fiscode, "3456789", sizeof k.Fiscode);
    Pakkaa_Lisenssi(k.Lisence, "12345", 5);
  }
  int karsina = -1;
};

TEST_F(Rivitesti, CompetitorLineInFixedColumns) {
  // The first line is 53 characters long and gets 7 spaces to reach 60. The width only pads: 20
  // does not shorten the line, and 0 adds nothing. A null club text means the competitor's own
  // club. Without a valid sport id, "-" takes the place of "12345". A given club text is cut after
  // 32 characters, here at "Po".
  const struct {
    const char* nimi;
    int leveys;
    const char* seura;
    bool ei_sporttiid;
    const char* rivi;
  } tapaukset[] = {
      {"padded to the width", 60, nullptr, false,
       "M21       12    3456789 12345 Rinne Aamu,Kalevan Kisa       "},
      {"longer than the width", 20, nullptr, false, "M21       12    3456789 12345 Rinne Aamu,Kalevan Kisa"},
      {"no valid sport id", 0, nullptr, true, "M21       12    3456789 - Rinne Aamu,Kalevan Kisa"},
      {"club text given", 0, "Oma seura", false, "M21       12    3456789 12345 Rinne Aamu,Oma seura"},
      {"club text cut at 32", 0, "Urheiluseura Pohjoisen Tuulen Pojat ry", false,
       "M21       12    3456789 12345 Rinne Aamu,Urheiluseura Pohjoisen Tuulen Po"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Kilpailija& k = *kilpailijat[karsina];
    // All the flags are written for each row, so the missing sport id of one row does not carry
    // over to the next.
    k.Flags = t.ei_sporttiid ? std::uint32_t{TILA_EI_SPORTTIID} : 0u;
    char rivi[300];
    // With the buffer full of 'X', a line left without its ending zero would show stray characters
    // in the comparison.
    std::memset(rivi, 'X', sizeof rivi);
    const int pituus = Kilpailijarivi_Koodeineen(karsina, rivi, t.leveys, t.seura);
    EXPECT_EQ(std::string(rivi), t.rivi);
    EXPECT_EQ(pituus, static_cast<int>(std::strlen(t.rivi)));
  }
}

TEST_F(Rivitesti, ShortCompetitorLineAndClassLine) {
  char rivi[200];
  // 3 + 2 + 2 + 2 + 10 = 19; the return value leaves out the ending zero.
  EXPECT_EQ(Kilpailijan_Lyhyt_Rivi(karsina, rivi), 19);
  EXPECT_STREQ(rivi, "M21  12  Rinne Aamu");
  EXPECT_EQ(Kilpailijan_Lyhyt_Rivi(karsina + 1, rivi), 0);  // a slot not in use
  // The buffer is emptied for an unused slot, so the line of the previous competitor is not shown
  // again.
  EXPECT_STREQ(rivi, "");
  EXPECT_EQ(Kilpailijarivi_Koodeineen(-1, rivi, 40, nullptr), 0);

  EXPECT_EQ(Sarjan_Listateksti(m21, rivi), 16);
  EXPECT_STREQ(rivi, "3: M21 Miehet 21");
  sarjat[m21].Seqno = 0;
  // "Ei" replaces the order number when it is 0, which makes the line one character longer. The
  // case below shows the same for -1, and that spaces in front of the class code are dropped.
  EXPECT_EQ(Sarjan_Listateksti(m21, rivi), 17);
  EXPECT_STREQ(rivi, "Ei: M21 Miehet 21");
  sarjat[m21].Seqno = -1;
  Kopioi_Teksti_Kenttaan(sarjat[m21].Class, "  H35", sizeof sarjat[m21].Class);
  EXPECT_EQ(Sarjan_Listateksti(m21, rivi), 17);
  EXPECT_STREQ(rivi, "Ei: H35 Miehet 21");
}

// ---- Same course -----------------------------------------------------------------------------

TEST_F(Sarjavalinnat, SameCourseByDistanceAndSplitPoints) {
  const int a = Sarja("A", 1);
  const int b = Sarja("B", 2);
  // The vectors are only lent to the class table. They must live until the last comparison, and
  // TearDown clears the pointers without freeing them.
  std::vector<Valiaikapiste> ta(48), tb(48);
  // The distance is compared first, then the number of points, then each point. With no points the
  // tables do not matter, so one missing table still gives the same course. With a point counted
  // but a table missing, the courses cannot be matched and the answer is false.
  const struct {
    const char* nimi;
    std::uint32_t matka_a, matka_b;
    bool taulu_a, taulu_b;
    int pisteita_a, pisteita_b;
    std::vector<std::int32_t> pisteet_a, pisteet_b;
    bool sama;
  } tapaukset[] = {
      {"distances differ", 5000, 6000, false, false, 0, 0, {}, {}, false},
      {"no tables", 5000, 5000, false, false, 0, 0, {}, {}, true},
      {"counts differ", 5000, 5000, true, true, 2, 1, {1000, 2000}, {1000}, false},
      {"no points in either table", 5000, 5000, true, false, 0, 0, {}, {}, true},
      {"same points", 5000, 5000, true, true, 2, 2, {1000, 2500}, {1000, 2500}, true},
      {"a point differs", 5000, 5000, true, true, 2, 2, {1000, 2500}, {1000, 2600}, false},
      {"points without a table", 5000, 5000, true, false, 1, 1, {1000}, {}, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Wipes the points of the previous row from both tables, so only those listed for this row are
    // in use.
    for (int i = 0; i < 48; ++i) ta[i].Matka = tb[i].Matka = 999999;
    for (std::size_t i = 0; i < t.pisteet_a.size(); ++i) ta[i].Matka = t.pisteet_a[i];
    for (std::size_t i = 0; i < t.pisteet_b.size(); ++i) tb[i].Matka = t.pisteet_b[i];
    sarjat[a].Distance = t.matka_a;
    sarjat[b].Distance = t.matka_b;
    sarjat[a].IntermedTable = t.taulu_a ? ta.data() : nullptr;
    sarjat[b].IntermedTable = t.taulu_b ? tb.data() : nullptr;
    sarjat[a].Intermedpoints = static_cast<std::uint8_t>(t.pisteita_a);
    sarjat[b].Intermedpoints = static_cast<std::uint8_t>(t.pisteita_b);
    EXPECT_EQ(Sarjoilla_Sama_Reitti(a, b), t.sama);
    // The answer must not depend on the order of the two classes, so each case is asked both ways.
    EXPECT_EQ(Sarjoilla_Sama_Reitti(b, a), t.sama);
  }
  // A class runs its own course whatever its distance.
  EXPECT_TRUE(Sarjoilla_Sama_Reitti(a, a));
  // Index 0 is not a class, and 5000 belongs to none of those made; both give false and not an
  // error.
  EXPECT_FALSE(Sarjoilla_Sama_Reitti(a, 0));
  EXPECT_FALSE(Sarjoilla_Sama_Reitti(a, 5000));
}

// ---- Combined classes ---------------------------------------------------------------------------

TEST_F(Sarjavalinnat, MembersOfACombinedClass) {
  h21 = Sarja("H21", 1);
  const int v = Sarja("V", 2, SARJATYYPPI_VIRTUAALI);
  const int eka = Lisaa_Kilpailija(h21, 1, "Eka", 0);
  const int toka = Lisaa_Kilpailija(h21, 2, "Toka", 0);
  ASSERT_GE(eka, 0);
  ASSERT_GE(toka, 0);
  // Zeroed only after the classes and competitors are in place, so the counts below come from the
  // membership calls alone.
  muutoslaskuri = 0;
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(v, toka), 0);  // no set yet
  // -2 means that the class is not a combined one. The call must leave no trace: no set is
  // allocated and no change is counted.
  EXPECT_EQ(Lisaa_Virtuaalisarjaan(h21, toka), -2);
  EXPECT_EQ(sarjat[h21].MemberSet, nullptr);
  EXPECT_EQ(muutoslaskuri, 0u);
  // Success returns the competitor's slot, not a flag. The set is allocated on this first
  // addition, which is why the membership question before it had to cope with a null pointer.
  EXPECT_EQ(Lisaa_Virtuaalisarjaan(v, toka), toka);
  ASSERT_NE(sarjat[v].MemberSet, nullptr);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(v, toka), 0);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(v, eka), 0);
  EXPECT_EQ(muutoslaskuri, 1u);
  // The last slot of the table fits in the set ((1200 + 15) / 8 bytes).
  EXPECT_EQ(Lisaa_Virtuaalisarjaan(v, 1199), 1199);
  // (1200 + 15) / 8 is 151 bytes, or 1208 bits, enough for slots 0 to 1199. Membership goes by
  // slot number alone; this test puts no competitor in 1199.
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(v, 1199), 0);
  // Slots outside 0 to 1199 are refused with -1 before the set is touched, and asking about one
  // answers 0.
  EXPECT_EQ(Lisaa_Virtuaalisarjaan(v, 1200), -1);
  EXPECT_EQ(Lisaa_Virtuaalisarjaan(v, -1), -1);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(v, 1200), 0);
  // Two additions succeeded; the refused ones did not raise the counter.
  EXPECT_EQ(muutoslaskuri, 2u);
}

}  // namespace
