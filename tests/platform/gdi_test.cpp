// Device contexts: text, colours, alignment, shapes, fonts and painting into
// the window's backing image.
#include <gtest/gtest.h>
#include <string>
#include "platform/testing.h"
#include "platform/win.h"

namespace {

// Draws through device contexts and reads the result back as pixels of the window's backing image.
// The fixture creates a fresh window and device context for each test, and its helpers compare,
// count or classify pixels in rectangles whose right and bottom edges are left out. Most checks
// draw directly on that context; the painting test goes through the window procedure instead,
// which shares the colour and the two counters below with it. Expected positions are worked out
// from measured text sizes, so they don't depend on the exact font.
COLORREF paintColour = RGB(0, 200, 0);
int paints = 0;
int erases = 0;

// Fills just the 20 x 20 corner, so the rest of the client area keeps the background. Erasing is
// counted and then passed on, because DefWindowProc does the filling with the class brush.
LRESULT PaintProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      ++paints;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH brush = CreateSolidBrush(paintColour);
      RECT r{0, 0, 20, 20};
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND: ++erases; return DefWindowProc(h, msg, wParam, lParam);
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A class name can be registered once per process while SetUp runs for every test, so the
    // static keeps the result of the first registration.
    static bool registered = [] {
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = PaintProc;
      // A system colour stands in for a brush as its index plus one, which keeps index 0 apart
      // from a null brush.
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
      wc.lpszClassName = "PfGdiWindow";
      return RegisterClassEx(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    hwnd =
        CreateWindowEx(0, "PfGdiWindow", "Piirto", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    dc = GetDC(hwnd);
    ASSERT_NE(dc, nullptr);
  }
  void TearDown() override {
    // The context goes first, so the font is no longer selected into a live context when it is
    // deleted.
    ReleaseDC(hwnd, dc);
    if (font) DeleteObject(font);
    DestroyWindow(hwnd);
    pftest::Pump();
  }
  COLORREF At(int x, int y) { return pftest::BackingPixel(hwnd, x, y); }
  // Colour of every pixel in the rectangle, or 0xFFFFFFFF when they differ.
  COLORREF Uniform(int left, int top, int right, int bottom) {
    // The first pixel is the reference for all the others. The rectangle must not be empty, since
    // this pixel is read in any case.
    COLORREF c = At(left, top);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (At(x, y) != c) return 0xFFFFFFFF;
    return c;
  }
  int Count(int left, int top, int right, int bottom, COLORREF c) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += At(x, y) == c;
    return n;
  }
  // Pixels that are mostly the blue of the text (its edges are smoothed).
  int Bluish(int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        COLORREF c = At(x, y);
        // Smoothed edges blend blue with the background, so a pixel counts when blue is above half
        // and both other channels are below it. White fails on red and green, and pure red fails
        // on blue.
        n += GetBValue(c) > 128 && GetRValue(c) < 128 && GetGValue(c) < 128;
      }
    return n;
  }
  void BigFont() {
    // A negative height asks for the character height without internal leading. The handle is kept
    // in the fixture so that TearDown can delete it.
    font = CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH, "");
    SelectObject(dc, font);
  }
  HFONT font = nullptr;
  HWND hwnd = nullptr;
  HDC dc = nullptr;
};

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

TEST_F(GdiTest, TheBackingStartsWithTheClassBackground) {
  RECT r;
  GetClientRect(hwnd, &r);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(At(r.right - 1, r.bottom - 1), kWhite);
  // Client coordinates end at right - 1, so x = right is already outside and gives the no-pixel
  // value.
  EXPECT_EQ(At(r.right, 0), 0xFFFFFFFFu);
}

TEST_F(GdiTest, OpaqueTextFillsItsBoxWithTheBackgroundColour) {
  BigFont();
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kRed);
  SetTextColor(dc, kBlue);
  SIZE ext;
  ASSERT_TRUE(GetTextExtentPoint32(dc, "MMMM", 4, &ext));
  ASSERT_GT(ext.cx, 8);
  ASSERT_GT(ext.cy, 6);
  ASSERT_TRUE(TextOut(dc, 10, 10, "MMMM", 4));
  int red = Count(10, 10, 10 + ext.cx, 10 + ext.cy, kRed);
  int blue = Bluish(10, 10, 10 + ext.cx, 10 + ext.cy);
  // The glyphs and their smoothed edges take part of the box, so a quarter of its area is asked
  // for instead of an exact count.
  EXPECT_GT(red, ext.cx * ext.cy / 4);
  EXPECT_GT(blue, 10) << "the letters are drawn in the text colour";
  EXPECT_EQ(Uniform(0, 0, 10, 40), kWhite);           // left of the box
  EXPECT_EQ(At(10 + ext.cx, 10), kWhite);             // right of the box
  EXPECT_EQ(At(10, 10 + ext.cy), kWhite);             // below the box
  EXPECT_EQ(Uniform(10, 10, 10 + ext.cx, 11), kRed);  // top row is background
}

