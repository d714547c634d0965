// The scroll bar control: made from a dialog's control table or with
// CreateWindowEx, its range and position through the scroll bar functions
// with SB_CTL, and the mouse on its arrows, trough and thumb told to the
// parent as WM_VSCROLL/WM_HSCROLL with the control's handle.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

constexpr int PALKKI = 301;

const DlgControl kKentat[] = {
    {PALKKI, Ctl::ScrollBar, "", 170, 5, 10, 110, SBS_VERT},
};
const DlgTemplate kPalkillinen = {"PALKKIKOE", "Palkki", 10, 10, 200, 120, DWORD{WS_POPUP} | WS_CAPTION, kKentat,
                                  static_cast<int>(std::size(kKentat))};

struct Siirto {
  UINT viesti;
  WORD koodi;
  WORD kohta;
  LPARAM palkki;
  bool operator==(const Siirto&) const = default;
};
std::vector<Siirto> siirrot;

void Kirjaa(UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VSCROLL || viesti == WM_HSCROLL) siirrot.push_back({viesti, LOWORD(wParam), HIWORD(wParam), lParam});
}

INT_PTR Dialogi(HWND, UINT viesti, WPARAM wParam, LPARAM lParam) {
  Kirjaa(viesti, wParam, lParam);
  return viesti == WM_INITDIALOG || viesti == WM_VSCROLL;
}

LRESULT Ikkuna(HWND h, UINT viesti, WPARAM wParam, LPARAM lParam) {
  Kirjaa(viesti, wParam, lParam);
  return DefWindowProc(h, viesti, wParam, lParam);
}

std::vector<WORD> Koodit() {
  std::vector<WORD> k;
  for (const Siirto& s : siirrot) k.push_back(s.koodi);
  return k;
}

class Vierityspalkki : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplate(&kPalkillinen);
    siirrot.clear();
  }
  void TearDown() override {
    if (dlg_) DestroyWindow(dlg_);
    if (ikkuna_) DestroyWindow(ikkuna_);
    pftest::Pump();
    UnregisterDialogTemplate(&kPalkillinen);
  }
  HWND Avaa() {
    dlg_ = CreateDialogParam(nullptr, "PALKKIKOE", nullptr, Dialogi, 0);
    EXPECT_NE(dlg_, nullptr);
    ShowWindow(dlg_, SW_SHOW);
    pftest::Pump();
    return GetDlgItem(dlg_, PALKKI);
  }
  HWND dlg_ = nullptr;
  HWND ikkuna_ = nullptr;
};

TEST_F(Vierityspalkki, AlueJaKohtaPalkinOmillaFunktioilla) {
  HWND palkki = Avaa();
  ASSERT_NE(palkki, nullptr);
  EXPECT_TRUE(SetScrollRange(palkki, SB_CTL, 1, 20, TRUE));
  int alin = 0, ylin = 0;
  EXPECT_TRUE(GetScrollRange(palkki, SB_CTL, &alin, &ylin));
  EXPECT_EQ(alin, 1);
  EXPECT_EQ(ylin, 20);
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 1);  // moved into the range
  EXPECT_EQ(SetScrollPos(palkki, SB_CTL, 7, TRUE), 1);
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 7);
  EXPECT_EQ(SetScrollPos(palkki, SB_CTL, 99, TRUE), 7);
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 20);

  SCROLLINFO tieto{sizeof tieto, SIF_RANGE | SIF_POS, 3, 12, 0, 5, 0};
  EXPECT_EQ(SetScrollInfo(palkki, SB_CTL, &tieto, TRUE), 5);
  SCROLLINFO luettu{sizeof luettu, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(palkki, SB_CTL, &luettu));
  EXPECT_EQ(luettu.nMin, 3);
  EXPECT_EQ(luettu.nMax, 12);
  EXPECT_EQ(luettu.nPos, 5);
  EXPECT_EQ(luettu.nTrackPos, 5);

  // SB_CTL names a control only; a control has no bar of its own, a dialog no SB_CTL.
  EXPECT_EQ(GetScrollPos(palkki, SB_VERT), 0);
  EXPECT_FALSE(SetScrollRange(palkki, SB_VERT, 0, 5, TRUE));
  EXPECT_FALSE(GetScrollRange(dlg_, SB_CTL, &alin, &ylin));
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 5);
}

