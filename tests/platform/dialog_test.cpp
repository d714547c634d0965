// Dialogs from templates: the modal loop, the controls and their
// notifications, modeless dialogs and the dialog-item helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// Checks dialogs built from templates in memory: tables of controls are registered by name, a test
// queues a script for a name, and the modal call runs that script against the live dialog before
// it returns the dialog's result. Dialog procedures record what they are sent in file-wide state,
// which is cleared before a test relies on it and compared once the dialog has been used. Modeless
// dialogs are driven directly, with the message queue pumped where input or notifications are
// waiting. The later tests cover owner drawing, tab stops, list keys and resizing by reading back
// pixels and recorded messages.
enum : int {
  IDC_NIMI = 101,
  IDC_KOODI = 102,
  IDC_VALINTA = 103,
  IDC_MERKINTA = 104,  // a check box that does not toggle itself
  IDC_A1 = 111,
  IDC_A2 = 112,
  IDC_A3 = 113,
  IDC_B1 = 121,
  IDC_B2 = 122,
  IDC_SARJA = 131,
  IDC_LISTA = 141,
  IDC_TALLENNA = 150,
  IDC_OTSIKKO = 160,
  IDC_RYHMA = 161,
};

// The first radio button of a group.
constexpr DWORD kFirstRadio = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;

// The order matters for the radio buttons: WS_GROUP on A1 and B1 starts a group, so A1 to A3
// belong together and B1 and B2 together. The 5 after the code field is its text limit. The
// default button is IDC_TALLENNA and not OK, which the test of the Enter key rests on.
const DlgControl kControls[] = {
    {IDC_OTSIKKO, Ctl::Static, "&Nimi", 7, 7, 40, 10, 0},
    {IDC_NIMI, Ctl::Edit, "", 50, 5, 100, 12, 0},
    {IDC_KOODI, Ctl::Edit, "", 50, 20, 50, 12, ES_UPPERCASE, 5},
    {IDC_VALINTA, Ctl::CheckBox, "Valittu", 7, 36, 70, 10, BS_AUTOCHECKBOX},
    {IDC_MERKINTA, Ctl::CheckBox, "Merkitty", 80, 36, 70, 10, BS_CHECKBOX},
    {IDC_RYHMA, Ctl::GroupBox, "Lähtö", 5, 50, 150, 50, 0},
    {IDC_A1, Ctl::Radio, "Väli", 10, 60, 40, 10, kFirstRadio},
    {IDC_A2, Ctl::Radio, "Yhteis", 55, 60, 40, 10, BS_AUTORADIOBUTTON},
    {IDC_A3, Ctl::Radio, "Takaa-ajo", 100, 60, 50, 10, BS_AUTORADIOBUTTON},
    {IDC_B1, Ctl::Radio, "Aika", 10, 80, 40, 10, kFirstRadio},
    {IDC_B2, Ctl::Radio, "Pisteet", 55, 80, 40, 10, BS_AUTORADIOBUTTON},
    {IDC_SARJA, Ctl::ComboBox, "", 7, 105, 80, 60, CBS_DROPDOWNLIST},
    {IDC_LISTA, Ctl::ListBox, "", 95, 105, 60, 40, LBS_NOTIFY},
    {IDC_TALLENNA, Ctl::Button, "&Tallenna", 7, 150, 45, 14, BS_DEFPUSHBUTTON},
    {IDOK, Ctl::Button, "OK", 57, 150, 45, 14, BS_PUSHBUTTON},
    {IDCANCEL, Ctl::Button, "Peruuta", 107, 150, 45, 14, BS_PUSHBUTTON},
};
// The style has no WS_VISIBLE, so a test that opens this template modeless and needs focus or keys
// calls ShowWindow itself. The count comes from the table, so a control added there is taken
// along.
const DlgTemplate kKoe = {"KOE_DIALOGI", "Koedialogi", 20, 20, 160, 170, DWORD{DS_MODALFRAME} | WS_CAPTION | WS_SYSMENU,
                          kControls, static_cast<int>(std::size(kControls))};

// A dialog for the message tables of the lists and the edit kinds.
enum : int {
  IDC_LAJITELTU = 201,
  IDC_MUOKATTAVA = 202,
  IDC_MONIVALINTA = 203,
  IDC_NUMERO = 204,
  IDC_LUKU = 205,
  IDC_RIVIT = 206,
  IDC_LAJITELTU_LISTA = 207,
};
// These ids do not overlap with those of the first template. When CALLBACK_Koe serves this dialog
// too, its start-up messages therefore find none of these controls, and the lists begin empty, as
// the tests count on.
const DlgControl kListControls[] = {
    {IDC_LAJITELTU, Ctl::ComboBox, "", 5, 5, 80, 60, CBS_DROPDOWNLIST | CBS_SORT},
    {IDC_MUOKATTAVA, Ctl::ComboBox, "", 5, 20, 80, 60, CBS_DROPDOWN},
    {IDC_MONIVALINTA, Ctl::ListBox, "", 90, 5, 60, 50, LBS_NOTIFY | LBS_EXTENDEDSEL},
    {IDC_NUMERO, Ctl::Edit, "", 5, 35, 50, 12, ES_NUMBER},
    {IDC_LUKU, Ctl::Edit, "vain luku", 5, 50, 50, 12, ES_READONLY},
    {IDC_RIVIT, Ctl::Edit, "", 5, 65, 80, 30, DWORD{ES_MULTILINE} | ES_WANTRETURN},
    {IDC_LAJITELTU_LISTA, Ctl::ListBox, "", 90, 60, 60, 40, LBS_SORT},
    {IDOK, Ctl::Button, "OK", 5, 100, 40, 14, BS_DEFPUSHBUTTON},
};
const DlgTemplate kListat = {"KOE_LISTAT", "Listat", 0, 0, 160, 120, WS_CAPTION | WS_VISIBLE, kListControls,
                             static_cast<int>(std::size(kListControls))};

// A combo box whose list is always open under its edit.
constexpr int IDC_AUKI = 301;
const DlgControl kOpenComboControls[] = {
    {IDC_AUKI, Ctl::ComboBox, "", 5, 5, 150, 60, DWORD{CBS_SIMPLE} | WS_VSCROLL},
};
const DlgTemplate kAuki = {"KOE_AUKI", "Auki", 0, 0, 160, 70, WS_CAPTION | WS_VISIBLE, kOpenComboControls,
                           static_cast<int>(std::size(kOpenComboControls))};

// What the dialog procedure saw.
struct Seen {
  // The lParam of WM_INITDIALOG, which carries the last argument of DialogBoxParam or
  // CreateDialogParam.
  LPARAM initParam = 0;
  int inits = 0;
  // Kept in order of arrival, so a test can check the sequence of notifications as well as their
  // number.
  std::vector<std::pair<int, int>> commands;  // (id, notification)
  bool destroyed = false;
  // Both parts have to match, since one control sends several kinds: the name field, for example,
  // sends EN_CHANGE as well as EN_SETFOCUS and EN_KILLFOCUS.
  int Count(int id, int code) const {
    int n = 0;
    for (const auto& c : commands) n += (c.first == id && c.second == code) ? 1 : 0;
    return n;
  }
};
// File-wide because a dialog procedure is a plain function and cannot capture a test's locals.
// SetUp replaces it; a test that opens several dialogs gets the sum of their notifications unless
// it resets this in between.
Seen seen;

// The values the dialog read when OK was pressed.
struct Values {
  std::string nimi, koodi;
  // 99 is no check state, and the -2 below is neither an index nor the -1 of CB_ERR and LB_ERR, so
  // a field that was never filled in can be told from every real answer.
  UINT valinta = 99, merkinta = 99;
  // In the order A1, A2, A3, B1, B2. Entries are appended, so a second OK without a reset would
  // make ten of them.
  std::vector<UINT> radios;
  LRESULT sarja = -2, lista = -2;
};
Values values;

// Fills the controls at the start, records every WM_COMMAND and, on OK, copies the controls into
// values before ending with 77; Cancel ends with 33. Neither number equals IDOK or IDCANCEL, so a
// test can tell a result given by this procedure from one supplied by the modal loop.
INT_PTR CALLBACK_Koe(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ++seen.inits;
      seen.initParam = lParam;
      for (const char* s : {"M21", "N21", "H35"}) SendDlgItemMessage(dlg, IDC_SARJA, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      for (const char* s : {"Aalto", "Berg", "Carlsson"}) SendDlgItemMessage(dlg, IDC_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendDlgItemMessage(dlg, IDC_SARJA, CB_SETCURSEL, 0, 0);
      SendDlgItemMessage(dlg, IDC_LISTA, LB_SETCURSEL, 2, 0);
      CheckRadioButton(dlg, IDC_A1, IDC_A3, IDC_A1);
      CheckRadioButton(dlg, IDC_B1, IDC_B2, IDC_B1);
      // This makes the edit send EN_CHANGE while the dialog is still being set up. Each opened
      // dialog with this field therefore has one such entry before the test does anything, which
      // is why later counts read 1 + n.
      SetDlgItemText(dlg, IDC_NIMI, "Alku");
      // TRUE leaves the first focus to the system, which puts it on the name field and selects its
      // text. CALLBACK_CaretAfterText returns FALSE to keep its own choice.
      return TRUE;
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      // Recorded before it is acted on, so the press that ends the dialog is counted too.
      seen.commands.emplace_back(id, HIWORD(wParam));
      if (id == IDOK) {
        char buffer[64];
        // The controls have to be read here, ahead of EndDialog: the window no longer exists when
        // the modal call returns to the test.
        GetDlgItemText(dlg, IDC_NIMI, buffer, sizeof buffer);
        values.nimi = buffer;
        GetDlgItemText(dlg, IDC_KOODI, buffer, sizeof buffer);
        values.koodi = buffer;
        values.valinta = IsDlgButtonChecked(dlg, IDC_VALINTA);
        values.merkinta = IsDlgButtonChecked(dlg, IDC_MERKINTA);
        for (int r : {IDC_A1, IDC_A2, IDC_A3, IDC_B1, IDC_B2}) values.radios.push_back(IsDlgButtonChecked(dlg, r));
        values.sarja = SendDlgItemMessage(dlg, IDC_SARJA, CB_GETCURSEL, 0, 0);
        values.lista = SendDlgItemMessage(dlg, IDC_LISTA, LB_GETCURSEL, 0, 0);
        EndDialog(dlg, 77);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 33);
      }
      return TRUE;
    }
    case WM_DESTROY:
      seen.destroyed = true;
      return FALSE;
    default:
      return FALSE;
  }
}

LRESULT PlainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A top-level window of its own class and procedure.
HWND MakeWindow(const char* className, WNDPROC proc, DWORD style, int width, int height) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.lpszClassName = className;
  // SetUp asks for the same class name before each test, so the result is not looked at; callers
  // check the window handle instead.
  RegisterClass(&wc);
  return CreateWindow(className, "Koe", style, 10, 10, width, height, nullptr, nullptr, GetModuleHandle(nullptr),
                      nullptr);
}

