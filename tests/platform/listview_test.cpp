// The list view control in report view: columns, rows and their values,
// cell texts in code page 1252, item rectangles, hit tests and scrolling.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win.h"

namespace {

constexpr const char* kParentClass = "PfListviewParent";
constexpr int kListId = 501;

void RegisterParentOnce() {
  static bool done = [] {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = kParentClass;
    return RegisterClassEx(&wc) != 0;
  }();
  ASSERT_TRUE(done);
}

class ListviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterParentOnce();
    parent_ = CreateWindowEx(0, kParentClass, "Lista", WS_OVERLAPPEDWINDOW, 20, 20, 420, 320, nullptr, nullptr,
                             GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(parent_)) DestroyWindow(parent_);
    pftest::Pump();
  }

  // A shown report view of 300 x 200 at (10, 10) of the parent.
  HWND MakeList(DWORD style = 0) {
    HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | style, 10, 10,
                               300, 200, parent_, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kListId)),
                               GetModuleHandle(nullptr), nullptr);
    ShowWindow(parent_, SW_SHOW);
    pftest::Pump();
    return list;
  }
  static int AddColumn(HWND list, int index, const char* text, int width, int fmt = LVCFMT_LEFT) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.pszText = const_cast<char*>(text);
    c.cx = width;
    c.fmt = fmt;
    return static_cast<int>(SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c)));
  }
  static int AddRow(HWND list, int index, const char* text, LPARAM value) {
    LVITEM i{};
    i.mask = LVIF_TEXT | LVIF_PARAM;
    i.iItem = index;
    i.pszText = const_cast<char*>(text);
    i.lParam = value;
    return static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&i)));
  }
  static BOOL SetText(HWND list, int row, int column, const char* text) {
    LVITEM i{};
    i.iSubItem = column;
    i.pszText = const_cast<char*>(text);
    return static_cast<BOOL>(SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&i)));
  }
  static std::string Text(HWND list, int row, int column) {
    char buffer[64] = "roska";
    LVITEM i{};
    i.iSubItem = column;
    i.pszText = buffer;
    i.cchTextMax = sizeof buffer;
    LRESULT n = SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&i));
    EXPECT_EQ(n, static_cast<LRESULT>(std::strlen(buffer)));
    return buffer;
  }
  static LPARAM Value(HWND list, int row) {
    LVITEM i{};
    i.mask = LVIF_PARAM;
    i.iItem = row;
    i.lParam = -12345;
    EXPECT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&i)), TRUE) << row;
    return i.lParam;
  }
  static int Count(HWND list) { return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); }
  static RECT ItemRect(HWND list, int row, LONG part = LVIR_BOUNDS) {
    RECT r{part, -1, -1, -1};
    EXPECT_EQ(SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)), TRUE) << row;
    return r;
  }
  static LVHITTESTINFO HitTest(HWND list, int x, int y) {
    LVHITTESTINFO h{};
    h.pt = POINT{x, y};
    h.iItem = 77;
    h.iSubItem = 77;
    LRESULT r = SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&h));
    EXPECT_EQ(r, h.iItem);
    return h;
  }
  // The three-column list with rows "1", "2", "3" (values 100, 200, 300).
  HWND ThreeByThree() {
    HWND list = MakeList();
    EXPECT_EQ(AddColumn(list, 0, "Nro", 50), 0);
    EXPECT_EQ(AddColumn(list, 1, "Nimi", 100), 1);
    EXPECT_EQ(AddColumn(list, 2, "Aika", 80, LVCFMT_RIGHT), 2);
    const char* names[] = {"Mäkinen", "Öhman", "Åberg"};
    for (int r = 0; r < 3; ++r) {
      char nro[4] = {static_cast<char>('1' + r), 0};
      EXPECT_EQ(AddRow(list, r, nro, (r + 1) * 100), r);
      EXPECT_TRUE(SetText(list, r, 1, names[r]));
      EXPECT_TRUE(SetText(list, r, 2, "1.02,3"));
    }
    pftest::Pump();
    return list;
  }

  HWND parent_ = nullptr;
};

TEST_F(ListviewTest, ClassNameAndEmptyList) {
  HWND list = MakeList();
  ASSERT_NE(list, nullptr);
  char name[32];
  GetClassName(list, name, sizeof name);
  EXPECT_STREQ(name, "SysListView32");
  EXPECT_EQ(Count(list), 0);
  EXPECT_EQ(GetDlgItem(parent_, kListId), list);
}

// Rows go where iItem says, past the end to the end; a row's value goes with it.
TEST_F(ListviewTest, AColumnGivesBackItsWidthSubItemValueAndHeading) {
  HWND list = MakeList();
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  c.pszText = const_cast<char*>("Seuran nimi");
  c.cx = 120;
  c.iSubItem = 102;
  ASSERT_EQ(SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&c)), 0);
  ASSERT_EQ(AddColumn(list, 0, "Nro", 40), 0);  // in front: the first keeps its value
  SendMessage(list, LVM_SETCOLUMNWIDTH, 1, 133);
  char text[8] = "";
  LVCOLUMN g{};
  g.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  g.pszText = text;
  g.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMN, 1, reinterpret_cast<LPARAM>(&g)));
  EXPECT_EQ(g.cx, 133);
  EXPECT_EQ(g.iSubItem, 102);
  EXPECT_STREQ(text, "Seuran ");  // cut to the buffer
  g.iSubItem = -5;
  ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMN, 0, reinterpret_cast<LPARAM>(&g)));
  EXPECT_EQ(g.iSubItem, 0);  // none given: the index it was inserted at
  EXPECT_FALSE(SendMessage(list, LVM_GETCOLUMN, 2, reinterpret_cast<LPARAM>(&g)));
}