// The mouse on an arrow or the trough: the request and SB_ENDSCROLL at the
// release, to the parent with the control's handle; the bar stays where it
// was until the parent moves it.
TEST_F(Vierityspalkki, NuoletJaKouruKertovatVanhemmalle) {
  HWND palkki = Avaa();
  ASSERT_NE(palkki, nullptr);
  SetScrollRange(palkki, SB_CTL, 1, 20, TRUE);
  RECT r{};
  GetClientRect(palkki, &r);
  const int x = r.right / 2;
  ASSERT_GT(r.bottom, 80);
  const LPARAM kahva = reinterpret_cast<LPARAM>(palkki);
  struct Tapaus {
    int kohta;  // the bar's position before the click
    int y;
    WORD koodi;
  };
  const Tapaus tapaukset[] = {
      {10, 2, SB_LINEUP},
      {10, r.bottom - 3, SB_LINEDOWN},
      {1, r.bottom / 2, SB_PAGEDOWN},   // the thumb is at the top
      {20, r.bottom / 2, SB_PAGEUP},    // and at the bottom
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    SetScrollPos(palkki, SB_CTL, t.kohta, TRUE);
    siirrot.clear();
    pftest::DragMouse(palkki, x, t.y, x, t.y);
    pftest::Pump();
    ASSERT_EQ(siirrot.size(), 2u);
    EXPECT_EQ(siirrot[0], (Siirto{WM_VSCROLL, t.koodi, 0, kahva}));
    EXPECT_EQ(siirrot[1], (Siirto{WM_VSCROLL, SB_ENDSCROLL, 0, kahva}));
    EXPECT_EQ(GetScrollPos(palkki, SB_CTL), t.kohta);
  }
}

