// A modeless dialog with a menu bar and a vertical scroll bar of its own: the
// menu's commands, the scroll bar's moves, painting, keys and the mouse on
// its surface reach its procedure as a window's would.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// Opens two modeless dialogs from registered templates, one with a menu and a scroll bar and one
// with neither, and checks what reaches their shared procedure. The procedure logs the messages
// under test in a global list and keeps its fill colour in a global. A test acts through the
// pftest helpers, pumps the queue so that posted messages and painting are done, and then reads
// the log or a pixel of the dialog. The fixture resets both globals and registers the resources
// before a dialog is opened, and destroys the dialog before it unregisters the templates.
constexpr WORD KOMENTO_PUNAINEN = 901;
constexpr WORD KOMENTO_VIHREA = 902;
constexpr COLORREF PUNAINEN = RGB(200, 0, 0);
constexpr COLORREF VIHREA = RGB(0, 180, 0);

// The Popup row opens a submenu and the End row closes it, so both commands sit under one heading
// of the bar.
const MenuResourceRow kValikonRivit[] = {
    {MenuRow::Popup, "&Värit", 0, 0},
    {MenuRow::Item, "&Punainen", KOMENTO_PUNAINEN, 0},
    {MenuRow::Item, "&Vihreä", KOMENTO_VIHREA, 0},
    {MenuRow::End, nullptr, 0, 0},
};
const MenuResource kValikko = {"VALIKKOKOE_MENU", kValikonRivit, static_cast<int>(std::size(kValikonRivit))};

constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL;
const DlgTemplate kValikollinen = {"VALIKKOKOE", "Valikollinen", 10, 10, 200, 100, TYYLI, nullptr, 0, "VALIKKOKOE_MENU"};
// Masking out WS_VSCROLL and naming no menu leaves the rest of the style equal, so a difference in
// behaviour comes from those two parts.
const DlgTemplate kIlmanValikkoa = {"VALIKKOKOE_ILMAN", "Ilman", 10, 10, 200, 100, TYYLI & ~DWORD{WS_VSCROLL},
                                    nullptr, 0};

struct Viesti {
  UINT viesti;
  WPARAM wParam;
};
// Grows in order of arrival, which lets a test check the sequence of messages as well as their
// presence.
std::vector<Viesti> viestit;
COLORREF vari = PUNAINEN;

// TRUE marks a message as handled and FALSE leaves it to the dialog's default handling. The three
// input messages share one branch because the tests need just the message and its wParam.
INT_PTR Proseduuri(HWND dlg, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      viestit.push_back({viesti, wParam});
      if (LOWORD(wParam) == KOMENTO_PUNAINEN) vari = PUNAINEN;
      if (LOWORD(wParam) == KOMENTO_VIHREA) vari = VIHREA;
      // A new colour shows once WM_PAINT runs again, so the whole client area is marked for
      // repainting.
      InvalidateRect(dlg, nullptr, TRUE);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(dlg, &ps);
      RECT alue{};
      GetClientRect(dlg, &alue);
      HBRUSH sivellin = CreateSolidBrush(vari);
      FillRect(dc, &alue, sivellin);
      DeleteObject(sivellin);
      EndPaint(dlg, &ps);
      return TRUE;
    }
    case WM_VSCROLL:
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
      viestit.push_back({viesti, wParam});
      return TRUE;
    default:
      return FALSE;
  }
}

// Compares the whole wParam, not just its low word. A menu command has zero in the high word, so
// the bare id 902 matches it.
bool Sai(UINT viesti, WPARAM wParam) {
  for (const Viesti& v : viestit)
    if (v.viesti == viesti && v.wParam == wParam) return true;
  return false;
}

class Dialogivalikko : public ::testing::Test {
 protected:
  void SetUp() override {
    viestit.clear();
    vari = PUNAINEN;
    RegisterMenuResource(&kValikko);
    RegisterDialogTemplate(&kValikollinen);
    RegisterDialogTemplate(&kIlmanValikkoa);
  }
  // IsWindow covers both a test that opened nothing and a dialog that is already gone. The pump
  // then clears what the destruction left in the queue.
  void TearDown() override {
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
    pftest::Pump();
    UnregisterDialogTemplate(&kValikollinen);
    UnregisterDialogTemplate(&kIlmanValikkoa);
  }
  // Uses EXPECT_NE because the ASSERT macros return without a value and so don't compile in a
  // function that returns one. The pump lets the first painting finish before the caller reads
  // pixels.
  HWND Avaa(const char* malli) {
    dialogi_ = CreateDialog(GetModuleHandle(nullptr), malli, nullptr, Proseduuri);
    EXPECT_NE(dialogi_, nullptr);
    ShowWindow(dialogi_, SW_SHOW);
    pftest::Pump();
    return dialogi_;
  }
  HWND dialogi_ = nullptr;
};

