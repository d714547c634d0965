// The tree view control: items under items, their texts in code page 1252 and
// values, walking children and siblings, deleting branches (with the parent
// told of each item), selection and its notices, and where items show.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win.h"

namespace {

constexpr int kTreeId = 404;

// What the parent heard: code, value of the item concerned (the new one of a
// selection, the going one of a deletion) and how the selection changed.
struct Kuultu {
  UINT code;
  LPARAM arvo;
  LPARAM vanha;
  UINT tapa;
};
std::vector<Kuultu> kuullut;
// What the parent does when told an item goes (its value).
std::function<void(HWND tree, LPARAM arvo)> poistossa;

LRESULT Kuuntelija(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    EXPECT_EQ(hdr->idFrom, static_cast<UINT_PTR>(kTreeId));
    if (hdr->code == TVN_SELCHANGED) {
      const auto* n = reinterpret_cast<const NMTREEVIEW*>(lParam);
      kuullut.push_back({hdr->code, n->itemNew.lParam, n->itemOld.lParam, n->action});
    } else if (hdr->code == TVN_DELETEITEM) {
      const auto* n = reinterpret_cast<const NMTREEVIEW*>(lParam);
      kuullut.push_back({hdr->code, n->itemOld.lParam, 0, 0});
      if (poistossa) poistossa(hdr->hwndFrom, n->itemOld.lParam);
    } else if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK) {
      kuullut.push_back({hdr->code, 0, 0, 0});
    }
    return 0;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

class TreeviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kuullut.clear();
    static bool done = [] {
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = Kuuntelija;
      wc.hInstance = GetModuleHandle(nullptr);
      wc.lpszClassName = "PfTreeviewParent";
      return RegisterClassEx(&wc) != 0;
    }();
    ASSERT_TRUE(done);
    parent_ = CreateWindowEx(0, "PfTreeviewParent", "Puu", WS_OVERLAPPEDWINDOW, 20, 20, 420, 360, nullptr, nullptr,
                             GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    tree_ = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT,
                           10, 10, 300, 300, parent_, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kTreeId)),
                           GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(tree_, nullptr);
    ShowWindow(parent_, SW_SHOW);
    pftest::Pump();
  }
  void TearDown() override {
    poistossa = nullptr;
    if (IsWindow(parent_)) DestroyWindow(parent_);
    pftest::Pump();
    kuullut.clear();
  }

  HTREEITEM Add(HTREEITEM parent, const char* text, LPARAM value, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCT in{};
    in.hParent = parent;
    in.hInsertAfter = after;
    in.item.mask = TVIF_TEXT | TVIF_PARAM;
    in.item.pszText = const_cast<char*>(text);
    in.item.lParam = value;
    return TreeView_InsertItem(tree_, &in);
  }
  std::string Text(HTREEITEM item) {
    char buffer[64] = "roska";
    TVITEM i{};
    i.mask = TVIF_TEXT;
    i.hItem = item;
    i.pszText = buffer;
    i.cchTextMax = sizeof buffer;
    if (!TreeView_GetItem(tree_, &i)) return "(ei)";
    return buffer;
  }
  LPARAM Value(HTREEITEM item) {
    TVITEM i{};
    i.mask = TVIF_PARAM;
    i.hItem = item;
    i.lParam = -1;
    return TreeView_GetItem(tree_, &i) ? i.lParam : -1;
  }
  // Texts of the children of an item (TVI_ROOT: the top level), in order.
  std::vector<std::string> Children(HTREEITEM item) {
    std::vector<std::string> out;
    for (HTREEITEM c = TreeView_GetChild(tree_, item); c; c = TreeView_GetNextSibling(tree_, c))
      out.push_back(Text(c));
    return out;
  }

  HWND parent_ = nullptr;
  HWND tree_ = nullptr;
};

using Tekstit = std::vector<std::string>;

TEST_F(TreeviewTest, ClassNameAndEmptyTree) {
  char name[32];
  GetClassName(tree_, name, sizeof name);
  EXPECT_STREQ(name, "SysTreeView32");
  EXPECT_EQ(TreeView_GetCount(tree_), 0u);
  EXPECT_EQ(TreeView_GetRoot(tree_), nullptr);
  EXPECT_EQ(TreeView_GetSelection(tree_), nullptr);
  EXPECT_EQ(GetDlgItem(parent_, kTreeId), tree_);
}

