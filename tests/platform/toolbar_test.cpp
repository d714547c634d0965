// The toolbar control: buttons side by side, tooltips asked from the parent,
// clicks as WM_COMMAND, drawing over the buttons; image lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win.h"

namespace {

// Drives a toolbar through window messages, as a program would, and looks at what its parent
// window receives and what is drawn. The parent's window procedure writes tooltip requests and
// commands into the record that the fixture publishes through a global pointer, and the tests
// compare that record with the clicks and queries they made. The later tests leave the toolbar
// out: they register a small bitmap described by strokes, load it as an image list and read single
// pixels back.
constexpr const char* kParentClass = "PfToolbarParent";
constexpr UINT kStringId = 7301;

// What the parent saw and how it answers tooltip requests.
struct Parent {
  std::vector<UINT_PTR> asked;  // idFrom of each tooltip request
  std::vector<std::pair<WPARAM, LPARAM>> commands;
};
// The window procedure has no other way to reach the running test. It is null outside a test, and
// messages then get default handling.
Parent* seen = nullptr;

LRESULT ParentProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (seen && msg == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    // Only the header is read before this check, because other notifications do not carry the
    // tooltip fields.
    if (info->hdr.code != TTN_GETDISPINFO) return 0;
    // Recorded before answering, so a request for button 14, which gets no answer, is still seen.
    seen->asked.push_back(info->hdr.idFrom);
    // Three ways of answering: a copy, a pointer, a string of the program.
    if (info->hdr.idFrom == 11) std::strcpy(info->szText, "Kopio");
    if (info->hdr.idFrom == 12) info->lpszText = const_cast<char*>("Osoitin \xe4");
    // The pointer holds the number 7301 rather than an address, so the text has to be looked up in
    // the string table.
    if (info->hdr.idFrom == 13) info->lpszText = const_cast<char*>(MAKEINTRESOURCE(kStringId));
    return 0;
  }
  if (seen && msg == WM_COMMAND) {
    seen->commands.emplace_back(wParam, lParam);
    return 0;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

void RegisterOnce() {
  // A static initialiser runs once per process, however many tests call this; registering the same
  // class a second time would fail. The string table is static too, so it outlives the lambda.
  static bool done = [] {
    static const StringResource strings[] = {{kStringId, "Taulukosta"}};
    RegisterStringTable(strings, 1);
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = kParentClass;
    return RegisterClassEx(&wc) != 0;
  }();
  ASSERT_TRUE(done);
}

TBBUTTON Button(int bitmap, int command, BYTE state = TBSTATE_ENABLED) {
  TBBUTTON b{};
  b.iBitmap = bitmap;
  b.idCommand = command;
  b.fsState = state;
  b.fsStyle = TBSTYLE_BUTTON;
  return b;
}
TBBUTTON Separator(int width) {
  TBBUTTON b{};
  // For a separator this field is the width in pixels, not a picture number.
  b.iBitmap = width;
  b.fsStyle = TBSTYLE_SEP;
  return b;
}

class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterOnce();
    seen = &parent;
    window = CreateWindowEx(0, kParentClass, "Rivi", WS_OVERLAPPEDWINDOW, 20, 20, 500, 200, nullptr, nullptr,
                            GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
  }
  void TearDown() override {
    // Cleared first, so messages sent while the window is being destroyed do not reach the record.
    seen = nullptr;
    if (IsWindow(window)) DestroyWindow(window);
    // The image lists go after the window, since the toolbar draws from them as long as it exists.
    for (HIMAGELIST l : lists) ImageList_Destroy(l);
    pftest::Pump();
  }

  // Buttons 11, 12, a separator of 8, 13, a disabled 14; pictures 18 wide.
  HWND Make(DWORD style = TBSTYLE_TOOLTIPS) {
    HWND bar = CreateWindowEx(0, TOOLBARCLASSNAME, nullptr, WS_CHILD | style, 0, 0, 0, 0, window, nullptr,
                              GetModuleHandle(nullptr), nullptr);
    if (!bar) return nullptr;
    HIMAGELIST images = ImageList_LoadImage(GetModuleHandle(nullptr), MAKEINTRESOURCE(700), 18, 0, CLR_NONE,
                                            IMAGE_BITMAP, LR_LOADMAP3DCOLORS);
    // The toolbar does not own its image list, so the fixture keeps it for destruction.
    lists.push_back(images);
    SendMessage(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // The structure size must be told before buttons are added, as the toolbar uses it to read the
    // array.
    SendMessage(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The separator takes an index of its own, so command 13 is at index 3 and 14 at index 4.
    // State 0 leaves out the enabled flag.
    const TBBUTTON rows[] = {Button(0, 11), Button(1, 12), Separator(8), Button(2, 13), Button(3, 14, 0)};
    SendMessage(bar, TB_ADDBUTTONS, 5, reinterpret_cast<LPARAM>(rows));
    // The bar was created with no size; this makes it fit its buttons and the parent's width.
    SendMessage(bar, TB_AUTOSIZE, 0, 0);
    ShowWindow(bar, SW_SHOW);
    pftest::Pump();
    return bar;
  }

  Parent parent;
  HWND window = nullptr;
  std::vector<HIMAGELIST> lists;
};

TEST_F(ToolbarTest, PainikkeetVierekkainJaErotinOmanLevyisenaan) {
  HWND bar = Make();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(SendMessage(bar, TB_BUTTONCOUNT, 0, 0), 5);
  TBBUTTON b{};
  ASSERT_TRUE(SendMessage(bar, TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&b)));
  EXPECT_EQ(b.idCommand, 13);
  EXPECT_EQ(b.iBitmap, 2);
  // Five items have indices 0 to 4, so 5 is refused.
  EXPECT_FALSE(SendMessage(bar, TB_GETBUTTON, 5, reinterpret_cast<LPARAM>(&b)));
  // 18-pixel pictures make 25-pixel buttons; the separator is 8 wide.
  struct Tapaus {
    // Each button starts where the previous item ends: 25 + 25 = 50, the separator adds 8 to give
    // 58, and two more buttons end at 83 and 108.
    int index;
    LONG left, right;
  } tapaukset[] = {{0, 0, 25}, {1, 25, 50}, {2, 50, 58}, {3, 58, 83}, {4, 83, 108}};
  for (const Tapaus& t : tapaukset) {
    RECT r{};
    ASSERT_TRUE(SendMessage(bar, TB_GETITEMRECT, static_cast<WPARAM>(t.index), reinterpret_cast<LPARAM>(&r)));
    EXPECT_EQ(r.left, t.left) << t.index;
    EXPECT_EQ(r.right, t.right) << t.index;
  }
  // Along the top of the parent's client area, as wide as it.
  RECT bar_rect{}, client{};
  GetWindowRect(bar, &bar_rect);
  GetClientRect(window, &client);
  POINT corner{0, 0};
  // Window rectangles are in screen coordinates, so the client corner is converted before
  // comparing.
  ClientToScreen(window, &corner);
  EXPECT_EQ(bar_rect.left, corner.x);
  EXPECT_EQ(bar_rect.top, corner.y);
  EXPECT_EQ(bar_rect.right - bar_rect.left, client.right);
}

TEST_F(ToolbarTest, VihjeKysytaanIsannaltaPainikkeenKomennolla) {
  HWND bar = Make();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(pftest::ToolbarTip(bar, 0), "Kopio");
  EXPECT_EQ(pftest::ToolbarTip(bar, 1), "Osoitin \xe4");
  EXPECT_EQ(pftest::ToolbarTip(bar, 3), "Taulukosta");
  EXPECT_EQ(pftest::ToolbarTip(bar, 4), "");  // no answer: no tooltip
  // Requests carry the command number, not the index, and the disabled button 14 is asked about as
  // well.
  EXPECT_EQ(parent.asked, (std::vector<UINT_PTR>{11, 12, 13, 14}));
  // A separator has no tooltip to ask.
  EXPECT_EQ(pftest::ToolbarTip(bar, 2), "");
  EXPECT_EQ(parent.asked.size(), 4u);
}

TEST_F(ToolbarTest, IlmanVihjetyyliaIsannaltaEiKysyta) {
  // Without the tooltip style the parent is not even asked, so the record stays empty.
  HWND bar = Make(0);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(pftest::ToolbarTip(bar, 0), "");
  EXPECT_TRUE(parent.asked.empty());
}

TEST_F(ToolbarTest, NapsautusLahettaaKomennonIsannalle) {
  HWND bar = Make();
  ASSERT_NE(bar, nullptr);
  pftest::ClickToolbarButton(bar, 1);
  pftest::ClickToolbarButton(bar, 2);  // separator
  pftest::ClickToolbarButton(bar, 4);  // disabled
  pftest::ClickToolbarButton(bar, 3);
  // The separator and the disabled button send nothing, which leaves the two enabled buttons in
  // click order.
  ASSERT_EQ(parent.commands.size(), 2u);
  // The whole wParam equals the command, so its high word is zero. The lParam names the toolbar
  // that sent it.
  EXPECT_EQ(parent.commands[0].first, 12u);
  EXPECT_EQ(parent.commands[0].second, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(parent.commands[1].first, 13u);
}

TEST_F(ToolbarTest, PiirtoNakyyPainikkeidenPaalla) {
  HWND bar = Make();
  ASSERT_NE(bar, nullptr);
  // Nothing drawn yet: the layer over the buttons is clear.
  EXPECT_EQ(pftest::BackingPixel(bar, 200, 10), RGB(0, 0, 0));
  HDC dc = GetDC(bar);
  ASSERT_NE(dc, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Lies to the right of the last button, which ends at 108. The right and bottom edges are not
  // filled, so the box covers x 190 to 207 and y 4 to 17, and the probe at 200, 10 is inside.
  RECT box{190, 4, 208, 18};
  FillRect(dc, &box, red);
  DeleteObject(red);
  ReleaseDC(bar, dc);
  EXPECT_EQ(pftest::BackingPixel(bar, 200, 10), RGB(255, 0, 0));
  // What was drawn stays when the parent grows.
  MoveWindow(window, 20, 20, 700, 220, TRUE);
  pftest::Pump();
  EXPECT_EQ(pftest::BackingPixel(bar, 200, 10), RGB(255, 0, 0));
  pftest::SavePicture(bar, "tyokalurivi_alusta.png");
}

TEST(Kuvalista, RekisteroimatonKuvaAntaaLeveydenIlmanKuviaJaTuhoutuuKerran) {
  HIMAGELIST list = ImageList_LoadImage(GetModuleHandle(nullptr), MAKEINTRESOURCE(7399), 18, 0, CLR_NONE,
                                        IMAGE_BITMAP, LR_LOADMAP3DCOLORS);
  // An unregistered picture still gives a list with the asked width, only with no images in it.
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_EQ(pftest::ImageListPixel(list, 0, 0, 0), CLR_NONE);
  EXPECT_TRUE(ImageList_Destroy(list));
  // The first call ended the list, so the second must report failure.
  EXPECT_FALSE(ImageList_Destroy(list));
  // A width of 0 gives no list, and neither does an image type other than IMAGE_BITMAP, below.
  EXPECT_EQ(ImageList_LoadImage(GetModuleHandle(nullptr), MAKEINTRESOURCE(434), 0, 0, CLR_NONE, IMAGE_BITMAP, 0),
            nullptr);
  EXPECT_EQ(ImageList_LoadImage(GetModuleHandle(nullptr), MAKEINTRESOURCE(434), 18, 0, CLR_NONE, 1, 0), nullptr);
}

// Three pictures of 4 x 3 on button grey: 0 empty; 1 a red box and a blue
// line that runs on past its picture's right edge; 2 one green pixel.
constexpr UINT kBitmapId = 7302;
// Each row gives a picture, a kind, a colour and two corners counted from that picture's own top
// left. Both corners belong to the shape: the red fill from 1 to 2 colours two pixels.
constexpr BitmapStroke kStrokes[] = {
    {1, BitmapStrokeKind::Fill, RGB(255, 0, 0), 1, 1, 2, 1, 1, nullptr},
    {1, BitmapStrokeKind::Line, RGB(0, 0, 255), 0, 2, 9, 2, 1, nullptr},
    {2, BitmapStrokeKind::Fill, RGB(0, 255, 0), 3, 0, 3, 0, 1, nullptr},
    {3, BitmapStrokeKind::Fill, RGB(0, 255, 0), 0, 0, 3, 2, 1, nullptr},  // no such picture
};
// Three pictures of 4 pixels side by side make a strip 12 wide and 3 high.
constexpr BitmapResource kBitmap = {kBitmapId, 4, 3, 3, RGB(192, 192, 192), kStrokes, 4};

class KuvanauhaTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBitmapResource(&kBitmap); }
  void TearDown() override {
    for (HIMAGELIST l : lists) ImageList_Destroy(l);
  }
  HIMAGELIST Load(int cx, UINT flags) {
    HIMAGELIST l = ImageList_LoadImage(GetModuleHandle(nullptr), MAKEINTRESOURCE(kBitmapId), cx, 0, CLR_NONE,
                                       IMAGE_BITMAP, flags);
    // Kept here so that TearDown destroys it even if the test stops early.
    lists.push_back(l);
    return l;
  }
  std::vector<HIMAGELIST> lists;
};

TEST_F(KuvanauhaTest, NauhaLeikataanKuviksiJaVedotPysyvatOmassaKuvassaan) {
  HIMAGELIST l = Load(4, 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(l), 3);
  const COLORREF grey = RGB(192, 192, 192);
  // The blue line is given as x 0 to 9 but shows only up to x 3 of picture 1. The last three
  // points lie just past the width, the height and the number of pictures, and read as CLR_NONE.
  struct Piste {
    int image, x, y;
    COLORREF want;
  } pisteet[] = {
      {0, 1, 1, grey}, {1, 0, 1, grey}, {1, 1, 1, RGB(255, 0, 0)}, {1, 2, 1, RGB(255, 0, 0)},
      {1, 3, 1, grey}, {1, 1, 0, grey}, {1, 0, 2, RGB(0, 0, 255)}, {1, 3, 2, RGB(0, 0, 255)},
      {2, 0, 2, grey}, {2, 1, 2, grey},  // the line does not reach into the next picture
      {2, 3, 0, RGB(0, 255, 0)}, {2, 2, 0, grey},
      {2, 4, 0, CLR_NONE}, {2, 0, 3, CLR_NONE}, {3, 0, 0, CLR_NONE},
  };
  for (const Piste& p : pisteet)
    EXPECT_EQ(pftest::ImageListPixel(l, p.image, p.x, p.y), p.want) << p.image << "," << p.x << "," << p.y;
}

TEST_F(KuvanauhaTest, LeveysJakaaNauhanJaHarmaaVaihtuuPinnanVariksi) {
  // A 12-pixel strip cut 6 wide gives two pictures; 5 wide, two (the rest is left).
  HIMAGELIST kuusi = Load(6, 0);
  ASSERT_NE(kuusi, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(kuusi), 2);
  // Strip column 5 is column 1 of the original picture 1, so it is red. In the next check column 6
  // + 5 = 11 is column 3 of picture 2, so it is green.
  EXPECT_EQ(pftest::ImageListPixel(kuusi, 0, 5, 1), RGB(255, 0, 0));
  EXPECT_EQ(pftest::ImageListPixel(kuusi, 1, 5, 0), RGB(0, 255, 0));
  HIMAGELIST viisi = Load(5, 0);
  ASSERT_NE(viisi, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(viisi), 2);
  // With the 3D colours mapped the grey is the system's button face.
  HIMAGELIST kartta = Load(4, LR_LOADMAP3DCOLORS);
  ASSERT_NE(kartta, nullptr);
  EXPECT_EQ(pftest::ImageListPixel(kartta, 0, 0, 0), GetSysColor(COLOR_BTNFACE));
  // Only the grey is exchanged; other colours come through unchanged.
  EXPECT_EQ(pftest::ImageListPixel(kartta, 1, 1, 1), RGB(255, 0, 0));
  // If the button face were this same grey, the mapping check above would pass without any
  // mapping.
  EXPECT_NE(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
}

}  // namespace