// The owner window made here is what the modal tests watch: it must be disabled while a dialog is
// open over it and enabled again afterwards. Templates used by a single test or a few are
// registered by those tests themselves.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seen = Seen{};
    values = Values{};
    // Cleared here and in TearDown, so a script left queued by a test that stopped early cannot
    // answer a dialog of the next one.
    pftest::ClearDialogScripts();
    RegisterDialogTemplate(&kKoe);
    RegisterDialogTemplate(&kListat);
    RegisterDialogTemplate(&kAuki);
    main_ = MakeWindow("KoeIkkuna", PlainWndProc, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // A test may have destroyed the owner already, as the one with the child dialog does.
    if (IsWindow(main_)) DestroyWindow(main_);
  }
  HWND main_ = nullptr;
};

// Follows one modal dialog from opening to result. The script notes what can be seen only while
// the dialog is open, such as the disabled owner; the rest is checked afterwards from seen and
// values.
TEST_F(DialogTest, ModalScriptSetsControlsAndOkReturnsEndDialogResult) {
  HWND shown = nullptr;
  BOOL ownerEnabledDuring = TRUE;
  int enChangesBeforeScript = -1;
  int selChangesAfterProgramSet = -1;
  pftest::OnDialog("KOE_DIALOGI", [&](HWND dlg) {
    shown = dlg;
    ownerEnabledDuring = IsWindowEnabled(main_);
    enChangesBeforeScript = seen.Count(IDC_NIMI, EN_CHANGE);
    pftest::TypeText(dlg, IDC_NIMI, "Matti");
    // Seven characters against a limit of five: "abc12" gets in and is raised to "ABC12", while
    // "3x" is dropped.
    pftest::TypeText(dlg, IDC_KOODI, "abc123x");
    pftest::Click(dlg, IDC_VALINTA);
    pftest::Click(dlg, IDC_MERKINTA);
    // A2 and then A3 are pressed in the first group, which started on A1, and B2 in the second,
    // which started on B1. The states end as 0, 0, 1 and 0, 1, with no press in one group touching
    // the other.
    pftest::Click(dlg, IDC_A2);
    pftest::Click(dlg, IDC_A3);
    pftest::Click(dlg, IDC_B2);
    // The program's own choices do not notify; the operator's do.
    SendDlgItemMessage(dlg, IDC_SARJA, CB_SETCURSEL, 2, 0);
    SendDlgItemMessage(dlg, IDC_LISTA, LB_SETCURSEL, 1, 0);
    // Counted before the operator's choice on the next line, so a notification caused by either
    // program-made selection would show as more than 0.
    selChangesAfterProgramSet = seen.Count(IDC_SARJA, CBN_SELCHANGE) + seen.Count(IDC_LISTA, LBN_SELCHANGE);
    // The program left the combo box on item 2, so choosing item 1 is a real change and gives the
    // single CBN_SELCHANGE counted below. The list box stays on the program's choice, 1.
    pftest::ChooseComboItem(dlg, IDC_SARJA, 1);
    pftest::Click(dlg, IDOK);
  });
  INT_PTR result = DialogBoxParam(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe, 4242);

  EXPECT_EQ(result, 77);
  EXPECT_EQ(seen.inits, 1);
  EXPECT_EQ(seen.initParam, 4242);
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_TRUE(seen.destroyed);

  // SetDlgItemText in WM_INITDIALOG notified once; typing notifies per key.
  EXPECT_EQ(enChangesBeforeScript, 1);
  // One comes from WM_INITDIALOG and five from the letters of "Matti". The earlier text "Alku" is
  // replaced by the typing without a notification of its own.
  EXPECT_EQ(seen.Count(IDC_NIMI, EN_CHANGE), 1 + 5);
  EXPECT_EQ(values.nimi, "Matti");
  EXPECT_EQ(values.koodi, "ABC12");  // upper case, at most 5 characters

  EXPECT_EQ(values.valinta, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(values.merkinta, static_cast<UINT>(BST_UNCHECKED));  // BS_CHECKBOX leaves it to the program
  EXPECT_EQ(seen.Count(IDC_VALINTA, BN_CLICKED), 1);
  EXPECT_EQ(seen.Count(IDC_MERKINTA, BN_CLICKED), 1);
  // Each group keeps one choice of its own.
  EXPECT_EQ(values.radios, (std::vector<UINT>{0, 0, 1, 0, 1}));
  EXPECT_EQ(seen.Count(IDC_A2, BN_CLICKED), 1);
  EXPECT_EQ(seen.Count(IDC_A3, BN_CLICKED), 1);
  EXPECT_EQ(seen.Count(IDC_B2, BN_CLICKED), 1);

  EXPECT_EQ(selChangesAfterProgramSet, 0);
  EXPECT_EQ(seen.Count(IDC_SARJA, CBN_SELCHANGE), 1);
  EXPECT_EQ(seen.Count(IDC_LISTA, LBN_SELCHANGE), 0);
  EXPECT_EQ(values.sarja, 1);
  EXPECT_EQ(values.lista, 1);
  EXPECT_EQ(seen.Count(IDOK, BN_CLICKED), 1);
}

TEST_F(DialogTest, ProgramSetTextOfEditNotifiesEvenWhenUnchanged) {
  int before = -1, afterFirst = -1, afterSame = -1;
  pftest::OnDialog("KOE_DIALOGI", [&](HWND dlg) {
    before = seen.Count(IDC_NIMI, EN_CHANGE);
    SetDlgItemText(dlg, IDC_NIMI, "Uusi");
    afterFirst = seen.Count(IDC_NIMI, EN_CHANGE);
    // Setting equal text must notify again, so a shortcut that skips unchanged text would break
    // the count of before + 2.
    SetDlgItemText(dlg, IDC_NIMI, "Uusi");
    afterSame = seen.Count(IDC_NIMI, EN_CHANGE);
    SetDlgItemText(dlg, IDC_KOODI, "ääkk");
    char buffer[16];
    GetDlgItemText(dlg, IDC_KOODI, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "ÄÄKK");  // ES_UPPERCASE applies to the program's text too
    pftest::Click(dlg, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe, 0), 77);
  EXPECT_EQ(afterFirst, before + 1);
  EXPECT_EQ(afterSame, before + 2);
}

TEST_F(DialogTest, CloseBoxAndLeftOpenScriptBothCancel) {
  // The script is queued under the name in lower case and the dialog opened in upper case, so the
  // two must be matched without regard to case.
  pftest::OnDialog("koe_dialogi", [](HWND dlg) { SendMessage(dlg, WM_CLOSE, 0, 0); });
  // 33 shows that WM_CLOSE was turned into an IDCANCEL command and ended by the procedure's own
  // Cancel branch; a result made by the loop would be IDCANCEL itself.
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe), 33);
  EXPECT_EQ(seen.Count(IDCANCEL, BN_CLICKED), 1);

  // A script that leaves the dialog open: cancelled through the dialog procedure.
  seen = Seen{};
  pftest::OnDialog("KOE_DIALOGI", [](HWND) {});
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe), 33);
  EXPECT_EQ(seen.Count(IDCANCEL, BN_CLICKED), 1);
}

// Never calls EndDialog, so a modal dialog using it ends only through its script or through the
// loop itself.
INT_PTR CALLBACK_IgnoresEverything(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

TEST_F(DialogTest, DialogThatIgnoresCancelIsStillEndedAfterItsScript) {
  pftest::OnDialog("KOE_DIALOGI", [](HWND) {});
  // The procedure ignored the cancel command and gave no result, so the loop supplies IDCANCEL,
  // where CALLBACK_Koe would have given 33.
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_IgnoresEverything), IDCANCEL);
}

TEST_F(DialogTest, AnyDialogScriptServesEveryDialogWithoutItsOwn) {
  std::vector<std::string> names;
  pftest::OnAnyDialog([&names](HWND dlg, const std::string& name) {
    names.push_back(name);
    pftest::Click(dlg, IDOK);
  });
  // A script for a name goes before the general one even when queued later, and it serves one
  // dialog only. This one ends the dialog directly, without a press of OK.
  pftest::OnDialog("KOE_DIALOGI", [](HWND dlg) { EndDialog(dlg, 5); });
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe), 5);
  EXPECT_TRUE(names.empty());
  // Not used up: it answers each dialog that comes, given the template's own name.
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "koe_dialogi", main_, CALLBACK_Koe), 77);
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_LISTAT", main_, CALLBACK_Koe), 77);
  EXPECT_EQ(names, (std::vector<std::string>{"KOE_DIALOGI", "KOE_LISTAT"}));
  // Three dialogs but two presses: the first was ended by EndDialog in its own script, the other
  // two by the general script's click.
  EXPECT_EQ(seen.Count(IDOK, BN_CLICKED), 2);
}

TEST_F(DialogTest, UnknownTemplateFails) {
  // The two calls report an unknown name differently, -1 from the modal one and null from the
  // modeless one, and in neither case is the dialog procedure called.
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "EI_OLE", main_, CALLBACK_Koe, 0), -1);
  EXPECT_EQ(CreateDialogParam(GetModuleHandle(nullptr), "EI_OLE", main_, CALLBACK_Koe, 0), nullptr);
  EXPECT_EQ(seen.inits, 0);
}

// ---- The modal loop keeps the program's messages flowing --------------------------

int helperMessages = 0;
int ticks = 0;
HWND helperWindow = nullptr;

// Counts the message posted by CALLBACK_Waits. The window lies outside the dialog, so the count
// rises only if the modal loop serves other windows of the program as well.
LRESULT HelperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 5) {
    ++helperMessages;
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

INT_PTR CALLBACK_Waits(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    // Posted and not sent: a sent message would arrive at once and show nothing about the loop.
    // The timer below then gives the loop something to deliver to the dialog itself.
    PostMessage(helperWindow, WM_USER + 5, 0, 0);
    SetTimer(dlg, 7, 5, nullptr);
    return TRUE;
  }
  if (msg == WM_TIMER && wParam == 7) {
    ++ticks;
    // Done when the posted message came and the timer ran twice; the bound
    // only keeps a broken loop from hanging the test.
    if ((helperMessages > 0 && ticks >= 2) || ticks > 2000) {
      // Stopped before the dialog is ended, so no further tick can be counted.
      KillTimer(dlg, 7);
      // 5 means the posted message arrived; -5 is reached only through the bound on the ticks,
      // when it never did.
      EndDialog(dlg, helperMessages > 0 ? 5 : -5);
    }
    return TRUE;
  }
  return FALSE;
}

TEST_F(DialogTest, PostedMessagesAndTimersRunDuringModalLoop) {
  // Made before the dialog opens, because CALLBACK_Waits posts to this window while it handles
  // WM_INITDIALOG.
  helperWindow = MakeWindow("KoeApuri", HelperProc, WS_OVERLAPPED, 10, 10);
  ASSERT_NE(helperWindow, nullptr);
  helperMessages = 0;
  ticks = 0;
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Waits), 5);
  EXPECT_EQ(helperMessages, 1);
  EXPECT_GE(ticks, 2);
  DestroyWindow(helperWindow);
}

// ---- A dialog over a dialog -----------------------------------------------------------