// Children and siblings walk the tree as built; texts keep their 8-bit letters.
TEST_F(TreeviewTest, ItemsUnderItemsWithTextsAndValues) {
  HTREEITEM kisa = Add(TVI_ROOT, "SM-hiihdot", 0);
  HTREEITEM seura = Add(kisa, "Seura", 5);
  HTREEITEM era = Add(kisa, "Eräkilpailu H21", 0x70005);
  HTREEITEM oulu = Add(seura, "Oulun Hiihtoseura", 0x20005);
  HTREEITEM maki = Add(oulu, "Mäkinen Öljä", 0x30001);
  Add(oulu, "Åberg Lasse", 0x40001);
  ASSERT_NE(maki, nullptr);
  EXPECT_EQ(TreeView_GetCount(tree_), 6u);
  EXPECT_EQ(TreeView_GetRoot(tree_), kisa);
  EXPECT_EQ(Children(TVI_ROOT), Tekstit({"SM-hiihdot"}));
  EXPECT_EQ(Children(kisa), Tekstit({"Seura", "Eräkilpailu H21"}));
  EXPECT_EQ(Children(oulu), Tekstit({"Mäkinen Öljä", "Åberg Lasse"}));
  EXPECT_EQ(Children(maki), Tekstit({}));
  EXPECT_EQ(TreeView_GetParent(tree_, maki), oulu);
  EXPECT_EQ(TreeView_GetParent(tree_, kisa), nullptr);
  EXPECT_EQ(TreeView_GetPrevSibling(tree_, era), seura);
  EXPECT_EQ(TreeView_GetPrevSibling(tree_, seura), nullptr);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, era), nullptr);
  EXPECT_EQ(Value(era), 0x70005);
  EXPECT_EQ(Value(maki), 0x30001);
  // The 8-bit bytes as given: ä is 0xE4, Ö 0xD6.
  EXPECT_EQ(Text(maki), "M\xE4kinen \xD6lj\xE4");

  TVITEM i{};
  i.mask = TVIF_CHILDREN;
  i.hItem = oulu;
  ASSERT_TRUE(TreeView_GetItem(tree_, &i));
  EXPECT_EQ(i.cChildren, 1);
  i.hItem = maki;
  ASSERT_TRUE(TreeView_GetItem(tree_, &i));
  EXPECT_EQ(i.cChildren, 0);

  // A text and a value changed; a short buffer gets what fits.
  TVITEM set{};
  set.mask = TVIF_TEXT | TVIF_PARAM;
  set.hItem = seura;
  set.pszText = const_cast<char*>("Seurat");
  set.lParam = 9;
  ASSERT_TRUE(TreeView_SetItem(tree_, &set));
  EXPECT_EQ(Text(seura), "Seurat");
  EXPECT_EQ(Value(seura), 9);
  char lyhyt[4] = "xyz";
  TVITEM get{};
  get.mask = TVIF_TEXT;
  get.hItem = seura;
  get.pszText = lyhyt;
  get.cchTextMax = sizeof lyhyt;
  ASSERT_TRUE(TreeView_GetItem(tree_, &get));
  EXPECT_STREQ(lyhyt, "Seu");
}

// First, last, sorted by text ignoring case, and after a given sibling.
TEST_F(TreeviewTest, InsertPlaces) {
  HTREEITEM b = Add(TVI_ROOT, "B", 1);
  Add(TVI_ROOT, "d", 2);
  Add(TVI_ROOT, "A", 3, TVI_FIRST);
  Add(TVI_ROOT, "c", 4, TVI_SORT);
  Add(TVI_ROOT, "B2", 5, b);
  EXPECT_EQ(Children(TVI_ROOT), Tekstit({"A", "B", "B2", "c", "d"}));
  HTREEITEM lapsi = Add(b, "x", 6);
  // A sibling of another parent puts the item last.
  Add(TVI_ROOT, "e", 7, lapsi);
  EXPECT_EQ(Children(TVI_ROOT), Tekstit({"A", "B", "B2", "c", "d", "e"}));
  EXPECT_EQ(Children(b), Tekstit({"x"}));
}