TEST_F(GdiTest, TransparentTextLeavesTheBackground) {
  BigFont();
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, kRed);
  SetTextColor(dc, kBlue);
  TextOut(dc, 10, 10, "MMMM", 4);
  SIZE ext;
  GetTextExtentPoint32(dc, "MMMM", 4, &ext);
  // The red background colour is set but must not appear, because TRANSPARENT mode draws the
  // glyphs alone.
  EXPECT_EQ(Count(10, 10, 10 + ext.cx, 10 + ext.cy, kRed), 0);
  EXPECT_GT(Bluish(10, 10, 10 + ext.cx, 10 + ext.cy), 10);
}

// Each tab moves the text on to the next stop, counted from the origin; a
// column as wide as its stop still ends there; past the stops every 8 "x".
TEST_F(GdiTest, TabbedTextGoesToTheStops) {
  BigFont();
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kRed);
  SetTextColor(dc, kBlue);
  SIZE m{}, mm{}, x{};
  GetTextExtentPoint32(dc, "M", 1, &m);
  GetTextExtentPoint32(dc, "MM", 2, &mm);
  GetTextExtentPoint32(dc, "x", 1, &x);
  ASSERT_GT(m.cx, 4);
  // The count passed below is 2, so the third entry isn't used as a stop. The first stop equals
  // the width of "MM", which tests a column that ends exactly on its stop.
  const int stops[3] = {mm.cx, 100, 0};
  // Traced from the origin at x = 10: "MM" ends at mm.cx, which is also the first stop, so the
  // next "M" starts there. The second tab goes to 100, so the last "M" is drawn from pixel 110 and
  // the extent is 100 + m.cx.
  const LONG ext = TabbedTextOut(dc, 10, 10, "MM\tM\tM", 6, 2, stops, 10);
  EXPECT_EQ(LOWORD(ext), 100 + m.cx);
  EXPECT_EQ(HIWORD(ext), m.cy);
  EXPECT_EQ(Uniform(10 + mm.cx + m.cx, 10, 110, 10 + m.cy), kWhite);  // between the columns
  EXPECT_GT(Count(10 + mm.cx, 10, 10 + mm.cx + m.cx, 10 + m.cy, kRed), 0);
  EXPECT_GT(Bluish(110, 10, 110 + m.cx, 10 + m.cy), 5);
  // Without stops a tab goes to the next multiple of 8 "x" from the origin.
  EXPECT_EQ(LOWORD(TabbedTextOut(dc, 10, 60, "M\tM", 3, 0, nullptr, 10)), 8 * x.cx + m.cx);
  // Past the last stop likewise.
  const int one = 20;
  // "MM" has to be wider than the single stop at 20 for this case. The tab then falls back to the
  // spacing of 8 "x".
  EXPECT_EQ(LOWORD(TabbedTextOut(dc, 10, 60, "MM\tM", 4, 1, &one, 10)), 8 * x.cx + m.cx);
}

TEST_F(GdiTest, TextAlignmentPlacesTheBox) {
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kRed);
  SIZE ext;
  GetTextExtentPoint32(dc, "    ", 4, &ext);  // blanks: the box is all background
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  struct Case {
    UINT align;
    int left, top;  // expected box corner for text at (150, 100)
  };
  // With a box 16 wide, TA_RIGHT starts it at 134 and TA_CENTER at 142. TA_BASELINE puts the
  // baseline at y = 100, so the top of the box lies tmAscent higher.
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 150, 100},
      {TA_RIGHT | TA_TOP, 150 - ext.cx, 100},
      {TA_CENTER | TA_TOP, 150 - ext.cx / 2, 100},
      {TA_LEFT | TA_BASELINE, 150, 100 - tm.tmAscent},
      {TA_RIGHT | TA_BASELINE, 150 - ext.cx, 100 - tm.tmAscent},
  };
  RECT all{0, 0, 300, 200};
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  for (const Case& c : cases) {
    // Wipes the box of the previous case, which would otherwise colour the neighbouring pixels
    // checked below.
    FillRect(dc, &all, white);
    EXPECT_EQ(SetTextAlign(dc, c.align) == 0xFFFFFFFF, false);
    TextOut(dc, 150, 100, "    ", 4);
    // A box that is red throughout with white just outside all four sides fixes both its position
    // and its size.
    EXPECT_EQ(Uniform(c.left, c.top, c.left + ext.cx, c.top + ext.cy), kRed) << "align " << c.align;
    EXPECT_EQ(At(c.left - 1, c.top), kWhite) << "align " << c.align;
    EXPECT_EQ(At(c.left + ext.cx, c.top), kWhite) << "align " << c.align;
    EXPECT_EQ(At(c.left, c.top - 1), kWhite) << "align " << c.align;
    EXPECT_EQ(At(c.left, c.top + ext.cy), kWhite) << "align " << c.align;
  }
}