INT_PTR CALLBACK_Inner(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  // Only OK ends this dialog. IDCANCEL falls through to FALSE, which the test with an unanswered
  // inner dialog depends on.
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
    EndDialog(dlg, 12);
    return TRUE;
  }
  return FALSE;
}

// The inner call is made inside the outer dialog's procedure, so its result is left here for the
// test to read.
INT_PTR innerResult = 0;

// Opens a second modal dialog while handling a button press of the first, so two modal loops are
// nested. That press returns early and is not recorded in seen; everything else goes on to
// CALLBACK_Koe.
INT_PTR CALLBACK_Outer(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && LOWORD(wParam) == IDC_TALLENNA) {
    innerResult = DialogBox(GetModuleHandle(nullptr), "KOE_LISTAT", dlg, CALLBACK_Inner);
    return TRUE;
  }
  return CALLBACK_Koe(dlg, msg, wParam, lParam);
}

TEST_F(DialogTest, ModalDialogOverModalDialog) {
  BOOL outerEnabledDuringInner = TRUE, outerEnabledAfterInner = FALSE, mainEnabledDuringInner = TRUE;
  HWND outer = nullptr;
  // Queued ahead of the outer dialog's script, yet not used by it, since scripts are matched by
  // template name. It presses nothing, so the inner dialog is left open when it returns.
  pftest::OnDialog("KOE_LISTAT", [&](HWND) {
    outerEnabledDuringInner = IsWindowEnabled(outer);
    mainEnabledDuringInner = IsWindowEnabled(main_);
  });
  pftest::OnDialog("KOE_DIALOGI", [&](HWND dlg) {
    outer = dlg;
    // The click comes back only after the inner dialog has opened, been answered and closed, so
    // the next line already sees the outer dialog enabled again.
    pftest::Click(dlg, IDC_TALLENNA);
    outerEnabledAfterInner = IsWindowEnabled(dlg);
    pftest::TypeText(dlg, IDC_NIMI, "Jatkuu");
    pftest::Click(dlg, IDOK);
  });
  // Reset so that a result left by another test cannot pass for this one.
  innerResult = 0;
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Outer), 77);
  // The inner script left its dialog open: it was cancelled, and its
  // procedure does not end on IDCANCEL, so the loop ended it.
  EXPECT_EQ(innerResult, IDCANCEL);
  EXPECT_FALSE(outerEnabledDuringInner);
  EXPECT_FALSE(mainEnabledDuringInner);
  EXPECT_TRUE(outerEnabledAfterInner);
  EXPECT_EQ(values.nimi, "Jatkuu");
  EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(DialogTest, InnerDialogAnswersItsOwnOk) {
  pftest::OnDialog("KOE_LISTAT", [](HWND dlg) { pftest::Click(dlg, IDOK); });
  pftest::OnDialog("KOE_DIALOGI", [](HWND dlg) {
    pftest::Click(dlg, IDC_TALLENNA);
    pftest::Click(dlg, IDCANCEL);
  });
  innerResult = 0;
  // The two results stay apart: 12 went to the call for the inner dialog, and 33, from the later
  // Cancel, to the outer one.
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Outer), 33);
  EXPECT_EQ(innerResult, 12);
}

TEST_F(DialogTest, ScriptsRunInTheOrderGivenAndClearRemovesThem) {
  std::vector<int> order;
  pftest::OnDialog("KOE_DIALOGI", [&order](HWND dlg) {
    order.push_back(1);
    pftest::Click(dlg, IDOK);
  });
  pftest::OnDialog("KOE_DIALOGI", [&order](HWND dlg) {
    order.push_back(2);
    pftest::Click(dlg, IDCANCEL);
  });
  // Each dialog uses up one script, the oldest first, so the first call is answered by OK and the
  // second by Cancel.
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe), 77);
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe), 33);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  pftest::OnDialog("KOE_DIALOGI", [&order](HWND) { order.push_back(3); });
  pftest::ClearDialogScripts();
  // No script left: the dialog runs until it ends itself, here from a posted message.
  struct Local {
    static INT_PTR CALLBACK_Proc(HWND dlg, UINT msg, WPARAM, LPARAM) {
      if (msg == WM_INITDIALOG) {
        // Posted so that EndDialog is called from the running loop. Ending inside WM_INITDIALOG
        // would take the path on which the loop never starts, which has its own test.
        PostMessage(dlg, WM_USER + 1, 0, 0);
        return TRUE;
      }
      if (msg == WM_USER + 1) {
        EndDialog(dlg, 8);
        return TRUE;
      }
      return FALSE;
    }
  };
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, Local::CALLBACK_Proc), 8);
  // Still two entries: the third script was removed before any dialog could run it.
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(DialogTest, EditFieldsReportFocus) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  ShowWindow(dlg, SW_SHOW);
  pftest::Pump();
  // Drops what came while the dialog was set up and shown, so the counts below concern only the
  // two SetFocus calls.
  seen.commands.clear();
  // The focus goes to the name field first, so that moving on gives a pair to check: EN_KILLFOCUS
  // from the field left and EN_SETFOCUS from the field entered.
  SetFocus(GetDlgItem(dlg, IDC_NIMI));
  SetFocus(GetDlgItem(dlg, IDC_KOODI));
  pftest::Pump();
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_KOODI));
  EXPECT_EQ(seen.Count(IDC_KOODI, EN_SETFOCUS), 1);
  EXPECT_EQ(seen.Count(IDC_NIMI, EN_KILLFOCUS), 1);
  DestroyWindow(dlg);
}

// Puts "2" into the name field with the caret after it and gives it the focus itself.
INT_PTR CALLBACK_CaretAfterText(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg != WM_INITDIALOG) return FALSE;
  SetDlgItemText(dlg, IDC_NIMI, "2");
  // Equal start and end make a caret without a selection, here at 1, just after the only
  // character.
  SendDlgItemMessage(dlg, IDC_NIMI, EM_SETSEL, 1, 1);
  SetFocus(GetDlgItem(dlg, IDC_NIMI));
  // FALSE says that the focus has been placed here. With TRUE the dialog would set it itself and
  // select the whole text, and the next key would replace the "2".
  return FALSE;
}

// Filled by the script in OpensOnKey, which captures nothing, and read by the test after the
// dialog has closed.
std::string typedAhead;

// Opens the dialog on its first key, as a screen that starts an entry by typing.
LRESULT OpensOnKey(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The key itself is not passed on: the "2" seen in the field is written there by
  // CALLBACK_CaretAfterText. Only the keys after it have to travel from the queue.
  if (msg == WM_KEYDOWN && wParam == '2') {
    pftest::OnDialog("KOE_DIALOGI", [](HWND dlg) {
      char text[32] = "";
      GetDlgItemText(dlg, IDC_NIMI, text, sizeof text);
      typedAhead = text;
    });
    // The modal loop runs inside the handling of this key, while the keys typed after it are still
    // queued for this window.
    DialogBoxParam(GetModuleHandle(nullptr), "KOE_DIALOGI", hwnd, CALLBACK_CaretAfterText, 0);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(DialogTest, ShownDialogKeepsTheSelectionItsProcedureSet) {
  DWORD start = 99, end = 99;
  std::string text;
  pftest::OnDialog("KOE_DIALOGI", [&](HWND dlg) {
    SendDlgItemMessage(dlg, IDC_NIMI, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // From the caret at 1 the text grows from "2" to "20" and "209". If showing the dialog had
    // selected the whole text, the first key would have replaced it and "09" would be left.
    pftest::PressKey(dlg, '0');
    pftest::PressKey(dlg, '9');
    char buffer[32] = "";
    GetDlgItemText(dlg, IDC_NIMI, buffer, sizeof buffer);
    text = buffer;
  });
  // The result is not looked at: this procedure never ends the dialog, so the loop ends it once
  // the script has returned.
  DialogBoxParam(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_CaretAfterText, 0);
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 1u);
  EXPECT_EQ(text, "209");
  // The system's own first focus selects the whole text of an edit.
  pftest::OnDialog("KOE_DIALOGI", [&](HWND dlg) {
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_NIMI));
    SendDlgItemMessage(dlg, IDC_NIMI, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  });
  DialogBoxParam(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe, 0);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);  // "Alku"
}

TEST_F(DialogTest, KeysTypedAheadOfAModalDialogReachItsFocusControl) {
  HWND hwnd = MakeWindow("AvaaNappaimesta", OpensOnKey, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200);
  ASSERT_NE(hwnd, nullptr);
  pftest::Pump();
  typedAhead.clear();
  std::vector<std::string> others;
  // Answers and names any dialog without a script of its own, so an unexpected one is reported by
  // the check on others and does not hold up the test.
  pftest::OnAnyDialog([&](HWND, const std::string& name) { others.push_back(name); });
  // Typed before anything runs: the first key opens the dialog.
  for (UINT key : {UINT{'2'}, UINT{'0'}, UINT{'9'}}) pftest::PressKey(hwnd, key);
  // The three keys are still queued here. The first opens the dialog from within this call, and
  // the other two, though addressed to hwnd, must end up in the dialog's focused field.
  pftest::Pump();
  pftest::ClearDialogScripts();
  EXPECT_EQ(typedAhead, "209");
  EXPECT_TRUE(others.empty());
  DestroyWindow(hwnd);
}

// Ends the dialog while it is still being set up, before the modal loop has had a turn.
INT_PTR CALLBACK_EndsAtOnce(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    EndDialog(dlg, 3);
    return TRUE;
  }
  return FALSE;
}

TEST_F(DialogTest, EndDialogDuringInitReturnsAtOnceAndKeepsTheScript) {
  int runs = 0;
  pftest::OnDialog("KOE_DIALOGI", [&runs](HWND dlg) {
    ++runs;
    pftest::Click(dlg, IDOK);
  });
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_EndsAtOnce), 3);
  // The dialog was over before its script could run, and the script is not thrown away. The next
  // dialog of that name takes it, which is why runs reaches 1 further down.
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe), 77);
  EXPECT_EQ(runs, 1);
}

TEST_F(DialogTest, OpenedDialogsListsEveryModalDialogMadeUntilCleared) {
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_EndsAtOnce), 3);
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "EI_OLE", main_, CALLBACK_Koe, 0), -1);
  pftest::OnDialog("KOE_DIALOGI", [](HWND dlg) { pftest::Click(dlg, IDOK); });
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe), 77);
  // Two names from three calls: the dialog that ended during its set-up counts as made, while the
  // unknown template made none.
  const std::vector<std::string> odotettu = {"KOE_DIALOGI", "KOE_DIALOGI"};
  EXPECT_EQ(pftest::OpenedDialogs(), odotettu);
  pftest::ClearDialogScripts();
  EXPECT_TRUE(pftest::OpenedDialogs().empty());
}

// Kept beyond the call so that the test can ask whether the window was destroyed.
HWND quitDialog = nullptr;

INT_PTR CALLBACK_Quits(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    quitDialog = dlg;
    PostQuitMessage(4);
    return TRUE;
  }
  return FALSE;
}