// Dragging the thumb: its track while it moves, the position where it was
// let go, then the end.
TEST_F(Vierityspalkki, PeukalonVetoKertooKohdat) {
  HWND palkki = Avaa();
  ASSERT_NE(palkki, nullptr);
  // A page of half the range makes the thumb half the trough, from the top.
  SCROLLINFO tieto{sizeof tieto, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 50, 0, 0};
  SetScrollInfo(palkki, SB_CTL, &tieto, TRUE);
  RECT r{};
  GetClientRect(palkki, &r);
  const int x = r.right / 2;
  siirrot.clear();
  pftest::DragMouse(palkki, x, r.bottom / 4, x, r.bottom - 3);
  pftest::Pump();
  const std::vector<WORD> koodit = Koodit();
  ASSERT_EQ(koodit, (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_EQ(siirrot[0].kohta, 50);  // dragged to the end: the last position a page allows
  EXPECT_EQ(siirrot[1].kohta, 50);
  for (const Siirto& s : siirrot) EXPECT_EQ(s.palkki, reinterpret_cast<LPARAM>(palkki));
  // The parent did not move it: the bar goes back.
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 0);
}

// Made with CreateWindowEx and laid across: WM_HSCROLL, left arrow up, right arrow down.
TEST_F(Vierityspalkki, VaakapalkkiIkkunanLapsena) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Ikkuna;
  wc.lpszClassName = "PfPalkinVanhempi";
  RegisterClassEx(&wc);  // a repeat finds it registered
  ikkuna_ = CreateWindowEx(0, "PfPalkinVanhempi", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 120, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(ikkuna_, nullptr);
  HWND palkki = CreateWindowEx(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 40, 200, 16, ikkuna_,
                               reinterpret_cast<HMENU>(std::intptr_t{PALKKI}), nullptr, nullptr);
  ASSERT_NE(palkki, nullptr);
  EXPECT_EQ(GetDlgCtrlID(palkki), PALKKI);
  SetScrollRange(palkki, SB_CTL, 0, 10, TRUE);
  SetScrollPos(palkki, SB_CTL, 5, TRUE);
  pftest::Pump();
  siirrot.clear();
  pftest::DragMouse(palkki, 2, 8, 2, 8);
  pftest::DragMouse(palkki, 197, 8, 197, 8);
  pftest::Pump();
  const LPARAM kahva = reinterpret_cast<LPARAM>(palkki);
  EXPECT_EQ(siirrot, (std::vector<Siirto>{{WM_HSCROLL, SB_LINEUP, 0, kahva},
                                          {WM_HSCROLL, SB_ENDSCROLL, 0, kahva},
                                          {WM_HSCROLL, SB_LINEDOWN, 0, kahva},
                                          {WM_HSCROLL, SB_ENDSCROLL, 0, kahva}}));
  pftest::SavePicture(ikkuna_, "vierityspalkki_vaaka");
}

const DlgControl kVaakakentat[] = {
    {PALKKI, Ctl::ScrollBar, "", 10, 40, 150, 10, DWORD{SBS_HORZ} | WS_TABSTOP},
};
const DlgTemplate kVaakapalkillinen = {"VAAKAPALKKIKOE", "Vaakapalkki", 10, 10, 200, 80, DWORD{WS_POPUP} | WS_CAPTION,
                                       kVaakakentat, static_cast<int>(std::size(kVaakakentat))};

// A dialog's bar laid across: the arrows step a line, the trough a page to
// the side clicked, and the thumb tells where it was dragged; all as
// WM_HSCROLL to the dialog with the bar's handle.
TEST_F(Vierityspalkki, VaakapalkinSivutJaPeukalo) {
  RegisterDialogTemplate(&kVaakapalkillinen);
  dlg_ = CreateDialogParam(nullptr, "VAAKAPALKKIKOE", nullptr, Dialogi, 0);
  ASSERT_NE(dlg_, nullptr);
  ShowWindow(dlg_, SW_SHOW);
  pftest::Pump();
  HWND palkki = GetDlgItem(dlg_, PALKKI);
  ASSERT_NE(palkki, nullptr);
  SetScrollRange(palkki, SB_CTL, 1, 4, TRUE);
  RECT r{};
  GetClientRect(palkki, &r);
  const int y = r.bottom / 2;
  ASSERT_GT(r.right, 100);
  const LPARAM kahva = reinterpret_cast<LPARAM>(palkki);
  struct Tapaus {
    int kohta;  // the bar's position before the click
    int x;
    WORD koodi;
  };
  const Tapaus tapaukset[] = {
      {2, 2, SB_LINELEFT},
      {2, r.right - 3, SB_LINERIGHT},
      {1, r.right * 3 / 4, SB_PAGERIGHT},  // the thumb is at the left end
      {4, r.right / 4, SB_PAGELEFT},       // and at the right end
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    SetScrollPos(palkki, SB_CTL, t.kohta, TRUE);
    siirrot.clear();
    pftest::DragMouse(palkki, t.x, y, t.x, y);
    pftest::Pump();
    ASSERT_EQ(siirrot.size(), 2u);
    EXPECT_EQ(siirrot[0], (Siirto{WM_HSCROLL, t.koodi, 0, kahva}));
    EXPECT_EQ(siirrot[1], (Siirto{WM_HSCROLL, SB_ENDSCROLL, 0, kahva}));
  }
  // The thumb from the left end to the right end.
  SetScrollPos(palkki, SB_CTL, 1, TRUE);
  siirrot.clear();
  pftest::ClickScrollBar(palkki, SB_RIGHT);
  pftest::Pump();
  ASSERT_EQ(Koodit(), (std::vector<WORD>{SB_RIGHT}));
  siirrot.clear();
  SCROLLINFO tieto{sizeof tieto, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 50, 0, 0};
  SetScrollInfo(palkki, SB_CTL, &tieto, TRUE);
  pftest::DragMouse(palkki, r.right / 4 + 20, y, r.right - 20, y);
  pftest::Pump();
  ASSERT_EQ(Koodit(), (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_EQ(siirrot[1].kohta, 50);  // as far as a page of half the range lets it
  for (const Siirto& s : siirrot) EXPECT_EQ(s, (Siirto{WM_HSCROLL, s.koodi, s.kohta, kahva}));
  DestroyWindow(dlg_);
  dlg_ = nullptr;
  UnregisterDialogTemplate(&kVaakapalkillinen);
}

}  // namespace