TEST_F(GdiTest, FillRectangleAndEllipse) {
  HBRUSH blue = CreateSolidBrush(kBlue);
  RECT r{5, 5, 15, 12};
  EXPECT_EQ(FillRect(dc, &r, blue), 1);
  EXPECT_EQ(Uniform(5, 5, 15, 12), kBlue);
  EXPECT_EQ(At(15, 5), kWhite);  // right and bottom edges are outside
  EXPECT_EQ(At(5, 12), kWhite);

  HGDIOBJ oldBrush = SelectObject(dc, blue);
  // SelectObject returns the object it replaces, which shows that a new context starts with the
  // white brush and the black pen.
  EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ oldPen = SelectObject(dc, red);
  EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
  ASSERT_TRUE(Rectangle(dc, 50, 50, 70, 60));
  EXPECT_EQ(At(50, 50), kRed);
  // The right and bottom edges are left out, so a rectangle to (70, 60) has its last border pixel
  // at (69, 59).
  EXPECT_EQ(At(69, 59), kRed);
  EXPECT_EQ(At(70, 55), kWhite);
  EXPECT_EQ(At(60, 60), kWhite);
  EXPECT_EQ(Uniform(51, 51, 69, 59), kBlue);

  ASSERT_TRUE(Ellipse(dc, 100, 100, 140, 130));
  EXPECT_EQ(At(120, 115), kBlue);
  EXPECT_EQ(At(100, 100), kWhite);  // corners stay outside

  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 200, 10, 220, 30);
  // With neither pen nor brush there is no outline and no filling, so the area stays as it was.
  EXPECT_EQ(Uniform(200, 10, 220, 30), kWhite);

  // The original pen and brush go back in first, so that the created ones aren't selected any more
  // when they are deleted.
  EXPECT_EQ(SelectObject(dc, oldPen), GetStockObject(NULL_PEN));
  SelectObject(dc, oldBrush);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(blue));
  EXPECT_FALSE(DeleteObject(blue));
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects stay
  EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
  EXPECT_EQ(FillRect(dc, &r, blue), 0);  // a deleted brush draws nothing
}

TEST_F(GdiTest, LinesLeaveOutTheirEndPoint) {
  SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 10, 150, nullptr);
  LineTo(dc, 30, 150);
  EXPECT_EQ(Uniform(10, 150, 30, 151), RGB(0, 0, 0));
  EXPECT_EQ(At(30, 150), kWhite);
  POINT previous;
  MoveToEx(dc, 40, 140, &previous);
  // The current position is the end point of the line, even though that pixel wasn't drawn.
  EXPECT_EQ(previous.x, 30);
  EXPECT_EQ(previous.y, 150);
  LineTo(dc, 40, 120);
  // Drawn upwards, the line covers y = 140 down to 121. The start is included and the end at 120
  // is not, whichever way the line runs.
  EXPECT_EQ(Uniform(40, 121, 41, 141), RGB(0, 0, 0));
  EXPECT_EQ(At(40, 120), kWhite);
}