TEST_F(DialogTest, QuitMessageEndsModalLoopAndStaysQueued) {
  // No script is queued, so the quit message alone has to end the loop. The return value is left
  // unchecked.
  DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Quits);
  EXPECT_FALSE(IsWindow(quitDialog));
  EXPECT_TRUE(IsWindowEnabled(main_));
  MSG msg{};
  // The modal loop may not swallow WM_QUIT, or the program's main loop would never learn of it.
  // Taking it out with PM_REMOVE also keeps it from ending a loop in a later test.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 4u);
}

// ---- Modeless dialogs ----------------------------------------------------------------

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed) {
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe, 99);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_EQ(seen.initParam, 99);
  EXPECT_TRUE(IsWindowEnabled(main_));  // a modeless dialog leaves its owner alone
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, IDC_KOODI)), IDC_KOODI);
  EXPECT_EQ(GetParent(GetDlgItem(dlg, IDC_KOODI)), dlg);
  char caption[32];
  GetWindowText(dlg, caption, sizeof caption);
  EXPECT_STREQ(caption, "Koedialogi");

  // Buttons work without a modal loop too.
  pftest::Click(dlg, IDC_VALINTA);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_VALINTA), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(seen.Count(IDC_VALINTA, BN_CLICKED), 1);

  // Fetched while the dialog exists, since GetDlgItem finds nothing afterwards. The old handle
  // then shows that the controls went with the dialog.
  HWND edit = GetDlgItem(dlg, IDC_NIMI);
  EXPECT_TRUE(DestroyWindow(dlg));
  EXPECT_FALSE(IsWindow(dlg));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_TRUE(seen.destroyed);
  EXPECT_EQ(GetDlgItem(dlg, IDC_NIMI), nullptr);
}

// Dialog units turn into the pixels the template's controls were placed at.
TEST_F(DialogTest, MapDialogRectGivesThePixelsOfTheTemplatesControls) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  // Edges worked out from the control's position and size of 50, 5, 100, 12: the right edge is 50
  // + 100 = 150 and the bottom 5 + 12 = 17. They must follow the template if that row changes.
  RECT r{50, 5, 150, 17};  // IDC_NIMI of the template
  ASSERT_TRUE(MapDialogRect(dlg, &r));
  const RECT nimi = pftest::RectIn(GetDlgItem(dlg, IDC_NIMI), dlg);
  EXPECT_EQ(r.left, nimi.left);
  EXPECT_EQ(r.top, nimi.top);
  EXPECT_EQ(r.right, nimi.right);
  EXPECT_EQ(r.bottom, nimi.bottom);
  // The field is 100 units wide and must come out wider than 100 pixels, so a mapping that handed
  // back its input would not pass even if the controls were placed by the same rule.
  EXPECT_GT(r.right - r.left, 100);
  // Not a dialog, or nothing to map: refused, the rectangle left alone.
  RECT ennallaan{1, 2, 3, 4};
  EXPECT_FALSE(MapDialogRect(main_, &ennallaan));
  EXPECT_EQ(ennallaan.right, 3);
  EXPECT_FALSE(MapDialogRect(dlg, nullptr));
  DestroyWindow(dlg);
}

TEST_F(DialogTest, EndDialogOnModelessDialogHidesIt) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_LISTAT", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(IsWindowVisible(dlg));  // WS_VISIBLE in the template
  // With no modal loop to collect the result and take the window down, EndDialog only hides it.
  // The handle stays valid, and the caller still has to destroy it.
  EXPECT_TRUE(EndDialog(dlg, 1));
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_FALSE(IsWindowVisible(dlg));
  DestroyWindow(dlg);
  EXPECT_FALSE(EndDialog(main_, 1));  // not a dialog
}

// Uses the id of the first template's name field, so CALLBACK_Koe finds it at start-up and writes
// "Alku" over the "sivu" given here.
const DlgControl kPageControls[] = {
    {IDC_NIMI, Ctl::Edit, "sivu", 5, 5, 80, 12, 0},
};
// WS_CHILD places the dialog inside its parent window and ties its life to it, where the other
// templates make windows of their own.
const DlgTemplate kSivu = {"KOE_SIVU", "", 10, 10, 100, 40, DWORD{WS_CHILD} | WS_VISIBLE, kPageControls, 1};

TEST_F(DialogTest, ChildTemplateMakesADialogInsideItsParent) {
  RegisterDialogTemplate(&kSivu);
  HWND page = CreateDialog(GetModuleHandle(nullptr), "KOE_SIVU", main_, CALLBACK_Koe);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(GetParent(page), main_);
  EXPECT_TRUE(IsWindowVisible(page));
  char text[16];
  GetDlgItemText(page, IDC_NIMI, text, sizeof text);
  EXPECT_STREQ(text, "Alku");  // set by WM_INITDIALOG over the template text
  pftest::TypeText(page, IDC_NIMI, "ab");
  EXPECT_EQ(seen.Count(IDC_NIMI, EN_CHANGE), 1 + 2);  // WM_INITDIALOG set "Alku" once
  HWND edit = GetDlgItem(page, IDC_NIMI);
  // Destroying the parent has to take the page and its edit along. TearDown then finds main_ gone
  // and leaves it alone.
  DestroyWindow(main_);
  EXPECT_FALSE(IsWindow(page));
  EXPECT_FALSE(IsWindow(edit));
}

INT_PTR CALLBACK_Result(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_USER + 10) {
    // The TRUE returned by a dialog procedure only says that the message was handled. The value
    // for the sender goes through this slot, so it has to be set before returning.
    SetWindowLongPtr(dlg, DWLP_MSGRESULT, 1234);
    return TRUE;
  }
  return FALSE;
}

TEST_F(DialogTest, HandledMessageAnswersWithMsgResult) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_LISTAT", main_, CALLBACK_Result);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(SendMessage(dlg, WM_USER + 10, 0, 0), 1234);
  SetWindowLongPtr(dlg, DWLP_USER, 555);
  EXPECT_EQ(GetWindowLongPtr(dlg, DWLP_USER), 555);
  DestroyWindow(dlg);
}

// ---- Keys ---------------------------------------------------------------------------

TEST_F(DialogTest, EnterPressesDefaultButtonAndEscCancels) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  ShowWindow(dlg, SW_SHOW);
  // The key goes to an edit, and the dialog turns it into a press of its default button. That is
  // IDC_TALLENNA by its BS_DEFPUSHBUTTON style, so OK must stay unpressed. The key is queued and
  // takes effect in the Pump that follows.
  pftest::PressKey(GetDlgItem(dlg, IDC_NIMI), VK_RETURN);
  pftest::Pump();
  EXPECT_EQ(seen.Count(IDC_TALLENNA, BN_CLICKED), 1);
  EXPECT_EQ(seen.Count(IDOK, BN_CLICKED), 0);
  pftest::PressKey(GetDlgItem(dlg, IDC_NIMI), VK_ESCAPE);
  pftest::Pump();
  EXPECT_EQ(seen.Count(IDCANCEL, BN_CLICKED), 1);
  // Still needed although Esc led to EndDialog: a modeless dialog is only hidden by that.
  DestroyWindow(dlg);
}

// ---- Combo boxes and list boxes --------------------------------------------------------

LRESULT Send(HWND dlg, int id, UINT msg, WPARAM wParam, const char* text) {
  // The pointer also serves as the receiving buffer for CB_GETLBTEXT and LB_GETTEXT. The parameter
  // is const, so the compiler will not object to a literal there; the caller must pass a writable
  // array.
  return SendDlgItemMessage(dlg, id, msg, wParam, reinterpret_cast<LPARAM>(text));
}

// An index out of range becomes the visible "<err>", so it cannot be mistaken for an item with
// empty text.
std::string ComboText(HWND dlg, int id, int index) {
  char buffer[64] = "";
  LRESULT n = Send(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(index), buffer);
  return n < 0 ? "<err>" : std::string(buffer);
}

TEST_F(DialogTest, SortedComboBoxMessages) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_LISTAT", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  const int id = IDC_LAJITELTU;
  // Sorting ignores case: the order becomes H21, M21, m35, N21, Ähtäri, with m35 between M21 and
  // N21. A comparison by character code would have put m35 after N21.
  for (const char* s : {"N21", "m35", "H21", "M21", "Ähtäri"}) Send(dlg, id, CB_ADDSTRING, 0, s);
  ASSERT_EQ(SendDlgItemMessage(dlg, id, CB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(ComboText(dlg, id, 0), "H21");
  EXPECT_EQ(ComboText(dlg, id, 1), "M21");
  EXPECT_EQ(ComboText(dlg, id, 2), "m35");
  EXPECT_EQ(ComboText(dlg, id, 3), "N21");
  EXPECT_EQ(ComboText(dlg, id, 5), "<err>");
  // Index 4 holds "Ähtäri", whose length of 6 counts each accented letter once.
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETLBTEXTLEN, 4, 0), 6);
  // Nothing is chosen until the program or the operator chooses.
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0), CB_ERR);

  struct Find {
    UINT msg;
    int start;
    const char* text;
    LRESULT expected;
  };
  // The items are H21, M21, m35, N21, Ähtäri at 0 to 4. A search begins one past start and goes
  // round: from 2 it passes 3, 4 and 0 and finds M21 at 1. The exact form compares the whole item,
  // so "m3" finds nothing although m35 begins with it.
  const Find finds[] = {
      {CB_FINDSTRING, -1, "m", 1},        // case-insensitive prefix from the top
      {CB_FINDSTRING, 1, "m", 2},         // from the item after start
      {CB_FINDSTRING, 2, "m", 1},         // wrapping round
      {CB_FINDSTRING, -1, "x", CB_ERR},
      {CB_FINDSTRINGEXACT, -1, "m3", CB_ERR},
      {CB_FINDSTRINGEXACT, -1, "M35", 2},
      {CB_FINDSTRINGEXACT, 3, "h21", 0},
  };
  // A start of -1 travels as the largest WPARAM value and has to be read back as the place before
  // the first item.
  for (const Find& f : finds)
    EXPECT_EQ(Send(dlg, id, f.msg, static_cast<WPARAM>(f.start), f.text), f.expected) << f.text << " from " << f.start;

  EXPECT_EQ(Send(dlg, id, CB_SELECTSTRING, static_cast<WPARAM>(-1), "n"), 3);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0), 3);
  char text[32];
  GetDlgItemText(dlg, id, text, sizeof text);
  EXPECT_STREQ(text, "N21");
  // A search without a match reports an error and leaves the earlier choice, 3, in place.
  EXPECT_EQ(Send(dlg, id, CB_SELECTSTRING, static_cast<WPARAM>(-1), "zz"), CB_ERR);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0), 3);

  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_SETITEMDATA, 2, 35), TRUE);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETITEMDATA, 2, 0), 35);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETITEMDATA, 1, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETITEMDATA, 9, 0), CB_ERR);

  // Deleting before the chosen item keeps the choice on the same item; the data follows its item.
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_DELETESTRING, 0, 0), 4);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETITEMDATA, 1, 0), 35);
  // Deleting the chosen item leaves nothing chosen.
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_DELETESTRING, 2, 0), 3);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_SETCURSEL, 7, 0), CB_ERR);
  EXPECT_EQ(Send(dlg, id, CB_INSERTSTRING, 0, "Z9"), 0);  // inserting does not sort
  EXPECT_EQ(ComboText(dlg, id, 0), "Z9");
  SendDlgItemMessage(dlg, id, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETCOUNT, 0, 0), 0);
  // Every choice and deletion in this test was made by the program, so the owner was told of none
  // of them.
  EXPECT_EQ(seen.Count(id, CBN_SELCHANGE), 0);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, EditableComboBoxTextAndEditChange) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_LISTAT", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  const int id = IDC_MUOKATTAVA;
  Send(dlg, id, CB_ADDSTRING, 0, "Helsinki");
  Send(dlg, id, CB_ADDSTRING, 0, "Espoo");
  EXPECT_EQ(Send(dlg, id, CB_ADDSTRING, 0, "Abc"), 2);  // no CBS_SORT: at the end
  SetDlgItemText(dlg, id, "Vantaa");
  char text[32];
  GetDlgItemText(dlg, id, text, sizeof text);
  EXPECT_STREQ(text, "Vantaa");
  // Text set by the program that is no item of the list leaves nothing chosen, and it does not
  // count as an edit change either.
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(seen.Count(id, CBN_EDITCHANGE), 0);

  pftest::TypeText(dlg, id, "Turku");
  GetDlgItemText(dlg, id, text, sizeof text);
  EXPECT_STREQ(text, "Turku");
  // One for each letter of "Turku"; the earlier "Vantaa" is replaced without a notification of its
  // own.
  EXPECT_EQ(seen.Count(id, CBN_EDITCHANGE), 5);

  SendDlgItemMessage(dlg, id, CB_SETCURSEL, 1, 0);
  GetDlgItemText(dlg, id, text, sizeof text);
  EXPECT_STREQ(text, "Espoo");
  // The operator's choice, and the only source of the CBN_SELCHANGE counted below: the
  // CB_SETCURSEL before it adds none.
  pftest::ChooseComboItem(dlg, id, 0);
  GetDlgItemText(dlg, id, text, sizeof text);
  EXPECT_STREQ(text, "Helsinki");
  EXPECT_EQ(seen.Count(id, CBN_SELCHANGE), 1);
  SendDlgItemMessage(dlg, id, CB_LIMITTEXT, 3, 0);
  // Nine letters against the limit of 3 just set: typing stops taking effect after "Oul".
  pftest::TypeText(dlg, id, "Oulunsalo");
  GetDlgItemText(dlg, id, text, sizeof text);
  EXPECT_STREQ(text, "Oul");
  DestroyWindow(dlg);
}

