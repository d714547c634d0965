// Menus from resource tables, their run-time changes, menu messages, popup
// menus and accelerators.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/testing.h"
#include "platform/win.h"

namespace {

// The rows are a flattened tree: a Popup row opens a level, the rows after it are its items, and
// an End row closes it. "Lisää" is nested in "&Säädöt", so the table ends with two End rows. The
// tests address these items by id and by position, so a moved or added row shifts the indexes they
// expect.
const MenuResourceRow kRows[] = {
    {MenuRow::Popup, "&Kilpailut", 0, 0},
    {MenuRow::Item, "&Avaa...", 1018, 0},
    {MenuRow::Item, "&Tallenna\tCtrl+S", 40125, 0},
    {MenuRow::Separator, nullptr, 0, 0},
    {MenuRow::Item, "&Lopeta", 1014, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "&Säädöt", 0, 0},
    {MenuRow::Item, "Kieli", 201, MF_CHECKED},
    {MenuRow::Item, "Värit", 202, MF_GRAYED},
    {MenuRow::Popup, "Lisää", 0, 0},
    {MenuRow::Item, "Fontti", 301, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::End, nullptr, 0, 0},
};
// The row count follows the array by itself. The name is in capitals here and in small letters in
// the window class, so the fixture also relies on names matching without case.
const MenuResource kMenu = {"PFTESTMENU", kRows, static_cast<int>(sizeof kRows / sizeof kRows[0])};

// Each command here is also the id of an item in kRows. F5 leads to 202, which starts grayed, so
// the same key can be tested both blocked and, after EnableMenuItem, working.
const ACCEL kAccels[] = {
    {FVIRTKEY | FCONTROL, 'Q', 1014},
    {FVIRTKEY, VK_F5, 202},
    {FVIRTKEY | FSHIFT | FCONTROL, 'S', 40125},
};
// The 3 is written by hand and must follow the number of entries in kAccels.
const AcceleratorResource kAccelTable = {"PfTestAccel", kAccels, 3};

struct Seen {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
// Filled by MenuProc and read by the tests through Of. It outlives a single test, so SetUp has to
// empty it.
std::vector<Seen> seen;

// Records four kinds of message and ends them here with 0; the rest get the default handling. A
// test that wants to see another message must have it added to this condition, or Of finds
// nothing.
LRESULT MenuProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND || msg == WM_MENUSELECT || msg == WM_INITMENUPOPUP || msg == WM_KEYDOWN) {
    seen.push_back(Seen{msg, wParam, lParam});
    return 0;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

// Returns copies in order of arrival, so index 1 is the second message of that kind. A result
// taken before a Pump does not grow; call again to see later messages.
std::vector<Seen> Of(UINT msg) {
  std::vector<Seen> r;
  for (const Seen& s : seen)
    if (s.msg == msg) r.push_back(s);
  return r;
}

// Gives each test a window of its own with the menu of its class, so items changed, added or
// deleted by one test are not met by the next.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A static local is initialised once per process, so the resources and the class are
    // registered at the first SetUp and later ones reuse the result. If registration failed, the
    // assertion below stops each test.
    static bool registered = [] {
      RegisterMenuResource(&kMenu);
      RegisterAcceleratorResource(&kAccelTable);
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = MenuProc;
      wc.lpszMenuName = "pftestmenu";
      wc.lpszClassName = "PfMenuWindow";
      return RegisterClassEx(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    seen.clear();
    hwnd = CreateWindowEx(0, "PfMenuWindow", "Valikot", WS_OVERLAPPEDWINDOW, 0, 0, 500, 300, nullptr, nullptr,
                          GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    pftest::Pump();
    menu = GetMenu(hwnd);
    ASSERT_NE(menu, nullptr);
    // Creating and showing the window can already have recorded messages, and the tests count from
    // zero. This must come after the Pump above, which delivers what was still queued.
    seen.clear();
  }
  void TearDown() override {
    // A test may have destroyed the window itself, as the one on stale handles does.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    pftest::Pump();
  }
  // The flags decide whether item is an id or a position. The string is built from the returned
  // length, so an item that is not found gives an empty string; texts are limited by the 128-byte
  // buffer.
  std::string Text(HMENU m, UINT item, UINT flags) {
    char buffer[128];
    int n = GetMenuString(m, item, buffer, sizeof buffer, flags);
    return std::string(buffer, static_cast<std::size_t>(n));
  }
  HWND hwnd = nullptr;
  HMENU menu = nullptr;
};

TEST_F(MenuTest, TheClassMenuIsLoadedFromTheResourceTable) {
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  HMENU file = GetSubMenu(menu, 0);
  HMENU settings = GetSubMenu(menu, 1);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(settings, nullptr);
  // The separator counts as an item and the End row does not: two commands, a separator and
  // "&Lopeta" make 4.
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 0), 1018u);
  EXPECT_EQ(GetMenuItemID(file, 2), 0u);                         // separator
  EXPECT_EQ(GetMenuItemID(settings, 2), static_cast<UINT>(-1));  // popup
  EXPECT_EQ(Text(menu, 1, MF_BYPOSITION), "&Säädöt");
  // A search by command from the menu bar goes down into the submenus: 40125 is one level down and
  // 301 two. The ampersand and the tab belong to the text returned.
  EXPECT_EQ(Text(menu, 40125, MF_BYCOMMAND), "&Tallenna\tCtrl+S");
  EXPECT_EQ(Text(menu, 301, MF_BYCOMMAND), "Fontti");
  // Compared whole, without a mask, so a stray extra flag would fail the test too.
  EXPECT_EQ(GetMenuState(menu, 201, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(menu, 202, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(menu, 9999, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(LoadMenu(nullptr, "NOSUCHMENU"), nullptr);
  EXPECT_FALSE(pftest::SavePicture(hwnd, "pf_menu_bar").empty());
}

TEST_F(MenuTest, ChoosingAnItemPostsWmCommand) {
  pftest::ChooseMenuItem(hwnd, 1018);
  // Looked at before the queue is pumped: a sent message would have been recorded already.
  EXPECT_TRUE(Of(WM_COMMAND).empty()) << "posted, not sent";
  pftest::Pump();
  auto commands = Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // The high word is 0 for a menu choice; an accelerator puts 1 there, as the last test checks.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(1018, 0));
  EXPECT_EQ(commands[0].lParam, 0);
  pftest::ChooseMenuItem(hwnd, 301);  // in a submenu of a submenu
  pftest::Pump();
  ASSERT_EQ(Of(WM_COMMAND).size(), 2u);
  EXPECT_EQ(LOWORD(Of(WM_COMMAND)[1].wParam), 301);
}

TEST_F(MenuTest, CheckGrayAndRenameShowAtOnce) {
  // The return value is the state before the call, so unchecking 201, checked in the table, gives
  // MF_CHECKED, and checking it again gives MF_UNCHECKED.
  EXPECT_EQ(CheckMenuItem(menu, 201, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(menu, 201, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(CheckMenuItem(menu, 201, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  HMENU settings = GetSubMenu(menu, 1);
  // Position 0 of the submenu is item 201 again, checked by the call before.
  EXPECT_EQ(CheckMenuItem(settings, 0, MF_BYPOSITION | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 4711, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));

  // A grayed item cannot be chosen; enabled again it can.
  pftest::ChooseMenuItem(hwnd, 202);
  pftest::Pump();
  EXPECT_TRUE(Of(WM_COMMAND).empty());
  EXPECT_EQ(EnableMenuItem(menu, 202, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  pftest::ChooseMenuItem(hwnd, 202);
  pftest::Pump();
  ASSERT_EQ(Of(WM_COMMAND).size(), 1u);
  EnableMenuItem(menu, 1018, MF_BYCOMMAND | MF_GRAYED);
  pftest::ChooseMenuItem(hwnd, 1018);
  pftest::Pump();
  // Still 1: the item grayed just above added no command.
  EXPECT_EQ(Of(WM_COMMAND).size(), 1u);

  // The id is passed twice, first to find the item and then as its new id. Keeping it the same
  // lets the lookups below still find the item; the state is replaced along with the text.
  EXPECT_TRUE(ModifyMenu(menu, 40125, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 40125, "&Tulostus tiedostoon: x.txt"));
  EXPECT_EQ(Text(menu, 40125, MF_BYCOMMAND), "&Tulostus tiedostoon: x.txt");
  EXPECT_EQ(GetMenuState(menu, 40125, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  pftest::ChooseMenuItem(hwnd, 40125);
  pftest::Pump();
  ASSERT_EQ(Of(WM_COMMAND).size(), 2u);
  EXPECT_EQ(LOWORD(Of(WM_COMMAND)[1].wParam), 40125);
}

TEST_F(MenuTest, ItemsCanBeAddedInsertedAndDeleted) {
  HMENU file = GetSubMenu(menu, 0);
  EXPECT_TRUE(AppendMenu(file, MF_STRING, 3010, "C:\\kisat\\syys.kil"));
  EXPECT_EQ(GetMenuItemCount(file), 5);
  EXPECT_EQ(GetMenuItemID(file, 4), 3010u);
  pftest::ChooseMenuItem(hwnd, 3010);
  pftest::Pump();
  ASSERT_EQ(Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(LOWORD(Of(WM_COMMAND)[0].wParam), 3010);

  EXPECT_TRUE(InsertMenu(file, 0, MF_BYPOSITION | MF_STRING, 3012, "Ensimmäinen"));
  EXPECT_EQ(GetMenuItemID(file, 0), 3012u);
  EXPECT_TRUE(InsertMenu(menu, 1014, MF_BYCOMMAND | MF_STRING, 3013, "Ennen lopetusta"));
  // The submenu is now 3012, 1018, 40125, separator, 3013, 1014, 3010. The new item took index 4
  // from 1014, and deleting it gives the place back.
  EXPECT_EQ(GetMenuItemID(file, 4), 3013u);
  EXPECT_EQ(GetMenuItemID(file, 5), 1014u);
  EXPECT_TRUE(DeleteMenu(menu, 3013, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemID(file, 4), 1014u);
  EXPECT_FALSE(DeleteMenu(menu, 3013, MF_BYCOMMAND));

  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 501, "Uusi");
  // Attaching the popup hands it over to the menu bar. DeleteMenu below then destroys it with its
  // item, which is why the handle is no longer a menu at the end.
  EXPECT_TRUE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Uudet"));
  EXPECT_TRUE(DrawMenuBar(hwnd));
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(GetSubMenu(menu, 2), popup);
  pftest::ChooseMenuItem(hwnd, 501);
  pftest::Pump();
  ASSERT_EQ(Of(WM_COMMAND).size(), 2u);
  EXPECT_EQ(LOWORD(Of(WM_COMMAND)[1].wParam), 501);
  EXPECT_TRUE(DeleteMenu(menu, 2, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(popup));
}

TEST_F(MenuTest, HoveringAndClosingReportWmMenuSelect) {
  pftest::HoverMenuPopup(hwnd, 1);
  auto sel = Of(WM_MENUSELECT);
  ASSERT_EQ(sel.size(), 1u);
  // For an item that opens a popup the low word is its position, here 1, and lParam is the menu
  // that holds it. For a plain item, as below, the low word is the id.
  EXPECT_EQ(LOWORD(sel[0].wParam), 1);
  EXPECT_EQ(HIWORD(sel[0].wParam) & (MF_POPUP | MF_HILITE), static_cast<WORD>(MF_POPUP | MF_HILITE));
  EXPECT_EQ(sel[0].lParam, reinterpret_cast<LPARAM>(menu));

  pftest::HoverMenuItem(hwnd, 202);
  sel = Of(WM_MENUSELECT);
  ASSERT_EQ(sel.size(), 2u);
  EXPECT_EQ(LOWORD(sel[1].wParam), 202);
  // MF_POPUP is in the mask but not in the expected value, so this also checks that it is absent.
  // A grayed item still reports being hovered.
  EXPECT_EQ(HIWORD(sel[1].wParam) & (MF_GRAYED | MF_POPUP | MF_HILITE), static_cast<WORD>(MF_GRAYED | MF_HILITE));
  EXPECT_EQ(sel[1].lParam, reinterpret_cast<LPARAM>(GetSubMenu(menu, 1)));

  pftest::CloseMenu(hwnd);
  sel = Of(WM_MENUSELECT);
  ASSERT_EQ(sel.size(), 3u);
  // Flags of 0xFFFF with a null menu handle are the sign that the menu was closed.
  EXPECT_EQ(sel[2].wParam, MAKEWPARAM(0, 0xFFFF));
  EXPECT_EQ(sel[2].lParam, 0);
}

TEST_F(MenuTest, PopupMenusAskTheResponder) {
  pftest::ScriptedResponder responder;
  HMENU settings = GetSubMenu(menu, 1);
  responder.QueueMenu(201);
  // With TPM_RETURNCMD the chosen id is the return value and no WM_COMMAND follows; the single
  // command counted after the Pump below belongs to the third call.
  EXPECT_EQ(TrackPopupMenu(settings, TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 10, 0, hwnd, nullptr), 201);
  ASSERT_EQ(responder.shown.size(), 1u);
  EXPECT_EQ(responder.shown[0].kind, PromptKind::PopupMenu);
  EXPECT_EQ(responder.shown[0].text, "Kieli\nVärit\nLisää");
  responder.QueueMenu(202);  // grayed: the operator could not pick it
  EXPECT_EQ(TrackPopupMenu(settings, TPM_RETURNCMD, 10, 10, 0, hwnd, nullptr), 0);
  responder.QueueMenu(301);
  // Without TPM_RETURNCMD the return value tells success, not the id, and the choice arrives as a
  // posted WM_COMMAND.
  EXPECT_TRUE(TrackPopupMenu(settings, 0, 10, 10, 0, hwnd, nullptr));
  EXPECT_TRUE(Of(WM_COMMAND).empty());
  pftest::Pump();
  ASSERT_EQ(Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(Of(WM_COMMAND)[0].wParam, MAKEWPARAM(301, 0));
  // Dismissed: nothing.
  EXPECT_TRUE(TrackPopupMenu(settings, 0, 10, 10, 0, hwnd, nullptr));
  pftest::Pump();
  EXPECT_EQ(Of(WM_COMMAND).size(), 1u);
}

TEST_F(MenuTest, TheMenuGoesWithTheWindowAndStaleHandlesFail) {
  HMENU settings = GetSubMenu(menu, 1);
  DestroyWindow(hwnd);
  // The handles were taken before the window went. Each call below must report failure for them in
  // its own way: FALSE, -1 or null.
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(settings));
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  EXPECT_FALSE(AppendMenu(menu, MF_STRING, 1, "x"));
  EXPECT_EQ(CheckMenuItem(menu, 201, MF_CHECKED), static_cast<DWORD>(-1));
  EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
}

TEST_F(MenuTest, CtrlQIsTranslatedIntoCommand1014) {
  HACCEL accel = LoadAccelerators(GetModuleHandle(nullptr), "PFTESTACCEL");
  ASSERT_NE(accel, nullptr);
  // Another spelling of the name gives the same handle, not a second table.
  EXPECT_EQ(LoadAccelerators(nullptr, "pftestaccel"), accel);
  EXPECT_EQ(LoadAccelerators(nullptr, "Vantra"), nullptr);

  struct Case {
    UINT vk;
    bool ctrl, shift;
    int command;  // -1: not an accelerator
  };
  // The modifiers must match exactly: Ctrl+Q is in the table but Ctrl+Shift+Q is not, and
  // Ctrl+Shift+S is but Ctrl+S is not.
  const Case cases[] = {
      {'Q', true, false, 1014}, {'Q', false, false, -1}, {'Q', true, true, -1},
      {'S', true, true, 40125}, {'S', true, false, -1},  {VK_F5, false, false, -1},  // F5's item is grayed
  };
  for (const Case& c : cases) {
    seen.clear();
    pftest::PressKey(hwnd, c.vk, c.ctrl, c.shift);
    MSG msg;
    bool translated = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // As in a program's message loop, a translated key press goes no further, so MenuProc must
      // not record WM_KEYDOWN for it.
      if (msg.message == WM_KEYDOWN && TranslateAccelerator(msg.hwnd, accel, &msg)) {
        translated = true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    auto commands = Of(WM_COMMAND);
    if (c.command < 0) {
      EXPECT_TRUE(commands.empty()) << "vk " << c.vk << " ctrl " << c.ctrl << " shift " << c.shift;
      // F5 is in the table but its item is grayed, so no command may come. Whether the key counts
      // as translated is left open here.
      if (c.vk != VK_F5) {
        EXPECT_FALSE(translated);
        EXPECT_EQ(Of(WM_KEYDOWN).size(), 1u);
      }
    } else {
      EXPECT_TRUE(translated);
      ASSERT_EQ(commands.size(), 1u) << "vk " << c.vk;
      EXPECT_EQ(commands[0].wParam, MAKEWPARAM(static_cast<WORD>(c.command), 1));
      EXPECT_TRUE(Of(WM_KEYDOWN).empty());
    }
  }
  // Enabled, F5 sends its command.
  EnableMenuItem(menu, 202, MF_BYCOMMAND | MF_ENABLED);
  seen.clear();
  pftest::PressKey(hwnd, VK_F5);
  MSG msg;
  // The filter takes the key press alone; other messages of the key stay queued for the Pump in
  // TearDown.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(TranslateAccelerator(hwnd, accel, &msg), 1);
  // No Pump comes before this, so the command must have been sent during TranslateAccelerator,
  // unlike a menu choice, which is posted.
  ASSERT_EQ(Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(LOWORD(Of(WM_COMMAND)[0].wParam), 202);
}

}  // namespace