TEST_F(ListviewTest, RowsInsertedAndDeletedKeepTheirValues) {
  HWND list = MakeList();
  ASSERT_EQ(AddColumn(list, 0, "Nro", 60), 0);
  EXPECT_EQ(AddRow(list, 0, "b", 2), 0);
  EXPECT_EQ(AddRow(list, 99, "d", 4), 1);
  EXPECT_EQ(AddRow(list, 0, "a", 1), 0);
  EXPECT_EQ(AddRow(list, 2, "c", 3), 2);
  ASSERT_EQ(Count(list), 4);
  const char* texts[] = {"a", "b", "c", "d"};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Text(list, r, 0), texts[r]) << r;
    EXPECT_EQ(Value(list, r), r + 1) << r;
  }
  EXPECT_EQ(SendMessage(list, LVM_DELETEITEM, 1, 0), TRUE);
  ASSERT_EQ(Count(list), 3);
  EXPECT_EQ(Text(list, 1, 0), "c");
  EXPECT_EQ(Value(list, 1), 3);
  EXPECT_EQ(SendMessage(list, LVM_DELETEITEM, 3, 0), FALSE);
  EXPECT_EQ(SendMessage(list, LVM_DELETEITEM, static_cast<WPARAM>(-1), 0), FALSE);
  EXPECT_EQ(Count(list), 3);
  EXPECT_EQ(SendMessage(list, LVM_DELETEALLITEMS, 0, 0), TRUE);
  EXPECT_EQ(Count(list), 0);
}

TEST_F(ListviewTest, BadInsertsAreRefused) {
  HWND list = MakeList();
  ASSERT_EQ(AddColumn(list, 0, "Nro", 60), 0);
  LVITEM i{};
  i.mask = LVIF_TEXT;
  i.pszText = const_cast<char*>("x");
  i.iSubItem = 1;
  EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&i)), -1);
  i.iSubItem = 0;
  i.iItem = -1;
  EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&i)), -1);
  EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, 0), -1);
  EXPECT_EQ(SendMessage(list, LVM_INSERTCOLUMN, 1, 0), -1);
  EXPECT_EQ(Count(list), 0);
  // A text the owner would give on request is not known here: it reads empty.
  i.iItem = 0;
  i.pszText = LPSTR_TEXTCALLBACK;
  EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&i)), 0);
  EXPECT_EQ(Text(list, 0, 0), "");
}

// Texts are code page 1252 at the API, also the bytes 0x80-0x9F.
TEST_F(ListviewTest, CellTextsRoundTripInCodePage1252) {
  HWND list = ThreeByThree();
  EXPECT_EQ(Text(list, 0, 0), "1");
  EXPECT_EQ(Text(list, 0, 1), "Mäkinen");
  EXPECT_EQ(Text(list, 1, 1), "Öhman");
  EXPECT_EQ(Text(list, 2, 1), "Åberg");
  EXPECT_EQ(Text(list, 2, 2), "1.02,3");
  const char euro[] = "\x80 5 \x96 \x9A";
  EXPECT_TRUE(SetText(list, 1, 2, euro));
  EXPECT_EQ(Text(list, 1, 2), euro);
  // Cells never given a text and cells outside the list read empty.
  ASSERT_EQ(AddRow(list, 3, "4", 400), 3);
  EXPECT_EQ(Text(list, 3, 1), "");
  EXPECT_EQ(Text(list, 3, 3), "");
  EXPECT_EQ(Text(list, 4, 0), "");
  EXPECT_FALSE(SetText(list, 4, 0, "x"));
  EXPECT_FALSE(SetText(list, 0, 3, "x"));
}

TEST_F(ListviewTest, GetItemTextCutsToTheBuffer) {
  HWND list = ThreeByThree();
  char buffer[8];
  std::memset(buffer, 'z', sizeof buffer);
  LVITEM i{};
  i.iSubItem = 1;
  i.pszText = buffer;
  i.cchTextMax = 4;
  EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&i)), 3);
  EXPECT_STREQ(buffer, "Mäk");
  EXPECT_EQ(buffer[4], 'z');
  i.cchTextMax = 0;
  EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&i)), 0);
  EXPECT_EQ(buffer[0], 'M');
}

// A column put between others moves the later cells one column on; the
// rows keep their values.
TEST_F(ListviewTest, ColumnInsertedBetweenMovesLaterCells) {
  HWND list = ThreeByThree();
  EXPECT_EQ(AddColumn(list, 1, "Seura", 70), 1);
  EXPECT_EQ(AddColumn(list, 9, "Sija", 40), 4);
  EXPECT_EQ(Text(list, 1, 0), "2");
  EXPECT_EQ(Text(list, 1, 1), "");
  EXPECT_EQ(Text(list, 1, 2), "Öhman");
  EXPECT_EQ(Text(list, 1, 3), "1.02,3");
  EXPECT_EQ(Value(list, 1), 200);
  RECT bounds = ItemRect(list, 0);
  EXPECT_EQ(bounds.right - bounds.left, 50 + 70 + 100 + 80 + 40);
}