// CBS_SIMPLE: the edit and the list share the items and the choice; a double
// click on an item chooses it (CBN_SELCHANGE) and then tells CBN_DBLCLK.
TEST_F(DialogTest, AlwaysOpenComboBoxChoosesAndTellsDoubleClicks) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_AUKI", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  const int id = IDC_AUKI;
  Send(dlg, id, CB_ADDSTRING, 0, "Helsinki");
  Send(dlg, id, CB_ADDSTRING, 0, "Espoo");
  Send(dlg, id, CB_ADDSTRING, 0, "Vantaa");
  SendDlgItemMessage(dlg, id, CB_SETCURSEL, 1, 0);
  pftest::Pump();
  char text[32];
  GetDlgItemText(dlg, id, text, sizeof text);
  EXPECT_STREQ(text, "Espoo");
  EXPECT_EQ(seen.Count(id, CBN_SELCHANGE), 0);  // the program's choice is not the operator's

  pftest::DoubleClickComboItem(dlg, id, 2);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0), 2);
  GetDlgItemText(dlg, id, text, sizeof text);
  EXPECT_STREQ(text, "Vantaa");
  std::vector<std::pair<int, int>> expected = {{id, CBN_SELCHANGE}, {id, CBN_DBLCLK}};
  std::vector<std::pair<int, int>> got;
  // Only the two kinds of interest are picked out, in the order they came, so focus or edit
  // notifications in between do not disturb the comparison.
  for (const auto& c : seen.commands)
    if (c.second == CBN_SELCHANGE || c.second == CBN_DBLCLK) got.push_back(c);
  EXPECT_EQ(got, expected);

  // Twice on the chosen item: no new choice, another double click.
  pftest::DoubleClickComboItem(dlg, id, 2);
  // The count stays at 1 because item 2 was already the choice, while the double click itself is
  // told each time.
  EXPECT_EQ(seen.Count(id, CBN_SELCHANGE), 1);
  EXPECT_EQ(seen.Count(id, CBN_DBLCLK), 2);
  pftest::TypeText(dlg, id, "Oulu");
  GetDlgItemText(dlg, id, text, sizeof text);
  EXPECT_STREQ(text, "Oulu");
  SendDlgItemMessage(dlg, id, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0), CB_ERR);
  DestroyWindow(dlg);
}

// An always-open combo box has no list to drop or close: asking for either
// tells the owner nothing.
TEST_F(DialogTest, AlwaysOpenComboBoxNeitherDropsNorClosesUp) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_AUKI", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  const int id = IDC_AUKI;
  Send(dlg, id, CB_ADDSTRING, 0, "Helsinki");
  SendDlgItemMessage(dlg, id, CB_SHOWDROPDOWN, TRUE, 0);
  SendDlgItemMessage(dlg, id, CB_SHOWDROPDOWN, FALSE, 0);
  // Lets anything posted arrive first, so that a late notification could not slip past the counts
  // of 0.
  pftest::Pump();
  EXPECT_EQ(seen.Count(id, CBN_DROPDOWN), 0);
  EXPECT_EQ(seen.Count(id, CBN_CLOSEUP), 0);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, ListBoxMessagesAndMultipleSelection) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_LISTAT", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  const int sorted = IDC_LAJITELTU_LISTA;
  // Case is ignored here too: "aalto" comes before "Aho" because a precedes h in the second place.
  // By character code the capital A would have put "Aho" first.
  for (const char* s : {"Berg", "aalto", "Carlsson", "Aho"}) Send(dlg, sorted, LB_ADDSTRING, 0, s);
  char text[32];
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    LRESULT length = Send(dlg, sorted, LB_GETTEXT, static_cast<WPARAM>(i), text);
    EXPECT_EQ(length, static_cast<LRESULT>(std::strlen(text)));
    order.push_back(text);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"aalto", "Aho", "Berg", "Carlsson"}));
  EXPECT_EQ(Send(dlg, sorted, LB_GETTEXT, 4, text), LB_ERR);
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_GETTEXTLEN, 3, 0), 8);
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_GETCURSEL, 0, 0), LB_ERR);
  // The next three searches step through the matches: from the top to 0, past 0 to 1, and past 1
  // over 2 and 3 round to 0 again.
  EXPECT_EQ(Send(dlg, sorted, LB_FINDSTRING, static_cast<WPARAM>(-1), "a"), 0);
  EXPECT_EQ(Send(dlg, sorted, LB_FINDSTRING, 0, "a"), 1);
  EXPECT_EQ(Send(dlg, sorted, LB_FINDSTRING, 1, "a"), 0);
  EXPECT_EQ(Send(dlg, sorted, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "berg"), 2);
  EXPECT_EQ(Send(dlg, sorted, LB_SELECTSTRING, static_cast<WPARAM>(-1), "car"), 3);
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_GETCURSEL, 0, 0), 3);
  // -1 clears the choice and returns LB_ERR although it worked, so the return value does not tell
  // success from failure here; the next line looks at the result itself.
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_SETITEMDATA, 1, -7), TRUE);
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_GETITEMDATA, 1, 0), -7);
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_GETSELCOUNT, 0, 0), LB_ERR);  // single selection
  // Three items are left, and "Aho" moves from 1 to 0 with its data of -7, which also has to keep
  // its sign.
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendDlgItemMessage(dlg, sorted, LB_GETITEMDATA, 0, 0), -7);

  const int multi = IDC_MONIVALINTA;
  for (const char* s : {"1", "2", "3", "4", "5"}) Send(dlg, multi, LB_ADDSTRING, 0, s);
  // LB_SETSEL takes the state in wParam and the row in lParam, while LB_GETSEL below takes the row
  // in wParam.
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_SETSEL, TRUE, 1), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_SETSEL, TRUE, 3), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_GT(SendDlgItemMessage(dlg, multi, LB_GETSEL, 3, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETSEL, 2, 0), 0);
  int items[8] = {};
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(items[0], 1);
  EXPECT_EQ(items[1], 3);
  // Two rows are selected but there is room for one, so one index is copied and the return value
  // counts what was copied, not what is selected.
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(items)), 1);
  // Row -1 stands for every row: the selection goes to all five here and to none in the next call
  // of this kind.
  SendDlgItemMessage(dlg, multi, LB_SETSEL, TRUE, -1);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETSELCOUNT, 0, 0), 5);
  SendDlgItemMessage(dlg, multi, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETSELCOUNT, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_SETCURSEL, 1, 0), LB_ERR);  // not for multiple selection
  EXPECT_EQ(seen.Count(multi, LBN_SELCHANGE), 0);
  SendDlgItemMessage(dlg, multi, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETCOUNT, 0, 0), 0);
  DestroyWindow(dlg);
}

// The focused row of a list of several selected rows moves without
// changing what is selected.
TEST_F(DialogTest, ListBoxCaretMovesApartFromTheSelection) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_LISTAT", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  const int multi = IDC_MONIVALINTA;
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETCARETINDEX, 0, 0), LB_ERR);  // empty
  for (const char* s : {"1", "2", "3", "4"}) SendDlgItemMessage(dlg, multi, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendDlgItemMessage(dlg, multi, LB_SETSEL, TRUE, 0);
  SendDlgItemMessage(dlg, multi, LB_SETSEL, TRUE, 3);
  // Row 2 is not one of the selected rows 0 and 3. Moving the caret there must neither select it
  // nor clear them.
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_SETCARETINDEX, 2, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETCARETINDEX, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETSEL, 2, 0), 0);
  // With four rows the last index is 3, so 4 is refused and the caret stays on 2.
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_SETCARETINDEX, 4, 0), LB_ERR);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETCARETINDEX, 0, 0), 2);
  SendDlgItemMessage(dlg, multi, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, multi, LB_GETCARETINDEX, 0, 0), LB_ERR);
  DestroyWindow(dlg);
}

// The scrollable width is the list's own and outlives its lines, so a
// reader can take up the widest line of an earlier fill.
TEST_F(DialogTest, ListBoxHorizontalExtentIsKeptOverAReset) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_LISTAT", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  const int lista = IDC_LAJITELTU_LISTA;
  EXPECT_EQ(SendDlgItemMessage(dlg, lista, LB_GETHORIZONTALEXTENT, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, lista, LB_SETHORIZONTALEXTENT, 352, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, lista, LB_GETHORIZONTALEXTENT, 0, 0), 352);
  SendDlgItemMessage(dlg, lista, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, lista, LB_GETHORIZONTALEXTENT, 0, 0), 352);
  // Another list in the same dialog still has 0, so the width is kept for each list by itself.
  EXPECT_EQ(SendDlgItemMessage(dlg, IDC_MONIVALINTA, LB_GETHORIZONTALEXTENT, 0, 0), 0);
  DestroyWindow(dlg);
}