// A deleted branch goes whole, the parent told of each item deepest first;
// its handles are refused afterwards.
TEST_F(TreeviewTest, DeletingABranch) {
  HTREEITEM juuri = Add(TVI_ROOT, "Kisa", 1);
  HTREEITEM h21 = Add(juuri, "H21", 2);
  HTREEITEM viesti = Add(juuri, "Viesti", 3);
  HTREEITEM osuus = Add(viesti, "Viesti-1", 4);
  Add(osuus, "Virtanen", 5);
  Add(viesti, "Viesti-2", 6);
  ASSERT_EQ(TreeView_GetCount(tree_), 6u);

  ASSERT_TRUE(TreeView_DeleteItem(tree_, viesti));
  ASSERT_EQ(kuullut.size(), 4u);
  const LPARAM jarjestys[] = {5, 4, 6, 3};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(kuullut[k].code, TVN_DELETEITEM) << k;
    EXPECT_EQ(kuullut[k].arvo, jarjestys[k]) << k;
  }
  EXPECT_EQ(TreeView_GetCount(tree_), 2u);
  EXPECT_EQ(Children(juuri), Tekstit({"H21"}));
  EXPECT_EQ(TreeView_GetNextSibling(tree_, h21), nullptr);

  // Stale handles find nothing: no text, no children, no insert under them, no second delete.
  EXPECT_EQ(Text(osuus), "(ei)");
  EXPECT_EQ(TreeView_GetChild(tree_, viesti), nullptr);
  EXPECT_EQ(Add(viesti, "Uusi", 7), nullptr);
  EXPECT_FALSE(TreeView_DeleteItem(tree_, osuus));
  EXPECT_EQ(TreeView_GetCount(tree_), 2u);

  kuullut.clear();
  ASSERT_TRUE(TreeView_DeleteAllItems(tree_));
  EXPECT_EQ(TreeView_GetSelection(tree_), nullptr);
  EXPECT_EQ(TreeView_GetCount(tree_), 0u);
  EXPECT_EQ(TreeView_GetRoot(tree_), nullptr);
  ASSERT_EQ(kuullut.size(), 2u);
  EXPECT_EQ(kuullut[0].arvo, 2);
  EXPECT_EQ(kuullut[1].arvo, 1);
}

// Deleting the selected item moves the selection, and the parent hears where.
TEST_F(TreeviewTest, SelectionGoesWithItsItem) {
  HTREEITEM juuri = Add(TVI_ROOT, "Kisa", 1);
  Add(juuri, "H21", 2);
  HTREEITEM viesti = Add(juuri, "Viesti", 3);
  HTREEITEM osuus = Add(viesti, "Viesti-1", 4);
  ASSERT_TRUE(TreeView_SelectItem(tree_, osuus));
  kuullut.clear();
  ASSERT_TRUE(TreeView_DeleteItem(tree_, viesti));
  ASSERT_EQ(kuullut.size(), 3u);
  EXPECT_EQ(kuullut[0].code, TVN_DELETEITEM);
  EXPECT_EQ(kuullut[1].code, TVN_DELETEITEM);
  EXPECT_EQ(kuullut[2].code, TVN_SELCHANGED);
  HTREEITEM nyt = TreeView_GetSelection(tree_);
  ASSERT_NE(nyt, nullptr);
  EXPECT_EQ(kuullut[2].arvo, Value(nyt));
  EXPECT_EQ(kuullut[2].vanha, 0);
  // Deleting another item leaves the selection and says nothing of it.
  kuullut.clear();
  HTREEITEM muu = Add(juuri, "Muu", 5);
  ASSERT_TRUE(TreeView_DeleteItem(tree_, muu));
  ASSERT_EQ(kuullut.size(), 1u);
  EXPECT_EQ(kuullut[0].code, TVN_DELETEITEM);
  EXPECT_EQ(TreeView_GetSelection(tree_), nyt);
}

// A selection made by the program or by the mouse is told with the values of
// the items; a double click is told too.
TEST_F(TreeviewTest, SelectionAndClicks) {
  HTREEITEM juuri = Add(TVI_ROOT, "Kisa", 10);
  HTREEITEM m21 = Add(juuri, "M21", 20);
  HTREEITEM n21 = Add(juuri, "N21", 30);
  ASSERT_TRUE(TreeView_SelectItem(tree_, m21));
  EXPECT_EQ(TreeView_GetSelection(tree_), m21);
  ASSERT_EQ(kuullut.size(), 1u);
  EXPECT_EQ(kuullut[0].code, TVN_SELCHANGED);
  EXPECT_EQ(kuullut[0].arvo, 20);
  EXPECT_EQ(kuullut[0].tapa, TVC_UNKNOWN);
  TVITEM tila{};
  tila.mask = TVIF_STATE;
  tila.hItem = m21;
  tila.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
  ASSERT_TRUE(TreeView_GetItem(tree_, &tila));
  EXPECT_EQ(tila.state, TVIS_SELECTED);
  tila.hItem = juuri;  // opened to show the selection
  ASSERT_TRUE(TreeView_GetItem(tree_, &tila));
  EXPECT_EQ(tila.state, TVIS_EXPANDED);

  kuullut.clear();
  pftest::ClickTreeItem(tree_, n21, false);
  pftest::Pump();
  EXPECT_EQ(TreeView_GetSelection(tree_), n21);
  ASSERT_EQ(kuullut.size(), 2u);
  EXPECT_EQ(kuullut[0].code, TVN_SELCHANGED);
  EXPECT_EQ(kuullut[0].arvo, 30);
  EXPECT_EQ(kuullut[0].vanha, 20);
  EXPECT_EQ(kuullut[0].tapa, TVC_BYMOUSE);
  EXPECT_EQ(kuullut[1].code, NM_CLICK);

  kuullut.clear();
  pftest::ClickTreeItem(tree_, n21, true);
  pftest::Pump();
  ASSERT_FALSE(kuullut.empty());
  EXPECT_EQ(kuullut.back().code, NM_DBLCLK);
  EXPECT_EQ(TreeView_GetSelection(tree_), n21);
}