TEST_F(ListviewTest, SetItemAndGetItemByMask) {
  HWND list = ThreeByThree();
  LVITEM i{};
  i.mask = LVIF_TEXT | LVIF_PARAM;
  i.iItem = 2;
  i.iSubItem = 0;
  i.pszText = const_cast<char*>("33");
  i.lParam = -7;
  EXPECT_EQ(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&i)), TRUE);
  EXPECT_EQ(Text(list, 2, 0), "33");
  EXPECT_EQ(Value(list, 2), -7);
  // A sub-item's text only; the row's value stays.
  i.iSubItem = 2;
  i.pszText = const_cast<char*>("59.9");
  i.lParam = 555;
  EXPECT_EQ(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&i)), TRUE);
  EXPECT_EQ(Text(list, 2, 2), "59.9");
  EXPECT_EQ(Value(list, 2), -7);

  char buffer[16] = "";
  LVITEM g{};
  g.mask = LVIF_TEXT | LVIF_PARAM;
  g.iItem = 1;
  g.iSubItem = 1;
  g.pszText = buffer;
  g.cchTextMax = sizeof buffer;
  EXPECT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&g)), TRUE);
  EXPECT_STREQ(buffer, "Öhman");
  EXPECT_EQ(g.lParam, 200);
  g.iItem = 3;
  EXPECT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&g)), FALSE);
  i.iItem = 3;
  EXPECT_EQ(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&i)), FALSE);
}

TEST_F(ListviewTest, SelectionStateOfSingleSelectionList) {
  HWND list = MakeList(LVS_SINGLESEL);
  ASSERT_EQ(AddColumn(list, 0, "Nro", 60), 0);
  for (int r = 0; r < 3; ++r) ASSERT_EQ(AddRow(list, r, "x", r), r);
  auto state = [list](int row) {
    LVITEM g{};
    g.mask = LVIF_STATE;
    g.iItem = row;
    g.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    g.state = 0xFF00;
    SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&g));
    return g.state;
  };
  auto select = [list](int row, UINT st) {
    LVITEM s{};
    s.mask = LVIF_STATE;
    s.iItem = row;
    s.state = st;
    s.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    return SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&s));
  };
  EXPECT_EQ(state(1), 0u);
  EXPECT_EQ(select(1, LVIS_SELECTED | LVIS_FOCUSED), TRUE);
  EXPECT_EQ(state(1), LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(select(2, LVIS_SELECTED), TRUE);
  EXPECT_EQ(state(1), LVIS_FOCUSED);
  EXPECT_EQ(state(2), LVIS_SELECTED);
  EXPECT_EQ(select(2, 0), TRUE);
  EXPECT_EQ(state(2), 0u);
}

// Rows lie one under the other from the top of the list's client area
// below the header; the bounds cover every column, the label column 0.
TEST_F(ListviewTest, ItemRectanglesInClientCoordinates) {
  HWND list = ThreeByThree();
  RECT r0 = ItemRect(list, 0), r1 = ItemRect(list, 1), r2 = ItemRect(list, 2);
  EXPECT_EQ(r0.right - r0.left, 230);
  EXPECT_EQ(r1.top, r0.bottom);
  EXPECT_EQ(r2.top, r1.bottom);
  EXPECT_EQ(r1.bottom - r1.top, r0.bottom - r0.top);
  EXPECT_GT(r0.bottom - r0.top, 8);
  EXPECT_GT(r0.top, 8);  // the header is above the rows
  EXPECT_LT(r0.top, 60);
  RECT label = ItemRect(list, 1, LVIR_LABEL);
  EXPECT_EQ(label.left, r1.left);
  EXPECT_EQ(label.right - label.left, 50);
  EXPECT_EQ(label.top, r1.top);
  RECT icon = ItemRect(list, 1, LVIR_ICON);
  EXPECT_EQ(icon.right, icon.left);
  RECT bad{LVIR_BOUNDS, 0, 0, 0};
  EXPECT_EQ(SendMessage(list, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&bad)), FALSE);
  EXPECT_EQ(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, 120), TRUE);
  r0 = ItemRect(list, 0);
  EXPECT_EQ(r0.right - r0.left, 250);
  EXPECT_EQ(SendMessage(list, LVM_SETCOLUMNWIDTH, 3, 120), FALSE);
}

// The cell under a point of the client area, by the rectangles the list gives.
TEST_F(ListviewTest, SubItemHitTest) {
  HWND list = ThreeByThree();
  RECT r1 = ItemRect(list, 1);
  const int y = (r1.top + r1.bottom) / 2;
  struct Case {
    int x;
    int item, subitem;
    UINT flags;
  } cases[] = {
      {r1.left + 10, 1, 0, LVHT_ONITEMLABEL},
      {r1.left + 60, 1, 1, LVHT_ONITEMLABEL},
      {r1.left + 149, 1, 1, LVHT_ONITEMLABEL},
      {r1.left + 150, 1, 2, LVHT_ONITEMLABEL},
      {r1.left + 229, 1, 2, LVHT_ONITEMLABEL},
      {r1.left + 235, -1, -1, LVHT_NOWHERE},  // right of the last column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x - r1.left);
    LVHITTESTINFO h = HitTest(list, c.x, y);
    EXPECT_EQ(h.iItem, c.item);
    EXPECT_EQ(h.iSubItem, c.subitem);
    EXPECT_EQ(h.flags, c.flags);
  }
  RECT r2 = ItemRect(list, 2);
  LVHITTESTINFO below = HitTest(list, r1.left + 10, r2.bottom + 3);
  EXPECT_EQ(below.iItem, -1);
  EXPECT_EQ(below.flags, LVHT_NOWHERE);
  LVHITTESTINFO header = HitTest(list, r1.left + 10, ItemRect(list, 0).top - 3);
  EXPECT_EQ(header.iItem, -1);
  LVHITTESTINFO outside = HitTest(list, 10, 260);
  EXPECT_EQ(outside.iItem, -1);
  EXPECT_EQ(outside.flags, LVHT_BELOW);
  EXPECT_EQ(SendMessage(list, LVM_SUBITEMHITTEST, 0, 0), -1);
}