// ---- Edit fields -------------------------------------------------------------------------

TEST_F(DialogTest, EditFieldKinds) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_LISTAT", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  char text[64];

  // ES_NUMBER takes typed digits only; the program may set anything.
  pftest::TypeText(dlg, IDC_NUMERO, "12a3");
  // The letter is refused without stopping the digit after it, so "12a3" leaves "123".
  GetDlgItemText(dlg, IDC_NUMERO, text, sizeof text);
  EXPECT_STREQ(text, "123");

  // A read-only field keeps its text against typing.
  GetDlgItemText(dlg, IDC_LUKU, text, sizeof text);
  EXPECT_STREQ(text, "vain luku");
  pftest::TypeText(dlg, IDC_LUKU, "x");
  GetDlgItemText(dlg, IDC_LUKU, text, sizeof text);
  EXPECT_STREQ(text, "vain luku");
  // Once the field is writable, typing replaces what it held, so "xy" stands alone and not after
  // "vain luku".
  SendDlgItemMessage(dlg, IDC_LUKU, EM_SETREADONLY, FALSE, 0);
  pftest::TypeText(dlg, IDC_LUKU, "xy");
  GetDlgItemText(dlg, IDC_LUKU, text, sizeof text);
  EXPECT_STREQ(text, "xy");

  // Multi-line text keeps its line ends as "\r\n".
  SetDlgItemText(dlg, IDC_RIVIT, "eka\r\ntoka");
  GetDlgItemText(dlg, IDC_RIVIT, text, sizeof text);
  EXPECT_STREQ(text, "eka\r\ntoka");
  // 3 for "eka", 2 for the line end and 4 for "toka" make 9, so a line end counts as two
  // characters in lengths and buffers.
  EXPECT_EQ(GetWindowTextLength(GetDlgItem(dlg, IDC_RIVIT)), 9);
  // The single line feed typed here is stored as the pair "\r\n".
  pftest::TypeText(dlg, IDC_RIVIT, "a\nb");
  GetDlgItemText(dlg, IDC_RIVIT, text, sizeof text);
  EXPECT_STREQ(text, "a\r\nb");
  SendDlgItemMessage(dlg, IDC_RIVIT, EM_LIMITTEXT, 4, 0);
  // Six digits against the limit of 4 just set, so the last two are dropped.
  pftest::TypeText(dlg, IDC_RIVIT, "123456");
  GetDlgItemText(dlg, IDC_RIVIT, text, sizeof text);
  EXPECT_STREQ(text, "1234");

  // Selection; a short buffer cuts the text.
  SetDlgItemText(dlg, IDC_NUMERO, "98765");
  // Positions lie between characters: 1 to 3 covers the "8" and the "7" of "98765".
  SendDlgItemMessage(dlg, IDC_NUMERO, EM_SETSEL, 1, 3);
  DWORD start = 0, end = 0;
  SendDlgItemMessage(dlg, IDC_NUMERO, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
  // 0 to -1 selects everything, which reads back as 0 to 5. The next line passes no pointers and
  // takes both ends from the result, the start in the low half and the end in the high half.
  SendDlgItemMessage(dlg, IDC_NUMERO, EM_SETSEL, 0, -1);
  EXPECT_EQ(static_cast<DWORD>(SendDlgItemMessage(dlg, IDC_NUMERO, EM_GETSEL, 0, 0)), MAKELONG(0, 5));
  // Room for 3 holds two characters and the closing zero, and the returned count leaves the zero
  // out.
  EXPECT_EQ(GetDlgItemText(dlg, IDC_NUMERO, text, 3), 2u);
  EXPECT_STREQ(text, "98");
  DestroyWindow(dlg);
}

// ---- Numbers -------------------------------------------------------------------------------

TEST_F(DialogTest, GetDlgItemIntReadsNumbersAsTheSystemDoes) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL ok;
    UINT value;
  };
  // Because a failure also gives the value 0, only ok tells it from a field that reads "0". Blanks
  // pass at either end but not inside, and a plus sign is refused. The range follows isSigned:
  // 4294967295 is the largest unsigned number and 2147483647 the largest signed one. A negative
  // number comes back as the same bits unsigned, so -17 is 4294967279.
  const Case cases[] = {
      {"42", FALSE, TRUE, 42},
      {"   42", FALSE, TRUE, 42},
      {"42  ", TRUE, TRUE, 42},
      {"-17", TRUE, TRUE, static_cast<UINT>(-17)},
      {"-17", FALSE, FALSE, 0},
      {"12abc", TRUE, FALSE, 0},
      {"1 2", TRUE, FALSE, 0},
      {"", TRUE, FALSE, 0},
      {"-", TRUE, FALSE, 0},
      {"+5", TRUE, FALSE, 0},
      {"0", TRUE, TRUE, 0},
      {"007", FALSE, TRUE, 7},
      {"4294967295", FALSE, TRUE, 4294967295u},
      {"4294967296", FALSE, FALSE, 0},
      {"2147483647", TRUE, TRUE, 2147483647u},
      {"2147483648", TRUE, FALSE, 0},
      {"-2147483648", TRUE, TRUE, 0x80000000u},
      {"-2147483649", TRUE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SetDlgItemText(dlg, IDC_NIMI, c.text);
    // Neither TRUE nor FALSE, so a call that left it alone would fail whichever answer is
    // expected.
    BOOL ok = 77;
    UINT value = GetDlgItemInt(dlg, IDC_NIMI, &ok, c.isSigned);
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
  // The field still holds the table's last text, which is out of range, so the value is 0.
  EXPECT_EQ(GetDlgItemInt(dlg, IDC_NIMI, nullptr, TRUE), 0u);  // a null ok is allowed

  char text[32];
  // The same 32 bits are written twice: as "-5" when signed, and below as 4294967296 - 5 =
  // 4294967291 when not.
  SetDlgItemInt(dlg, IDC_NIMI, static_cast<UINT>(-5), TRUE);
  GetDlgItemText(dlg, IDC_NIMI, text, sizeof text);
  EXPECT_STREQ(text, "-5");
  SetDlgItemInt(dlg, IDC_NIMI, static_cast<UINT>(-5), FALSE);
  GetDlgItemText(dlg, IDC_NIMI, text, sizeof text);
  EXPECT_STREQ(text, "4294967291");
  // Starts as TRUE, so the FALSE checked below must have been written by the call.
  BOOL ok = TRUE;
  EXPECT_EQ(GetDlgItemInt(dlg, 9999, &ok, TRUE), 0u);  // no such control
  EXPECT_FALSE(ok);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, CheckButtonsByProgram) {
  HWND dlg = CreateDialog(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe);
  ASSERT_NE(dlg, nullptr);
  // Removes the notification that setting the name field caused at start-up, so the record must
  // still be empty after the program's changes.
  seen.commands.clear();
  CheckDlgButton(dlg, IDC_MERKINTA, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_MERKINTA), static_cast<UINT>(BST_CHECKED));
  // The first two ids are the ends of a range, both included, and every button in it but the last
  // one named is cleared. The ids of one group therefore have to follow each other, with no other
  // button between them.
  CheckRadioButton(dlg, IDC_A1, IDC_A3, IDC_A2);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_A1), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_A2), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_B1), 1u);  // the other group as it was
  EXPECT_TRUE(seen.commands.empty());  // the program's changes do not notify
  // Clicking a checked automatic radio button keeps it checked.
  pftest::Click(dlg, IDC_A2);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_A2), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_A1), 0u);
  // A disabled button cannot be pressed.
  EnableWindow(GetDlgItem(dlg, IDC_VALINTA), FALSE);
  pftest::Click(dlg, IDC_VALINTA);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_VALINTA), 0u);
  EXPECT_EQ(seen.Count(IDC_VALINTA, BN_CLICKED), 0);
  DestroyWindow(dlg);
}

// ---- A picture of an open dialog (looked at, not checked) -------------------------------------

TEST_F(DialogTest, PictureOfOpenDialog) {
  std::string picture;
  pftest::OnDialog("KOE_DIALOGI", [&picture](HWND dlg) {
    pftest::TypeText(dlg, IDC_NIMI, "Matti Meikäläinen");
    pftest::TypeText(dlg, IDC_KOODI, "hki");
    pftest::Click(dlg, IDC_VALINTA);
    pftest::ChooseComboItem(dlg, IDC_SARJA, 2);
    pftest::Pump();
    // Saved from within the script, while the dialog is still on screen; the Pump before it lets
    // the changes be painted first.
    picture = pftest::SavePicture(dlg, "dialogi_koe");
    pftest::Click(dlg, IDOK);
  });
  EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "KOE_DIALOGI", main_, CALLBACK_Koe), 77);
  EXPECT_FALSE(picture.empty());
}

}  // namespace

namespace {

// ---- Owner-drawn lists and their keys ---------------------------------------------------

constexpr int IDC_OMA_LISTA = 170;
// LBS_HASSTRINGS keeps the item texts although the parent does the drawing, and the key test reads
// them back. LBS_WANTKEYBOARDINPUT is what makes the list ask its parent about keys through
// WM_VKEYTOITEM.
const DlgControl kOmaListaControls[] = {
    {IDC_OMA_LISTA, Ctl::ListBox, "", 5, 5, 120, 80,
     DWORD{LBS_NOTIFY} | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT | WS_VSCROLL},
};
const DlgTemplate kOmaLista = {"KOE_OMA_LISTA", "Oma lista", 0, 0, 130, 90, WS_CAPTION | WS_VISIBLE, kOmaListaControls, 1};

// One drawing request, copied because the structure behind the message is good only while the
// message is handled. The procedures fill it by position, so the order of the fields has to match
// their lists.
struct Piirretty {
  UINT tyyppi, id, rivi, toiminto, tila;
  HWND lista;
  RECT alue;
  LONG_PTR data;
};
// Shared by the list, static and button procedures, so each test that uses it clears it first.
std::vector<Piirretty> piirretyt;
// The wParam of each WM_VKEYTOITEM as it came, with the key in the low word and the current line
// in the high word.
std::vector<WPARAM> nappaimet;

// Fills each line with a colour of its item data, a selected line black;
// takes Delete (removing the current line) and End (doing nothing) itself
// and leaves the other keys to the list.
INT_PTR CALLBACK_OmaLista(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      piirretyt.push_back({d->CtlType, d->CtlID, d->itemID, d->itemAction, d->itemState, d->hwndItem, d->rcItem, d->itemData});
      const COLORREF vari = (d->itemState & ODS_SELECTED) ? RGB(0, 0, 0) : static_cast<COLORREF>(d->itemData);
      const HBRUSH sivellin = CreateSolidBrush(vari);
      FillRect(d->hDC, &d->rcItem, sivellin);
      // A brush is made for every line drawn, so it has to be deleted again here; the test that
      // counts drawing objects would otherwise see the number grow with each painting.
      DeleteObject(sivellin);
      return TRUE;
    }
    case WM_VKEYTOITEM:
      nappaimet.push_back(wParam);
      // The answer to this message is the return value itself, without DWLP_MSGRESULT: -1 lets the
      // list act on the key, and -2 says that it has been dealt with.
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dlg, IDC_OMA_LISTA)) return -1;
      if (LOWORD(wParam) == VK_END) return -2;
      if (LOWORD(wParam) != VK_DELETE) return -1;
      // The line to remove is taken from the message and not asked from the list. Afterwards -2 is
      // returned, so the list does nothing more with the key.
      SendDlgItemMessage(dlg, IDC_OMA_LISTA, LB_DELETESTRING, HIWORD(wParam), 0);
      return -2;
  }
  return FALSE;
}

