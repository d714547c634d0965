// The surface of a dialog: what its procedure draws there through GetDC, the
// left button pressed on it, a bare popup that the program sizes itself, and
// a menu bar above it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

constexpr int IDC_NAPPI = 201;
constexpr COLORREF PUNAINEN = RGB(220, 0, 0);

const DlgControl kPinnanKentat[] = {
    {IDC_NAPPI, Ctl::Button, "Nappi", 100, 60, 50, 14, BS_PUSHBUTTON},
};
const DlgTemplate kPinta = {"PINTAKOE", "Pinta", 10, 10, 200, 100, DWORD{DS_MODALFRAME} | WS_CAPTION | WS_SYSMENU,
                            kPinnanKentat, 1};
const DlgTemplate kPaljas = {"PINTAKOE_PALJAS", "", 0, 0, 100, 50, DWORD{WS_POPUP}, nullptr, 0};

struct Hiiri {
  UINT viesti;
  WPARAM napit;
  int x, y;
  HWND ikkuna;
};
std::vector<Hiiri> hiiri;
std::vector<int> komennot;

INT_PTR Pinnan_Proseduuri(HWND dlg, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: return TRUE;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: hiiri.push_back({viesti, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), dlg}); return TRUE;
    case WM_COMMAND: komennot.push_back(LOWORD(wParam)); return TRUE;
    default: return FALSE;
  }
}

constexpr UINT VALIKON_KOMENTO = 301;

// Takes a menu bar as it opens.
INT_PTR Valikollinen_Proseduuri(HWND dlg, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    HMENU valikko = CreateMenu();
    HMENU alas = CreatePopupMenu();
    AppendMenu(alas, MF_STRING, VALIKON_KOMENTO, "&Tyhjää");
    AppendMenu(valikko, MF_POPUP, reinterpret_cast<UINT_PTR>(alas), "&Loki");
    SetMenu(dlg, valikko);
    return TRUE;
  }
  return Pinnan_Proseduuri(dlg, viesti, wParam, lParam);
}

LRESULT Omistaja(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: hiiri.push_back({viesti, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), ikkuna}); return 0;
    default: return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
}