TEST_F(ListviewTest, EnsureVisibleScrollsTheRowIntoView) {
  HWND list = MakeList();
  ASSERT_EQ(AddColumn(list, 0, "Nro", 60), 0);
  for (int r = 0; r < 60; ++r) ASSERT_EQ(AddRow(list, r, std::to_string(r + 1).c_str(), r), r);
  pftest::Pump();
  RECT client{};
  GetClientRect(list, &client);
  RECT before = ItemRect(list, 50);
  EXPECT_GT(before.top, client.bottom);
  EXPECT_EQ(SendMessage(list, LVM_ENSUREVISIBLE, 50, FALSE), TRUE);
  pftest::Pump();
  RECT after = ItemRect(list, 50);
  EXPECT_GE(after.top, 0);
  EXPECT_LE(after.bottom, client.bottom);
  EXPECT_LT(ItemRect(list, 0).top, 0);  // the first rows went up out of view
  LVHITTESTINFO h = HitTest(list, after.left + 5, (after.top + after.bottom) / 2);
  EXPECT_EQ(h.iItem, 50);
  EXPECT_EQ(SendMessage(list, LVM_ENSUREVISIBLE, 60, FALSE), FALSE);
}

// Fitted widths: a column of long texts gets wider than one of short texts;
// the header's text counts only when asked.
TEST_F(ListviewTest, AutosizedColumnWidths) {
  HWND list = MakeList();
  ASSERT_EQ(AddColumn(list, 0, "A", 10), 0);
  ASSERT_EQ(AddColumn(list, 1, "Hyvin pitkä otsikkoteksti", 10), 1);
  ASSERT_EQ(AddColumn(list, 2, "C", 10), 2);
  ASSERT_EQ(AddRow(list, 0, "Pitkä nimi jolla on leveyttä", 0), 0);
  ASSERT_TRUE(SetText(list, 0, 1, "x"));
  auto first = [list] {
    RECT r = ItemRect(list, 0, LVIR_LABEL);
    return r.right - r.left;
  };
  auto second = [list, &first] {
    RECT r = ItemRect(list, 0);
    return r.right - r.left - first() - 10;
  };
  EXPECT_EQ(first(), 10);
  EXPECT_EQ(second(), 10);
  EXPECT_EQ(SendMessage(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE), TRUE);
  EXPECT_GT(first(), 100);
  EXPECT_EQ(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE), TRUE);
  const int contentOnly = second();
  EXPECT_LT(contentOnly, 40);
  EXPECT_EQ(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE_USEHEADER), TRUE);
  EXPECT_GT(second(), contentOnly + 40);
}

