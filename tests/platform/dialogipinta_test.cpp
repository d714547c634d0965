// The surface of a dialog: what its procedure draws there through GetDC, the
// left button pressed on it, a bare popup that the program sizes itself, and
// a menu bar above it that the template names.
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

constexpr UINT VALIKON_KOMENTO = 301;
constexpr UINT TOISEN_VALIKON_KOMENTO = 302;
const MenuResourceRow kValikonRivit[] = {
    {MenuRow::Popup, "&Loki", 0, 0},
    {MenuRow::Item, "&Tyhjää", VALIKON_KOMENTO, 0},
    {MenuRow::End, nullptr, 0, 0},
};
const MenuResource kValikko = {"PINTAKOE_MENU", kValikonRivit, 3};
const MenuResourceRow kToisenValikonRivit[] = {
    {MenuRow::Popup, "&Muu", 0, 0},
    {MenuRow::Item, "&Sulje", TOISEN_VALIKON_KOMENTO, 0},
    {MenuRow::End, nullptr, 0, 0},
};
const MenuResource kToinenValikko = {"PINTAKOE_MENU2", kToisenValikonRivit, 3};
// The same dialog with a menu bar.
const DlgTemplate kValikollinen = {"PINTAKOE_VALIKKO", "Pinta", 10, 10, 200, 100,
                                   DWORD{DS_MODALFRAME} | WS_CAPTION | WS_SYSMENU, kPinnanKentat, 1, "PINTAKOE_MENU"};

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
    RegisterMenuResource(&kValikko);
    RegisterMenuResource(&kToinenValikko);
    RegisterDialogTemplate(&kValikollinen);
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
    UnregisterDialogTemplate(&kValikollinen);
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

// The template's size is the client area's: the bar comes on top of it, and
// the controls, the mouse and the drawing keep client coordinates. SetMenu
// changes the bar; without a menu the whole window is the client area.
TEST_F(Dialogipinta, ValikkoriviTuleeAlueenPaalle) {
  HWND ilman = Avaa("PINTAKOE");
  RECT alue_ilman{}, ikkuna_ilman{};
  GetClientRect(ilman, &alue_ilman);
  GetWindowRect(ilman, &ikkuna_ilman);
  const POINT nappi_ilman = Napin_Keskikohta();
  const COLORREF pinta_ilman = pftest::ShownPixel(ilman, 5, 5);
  POINT kulma_ilman{0, 0};
  ClientToScreen(ilman, &kulma_ilman);
  DestroyWindow(ilman);

  HWND dlg = Avaa("PINTAKOE_VALIKKO");
  HMENU valikko = GetMenu(dlg);
  ASSERT_NE(valikko, nullptr);
  RECT alue{}, ikkuna{};
  GetClientRect(dlg, &alue);
  GetWindowRect(dlg, &ikkuna);
  EXPECT_EQ(alue.right, alue_ilman.right);
  EXPECT_EQ(alue.bottom, alue_ilman.bottom);
  EXPECT_EQ(ikkuna.right - ikkuna.left, ikkuna_ilman.right - ikkuna_ilman.left);
  const int palkki = static_cast<int>((ikkuna.bottom - ikkuna.top) - (ikkuna_ilman.bottom - ikkuna_ilman.top));
  EXPECT_GT(palkki, 10);
  POINT kulma{0, 0};
  ClientToScreen(dlg, &kulma);
  EXPECT_EQ(kulma.y - ikkuna.top, kulma_ilman.y - ikkuna_ilman.top + palkki);
  const POINT nappi = Napin_Keskikohta();
  EXPECT_EQ(nappi.x, nappi_ilman.x);
  EXPECT_EQ(nappi.y, nappi_ilman.y);
  // Nothing drawn yet: the surface below the bar looks as the dialog's without one.
  EXPECT_EQ(pftest::ShownPixel(dlg, 5, palkki + 5), pinta_ilman);

  pftest::DragMouse(dlg, 10, 12, 10, 12);
  pftest::Pump();
  ASSERT_FALSE(hiiri.empty());
  EXPECT_EQ(hiiri[0].viesti, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(hiiri[0].x, 10);
  EXPECT_EQ(hiiri[0].y, 12);
  hiiri.clear();
  pftest::DragMouse(dlg, nappi.x, nappi.y, nappi.x, nappi.y);
  pftest::Pump();
  EXPECT_TRUE(hiiri.empty());
  EXPECT_EQ(komennot, std::vector<int>{IDC_NAPPI});

  komennot.clear();
  pftest::ChooseMenuItem(dlg, VALIKON_KOMENTO);
  pftest::Pump();
  EXPECT_EQ(komennot, std::vector<int>{static_cast<int>(VALIKON_KOMENTO)});

  // Drawn at the client area's top, it shows below the bar; the bar stays.
  HDC dc = GetDC(dlg);
  HBRUSH sivellin = CreateSolidBrush(PUNAINEN);
  FillRect(dc, &alue, sivellin);
  DeleteObject(sivellin);
  ReleaseDC(dlg, dc);
  pftest::Pump();
  EXPECT_EQ(pftest::ShownPixel(dlg, 5, palkki + 2), PUNAINEN);
  EXPECT_NE(pftest::ShownPixel(dlg, 5, palkki - 4), PUNAINEN);
  EXPECT_EQ(pftest::BackingPixel(dlg, alue.right - 1, alue.bottom - 1), PUNAINEN);
  EXPECT_EQ(pftest::BackingPixel(dlg, alue.right - 1, alue.bottom), 0xFFFFFFFFu);
  pftest::SavePicture(dlg, "dialogipinta_valikko");

  // Another menu takes the bar's place.
  HMENU toinen = LoadMenu(GetModuleHandle(nullptr), "PINTAKOE_MENU2");
  ASSERT_TRUE(SetMenu(dlg, toinen));
  pftest::Pump();
  EXPECT_EQ(GetMenu(dlg), toinen);
  GetClientRect(dlg, &alue);
  EXPECT_EQ(alue.bottom, alue_ilman.bottom);
  komennot.clear();
  pftest::ChooseMenuItem(dlg, TOISEN_VALIKON_KOMENTO);
  pftest::Pump();
  EXPECT_EQ(komennot, std::vector<int>{static_cast<int>(TOISEN_VALIKON_KOMENTO)});

  // Without a menu the whole window is the client area; with one again the bar is back.
  ASSERT_TRUE(SetMenu(dlg, nullptr));
  pftest::Pump();
  EXPECT_EQ(GetMenu(dlg), nullptr);
  GetClientRect(dlg, &alue);
  EXPECT_EQ(alue.bottom, alue_ilman.bottom + palkki);
  ASSERT_TRUE(SetMenu(dlg, valikko));
  pftest::Pump();
  GetClientRect(dlg, &alue);
  EXPECT_EQ(alue.bottom, alue_ilman.bottom);
  DestroyMenu(toinen);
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