TEST_F(Dialogivalikko, ValikonKomentoTuleeProseduurilleJaPiirtoNakyy) {
  HWND dlg = Avaa("VALIKKOKOE");
  HMENU valikko = GetMenu(dlg);
  ASSERT_NE(valikko, nullptr);
  char teksti[40] = {};
  GetMenuString(valikko, KOMENTO_VIHREA, teksti, sizeof teksti, MF_BYCOMMAND);
  EXPECT_STREQ(teksti, "&Vihreä");
  EXPECT_EQ(pftest::BackingPixel(dlg, 5, 5), PUNAINEN);

  pftest::ChooseMenuItem(dlg, KOMENTO_VIHREA);
  pftest::Pump();
  EXPECT_TRUE(Sai(WM_COMMAND, KOMENTO_VIHREA));
  EXPECT_EQ(pftest::BackingPixel(dlg, 5, 5), VIHREA);
  // The menu bar lies above the drawing: the client's top-left corner is lower
  // than the window's, as the template's client size says.
  RECT alue{};
  GetClientRect(dlg, &alue);
  POINT kulma{0, 0};
  ClientToScreen(dlg, &kulma);
  RECT ikkuna{};
  GetWindowRect(dlg, &ikkuna);
  // Screen y grows downwards, so a greater y means that the client area starts below the window's
  // top edge.
  EXPECT_GT(kulma.y, ikkuna.top);
  pftest::SavePicture(dlg, "dialogi_valikolla");
}

TEST_F(Dialogivalikko, VierityspalkkiNappaimetJaHiiriTulevatProseduurille) {
  HWND dlg = Avaa("VALIKKOKOE");
  SetScrollRange(dlg, SB_VERT, 0, 20, TRUE);
  SetScrollPos(dlg, SB_VERT, 3, TRUE);
  EXPECT_EQ(GetScrollPos(dlg, SB_VERT), 3);
  ASSERT_TRUE(pftest::ClickScrollBar(dlg, SB_LINEDOWN));
  ASSERT_TRUE(pftest::ClickScrollBar(dlg, SB_BOTTOM));
  pftest::Pump();
  // The low word of a WM_VSCROLL wParam is the scroll code. Comparing the whole list also catches
  // extra moves and a wrong order.
  std::vector<WORD> siirrot;
  for (const Viesti& v : viestit)
    if (v.viesti == WM_VSCROLL) siirrot.push_back(LOWORD(v.wParam));
  EXPECT_EQ(siirrot, (std::vector<WORD>{SB_LINEDOWN, SB_BOTTOM}));
  // The procedure moves the bar itself; it has not.
  EXPECT_EQ(GetScrollPos(dlg, SB_VERT), 3);

  pftest::PressKey(dlg, VK_NEXT);
  pftest::PressKey(dlg, VK_END);
  pftest::Pump();
  EXPECT_TRUE(Sai(WM_KEYDOWN, VK_NEXT));
  EXPECT_TRUE(Sai(WM_KEYDOWN, VK_END));

  // Enter and Esc on the surface are the dialog's OK and Cancel.
  pftest::PressKey(dlg, VK_RETURN);
  pftest::PressKey(dlg, VK_ESCAPE);
  pftest::Pump();
  EXPECT_TRUE(Sai(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)));
  EXPECT_TRUE(Sai(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)));
  // Enter must arrive as the IDOK command alone and not as a plain key as well.
  EXPECT_FALSE(Sai(WM_KEYDOWN, VK_RETURN));

  // The start and end points are the same, so this drag amounts to a click at (10, 10).
  pftest::DragMouse(dlg, 10, 10, 10, 10);
  pftest::Pump();
  bool painettu = false;
  // Sai isn't used here because the wParam of a mouse message carries button and key state, which
  // this check leaves open.
  for (const Viesti& v : viestit) painettu = painettu || v.viesti == WM_LBUTTONDOWN;
  EXPECT_TRUE(painettu);
}

TEST_F(Dialogivalikko, IlmanValikkoaJaPalkkiaDialogiOnEnnallaan) {
  HWND dlg = Avaa("VALIKKOKOE_ILMAN");
  EXPECT_EQ(GetMenu(dlg), nullptr);
  EXPECT_FALSE(pftest::ClickScrollBar(dlg, SB_LINEDOWN));
  // No client area of its own: nothing drawn, no WM_PAINT asked for.
  EXPECT_EQ(pftest::BackingPixel(dlg, 5, 5), 0xFFFFFFFFu);
  pftest::PressKey(dlg, VK_NEXT);
  pftest::Pump();
  EXPECT_FALSE(Sai(WM_KEYDOWN, VK_NEXT));
}

}  // namespace