// A text background set after the rows were drawn colours only the rows
// drawn again: the one whose rectangle is invalidated, and rows added later.
TEST_F(ListviewTest, TextBackgroundColoursRowsDrawnAfterwards) {
  HWND list = ThreeByThree();
  EXPECT_EQ(SendMessage(list, LVM_GETTEXTBKCOLOR, 0, 0), static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(SendMessage(list, LVM_SETTEXTBKCOLOR, 0, RGB(200, 30, 40)), TRUE);
  EXPECT_EQ(SendMessage(list, LVM_GETTEXTBKCOLOR, 0, 0), 0x281EC8);
  RECT r0 = ItemRect(list, 0), r1 = ItemRect(list, 1), r2 = ItemRect(list, 2);
  pftest::Pump();
  // Nothing drawn again yet: every row keeps the window colour (checked past the row's text).
  const int x = r1.left + 140;
  EXPECT_NE(pftest::ShownPixel(list, x, (r1.top + r1.bottom) / 2), RGB(200, 30, 40));

  ASSERT_TRUE(InvalidateRect(list, &r1, TRUE));
  UpdateWindow(list);
  EXPECT_EQ(SendMessage(list, LVM_SETTEXTBKCOLOR, 0, RGB(255, 255, 255)), TRUE);
  pftest::Pump();
  EXPECT_EQ(pftest::ShownPixel(list, x, (r1.top + r1.bottom) / 2), RGB(200, 30, 40));
  EXPECT_EQ(pftest::ShownPixel(list, x, r1.top + 1), RGB(200, 30, 40));
  EXPECT_EQ(pftest::ShownPixel(list, x, (r0.top + r0.bottom) / 2), RGB(255, 255, 255));
  EXPECT_EQ(pftest::ShownPixel(list, x, (r2.top + r2.bottom) / 2), RGB(255, 255, 255));

  // A row added now is drawn in the colour set now.
  EXPECT_EQ(SendMessage(list, LVM_SETTEXTBKCOLOR, 0, RGB(0, 0, 160)), TRUE);
  ASSERT_EQ(AddRow(list, 3, "4", 400), 3);
  pftest::Pump();
  RECT r3 = ItemRect(list, 3);
  EXPECT_EQ(pftest::ShownPixel(list, x, (r3.top + r3.bottom) / 2), RGB(0, 0, 160));
  EXPECT_EQ(pftest::ShownPixel(list, x, (r1.top + r1.bottom) / 2), RGB(200, 30, 40));
  // The whole list invalidated: every row in the colour.
  ASSERT_TRUE(InvalidateRect(list, nullptr, TRUE));
  pftest::Pump();
  EXPECT_EQ(pftest::ShownPixel(list, x, (r0.top + r0.bottom) / 2), RGB(0, 0, 160));
  EXPECT_EQ(pftest::ShownPixel(list, x, (r1.top + r1.bottom) / 2), RGB(0, 0, 160));
}

TEST_F(ListviewTest, PictureOfAListWithRows) {
  HWND list = ThreeByThree();
  SetText(list, 0, 2, "59,9");
  pftest::Pump();
  EXPECT_FALSE(pftest::SavePicture(parent_, "listanakyma").empty());
  // What the picture shows: the texts of the cells, the list inside its
  // parent, the rows one under another below the header and inside the list,
  // a cell's text drawn on it and plain background below the last row.
  EXPECT_EQ(Text(list, 0, 2), "59,9");
  EXPECT_EQ(Text(list, 1, 2), "1.02,3");
  EXPECT_EQ(Text(list, 0, 1), "M\xE4kinen");
  EXPECT_EQ(Text(list, 2, 1), "\xC5" "berg");
  RECT alue{};
  GetClientRect(parent_, &alue);
  const RECT paikka = pftest::RectIn(list, parent_);
  EXPECT_EQ(paikka.left, 10);
  EXPECT_EQ(paikka.top, 10);
  EXPECT_EQ(paikka.right, 310);
  EXPECT_EQ(paikka.bottom, 210);
  EXPECT_LE(paikka.right, alue.right);
  EXPECT_LE(paikka.bottom, alue.bottom);
  RECT lista{};
  GetClientRect(list, &lista);
  const RECT r0 = ItemRect(list, 0), r1 = ItemRect(list, 1), r2 = ItemRect(list, 2);
  EXPECT_GT(r0.top, 0);  // the header above the rows
  EXPECT_EQ(r1.top, r0.bottom);
  EXPECT_EQ(r2.top, r1.bottom);
  EXPECT_LE(r2.bottom, lista.bottom);
  EXPECT_EQ(r0.right - r0.left, 230);  // the three columns
  const int nimi = static_cast<int>(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0));
  EXPECT_EQ(nimi, 50);
  // An empty cell shows its background only; "Mäkinen" in the name cell shows letters.
  EXPECT_GT(pftest::ShownInk(list, RECT{r0.left + nimi + 2, r0.top + 1, r0.left + nimi + 98, r0.bottom - 1}), 40);
  EXPECT_EQ(pftest::ShownInk(list, RECT{r0.left, r2.bottom + 4, r0.right, r2.bottom + 40}), 0);
}

}  // namespace

