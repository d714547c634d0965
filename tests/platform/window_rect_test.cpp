// The outer rectangle of a window: MoveWindow, SetWindowPos and CreateWindowEx
// take the rectangle GetWindowRect gives (caption, frame and menu bar
// included; a child's in its parent's client coordinates), and the client
// area is that rectangle less those parts. A place saved from GetWindowRect
// and given back stays put, shown or not.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

constexpr const char* kClass = "PfRectWindow";
constexpr UINT kMenuCommand = 401;

const MenuResourceRow kMenuRows[] = {
    {MenuRow::Popup, "&Loki", 0, 0},
    {MenuRow::Item, "&Tyhjää", kMenuCommand, 0},
    {MenuRow::End, nullptr, 0, 0},
};
const MenuResource kMenu = {"RECTTEST_MENU", kMenuRows, 3};
const DlgTemplate kMenuDialog = {"RECTTEST_DIALOG", "Mitat", 10, 10, 200, 100,
                                 DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, nullptr, 0,
                                 "RECTTEST_MENU"};

INT_PTR DialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

enum class Kind { Window, Child, Dialog };

struct Case {
  const char* name;
  Kind kind;
  DWORD style;
  // The outer size less the client size: caption, frames and menu bar.
  int extraWidth, extraHeight;
  // The client corner's offset from the outer corner.
  int clientLeft, clientTop;
};

// With the toolkit's style under the tests the caption is 24 pixels high and
// a menu bar 19; the frames are 4 (sizing), 3 (dialog) and 1 (border).
const Case kCases[] = {
    {"OverlappedWithCaption", Kind::Window, WS_OVERLAPPEDWINDOW, 8, 32, 4, 28},
    {"OverlappedWithoutStyleBits", Kind::Window, WS_OVERLAPPED, 6, 30, 3, 27},
    {"Popup", Kind::Window, WS_POPUP, 0, 0, 0, 0},
    {"PopupWithBorder", Kind::Window, WS_POPUP | WS_BORDER, 2, 2, 1, 1},
    {"PopupWithCaption", Kind::Window, WS_POPUP | WS_CAPTION, 6, 30, 3, 27},
    {"PopupWithCaptionAndSizingFrame", Kind::Window, WS_POPUP | WS_CAPTION | WS_THICKFRAME, 8, 32, 4, 28},
    {"Child", Kind::Child, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0},
    {"DialogWithMenu", Kind::Dialog, 0, 6, 49, 3, 46},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

LRESULT Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(h, msg, wParam, lParam); }

RECT Outer(HWND h) {
  RECT r{};
  EXPECT_TRUE(GetWindowRect(h, &r));
  return r;
}

RECT Client(HWND h) {
  RECT r{};
  EXPECT_TRUE(GetClientRect(h, &r));
  return r;
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class WindowRect : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
    RegisterMenuResource(&kMenu);
    RegisterDialogTemplate(&kMenuDialog);
    ASSERT_EQ(GetSystemMetrics(SM_CYCAPTION), 24) << "the expected sizes below assume this caption";
    if (GetParam().kind == Kind::Child) {
      parent_ = CreateWindowEx(0, kClass, "Isä", WS_OVERLAPPEDWINDOW, 40, 50, 500, 400, nullptr, nullptr,
                               GetModuleHandle(nullptr), nullptr);
      ASSERT_NE(parent_, nullptr);
      ShowWindow(parent_, SW_SHOW);
      pftest::Pump();
    }
  }
  void TearDown() override {
    for (HWND h : made_)
      if (IsWindow(h)) DestroyWindow(h);
    if (IsWindow(parent_)) DestroyWindow(parent_);
    pftest::Pump();
  }

  // A window of the case's kind at the outer rectangle (a dialog at its template's place).
  HWND Make(int x, int y, int w, int h) {
    const Case& c = GetParam();
    HWND made = c.kind == Kind::Dialog ? CreateDialog(GetModuleHandle(nullptr), "RECTTEST_DIALOG", nullptr, DialogProc)
                                       : CreateWindowEx(0, kClass, "Mitat", c.style, x, y, w, h, parent_, nullptr,
                                                        GetModuleHandle(nullptr), nullptr);
    EXPECT_NE(made, nullptr);
    made_.push_back(made);
    return made;
  }

  // Where the outer rectangle is in screen coordinates.
  RECT OnScreen(int x, int y, int w, int h) {
    POINT p{x, y};
    if (parent_) ClientToScreen(parent_, &p);
    return RECT{p.x, p.y, p.x + w, p.y + h};
  }

  void ExpectPlace(HWND h, int x, int y, int w, int hgt) {
    const Case& c = GetParam();
    const RECT want = OnScreen(x, y, w, hgt);
    EXPECT_EQ(Text(Outer(h)), Text(want));
    EXPECT_EQ(Text(Client(h)), Text(RECT{0, 0, w - c.extraWidth, hgt - c.extraHeight}));
    POINT corner{0, 0};
    ClientToScreen(h, &corner);
    EXPECT_EQ(corner.x, want.left + c.clientLeft);
    EXPECT_EQ(corner.y, want.top + c.clientTop);
  }

  HWND parent_ = nullptr;
  std::vector<HWND> made_;
};