TEST_F(DialogTest, OwnerDrawnListLetsItsParentDrawEveryLine) {
  piirretyt.clear();
  RegisterDialogTemplate(&kOmaLista);
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), "KOE_OMA_LISTA", main_, CALLBACK_OmaLista, 0);
  ASSERT_NE(dlg, nullptr);
  HWND lista = GetDlgItem(dlg, IDC_OMA_LISTA);
  const COLORREF varit[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
  for (int i = 0; i < 2; ++i) {
    SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("rivi"));
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(varit[i]));
  }
  SendMessage(lista, LB_SETSEL, TRUE, 1);
  std::vector<COLORREF> nakyvat;
  // Walks down one column and notes a colour only when it changes, so the test needs no knowledge
  // of the line height.
  for (int y = 0; y < 60; ++y) {
    const COLORREF c = pftest::ShownPixel(lista, 40, y);
    if (nakyvat.empty() || nakyvat.back() != c) nakyvat.push_back(c);
  }
  // Red, then the selected line black.
  const std::vector<COLORREF> jarjestys(nakyvat.begin(), nakyvat.end());
  const auto punainen = std::find(jarjestys.begin(), jarjestys.end(), RGB(255, 0, 0));
  ASSERT_NE(punainen, jarjestys.end());
  // The search starts at the red found above, so the black has to lie below it.
  EXPECT_NE(std::find(punainen, jarjestys.end(), RGB(0, 0, 0)), jarjestys.end());
  // Blue is the data of the second line, which is selected and so drawn black. Seeing blue would
  // mean the selected state never reached the parent.
  EXPECT_EQ(std::find(jarjestys.begin(), jarjestys.end(), RGB(0, 0, 255)), jarjestys.end());
  ASSERT_GE(piirretyt.size(), 2u);
  bool rivi0 = false, rivi1 = false;
  for (const Piirretty& p : piirretyt) {
    EXPECT_EQ(p.tyyppi, ODT_LISTBOX);
    EXPECT_EQ(p.id, static_cast<UINT>(IDC_OMA_LISTA));
    EXPECT_EQ(p.toiminto, ODA_DRAWENTIRE);
    EXPECT_EQ(p.lista, lista);
    // Left and top are 0 for the second line as well: the rectangle is relative to the line's own
    // picture, not to the list.
    EXPECT_EQ(p.alue.left, 0);
    EXPECT_EQ(p.alue.top, 0);
    EXPECT_GT(p.alue.right, 40);
    EXPECT_GT(p.alue.bottom, 5);
    // Each request overwrites the one before, so the last drawing of a line decides and an earlier
    // one with another state does no harm.
    if (p.rivi == 0) rivi0 = p.data == static_cast<LONG_PTR>(RGB(255, 0, 0)) && !(p.tila & ODS_SELECTED);
    if (p.rivi == 1) rivi1 = p.data == static_cast<LONG_PTR>(RGB(0, 0, 255)) && (p.tila & ODS_SELECTED);
  }
  EXPECT_TRUE(rivi0);
  EXPECT_TRUE(rivi1);
  DestroyWindow(dlg);
}

// A list with tab stops, and a mark placed 140 dialog units in from it.
constexpr int IDC_SARKAINLISTA = 1201;
constexpr int IDC_TAVALLINEN_LISTA = 1202;
constexpr int IDC_MERKKI = 1203;
// The first list begins at 0 and the mark at 140, so the mark's distance from the list's left edge
// is the pixel equivalent of a tab stop at 140 units.
const DlgControl kSarkainControls[] = {
    {IDC_SARKAINLISTA, Ctl::ListBox, "", 0, 0, 220, 30, LBS_USETABSTOPS},
    {IDC_MERKKI, Ctl::Static, "", 140, 34, 10, 8, 0},
    {IDC_TAVALLINEN_LISTA, Ctl::ListBox, "", 0, 46, 220, 20, 0},
};
const DlgTemplate kSarkaimet = {"KOE_SARKAIMET", "Sarkaimet", 0, 0, 230, 80, WS_CAPTION | WS_VISIBLE,
                                kSarkainControls, static_cast<int>(std::size(kSarkainControls))};

// The leftmost dark pixel of the list's first line; -1 for none.
int Ensimmainen_Tumma(HWND lista) {
  // Takes the pixel rows 1 to 15 as the first line. Each row is followed from the left to its
  // first dark pixel and the smallest x of all rows is kept, since a letter does not begin at the
  // same place in every row.
  int vasen = -1;
  for (int y = 1; y < 16; ++y)
    for (int x = 0; x < 400; ++x) {
      const COLORREF c = pftest::ShownPixel(lista, x, y);
      // This value is no colour and is taken as the edge of what can be read, which ends the row.
      if (c == 0xFFFFFFFF) break;
      // The three channels add up to at most 765; a sum under 240 counts as dark, so pale edges of
      // the letters are passed over.
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 240) {
        if (vasen < 0 || x < vasen) vasen = x;
        break;
      }
    }
  return vasen;
}

// A tab moves the text to the stop given in dialog units, as far in as a
// control placed at the same units.
TEST_F(DialogTest, ListTabsMoveTextToTheTabStops) {
  RegisterDialogTemplate(&kSarkaimet);
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), "KOE_SARKAIMET", main_, CALLBACK_Koe, 0);
  ASSERT_NE(dlg, nullptr);
  HWND lista = GetDlgItem(dlg, IDC_SARKAINLISTA);
  const int merkki = pftest::RectIn(GetDlgItem(dlg, IDC_MERKKI), lista).left;
  // Keeps the mark well away from the left edge, so text whose tab was ignored could not land in
  // the accepted range.
  ASSERT_GT(merkki, 60);
  const int yksi[] = {140};
  EXPECT_EQ(SendMessage(lista, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(yksi)), TRUE);
  SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("\tW"));
  int x = Ensimmainen_Tumma(lista);
  EXPECT_GE(x, merkki);
  EXPECT_LE(x, merkki + 10);
  // Stops one by one: the second tab goes to the second stop.
  const int kaksi[] = {40, 140};
  // Stops are measured from the left edge, not from one another: the second tab must reach 140 and
  // not 40 + 140 = 180.
  EXPECT_EQ(SendMessage(lista, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(kaksi)), TRUE);
  // The stops were set before this and have to survive it, as the new line is laid out by them.
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("\t\tW"));
  x = Ensimmainen_Tumma(lista);
  EXPECT_GE(x, merkki);
  EXPECT_LE(x, merkki + 10);
  char teksti[16] = "";
  SendMessage(lista, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(teksti));
  EXPECT_STREQ(teksti, "\t\tW");
  // Without the style there are no stops to set.
  EXPECT_EQ(SendDlgItemMessage(dlg, IDC_TAVALLINEN_LISTA, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(yksi)), FALSE);
  DestroyWindow(dlg);
}

// LB_SETITEMHEIGHT gives every line of an owner-drawn list its height.
TEST_F(DialogTest, OwnerDrawnListLinesTakeTheHeightGiven) {
  piirretyt.clear();
  RegisterDialogTemplate(&kOmaLista);
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), "KOE_OMA_LISTA", main_, CALLBACK_OmaLista, 0);
  ASSERT_NE(dlg, nullptr);
  HWND lista = GetDlgItem(dlg, IDC_OMA_LISTA);
  for (int i = 0; i < 2; ++i) {
    SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("rivi"));
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(RGB(255, 0, 0)));
  }
  // The height goes in the low word of lParam. It is given for row 0 but holds for every row, as
  // the loop at the end checks; a height of 0 is refused below.
  EXPECT_EQ(SendMessage(lista, LB_SETITEMHEIGHT, 0, MAKELPARAM(37, 0)), 0);
  EXPECT_EQ(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0), 37);
  EXPECT_EQ(SendMessage(lista, LB_SETITEMHEIGHT, 0, MAKELPARAM(0, 0)), LB_ERR);
  // Called for its effect: reading a pixel makes the list paint, which fills piirretyt. The colour
  // is not used.
  pftest::ShownPixel(lista, 40, 5);
  ASSERT_FALSE(piirretyt.empty());
  // The rectangles start at 0, so the bottom edge is the line height for both rows. A painting
  // before the height was set would leave an entry with another value here.
  for (const Piirretty& p : piirretyt) EXPECT_EQ(p.alue.bottom, 37) << p.rivi;
  DestroyWindow(dlg);
}

// An owner-drawn static: its parent draws it (ODT_STATIC) with the static's
// font in the device context, and keeps its text for it.
constexpr int IDC_OMA_TEKSTI = 171;
const DlgControl kOmaTekstiControls[] = {
    {IDC_OMA_TEKSTI, Ctl::Static, "alku", 5, 5, 100, 20, SS_OWNERDRAW},
};
const DlgTemplate kOmaTeksti = {"KOE_OMA_TEKSTI", "Oma teksti", 0, 0, 130, 40, WS_CAPTION | WS_VISIBLE,
                                kOmaTekstiControls, 1};

// Fills the whole control with one fixed green, so a single pixel is enough to tell whether the
// parent did the drawing.
INT_PTR CALLBACK_OmaTeksti(HWND, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_DRAWITEM) return FALSE;
  const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  piirretyt.push_back({d->CtlType, d->CtlID, d->itemID, d->itemAction, d->itemState, d->hwndItem, d->rcItem, d->itemData});
  const HBRUSH sivellin = CreateSolidBrush(RGB(0, 128, 0));
  FillRect(d->hDC, &d->rcItem, sivellin);
  DeleteObject(sivellin);
  return TRUE;
}

TEST_F(DialogTest, OwnerDrawnStaticLetsItsParentDrawIt) {
  piirretyt.clear();
  RegisterDialogTemplate(&kOmaTeksti);
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), "KOE_OMA_TEKSTI", main_, CALLBACK_OmaTeksti, 0);
  ASSERT_NE(dlg, nullptr);
  HWND teksti = GetDlgItem(dlg, IDC_OMA_TEKSTI);
  SetWindowText(teksti, "uusi");
  char luettu[16] = "";
  GetWindowText(teksti, luettu, sizeof luettu);
  EXPECT_STREQ(luettu, "uusi");
  // Comes before the checks of piirretyt, since reading the pixel is what makes the static paint
  // itself.
  EXPECT_EQ(pftest::ShownPixel(teksti, 3, 3), RGB(0, 128, 0));
  ASSERT_FALSE(piirretyt.empty());
  EXPECT_EQ(piirretyt.back().tyyppi, ODT_STATIC);
  EXPECT_EQ(piirretyt.back().id, static_cast<UINT>(IDC_OMA_TEKSTI));
  EXPECT_EQ(piirretyt.back().lista, teksti);
  EXPECT_GT(piirretyt.back().alue.right, 100);
  DestroyWindow(dlg);
}