namespace {

// What a parent heard: code, row, column and key flags of each notification.
struct Ilmoitus {
  UINT code;
  int row;
  int column;
  UINT keys;
};
std::vector<Ilmoitus> kuullut;
// The owner's cell texts asked, and the owner's own text of column 1.
int kysytyt_tekstit = 0;
char oma_teksti[32] = "";
// Where the last right click was, as the list reported it.
POINT oikean_piste{-1, -1};
// What the parent was asked to draw (WM_DRAWITEM), in order.
std::vector<DRAWITEMSTRUCT> piirretyt;

LRESULT Kuuntelija(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    EXPECT_EQ(hdr->idFrom, static_cast<UINT_PTR>(kListId));
    if (hdr->code == LVN_GETDISPINFO) {
      auto* n = reinterpret_cast<NMLVDISPINFO*>(lParam);
      ++kysytyt_tekstit;
      EXPECT_TRUE(n->item.mask & LVIF_TEXT);
      // Column 1 points at a text of its own, the others are copied into the buffer.
      if (n->item.iSubItem == 1) {
        std::snprintf(oma_teksti, sizeof oma_teksti, "Öljy %ld", static_cast<long>(n->item.lParam));
        n->item.pszText = oma_teksti;
      } else {
        std::snprintf(n->item.pszText, static_cast<std::size_t>(n->item.cchTextMax), "r%d s%d a%ld", n->item.iItem,
                      n->item.iSubItem, static_cast<long>(n->item.lParam));
      }
    } else if (hdr->code == LVN_COLUMNCLICK) {
      const auto* n = reinterpret_cast<const NMLISTVIEW*>(lParam);
      kuullut.push_back({hdr->code, n->iItem, n->iSubItem, 0});
    } else if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK || hdr->code == NM_RCLICK) {
      const auto* n = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
      kuullut.push_back({hdr->code, n->iItem, n->iSubItem, n->uKeyFlags});
      if (hdr->code == NM_RCLICK) oikean_piste = n->ptAction;
    }
    return 0;
  }
  if (msg == WM_DRAWITEM) {
    // The row in three bands (red, green, blue from x 0, 50, 150); a selected row black.
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    piirretyt.push_back(*d);
    const COLORREF varit[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    const int rajat[4] = {0, 50, 150, d->rcItem.right};
    for (int i = 0; i < 3; ++i) {
      HBRUSH sivellin = CreateSolidBrush((d->itemState & ODS_SELECTED) ? RGB(0, 0, 0) : varit[i]);
      RECT osa{rajat[i], d->rcItem.top, rajat[i + 1], d->rcItem.bottom};
      FillRect(d->hDC, &osa, sivellin);
      DeleteObject(sivellin);
    }
    return TRUE;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

// Descending by value, the caller's value as the direction.
int Arvon_Mukaan(LPARAM a, LPARAM b, LPARAM suunta) {
  return static_cast<int>(((a / 100) - (b / 100)) * suunta);
}

class ListviewNotifyTest : public ListviewTest {
 protected:
  void SetUp() override {
    kuullut.clear();
    piirretyt.clear();
    oikean_piste = POINT{-1, -1};
    kysytyt_tekstit = 0;
    static bool done = [] {
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = Kuuntelija;
      wc.hInstance = GetModuleHandle(nullptr);
      wc.lpszClassName = "PfListviewListener";
      return RegisterClassEx(&wc) != 0;
    }();
    ASSERT_TRUE(done);
    parent_ = CreateWindowEx(0, "PfListviewListener", "Lista", WS_OVERLAPPEDWINDOW, 20, 20, 420, 320, nullptr,
                             nullptr, GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    ListviewTest::TearDown();
    kuullut.clear();
  }
};

TEST_F(ListviewNotifyTest, HeaderAndRowClicksReachTheParent) {
  HWND list = ThreeByThree();
  pftest::ClickListColumn(list, 2);
  pftest::ClickListRow(list, 1, true, false);
  pftest::ClickListRow(list, 2, false, true);
  pftest::ClickListRow(list, 0, false, false, true);
  pftest::Pump();
  ASSERT_EQ(kuullut.size(), 5u);
  EXPECT_EQ(kuullut[0].code, LVN_COLUMNCLICK);
  EXPECT_EQ(kuullut[0].column, 2);
  EXPECT_EQ(kuullut[1].code, NM_CLICK);
  EXPECT_EQ(kuullut[1].row, 1);
  EXPECT_EQ(kuullut[1].keys, LVKF_CONTROL);
  EXPECT_EQ(kuullut[2].code, NM_CLICK);
  EXPECT_EQ(kuullut[2].row, 2);
  EXPECT_EQ(kuullut[2].keys, LVKF_SHIFT);
  EXPECT_EQ(kuullut[3].code, NM_CLICK);
  EXPECT_EQ(kuullut[3].row, 0);
  EXPECT_EQ(kuullut[3].keys, 0u);
  EXPECT_EQ(kuullut[4].code, NM_DBLCLK);
  EXPECT_EQ(kuullut[4].row, 0);
}

// A click or a double click on a cell tells its row and column; a cell that
// is not there is not clicked.
TEST_F(ListviewNotifyTest, CellClicksTellTheRowAndColumn) {
  HWND list = ThreeByThree();
  EXPECT_TRUE(pftest::ClickListCell(list, 1, 2));
  EXPECT_TRUE(pftest::ClickListCell(list, 2, 1, true));
  EXPECT_FALSE(pftest::ClickListCell(list, 3, 0));
  EXPECT_FALSE(pftest::ClickListCell(list, 0, 3));
  pftest::Pump();
  ASSERT_EQ(kuullut.size(), 3u);
  EXPECT_EQ(kuullut[0].code, NM_CLICK);
  EXPECT_EQ(kuullut[0].row, 1);
  EXPECT_EQ(kuullut[0].column, 2);
  EXPECT_EQ(kuullut[1].code, NM_CLICK);
  EXPECT_EQ(kuullut[2].code, NM_DBLCLK);
  EXPECT_EQ(kuullut[2].row, 2);
  EXPECT_EQ(kuullut[2].column, 1);
}

// A right click tells the row and the column under the cursor, -1 where there is none.
TEST_F(ListviewNotifyTest, RightClickTellsTheRowAndColumnUnderTheCursor) {
  HWND list = ThreeByThree();
  const RECT r1 = ItemRect(list, 1), r2 = ItemRect(list, 2);
  struct Tapaus {
    int x, y, rivi, sarake;
  };
  const Tapaus tapaukset[] = {
      {r1.left + 160, (r1.top + r1.bottom) / 2, 1, 2},  // the third column (50 + 100 before it)
      {r1.left + 10, r2.bottom + 20, -1, 0},           // below the rows, in the first column
      {r1.left + 250, (r2.top + r2.bottom) / 2, 2, -1},  // right of the columns (230 wide)
  };
  for (const Tapaus& t : tapaukset) {
    kuullut.clear();
    pftest::RightClickList(list, t.x, t.y);
    pftest::Pump();
    ASSERT_EQ(kuullut.size(), 1u) << t.x << "," << t.y;
    EXPECT_EQ(kuullut[0].code, NM_RCLICK);
    EXPECT_EQ(kuullut[0].row, t.rivi) << t.x << "," << t.y;
    EXPECT_EQ(kuullut[0].column, t.sarake) << t.x << "," << t.y;
    EXPECT_EQ(oikean_piste.x, t.x);
    EXPECT_EQ(oikean_piste.y, t.y);
  }
}

// The parent draws each row once per paint into one picture as wide as the
// columns; each cell shows its part of it.
TEST_F(ListviewNotifyTest, OwnerDrawnRowsAreDrawnByTheParentOncePerPaint) {
  HWND list = MakeList(LVS_OWNERDRAWFIXED);
  ASSERT_EQ(AddColumn(list, 0, "Nro", 50), 0);
  ASSERT_EQ(AddColumn(list, 1, "Nimi", 100), 1);
  ASSERT_EQ(AddColumn(list, 2, "Aika", 80), 2);
  for (int r = 0; r < 3; ++r) ASSERT_EQ(AddRow(list, r, "x", (r + 1) * 100), r);
  LVITEM valinta{};
  valinta.mask = LVIF_STATE;
  valinta.iItem = 1;
  valinta.state = LVIS_SELECTED;
  valinta.stateMask = LVIS_SELECTED;
  ASSERT_EQ(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&valinta)), TRUE);
  pftest::Pump();
  const RECT r0 = ItemRect(list, 0), r1 = ItemRect(list, 1);
  const int korkeus = r0.bottom - r0.top;
  ASSERT_GT(korkeus, 5);

  piirretyt.clear();
  const int y0 = (r0.top + r0.bottom) / 2;
  EXPECT_EQ(pftest::ShownPixel(list, r0.left + 20, y0), RGB(255, 0, 0));
  ASSERT_EQ(piirretyt.size(), 3u);  // one paint: each row once, not once per cell
  for (int r = 0; r < 3; ++r) {
    const DRAWITEMSTRUCT& d = piirretyt[static_cast<std::size_t>(r)];
    EXPECT_EQ(d.CtlType, 102u);
    EXPECT_EQ(d.CtlID, static_cast<UINT>(kListId));
    EXPECT_EQ(d.itemID, static_cast<UINT>(r));
    EXPECT_EQ(d.itemData, (r + 1) * 100);
    EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(d.hwndItem, list);
    EXPECT_EQ(d.rcItem.left, 0);
    EXPECT_EQ(d.rcItem.top, 0);
    EXPECT_EQ(d.rcItem.right, 230);
    EXPECT_EQ(d.rcItem.bottom, korkeus);
    EXPECT_EQ(d.itemState & ODS_SELECTED, r == 1 ? ODS_SELECTED : 0u) << r;
  }
  // Each cell shows its slice of the row's picture.
  EXPECT_EQ(pftest::ShownPixel(list, r0.left + 49, y0), RGB(255, 0, 0));
  EXPECT_EQ(pftest::ShownPixel(list, r0.left + 51, y0), RGB(0, 255, 0));
  EXPECT_EQ(pftest::ShownPixel(list, r0.left + 149, y0), RGB(0, 255, 0));
  EXPECT_EQ(pftest::ShownPixel(list, r0.left + 151, y0), RGB(0, 0, 255));
  EXPECT_EQ(pftest::ShownPixel(list, r0.left + 225, y0), RGB(0, 0, 255));
  EXPECT_EQ(pftest::ShownPixel(list, r1.left + 120, (r1.top + r1.bottom) / 2), RGB(0, 0, 0));
  EXPECT_FALSE(pftest::SavePicture(parent_, "listview_owner_drawn").empty());
}

// A row inserted between shown rows is drawn at the next paint with its own
// value, and the rows after it move down with theirs.
TEST_F(ListviewNotifyTest, RowInsertedBetweenShownRowsIsDrawnWithItsValue) {
  HWND list = MakeList(LVS_OWNERDRAWFIXED);
  ASSERT_EQ(AddColumn(list, 0, "Nro", 50), 0);
  ASSERT_EQ(AddColumn(list, 1, "Nimi", 100), 1);
  for (int r = 0; r < 2; ++r) ASSERT_EQ(AddRow(list, r, "x", (r + 1) * 100), r);
  pftest::Pump();
  const RECT r0 = ItemRect(list, 0);
  EXPECT_EQ(pftest::ShownPixel(list, r0.left + 20, (r0.top + r0.bottom) / 2), RGB(255, 0, 0));

  ASSERT_EQ(AddRow(list, 1, "y", 150), 1);
  piirretyt.clear();
  const RECT r2 = ItemRect(list, 2);
  EXPECT_EQ(pftest::ShownPixel(list, r2.left + 20, (r2.top + r2.bottom) / 2), RGB(255, 0, 0));
  std::vector<std::pair<UINT, LONG_PTR>> rivit;
  for (const DRAWITEMSTRUCT& d : piirretyt) rivit.emplace_back(d.itemID, d.itemData);
  EXPECT_EQ(rivit, (std::vector<std::pair<UINT, LONG_PTR>>{{0, 100}, {1, 150}, {2, 200}}));
}

// Rows move with their texts, values and marks; equal rows keep their order.
TEST_F(ListviewNotifyTest, SortItemsByTheCallersComparison) {
  HWND list = ThreeByThree();
  const int lisatty = AddRow(list, 3, "4", 201);  // equal to row "2" by the comparison
  ASSERT_EQ(lisatty, 3);
  SetText(list, 3, 1, "Lisä");
  LVITEM merkki{};
  merkki.mask = LVIF_STATE;
  merkki.iItem = 0;
  merkki.state = LVIS_SELECTED | LVIS_FOCUSED;
  merkki.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ASSERT_EQ(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&merkki)), TRUE);

  EXPECT_EQ(SendMessage(list, LVM_SORTITEMS, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Arvon_Mukaan)), TRUE);
  const char* odotetut[][2] = {{"3", "Åberg"}, {"2", "Öhman"}, {"4", "Lisä"}, {"1", "Mäkinen"}};
  const LPARAM arvot[] = {300, 200, 201, 100};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Text(list, r, 0), odotetut[r][0]) << r;
    EXPECT_EQ(Text(list, r, 1), odotetut[r][1]) << r;
    EXPECT_EQ(Value(list, r), arvot[r]) << r;
  }
  LVITEM tila{};
  tila.mask = LVIF_STATE;
  tila.iItem = 3;
  tila.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ASSERT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tila)), TRUE);
  EXPECT_EQ(tila.state, LVIS_SELECTED | LVIS_FOCUSED);
  tila.iItem = 0;
  ASSERT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tila)), TRUE);
  EXPECT_EQ(tila.state, 0u);

  EXPECT_EQ(SendMessage(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(Arvon_Mukaan)), TRUE);
  EXPECT_EQ(Text(list, 0, 0), "1");
  EXPECT_EQ(Text(list, 1, 0), "2");  // the equal rows in the order they had
  EXPECT_EQ(Text(list, 2, 0), "4");
  EXPECT_EQ(Text(list, 3, 0), "3");
  EXPECT_EQ(SendMessage(list, LVM_SORTITEMS, 1, 0), FALSE);
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 100);
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 3, 0), 0);
}