// Items show one under another inside the control; a closed branch hides its
// children, and a hit test finds the item under a point.
TEST_F(TreeviewTest, WhereItemsShow) {
  HTREEITEM juuri = Add(TVI_ROOT, "Kisa", 1);
  HTREEITEM a = Add(juuri, "Aaa", 2);
  HTREEITEM b = Add(juuri, "Bbb", 3);
  ASSERT_TRUE(TreeView_Expand(tree_, juuri, TVE_EXPAND));
  pftest::Pump();
  RECT ra{}, rb{}, rj{};
  ASSERT_TRUE(TreeView_GetItemRect(tree_, juuri, &rj, TRUE));
  ASSERT_TRUE(TreeView_GetItemRect(tree_, a, &ra, TRUE));
  ASSERT_TRUE(TreeView_GetItemRect(tree_, b, &rb, TRUE));
  EXPECT_GE(ra.top, rj.bottom);
  EXPECT_GE(rb.top, ra.bottom);
  EXPECT_GT(ra.left, rj.left);  // indented under its parent
  RECT client{};
  GetClientRect(tree_, &client);
  for (const RECT& r : {rj, ra, rb}) {
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, client.bottom);
    EXPECT_LT(r.left, r.right);
  }
  TVHITTESTINFO osuma{};
  osuma.pt = POINT{(rb.left + rb.right) / 2, (rb.top + rb.bottom) / 2};
  EXPECT_EQ(TreeView_HitTest(tree_, &osuma), b);
  EXPECT_EQ(osuma.hItem, b);
  EXPECT_EQ(osuma.flags, TVHT_ONITEMLABEL);
  osuma.pt = POINT{5, client.bottom - 3};
  EXPECT_EQ(TreeView_HitTest(tree_, &osuma), nullptr);
  EXPECT_EQ(osuma.flags, TVHT_NOWHERE);

  ASSERT_TRUE(TreeView_Expand(tree_, juuri, TVE_COLLAPSE));
  pftest::Pump();
  EXPECT_FALSE(TreeView_GetItemRect(tree_, a, &ra, TRUE));
  const std::string kuva = pftest::SavePicture(parent_, "treeview");
  EXPECT_FALSE(kuva.empty());
}

// The parent may delete other items, or the whole tree, while it is told
// that an item goes: the deletion goes on with what is left, or stops.
TEST_F(TreeviewTest, ParentDeletesWhileTold) {
  HTREEITEM juuri = Add(TVI_ROOT, "Kisa", 1);
  HTREEITEM h21 = Add(juuri, "H21", 2);
  HTREEITEM viesti = Add(juuri, "Viesti", 3);
  HTREEITEM osuus1 = Add(viesti, "Viesti-1", 4);
  HTREEITEM osuus2 = Add(viesti, "Viesti-2", 5);
  Add(osuus2, "Virtanen", 6);
  ASSERT_TRUE(TreeView_SelectItem(tree_, osuus2));
  kuullut.clear();
  // Told of the first leg, the parent deletes the second (and its runner) and H21.
  poistossa = [&](HWND puu, LPARAM arvo) {
    if (arvo != 4) return;
    poistossa = nullptr;
    EXPECT_TRUE(TreeView_DeleteItem(puu, osuus2));
    EXPECT_TRUE(TreeView_DeleteItem(puu, h21));
  };
  ASSERT_TRUE(TreeView_DeleteItem(tree_, viesti));
  std::vector<LPARAM> menneet;
  for (const Kuultu& k : kuullut)
    if (k.code == TVN_DELETEITEM) menneet.push_back(k.arvo);
  EXPECT_EQ(menneet, (std::vector<LPARAM>{4, 6, 5, 2, 3}));
  EXPECT_EQ(TreeView_GetCount(tree_), 1u);
  EXPECT_EQ(Children(TVI_ROOT), Tekstit({"Kisa"}));
  EXPECT_EQ(Children(juuri), Tekstit{});
  EXPECT_EQ(Text(osuus1), "(ei)");

  // Told of the first item, the parent destroys the tree: the deletion stops.
  Add(juuri, "H21", 7);
  Add(juuri, "D21", 8);
  HWND puu = tree_;
  poistossa = [](HWND tree, LPARAM) { DestroyWindow(tree); };
  EXPECT_FALSE(TreeView_DeleteItem(puu, juuri));
  poistossa = nullptr;
  EXPECT_FALSE(IsWindow(puu));
  pftest::Pump();
}

}  // namespace