// Each line's picture and its device context go when the line has been
// shown: painting a list over and over leaves no drawing objects behind.
TEST_F(DialogTest, OwnerDrawnLinesLeaveNoDrawingObjectsBehind) {
  piirretyt.clear();
  RegisterDialogTemplate(&kOmaLista);
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), "KOE_OMA_LISTA", main_, CALLBACK_OmaLista, 0);
  ASSERT_NE(dlg, nullptr);
  HWND lista = GetDlgItem(dlg, IDC_OMA_LISTA);
  for (int i = 0; i < 3; ++i) {
    SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("rivi"));
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(RGB(255, 0, 0)));
  }
  // Painted once before counting, so objects that the list makes at its first painting and keeps
  // are already part of the number compared.
  pftest::ShownPixel(lista, 40, 5);
  const DWORD ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  for (int kerta = 0; kerta < 3; ++kerta) {
    // Without this the next pixel could come from what is already shown, and nothing would be
    // painted again.
    InvalidateRect(lista, nullptr, TRUE);
    EXPECT_EQ(pftest::ShownPixel(lista, 40, 5), RGB(255, 0, 0));
  }
  // Three rounds of three lines make at least 9 requests, which shows that the repeated paintings
  // really reached the parent.
  EXPECT_GE(piirretyt.size(), 9u);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen);
  DestroyWindow(dlg);
}

// Owner-drawn push buttons: the parent draws each (ODT_BUTTON) in a colour
// by its state, held down red, with the focus blue, else green; a click
// still notifies. One comes from the template, one is made in code.
constexpr int IDC_OMA_NAPPI = 172;
constexpr int IDC_TEHTY_NAPPI = 27005;
const DlgControl kOmaNappiControls[] = {
    {IDC_OMA_NAPPI, Ctl::Button, "12", 5, 5, 40, 20, DWORD{BS_OWNERDRAW} | WS_TABSTOP},
    {IDOK, Ctl::Button, "OK", 60, 5, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DlgTemplate kOmaNappi = {"KOE_OMA_NAPPI", "Oma nappi", 0, 0, 130, 60, WS_CAPTION | WS_VISIBLE,
                               kOmaNappiControls, 2};
// Ids of the buttons pressed, in the order their BN_CLICKED came.
std::vector<int> painetut;

INT_PTR CALLBACK_OmaNappi(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) painetut.push_back(LOWORD(wParam));
  if (msg != WM_DRAWITEM) return FALSE;
  const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  piirretyt.push_back({d->CtlType, d->CtlID, d->itemID, d->itemAction, d->itemState, d->hwndItem, d->rcItem, d->itemData});
  // The pressed state is tested first, so a button that is held down and also has the focus shows
  // red.
  const COLORREF vari = (d->itemState & ODS_SELECTED) ? RGB(255, 0, 0)
                        : (d->itemState & ODS_FOCUS)  ? RGB(0, 0, 255)
                                                      : RGB(0, 128, 0);
  const HBRUSH sivellin = CreateSolidBrush(vari);
  FillRect(d->hDC, &d->rcItem, sivellin);
  DeleteObject(sivellin);
  return TRUE;
}

TEST_F(DialogTest, OwnerDrawnButtonLetsItsParentDrawItByItsState) {
  piirretyt.clear();
  painetut.clear();
  RegisterDialogTemplate(&kOmaNappi);
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), "KOE_OMA_NAPPI", main_, CALLBACK_OmaNappi, 0);
  ASSERT_NE(dlg, nullptr);
  HWND nappi = GetDlgItem(dlg, IDC_OMA_NAPPI);
  // For a child window the menu argument carries the control id. The size here is in pixels and
  // not in dialog units, which is why exactly 50 by 25 can be expected when it is drawn.
  HWND tehty = CreateWindowEx(0, "BUTTON", "7", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 60, 50, 25, dlg,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TEHTY_NAPPI)), nullptr, nullptr);
  ASSERT_NE(tehty, nullptr);
  // Moves the focus off the owner-drawn button, the first tab stop of the dialog. With the focus
  // it would be drawn blue, and the checks for green and a state of 0 would fail.
  SetFocus(GetDlgItem(dlg, IDOK));
  pftest::Pump();

  EXPECT_EQ(pftest::ShownPixel(nappi, 3, 3), RGB(0, 128, 0));
  ASSERT_FALSE(piirretyt.empty());
  const Piirretty p = piirretyt.back();
  EXPECT_EQ(p.tyyppi, ODT_BUTTON);
  EXPECT_EQ(p.id, static_cast<UINT>(IDC_OMA_NAPPI));
  EXPECT_EQ(p.lista, nappi);
  EXPECT_EQ(p.toiminto, ODA_DRAWENTIRE);
  EXPECT_EQ(p.tila, 0u);
  RECT r{};
  GetClientRect(nappi, &r);
  EXPECT_EQ(p.alue.left, 0);
  EXPECT_EQ(p.alue.top, 0);
  EXPECT_EQ(p.alue.right, r.right);
  EXPECT_EQ(p.alue.bottom, r.bottom);

  // Held down.
  SendMessage(nappi, BM_SETSTATE, TRUE, 0);
  // Masked because the answer holds other states as well, such as the focus looked at further
  // down.
  EXPECT_EQ(SendMessage(nappi, BM_GETSTATE, 0, 0) & BST_PUSHED, static_cast<LRESULT>(BST_PUSHED));
  EXPECT_EQ(pftest::ShownPixel(nappi, 3, 3), RGB(255, 0, 0));
  EXPECT_TRUE(piirretyt.back().tila & ODS_SELECTED);
  // BM_SETSTATE changes only how the button looks: painetut holds just the two real clicks at the
  // end, none from here.
  SendMessage(nappi, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(SendMessage(nappi, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  EXPECT_EQ(pftest::ShownPixel(nappi, 3, 3), RGB(0, 128, 0));

  // With the focus.
  SetFocus(nappi);
  pftest::Pump();
  EXPECT_EQ(SendMessage(nappi, BM_GETSTATE, 0, 0) & BST_FOCUS, static_cast<LRESULT>(BST_FOCUS));
  EXPECT_EQ(pftest::ShownPixel(nappi, 3, 3), RGB(0, 0, 255));
  // Compared as a whole and not by one bit, so no trace of the earlier pressed state may be left.
  EXPECT_EQ(piirretyt.back().tila, ODS_FOCUS);

  // The one made in code is drawn the same way.
  EXPECT_EQ(pftest::ShownPixel(tehty, 3, 3), RGB(0, 128, 0));
  EXPECT_EQ(piirretyt.back().id, static_cast<UINT>(IDC_TEHTY_NAPPI));
  EXPECT_EQ(piirretyt.back().lista, tehty);
  EXPECT_EQ(piirretyt.back().alue.right, 50);
  EXPECT_EQ(piirretyt.back().alue.bottom, 25);

  pftest::Click(dlg, IDC_TEHTY_NAPPI);
  pftest::Click(dlg, IDC_OMA_NAPPI);
  EXPECT_EQ(painetut, (std::vector<int>{IDC_TEHTY_NAPPI, IDC_OMA_NAPPI}));
  DestroyWindow(dlg);
}

TEST_F(DialogTest, ListWantingKeysHandsThemToItsParentFirst) {
  nappaimet.clear();
  RegisterDialogTemplate(&kOmaLista);
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), "KOE_OMA_LISTA", main_, CALLBACK_OmaLista, 0);
  ASSERT_NE(dlg, nullptr);
  HWND lista = GetDlgItem(dlg, IDC_OMA_LISTA);
  for (const char* s : {"a", "b", "c"}) SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SetFocus(lista);
  pftest::PressKey(lista, VK_DOWN);
  pftest::PressKey(lista, VK_DOWN);
  // Not taken: the list moved its current line and selection.
  EXPECT_EQ(SendMessage(lista, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessage(lista, LB_GETSEL, 1, 0), 1);
  // Taken: the list does nothing of its own.
  pftest::PressKey(lista, VK_END);
  EXPECT_EQ(SendMessage(lista, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessage(lista, LB_GETSEL, 2, 0), 0);
  // The current line is 1, so the parent removes "b"; "a" and "c" stay and "c" moves up to index
  // 1.
  pftest::PressKey(lista, VK_DELETE);
  ASSERT_EQ(nappaimet.size(), 4u);
  // The parent hears of a key before the list moves, so the line sent along is the one before the
  // key: 0 for both Downs, and 1 for End and Delete.
  EXPECT_EQ(nappaimet[0], MAKEWPARAM(VK_DOWN, 0));
  EXPECT_EQ(nappaimet[1], MAKEWPARAM(VK_DOWN, 0));
  EXPECT_EQ(nappaimet[2], MAKEWPARAM(VK_END, 1));
  EXPECT_EQ(nappaimet[3], MAKEWPARAM(VK_DELETE, 1));
  char teksti[8] = "";
  ASSERT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 2);
  SendMessage(lista, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(teksti));
  EXPECT_STREQ(teksti, "c");
  DestroyWindow(dlg);
}

// A resizable dialog hears of every new client size, as its procedure lays
// out its controls on WM_SIZE.
std::vector<std::pair<WPARAM, LPARAM>> koot;
INT_PTR CALLBACK_Koko(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_SIZE) koot.emplace_back(wParam, lParam);
  return FALSE;
}
// WS_THICKFRAME makes the dialog resizable. It has no controls, so the table is null and its count
// 0.
const DlgTemplate kVenyva = {"KOE_VENYVA", "Venyvä", 0, 0, 160, 70,
                             DWORD{WS_POPUP} | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, nullptr, 0};

TEST_F(DialogTest, ResizedDialogGetsWmSizeWithClientSize) {
  koot.clear();
  RegisterDialogTemplate(&kVenyva);
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), "KOE_VENYVA", main_, CALLBACK_Koko, 0);
  ASSERT_NE(dlg, nullptr);
  pftest::Pump();
  // Sizes reported while the dialog was being opened are dropped, so only the change below is
  // checked.
  koot.clear();
  // 500 by 300 is the outer size with caption and frame, while WM_SIZE tells the client area. The
  // expected numbers are therefore read with GetClientRect afterwards.
  SetWindowPos(dlg, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
  pftest::Pump();
  RECT alue{};
  GetClientRect(dlg, &alue);
  ASSERT_FALSE(koot.empty());
  // Only the last message is compared, so intermediate sizes on the way there are allowed.
  EXPECT_EQ(koot.back().first, static_cast<WPARAM>(SIZE_RESTORED));
  EXPECT_EQ(LOWORD(koot.back().second), alue.right);
  EXPECT_EQ(HIWORD(koot.back().second), alue.bottom);
  DestroyWindow(dlg);
}

}  // namespace