TEST_P(WindowRect, MoveWindowTakesTheRectangleGetWindowRectGives) {
  HWND h = Make(20, 30, 300, 200);
  MoveWindow(h, 70, 80, 320, 220, TRUE);
  ExpectPlace(h, 70, 80, 320, 220);
  ShowWindow(h, SW_SHOW);
  pftest::Pump();
  ExpectPlace(h, 70, 80, 320, 220);
  MoveWindow(h, 15, 25, 280, 190, TRUE);
  pftest::Pump();
  ExpectPlace(h, 15, 25, 280, 190);
}

TEST_P(WindowRect, SetWindowPosTakesTheRectangleGetWindowRectGives) {
  HWND h = Make(20, 30, 300, 200);
  ShowWindow(h, SW_SHOW);
  pftest::Pump();
  SetWindowPos(h, nullptr, 90, 100, 330, 230, SWP_NOZORDER);
  pftest::Pump();
  ExpectPlace(h, 90, 100, 330, 230);
  SetWindowPos(h, nullptr, 11, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  pftest::Pump();
  ExpectPlace(h, 11, 12, 330, 230);
  SetWindowPos(h, nullptr, 0, 0, 250, 180, SWP_NOMOVE | SWP_NOZORDER);
  pftest::Pump();
  ExpectPlace(h, 11, 12, 250, 180);
}

TEST_P(WindowRect, CreateWindowExTakesTheRectangleGetWindowRectGives) {
  const Case& c = GetParam();
  if (c.kind == Kind::Dialog) {
    // The template's size is the client area's: caption, frame and menu bar come around it.
    HWND h = Make(0, 0, 0, 0);
    const RECT outer = Outer(h);
    const RECT client = Client(h);
    EXPECT_EQ(outer.right - outer.left - client.right, c.extraWidth);
    EXPECT_EQ(outer.bottom - outer.top - client.bottom, c.extraHeight);
    return;
  }
  HWND h = Make(60, 70, 310, 210);
  ExpectPlace(h, 60, 70, 310, 210);
  ShowWindow(h, SW_SHOW);
  pftest::Pump();
  ExpectPlace(h, 60, 70, 310, 210);
}

// Closed and opened again at the place it had, three times: the window
// neither moves nor grows.
TEST_P(WindowRect, APlaceSavedAndRestoredStaysPut) {
  RECT saved = OnScreen(40, 45, 300, 200);
  for (int round = 0; round < 3; ++round) {
    HWND h = Make(0, 0, 100, 100);
    POINT corner{saved.left, saved.top};
    if (parent_) ScreenToClient(parent_, &corner);
    if (round == 1)
      SetWindowPos(h, nullptr, corner.x, corner.y, saved.right - saved.left, saved.bottom - saved.top,
                   SWP_NOZORDER);
    else
      MoveWindow(h, corner.x, corner.y, saved.right - saved.left, saved.bottom - saved.top, TRUE);
    ShowWindow(h, SW_SHOW);
    pftest::Pump();
    const RECT now = Outer(h);
    EXPECT_EQ(Text(now), Text(saved)) << "round " << round;
    saved = now;
    DestroyWindow(h);
    pftest::Pump();
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, WindowRect, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