class Dialogipinta : public ::testing::Test {
 protected:
  void SetUp() override {
    hiiri.clear();
    komennot.clear();
    RegisterDialogTemplate(&kPinta);
    RegisterDialogTemplate(&kPaljas);
    WNDCLASS wc{};
    wc.lpfnWndProc = Omistaja;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "PintakoeOmistaja";
    RegisterClass(&wc);
    omistaja_ = CreateWindow("PintakoeOmistaja", "Omistaja", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300,
                             nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(omistaja_, nullptr);
  }
  void TearDown() override {
    ReleaseCapture();
    if (IsWindow(vangitsija_)) DestroyWindow(vangitsija_);
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
    if (IsWindow(omistaja_)) DestroyWindow(omistaja_);
    pftest::Pump();
    UnregisterDialogTemplate(&kPinta);
    UnregisterDialogTemplate(&kPaljas);
  }
  HWND Avaa(const char* malli) {
    dialogi_ = CreateDialog(GetModuleHandle(nullptr), malli, omistaja_, Pinnan_Proseduuri);
    EXPECT_NE(dialogi_, nullptr);
    ShowWindow(dialogi_, SW_SHOW);
    pftest::Pump();
    return dialogi_;
  }
  // The middle of the button in the dialog's client coordinates.
  POINT Napin_Keskikohta() const {
    RECT r{};
    GetWindowRect(GetDlgItem(dialogi_, IDC_NAPPI), &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ScreenToClient(dialogi_, &p);
    return p;
  }

  // A second bare popup, at (300, 200), to take the mouse.
  HWND Vangitsija() {
    vangitsija_ = CreateDialog(GetModuleHandle(nullptr), "PINTAKOE_PALJAS", omistaja_, Pinnan_Proseduuri);
    EXPECT_NE(vangitsija_, nullptr);
    MoveWindow(vangitsija_, 300, 200, 100, 50, TRUE);
    ShowWindow(vangitsija_, SW_SHOW);
    pftest::Pump();
    return vangitsija_;
  }

  HWND omistaja_ = nullptr;
  HWND dialogi_ = nullptr;
  HWND vangitsija_ = nullptr;
};

TEST_F(Dialogipinta, PiirrosNakyyOhjaintenAlla) {
  HWND dlg = Avaa("PINTAKOE");
  // Nobody has drawn on it: no image of its own, it looks as any dialog.
  EXPECT_EQ(pftest::BackingPixel(dlg, 5, 5), 0xFFFFFFFFu);
  EXPECT_NE(pftest::ShownPixel(dlg, 5, 5), PUNAINEN);
  RECT alue{};
  GetClientRect(dlg, &alue);
  HDC dc = GetDC(dlg);
  HBRUSH sivellin = CreateSolidBrush(PUNAINEN);
  FillRect(dc, &alue, sivellin);
  DeleteObject(sivellin);
  ReleaseDC(dlg, dc);
  pftest::Pump();
  EXPECT_EQ(pftest::ShownPixel(dlg, 5, 5), PUNAINEN);
  EXPECT_EQ(pftest::ShownPixel(dlg, alue.right - 3, alue.bottom - 3), PUNAINEN);
  // The button stays on top of what was drawn.
  const POINT keski = Napin_Keskikohta();
  EXPECT_NE(pftest::ShownPixel(dlg, keski.x, keski.y), PUNAINEN);
  pftest::SavePicture(dlg, "dialogipinta_piirros");
}

TEST_F(Dialogipinta, VasenNappiPinnallaTuleeProseduurille) {
  HWND dlg = Avaa("PINTAKOE");
  pftest::DragMouse(dlg, 10, 12, 40, 30);
  pftest::Pump();
  ASSERT_EQ(hiiri.size(), 3u);
  EXPECT_EQ(hiiri[0].viesti, UINT{WM_LBUTTONDOWN});
  EXPECT_EQ(hiiri[0].napit & MK_LBUTTON, WPARAM{MK_LBUTTON});
  EXPECT_EQ(hiiri[0].x, 10);
  EXPECT_EQ(hiiri[0].y, 12);
  EXPECT_EQ(hiiri[1].viesti, UINT{WM_MOUSEMOVE});
  EXPECT_EQ(hiiri[1].napit & MK_LBUTTON, WPARAM{MK_LBUTTON});
  EXPECT_EQ(hiiri[1].x, 40);
  EXPECT_EQ(hiiri[1].y, 30);
  EXPECT_EQ(hiiri[2].viesti, UINT{WM_LBUTTONUP});
  EXPECT_EQ(hiiri[2].napit & MK_LBUTTON, WPARAM{0});
  EXPECT_EQ(hiiri[2].x, 40);
  EXPECT_EQ(hiiri[2].y, 30);
  EXPECT_TRUE(komennot.empty());
  // A press on the button is the button's: a click, nothing for the surface.
  hiiri.clear();
  const POINT keski = Napin_Keskikohta();
  pftest::DragMouse(dlg, keski.x, keski.y, keski.x, keski.y);
  pftest::Pump();
  EXPECT_TRUE(hiiri.empty());
  EXPECT_EQ(komennot, std::vector<int>{IDC_NAPPI});
}

TEST_F(Dialogipinta, HiirenVangitsijaSaaToisenIkkunanHiirenOmissaKoordinaateissaan) {
  HWND dlg = Avaa("PINTAKOE_PALJAS");
  ASSERT_TRUE(MoveWindow(dlg, 20, 30, 200, 100, TRUE));
  HWND vangitsija = Vangitsija();
  SetCapture(vangitsija);
  pftest::DragMouse(dlg, 10, 12, 40, 30);
  pftest::Pump();
  const std::vector<Hiiri> vangitut = hiiri;
  ASSERT_EQ(vangitut.size(), 3u);
  for (const Hiiri& h : vangitut) EXPECT_EQ(h.ikkuna, vangitsija);
  EXPECT_EQ(vangitut[0].viesti, UINT{WM_LBUTTONDOWN});
  EXPECT_EQ(vangitut[0].x, 10 + 20 - 300);
  EXPECT_EQ(vangitut[0].y, 12 + 30 - 200);
  EXPECT_EQ(vangitut[1].viesti, UINT{WM_MOUSEMOVE});
  EXPECT_EQ(vangitut[2].viesti, UINT{WM_LBUTTONUP});
  EXPECT_EQ(vangitut[2].napit & MK_LBUTTON, WPARAM{0});
  EXPECT_EQ(vangitut[2].x, 40 + 20 - 300);
  EXPECT_EQ(vangitut[2].y, 30 + 30 - 200);

  // A plain window's mouse goes the same way.
  hiiri.clear();
  POINT kohta{5, 6};
  ClientToScreen(omistaja_, &kohta);
  pftest::DragMouse(omistaja_, 5, 6, 5, 6);
  pftest::Pump();
  ASSERT_EQ(hiiri.size(), 3u);
  EXPECT_EQ(hiiri[2].ikkuna, vangitsija);
  EXPECT_EQ(hiiri[2].x, kohta.x - 300);
  EXPECT_EQ(hiiri[2].y, kohta.y - 200);

  // Released, each window has its own mouse again.
  ReleaseCapture();
  hiiri.clear();
  pftest::DragMouse(dlg, 10, 12, 40, 30);
  pftest::Pump();
  ASSERT_EQ(hiiri.size(), 3u);
  EXPECT_EQ(hiiri[2].ikkuna, dlg);
  EXPECT_EQ(hiiri[2].x, 40);
  EXPECT_EQ(hiiri[2].y, 30);
}

// A holder the operator cannot see or use takes nothing from the others.
TEST_F(Dialogipinta, PiilossaTaiEstettynaTaiTuhottunaVangitsijaEiSaaMuidenHiirta) {
  HWND dlg = Avaa("PINTAKOE_PALJAS");
  ASSERT_TRUE(MoveWindow(dlg, 20, 30, 200, 100, TRUE));
  const struct {
    const char* nimi;
    void (*tee)(HWND);
  } tapaukset[] = {
      {"piilossa", [](HWND v) { ShowWindow(v, SW_HIDE); }},
      {"estetty", [](HWND v) { EnableWindow(v, FALSE); }},
      {"tuhottu", [](HWND v) { DestroyWindow(v); }},
  };
  for (const auto& t : tapaukset) {
    HWND vangitsija = Vangitsija();
    SetCapture(vangitsija);
    t.tee(vangitsija);
    pftest::Pump();
    hiiri.clear();
    pftest::DragMouse(dlg, 10, 12, 40, 30);
    pftest::Pump();
    ASSERT_EQ(hiiri.size(), 3u) << t.nimi;
    for (const Hiiri& h : hiiri) EXPECT_EQ(h.ikkuna, dlg) << t.nimi;
    EXPECT_EQ(hiiri[2].x, 40) << t.nimi;
    EXPECT_EQ(hiiri[2].y, 30) << t.nimi;
    ReleaseCapture();
    if (IsWindow(vangitsija)) DestroyWindow(vangitsija);
    pftest::Pump();
  }
}

// A window held by a modal dialog takes no mouse of its own, but the holder
// of the mouse still gets what is done over it.
TEST_F(Dialogipinta, VangitsijaSaaEstetynIkkunanHiiren) {
  HWND vangitsija = Vangitsija();
  EnableWindow(omistaja_, FALSE);
  SetCapture(vangitsija);
  POINT kohta{5, 6};
  ClientToScreen(omistaja_, &kohta);
  hiiri.clear();
  pftest::DragMouse(omistaja_, 5, 6, 5, 6);
  pftest::Pump();
  const std::vector<Hiiri> vangitut = hiiri;
  ReleaseCapture();
  ASSERT_EQ(vangitut.size(), 3u);
  for (const Hiiri& h : vangitut) EXPECT_EQ(h.ikkuna, vangitsija);
  EXPECT_EQ(vangitut[2].viesti, UINT{WM_LBUTTONUP});
  EXPECT_EQ(vangitut[2].x, kohta.x - 300);
  EXPECT_EQ(vangitut[2].y, kohta.y - 200);

  // Without a holder the held window stays without mouse.
  hiiri.clear();
  pftest::DragMouse(omistaja_, 5, 6, 5, 6);
  pftest::Pump();
  EXPECT_TRUE(hiiri.empty());

  // Nor does a holder out of sight or itself held give it the mouse.
  for (const bool piilossa : {true, false}) {
    SetCapture(vangitsija);
    if (piilossa)
      ShowWindow(vangitsija, SW_HIDE);
    else
      EnableWindow(vangitsija, FALSE);
    pftest::Pump();
    hiiri.clear();
    pftest::DragMouse(omistaja_, 5, 6, 5, 6);
    pftest::Pump();
    ReleaseCapture();
    EXPECT_TRUE(hiiri.empty()) << piilossa;
    ShowWindow(vangitsija, SW_SHOW);
    EnableWindow(vangitsija, TRUE);
  }
  EnableWindow(omistaja_, TRUE);

  // Enabled again, the window has its own mouse.
  hiiri.clear();
  pftest::DragMouse(omistaja_, 5, 6, 5, 6);
  pftest::Pump();
  ASSERT_EQ(hiiri.size(), 3u);
  for (const Hiiri& h : hiiri) EXPECT_EQ(h.ikkuna, omistaja_);
}

// The bar takes the top of the window: the client area below it is smaller,
// and the controls, the mouse and the drawing keep client coordinates.
TEST_F(Dialogipinta, ValikkoriviVieAlueenYlaosan) {
  HWND ilman = Avaa("PINTAKOE");
  RECT alue_ilman{}, ikkuna_ilman{};
  GetClientRect(ilman, &alue_ilman);
  GetWindowRect(ilman, &ikkuna_ilman);
  const POINT nappi_ilman = Napin_Keskikohta();
  DestroyWindow(ilman);

  dialogi_ = CreateDialog(GetModuleHandle(nullptr), "PINTAKOE", omistaja_, Valikollinen_Proseduuri);
  ASSERT_NE(dialogi_, nullptr);
  ShowWindow(dialogi_, SW_SHOW);
  pftest::Pump();
  EXPECT_NE(GetMenu(dialogi_), nullptr);
  RECT alue{}, ikkuna{};
  GetClientRect(dialogi_, &alue);
  GetWindowRect(dialogi_, &ikkuna);
  EXPECT_EQ(ikkuna.right - ikkuna.left, ikkuna_ilman.right - ikkuna_ilman.left);
  EXPECT_EQ(ikkuna.bottom - ikkuna.top, ikkuna_ilman.bottom - ikkuna_ilman.top);
  EXPECT_EQ(alue.right, alue_ilman.right);
  const int palkki = static_cast<int>(alue_ilman.bottom - alue.bottom);
  EXPECT_GT(palkki, 10);
  const POINT nappi = Napin_Keskikohta();
  EXPECT_EQ(nappi.x, nappi_ilman.x);
  EXPECT_EQ(nappi.y, nappi_ilman.y);

  pftest::DragMouse(dialogi_, 10, 12, 10, 12);
  pftest::Pump();
  ASSERT_EQ(hiiri.size(), 3u);
  EXPECT_EQ(hiiri[0].x, 10);
  EXPECT_EQ(hiiri[0].y, 12);
  hiiri.clear();
  pftest::DragMouse(dialogi_, nappi.x, nappi.y, nappi.x, nappi.y);
  pftest::Pump();
  EXPECT_TRUE(hiiri.empty());
  EXPECT_EQ(komennot, std::vector<int>{IDC_NAPPI});

  komennot.clear();
  pftest::ChooseMenuItem(dialogi_, VALIKON_KOMENTO);
  pftest::Pump();
  EXPECT_EQ(komennot, std::vector<int>{static_cast<int>(VALIKON_KOMENTO)});

  // Drawn at the client area's top, it shows below the bar; the bar stays.
  HDC dc = GetDC(dialogi_);
  HBRUSH sivellin = CreateSolidBrush(PUNAINEN);
  FillRect(dc, &alue, sivellin);
  DeleteObject(sivellin);
  ReleaseDC(dialogi_, dc);
  pftest::Pump();
  EXPECT_EQ(pftest::ShownPixel(dialogi_, 5, palkki + 2), PUNAINEN);
  EXPECT_NE(pftest::ShownPixel(dialogi_, 5, palkki - 4), PUNAINEN);
  EXPECT_EQ(pftest::BackingPixel(dialogi_, alue.right - 1, alue.bottom - 1), PUNAINEN);
  EXPECT_EQ(pftest::BackingPixel(dialogi_, alue.right - 1, alue.bottom), 0xFFFFFFFFu);
  pftest::SavePicture(dialogi_, "dialogipinta_valikko");

  // Without its menu the whole window is the client area again.
  SetMenu(dialogi_, nullptr);
  pftest::Pump();
  GetClientRect(dialogi_, &alue);
  EXPECT_EQ(alue.bottom, alue_ilman.bottom);
  EXPECT_EQ(GetMenu(dialogi_), nullptr);
}

TEST_F(Dialogipinta, PaljasPonnahdusSaaKokonsaOhjelmalta) {
  HWND dlg = Avaa("PINTAKOE_PALJAS");
  ASSERT_TRUE(MoveWindow(dlg, 20, 30, 300, 150, TRUE));
  pftest::Pump();
  RECT r{};
  GetWindowRect(dlg, &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 150);
  GetClientRect(dlg, &r);
  EXPECT_EQ(r.right, 300);  // no frame: the client area is the whole window
  EXPECT_EQ(r.bottom, 150);
}

}  // namespace