TEST_F(GdiTest, FontsTakeTheirSizeWeightAndFallBack) {
  // The sign of the height chooses its meaning: -20 is the character height without internal
  // leading, while 20 in the next font is the height of the whole cell.
  HFONT px20 = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Arial");
  HFONT cell20 = CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Arial");
  HFONT unknown = CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH, "Microsoft Sans Serif");
  HFONT plain = CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH, "");
  HFONT fixed = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH | FF_MODERN, "Courier New");
  TEXTMETRIC tm;

  SelectObject(dc, px20);
  GetTextMetrics(dc, &tm);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);

  SelectObject(dc, cell20);
  GetTextMetrics(dc, &tm);
  // A cell height is an upper limit for the chosen size, so a range is checked here instead of an
  // exact value.
  EXPECT_LE(tm.tmHeight, 20);
  EXPECT_GE(tm.tmHeight, 14);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);

  SIZE a, b;
  SelectObject(dc, unknown);
  GetTextExtentPoint32(dc, "Muutoksia:", 10, &a);
  SelectObject(dc, plain);
  GetTextExtentPoint32(dc, "Muutoksia:", 10, &b);
  EXPECT_EQ(a.cx, b.cx) << "an unknown face is the default family";
  EXPECT_GT(a.cx, 0);

  SelectObject(dc, fixed);
  // The narrowest and the widest letters measure the same only when every character has the same
  // advance.
  GetTextExtentPoint32(dc, "iiii", 4, &a);
  GetTextExtentPoint32(dc, "MMMM", 4, &b);
  EXPECT_EQ(a.cx, b.cx) << "fixed pitch";

  // Replaces the last created font in the context, so that none of the five is selected while they
  // are deleted.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HFONT f : {px20, cell20, unknown, plain, fixed}) EXPECT_TRUE(DeleteObject(f));
}

TEST_F(GdiTest, DrawTextMeasuresWithoutThePrefixAndDraws) {
  RECT calc{0, 0, 0, 0};
  // DT_CALCRECT measures into the rectangle without drawing. The "&" marks the underlined letter
  // and takes no width, so the result must match the eight letters of "Tallessa".
  int h = DrawText(dc, "&Tallessa", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
  SIZE ext;
  GetTextExtentPoint32(dc, "Tallessa", 8, &ext);
  EXPECT_EQ(h, ext.cy);
  EXPECT_EQ(calc.right, ext.cx);
  EXPECT_EQ(calc.bottom, ext.cy);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kRed);
  RECT box{100, 50, 250, 90};
  DrawText(dc, "Tallessa", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  EXPECT_GT(Count(100, 50, 250, 90, kRed), 10);
  EXPECT_EQ(At(101, 51), kWhite) << "only the text's own box is filled";
}

TEST_F(GdiTest, PaintingGoesThroughWmPaintIntoTheBacking) {
  // The counters are globals that earlier tests may have raised, so they are reset before the
  // window is shown.
  paints = 0;
  erases = 0;
  ShowWindow(hwnd, SW_SHOW);
  pftest::Pump();
  EXPECT_GE(paints, 1);
  EXPECT_EQ(Uniform(0, 0, 20, 20), paintColour);
  paintColour = RGB(10, 20, 30);
  InvalidateRect(hwnd, nullptr, TRUE);
  // UpdateWindow sends WM_PAINT at once, so the pixel can be read without pumping the queue.
  UpdateWindow(hwnd);
  EXPECT_EQ(At(5, 5), RGB(10, 20, 30));
  EXPECT_GE(erases, 1);
  // Puts the shared colour back for whichever test runs next.
  paintColour = RGB(0, 200, 0);
}

TEST_F(GdiTest, ResizingKeepsWhatWasDrawn) {
  HBRUSH blue = CreateSolidBrush(kBlue);
  RECT r{0, 0, 10, 10};
  FillRect(dc, &r, blue);
  DeleteObject(blue);
  // The outer size: a 400 x 300 client area inside the caption (24) and the dialog frame (3).
  MoveWindow(hwnd, 0, 0, 406, 330, TRUE);
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 300);
  EXPECT_EQ(At(5, 5), kBlue);
  // This point lies outside the original 300 x 200 window, so it shows that the added area gets
  // the class background.
  EXPECT_EQ(At(390, 290), kWhite);
}

TEST_F(GdiTest, StaleDeviceContextsFail) {
  HDC other = GetDC(hwnd);
  EXPECT_EQ(ReleaseDC(hwnd, other), 1);
  // The first release ended the handle, so a second one reports failure, and the calls after it
  // are refused as well.
  EXPECT_EQ(ReleaseDC(hwnd, other), 0);
  EXPECT_FALSE(TextOut(other, 0, 0, "x", 1));
  TEXTMETRIC tm;
  EXPECT_FALSE(GetTextMetrics(other, &tm));
  EXPECT_EQ(SelectObject(other, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  // A screen DC measures but has nothing to draw into.
  HDC screen = GetDC(nullptr);
  SIZE ext;
  EXPECT_TRUE(GetTextExtentPoint32(screen, "88:88:88", 8, &ext));
  EXPECT_GT(ext.cx, 0);
  // The call succeeds although no pixel changes, so code that draws to the screen context sees no
  // error.
  EXPECT_TRUE(TextOut(screen, 0, 0, "x", 1));
  ReleaseDC(nullptr, screen);
}

}  // namespace