// Cells given LPSTR_TEXTCALLBACK, and cells of column 1 and on never given a
// text, are asked from the owner whenever they are read or drawn; they stay
// the owner's when the rows are sorted and when a column before them goes.
TEST_F(ListviewNotifyTest, OwnerGivesTheTextsAskedFor) {
  HWND list = MakeList();
  ASSERT_EQ(AddColumn(list, 0, "Nro", 60), 0);
  ASSERT_EQ(AddColumn(list, 1, "Nimi", 60), 1);
  ASSERT_EQ(AddColumn(list, 2, "Aika", 60), 2);
  ASSERT_EQ(AddColumn(list, 3, "Oma", 60), 3);
  ASSERT_EQ(AddRow(list, 0, LPSTR_TEXTCALLBACK, 7), 0);
  ASSERT_EQ(AddRow(list, 1, "kiinteä", 3), 1);
  ASSERT_TRUE(SetText(list, 0, 3, "oma"));
  ASSERT_TRUE(SetText(list, 1, 3, LPSTR_TEXTCALLBACK));

  EXPECT_EQ(Text(list, 0, 0), "r0 s0 a7");
  EXPECT_EQ(Text(list, 0, 1), "Öljy 7");
  EXPECT_EQ(Text(list, 0, 2), "r0 s2 a7");
  EXPECT_EQ(Text(list, 0, 3), "oma");
  EXPECT_EQ(Text(list, 1, 0), "kiinteä");
  EXPECT_EQ(Text(list, 1, 3), "r1 s3 a3");
  char teksti[32] = "";
  LVITEM kysely{};
  kysely.mask = LVIF_TEXT;
  kysely.iItem = 1;
  kysely.iSubItem = 2;
  kysely.pszText = teksti;
  kysely.cchTextMax = sizeof teksti;
  ASSERT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&kysely)), TRUE);
  EXPECT_STREQ(teksti, "r1 s2 a3");

  // Drawing asks too, and the width fitted to the texts sees the owner's.
  kysytyt_tekstit = 0;
  pftest::SavePicture(parent_, "listview_owner_texts");
  EXPECT_GE(kysytyt_tekstit, 5);
  ASSERT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 2, LVSCW_AUTOSIZE));
  EXPECT_GT(SendMessage(list, LVM_GETCOLUMNWIDTH, 2, 0), 30);

  // A given text takes the cell back from the owner.
  ASSERT_TRUE(SetText(list, 1, 3, "takaisin"));
  EXPECT_EQ(Text(list, 1, 3), "takaisin");

  ASSERT_EQ(SendMessage(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(Arvon_Mukaan)), TRUE);
  EXPECT_EQ(Text(list, 0, 0), "r0 s0 a7");  // values 3 and 7 compare equal: order kept
  EXPECT_EQ(SendMessage(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(+[](LPARAM a, LPARAM b, LPARAM) {
                          return static_cast<int>(a - b);
                        })),
            TRUE);
  EXPECT_EQ(Text(list, 0, 0), "kiinteä");
  EXPECT_EQ(Text(list, 1, 0), "r1 s0 a7");
  EXPECT_EQ(Text(list, 1, 3), "oma");

  // Deleting column 1: the later ones move down with their texts and owners.
  EXPECT_EQ(SendMessage(list, LVM_DELETECOLUMN, 1, 0), TRUE);
  EXPECT_EQ(SendMessage(list, LVM_DELETECOLUMN, 3, 0), FALSE);
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 3, 0), 0);
  EXPECT_EQ(Text(list, 1, 2), "oma");
  EXPECT_EQ(Text(list, 0, 2), "takaisin");
  EXPECT_EQ(Text(list, 1, 1), "Öljy 7");
  EXPECT_EQ(Count(list), 2);
  EXPECT_EQ(SendMessage(list, LVM_DELETECOLUMN, 0, 0), TRUE);
  EXPECT_EQ(SendMessage(list, LVM_DELETECOLUMN, 0, 0), TRUE);
  EXPECT_EQ(SendMessage(list, LVM_DELETECOLUMN, 0, 0), TRUE);
  EXPECT_EQ(SendMessage(list, LVM_DELETECOLUMN, 0, 0), FALSE);
  EXPECT_EQ(Count(list), 2);
  EXPECT_EQ(Value(list, 1), 7);
}

}  // namespace
