// The tree view control over a QTreeWidget of one column. Each item carries
// its handle number and its value (lParam); handles are numbers from one
// counter, looked up in the control's own table, so a deleted item's handle
// finds nothing instead of freed memory. Texts are code page 1252 at the API.
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <cstring>
#include <unordered_map>
#include <vector>
#include "platform/listview.h"
#include "platform/qt_internal.h"
#include "platform/testing.h"
#include "platform/treeview.h"

namespace {

using pfq::Window;

// Data roles on column 0 that tie an item back to its handle and to the caller's lParam.
constexpr int kHandleRole = Qt::UserRole;
constexpr int kParamRole = Qt::UserRole + 1;

// Handle numbers of every tree in the program; never reused.
std::uintptr_t nextHandle = 0x100;

// Adds to QTreeWidget the handle table and a note of which input is being handled. The item
// operations are free functions below that work on both.
class TreeViewWidget : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  // Holds each live item under its handle. InsertItem adds the entry and DeleteItem removes it
  // before the item is freed, so a pointer found here can be used.
  std::unordered_map<std::uintptr_t, QTreeWidgetItem*> items;
  // How the operator changed the selection last (TVC_*), for TVN_SELCHANGED.
  UINT inputAction = TVC_UNKNOWN;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // The base class changes the current item inside its own handler, and currentItemChanged reads
    // this value then. It is reset afterwards so that later changes do not pass as the mouse's.
    inputAction = TVC_BYMOUSE;
    QTreeWidget::mousePressEvent(e);
    inputAction = TVC_UNKNOWN;
  }
  void keyPressEvent(QKeyEvent* e) override {
    inputAction = TVC_BYKEYBOARD;
    QTreeWidget::keyPressEvent(e);
    inputAction = TVC_UNKNOWN;
  }
};

TreeViewWidget* TreeOf(HWND h) { return pfq::WidgetOf<TreeViewWidget>(h); }

// The way back from item to handle, read from the item itself. A null item gives a null handle, so
// callers can pass on the result of a failed search.
HTREEITEM HandleOf(const QTreeWidgetItem* item) {
  if (!item) return nullptr;
  return reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(item->data(0, kHandleRole).toULongLong()));
}

// Null, TVI_ROOT and handles of deleted items are not in the table and all give null.
QTreeWidgetItem* ItemOf(const TreeViewWidget* t, HTREEITEM handle) {
  auto it = t->items.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == t->items.end() ? nullptr : it->second;
}

bool IsRoot(HTREEITEM handle) { return !handle || handle == TVI_ROOT; }

UINT ItemState(const TreeViewWidget* t, const QTreeWidgetItem* item) {
  UINT state = 0;
  // Selected means current here, which agree because the tree allows a single selection.
  if (t->currentItem() == item) state |= TVIS_SELECTED;
  if (item->isExpanded()) state |= TVIS_EXPANDED;
  if (item->font(0).bold()) state |= TVIS_BOLD;
  return state;
}

// Fills just the fields named in mask, except hItem, which is always written. For text the caller
// supplies pszText and cchTextMax, for state the stateMask.
void FillItem(const TreeViewWidget* t, const QTreeWidgetItem* item, TVITEM& out, UINT mask) {
  out.hItem = HandleOf(item);
  if (mask & TVIF_TEXT) pfq::ItemTextOut(item->text(0), out.pszText, out.cchTextMax);
  if (mask & TVIF_PARAM) out.lParam = static_cast<LPARAM>(item->data(0, kParamRole).toLongLong());
  // Bits outside the caller's stateMask are cleared, so a zero mask gives state 0.
  if (mask & TVIF_STATE) out.state = ItemState(t, item) & out.stateMask;
  // Counts real children; an expand sign forced through SetItem does not show here.
  if (mask & TVIF_CHILDREN) out.cChildren = item->childCount() > 0 ? 1 : 0;
}

// Sends the address of hdr, so a larger notice must begin with its NMHDR for the parent to reach
// the rest. The parent may do anything before this returns, even delete items or the tree.
void Notify(HWND h, NMHDR& hdr, UINT code) {
  Window* w = pfq::Find(h);
  if (!w || !w->parent) return;
  hdr.hwndFrom = h;
  hdr.idFrom = static_cast<UINT_PTR>(w->ctrlId);
  hdr.code = code;
  SendMessage(w->parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void NotifySelection(HWND h, QTreeWidgetItem* now, QTreeWidgetItem* before, UINT action) {
  TreeViewWidget* t = TreeOf(h);
  if (!t) return;
  // Zeroed, so a side without an item reaches the parent with a null hItem.
  NMTREEVIEW info{};
  info.action = action;
  const UINT mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  info.itemOld.mask = info.itemNew.mask = mask;
  // All bits on, or FillItem would mask the states away.
  info.itemOld.stateMask = info.itemNew.stateMask = ~0u;
  // The item that was selected may be gone already (deleted).
  if (before && t->items.count(reinterpret_cast<std::uintptr_t>(HandleOf(before))))
    FillItem(t, before, info.itemOld, mask);
  if (now) FillItem(t, now, info.itemNew, mask);
  Notify(h, info.hdr, TVN_SELCHANGED);
}

void NotifyPlain(HWND h, UINT code) {
  NMHDR hdr{};
  Notify(h, hdr, code);
}

// Builds the widget and connects its signals to notices. The lambdas keep the handle and not the
// Window, which Notify looks up anew each time.
QWidget* MakeTreeView(Window& w, QWidget* parent) {
  auto* tree = new TreeViewWidget(parent);
  tree->setColumnCount(1);
  tree->header()->hide();
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->setRootIsDecorated((w.style & TVS_LINESATROOT) != 0);
  tree->setUniformRowHeights(true);
  // Without WS_TABSTOP the Tab key passes the tree by, but a click still gives it the focus.
  tree->setFocusPolicy((w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  const HWND h = w.handle;
  // Runs for changes made while signals are not blocked, mainly the operator's. The message
  // handlers block signals and send what notices they want themselves.
  QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                   [h, tree](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                     NotifySelection(h, now, before, tree->inputAction);
                   });
  QObject::connect(tree, &QTreeWidget::itemClicked, tree, [h](QTreeWidgetItem*, int) { NotifyPlain(h, NM_CLICK); });
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree,
                   [h](QTreeWidgetItem*, int) { NotifyPlain(h, NM_DBLCLK); });
  return tree;
}

// Where among the siblings a new item goes: TVI_FIRST, TVI_LAST, TVI_SORT
// (before the first sibling whose text is greater, ignoring case) or after a
// sibling; an item that is no sibling puts it last.
int InsertPosition(const TreeViewWidget* t, QTreeWidgetItem* parent, HTREEITEM after, const QString& text) {
  // A null parent stands for the top level, whose items QTreeWidget reaches through other calls
  // than an item's children.
  const int count = parent ? parent->childCount() : t->topLevelItemCount();
  auto child = [&](int i) { return parent ? parent->child(i) : t->topLevelItem(i); };
  if (after == TVI_FIRST) return 0;
  if (after == TVI_SORT) {
    // Relies on the siblings being in order already: "B" among "a" and "c" gets position 1. An
    // equal text is not greater, so the new item goes after it.
    for (int i = 0; i < count; ++i)
      if (QString::compare(child(i)->text(0), text, Qt::CaseInsensitive) > 0) return i;
    return count;
  }
  if (after != TVI_LAST) {
    QTreeWidgetItem* sibling = ItemOf(t, after);
    // A handle from another branch, or one no longer known, falls through to the end of the list.
    if (sibling && sibling->parent() == parent) {
      const int at = parent ? parent->indexOfChild(sibling) : t->indexOfTopLevelItem(sibling);
      if (at >= 0) return at + 1;
    }
  }
  return count;
}

// Changes just what mask names, and within the state just the bits in stateMask. Serves both
// insertion and TVM_SETITEM; both block signals first, so a selection made here sends no notice.
void SetItem(TreeViewWidget* t, QTreeWidgetItem* item, const TVITEM& in) {
  if (in.mask & TVIF_TEXT) item->setText(0, pfq::ItemTextIn(in.pszText));
  if (in.mask & TVIF_PARAM) item->setData(0, kParamRole, QVariant::fromValue<qlonglong>(in.lParam));
  // A nonzero cChildren shows the expand sign even before there are children, so a program can add
  // them later.
  if (in.mask & TVIF_CHILDREN)
    item->setChildIndicatorPolicy(in.cChildren ? QTreeWidgetItem::ShowIndicator
                                               : QTreeWidgetItem::DontShowIndicatorWhenChildless);
  if (in.mask & TVIF_STATE) {
    if (in.stateMask & TVIS_EXPANDED) item->setExpanded((in.state & TVIS_EXPANDED) != 0);
    if (in.stateMask & TVIS_BOLD) {
      // Starts from the item's own font so that only the weight changes.
      QFont f = item->font(0);
      f.setBold((in.state & TVIS_BOLD) != 0);
      item->setFont(0, f);
    }
    if (in.stateMask & TVIS_SELECTED) {
      if (in.state & TVIS_SELECTED)
        t->setCurrentItem(item);
      else if (t->currentItem() == item)
        t->setCurrentItem(nullptr);
    }
  }
}

// Returns the new handle, or null with nothing created when the struct or the parent is missing.
// The caller blocks signals.
HTREEITEM InsertItem(TreeViewWidget* t, const TVINSERTSTRUCT* in) {
  if (!in) return nullptr;
  QTreeWidgetItem* parent = nullptr;
  if (!IsRoot(in->hParent)) {
    parent = ItemOf(t, in->hParent);
    if (!parent) return nullptr;
  }
  // Read ahead of SetItem because TVI_SORT needs the text to choose the place.
  const QString text = (in->item.mask & TVIF_TEXT) ? pfq::ItemTextIn(in->item.pszText) : QString();
  const int at = InsertPosition(t, parent, in->hInsertAfter, text);
  auto* item = new QTreeWidgetItem();
  const std::uintptr_t handle = nextHandle++;
  item->setData(0, kHandleRole, QVariant::fromValue<qulonglong>(handle));
  item->setData(0, kParamRole, QVariant::fromValue<qlonglong>(0));
  if (parent)
    parent->insertChild(at, item);
  else
    t->insertTopLevelItem(at, item);
  t->items[handle] = item;
  // After the insertion, since an item outside a tree can be neither expanded nor made current.
  SetItem(t, item, in->item);
  return reinterpret_cast<HTREEITEM>(handle);
}

// The item and everything under it, the deepest first.
void CollectBranch(QTreeWidgetItem* item, std::vector<HTREEITEM>& out) {
  // Children before their parent: A with children B and C gives B, C, A.
  for (int i = 0; i < item->childCount(); ++i) CollectBranch(item->child(i), out);
  out.push_back(HandleOf(item));
}

// The parent hears of each item before it goes; its handle is refused
// from then on even if the parent deletes something in between.
BOOL DeleteItem(HWND h, HTREEITEM handle) {
  TreeViewWidget* t = TreeOf(h);
  if (!t) return FALSE;
  // Handles, not pointers: the parent may delete some of these items while it is being told, and a
  // pointer would then dangle.
  std::vector<HTREEITEM> going;
  if (IsRoot(handle)) {
    // Null or TVI_ROOT empties the whole tree; one that is empty already still returns TRUE.
    for (int i = 0; i < t->topLevelItemCount(); ++i) CollectBranch(t->topLevelItem(i), going);
  } else {
    QTreeWidgetItem* item = ItemOf(t, handle);
    if (!item) return FALSE;
    CollectBranch(item, going);
  }
  for (HTREEITEM g : going) {
    // Looked up again each round because the parent's handler may have destroyed the control.
    t = TreeOf(h);
    if (!t) return FALSE;
    QTreeWidgetItem* item = ItemOf(t, g);
    if (!item) continue;
    NMTREEVIEW info{};
    info.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
    // The parent gets the handle and lParam, usually enough to free what it tied to the item; no
    // text is sent.
    FillItem(t, item, info.itemOld, TVIF_PARAM);
    Notify(h, info.hdr, TVN_DELETEITEM);
  }
  // The last notice may also have destroyed the control.
  t = TreeOf(h);
  if (!t) return FALSE;
  // Kept as a handle, since the item behind it may be freed below. Taken after the notices, so a
  // selection the parent changed meanwhile counts.
  const HTREEITEM selected = HandleOf(t->currentItem());
  {
    // Qt moves the current item while items are being deleted. Blocking keeps those steps from the
    // parent, which gets one notice at the end.
    QSignalBlocker block(t);
    for (HTREEITEM g : going) {
      QTreeWidgetItem* item = ItemOf(t, g);
      if (!item) continue;
      // Deleting an item deletes its children: forget their handles first.
      std::vector<HTREEITEM> under;
      // Collected afresh, because the parent may have added children during the notices; their
      // handles must go too.
      CollectBranch(item, under);
      for (HTREEITEM u : under) t->items.erase(reinterpret_cast<std::uintptr_t>(u));
      delete item;
    }
  }
  // The selection went with its item: the parent hears where it is now (if anywhere).
  QTreeWidgetItem* now = t->currentItem();
  // Sent only if the selected item itself was deleted. The old side stays empty, as that item no
  // longer exists.
  if (HandleOf(now) != selected && !ItemOf(t, selected)) NotifySelection(h, now, nullptr, TVC_UNKNOWN);
  return TRUE;
}

HTREEITEM NextItem(const TreeViewWidget* t, HTREEITEM handle, UINT which) {
  // These two ignore the handle; an empty tree or no selection gives null.
  if (which == TVGN_ROOT) return HandleOf(t->topLevelItem(0));
  if (which == TVGN_CARET) return HandleOf(t->currentItem());
  // The root has no item of its own, so its first child is the first top-level item.
  if (which == TVGN_CHILD && IsRoot(handle)) return HandleOf(t->topLevelItem(0));
  QTreeWidgetItem* item = ItemOf(t, handle);
  if (!item) return nullptr;
  QTreeWidgetItem* parent = item->parent();
  const int at = parent ? parent->indexOfChild(item) : t->indexOfTopLevelItem(item);
  auto sibling = [&](int i) -> QTreeWidgetItem* {
    const int count = parent ? parent->childCount() : t->topLevelItemCount();
    // Stepping before the first or past the last sibling gives null, which ends the caller's walk.
    if (i < 0 || i >= count) return nullptr;
    return parent ? parent->child(i) : t->topLevelItem(i);
  };
  switch (which) {
    case TVGN_NEXT: return HandleOf(sibling(at + 1));
    case TVGN_PREVIOUS: return HandleOf(sibling(at - 1));
    // A top-level item has no parent item and gives null, not TVI_ROOT.
    case TVGN_PARENT: return HandleOf(parent);
    case TVGN_CHILD: return HandleOf(item->child(0));
    default: return nullptr;
  }
}

// Viewport coordinates to the control's client coordinates.
QPoint ViewportOffset(const QTreeWidget* t) { return t->viewport()->mapTo(t, QPoint(0, 0)); }

BOOL ItemRect(const TreeViewWidget* t, bool textOnly, RECT* rect) {
  if (!rect) return FALSE;
  HTREEITEM handle = nullptr;
  // The caller passes the item's handle in the first bytes of the rectangle that receives the
  // answer, so it must be read before anything is written there. Copied bytewise, as a RECT is not
  // a handle.
  std::memcpy(&handle, rect, sizeof handle);
  const QTreeWidgetItem* item = ItemOf(t, handle);
  if (!item) return FALSE;
  // One closed ancestor is enough to hide the item, which then has no rectangle to give.
  for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
    if (!up->isExpanded()) return FALSE;
  QRect r = t->visualItemRect(item);
  if (!r.isValid()) return FALSE;
  // For the text alone the width is that of the text plus 6 pixels, so a text 50 wide gives 56;
  // otherwise the rectangle spans the whole row from the viewport's left edge.
  if (textOnly)
    r.setWidth(QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)) + 6);
  else
    r = QRect(0, r.top(), t->viewport()->width(), r.height());
  r.translate(ViewportOffset(t));
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

HTREEITEM HitTest(const TreeViewWidget* t, TVHITTESTINFO* info) {
  if (!info) return nullptr;
  info->hItem = nullptr;
  const QPoint client(info->pt.x, info->pt.y);
  // itemAt and visualItemRect count from the viewport, while callers count from the control's
  // corner.
  const QPoint v = client - ViewportOffset(t);
  if (t->viewport()->rect().contains(v)) {
    if (QTreeWidgetItem* item = t->itemAt(v)) {
      const QRect r = t->visualItemRect(item);
      // Left of the item's rectangle lie the indentation and the expand sign; all the rest of the
      // row counts as label.
      info->flags = v.x() < r.left() ? TVHT_ONITEMINDENT : TVHT_ONITEMLABEL;
      info->hItem = HandleOf(item);
      return info->hItem;
    }
  }
  // Sides combine: (-3, -5) is both above and to the left. A point inside the control that hits no
  // item has no side and becomes TVHT_NOWHERE.
  UINT flags = 0;
  if (client.y() < 0) flags |= TVHT_ABOVE;
  // A control 100 high has rows 0 to 99, so 100 is already below.
  if (client.y() >= t->height()) flags |= TVHT_BELOW;
  if (client.x() < 0) flags |= TVHT_TOLEFT;
  if (client.x() >= t->width()) flags |= TVHT_TORIGHT;
  info->flags = flags ? flags : TVHT_NOWHERE;
  return nullptr;
}

LRESULT TreeViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  TreeViewWidget* t = TreeOf(h);
  if (!t) return DefWindowProc(h, msg, wParam, lParam);
  // Meaningful only for messages whose lParam is an item; the cases that get a struct cast lParam
  // themselves.
  const auto handle = reinterpret_cast<HTREEITEM>(lParam);
  switch (msg) {
    case TVM_INSERTITEM: {
      // An insertion that also selects the item stays silent, as no TVN_SELCHANGED is sent for it.
      QSignalBlocker block(t);
      return reinterpret_cast<LRESULT>(InsertItem(t, reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    }
    case TVM_DELETEITEM:
      // No blocker here: DeleteItem blocks signals itself, and only while it frees the items.
      return DeleteItem(h, handle);
    case TVM_EXPAND: {
      QSignalBlocker block(t);
      QTreeWidgetItem* item = ItemOf(t, handle);
      if (!item) return FALSE;
      // The action sits in the low two bits; higher flags are ignored.
      const UINT how = static_cast<UINT>(wParam) & 3u;
      if (how == TVE_COLLAPSE) item->setExpanded(false);
      else if (how == TVE_EXPAND) item->setExpanded(true);
      else if (how == TVE_TOGGLE) item->setExpanded(!item->isExpanded());
      else return FALSE;
      return TRUE;
    }
    case TVM_GETITEMRECT:
      return ItemRect(t, wParam != 0, reinterpret_cast<RECT*>(lParam));
    case TVM_GETCOUNT:
      // Counts the items under closed branches too.
      return static_cast<LRESULT>(t->items.size());
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(NextItem(t, handle, static_cast<UINT>(wParam)));
    case TVM_SELECTITEM: {
      if (static_cast<UINT>(wParam) != TVGN_CARET) return FALSE;
      QTreeWidgetItem* item = nullptr;
      // A null handle clears the selection, while an unknown one is refused and changes nothing.
      if (handle) {
        item = ItemOf(t, handle);
        if (!item) return FALSE;
      }
      QTreeWidgetItem* before = t->currentItem();
      // Selecting the current item again succeeds without a notice.
      if (item == before) return TRUE;
      {
        // The connected signal would report the change as well, and the parent would hear of it
        // twice.
        QSignalBlocker block(t);
        if (item) {
          // Opens the ancestors first so that the item has a row to scroll to.
          for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
          t->setCurrentItem(item);
          t->scrollToItem(item);
        } else {
          t->setCurrentItem(nullptr);
        }
      }
      // A selection the program makes is told as the operator's is.
      NotifySelection(h, item, before, TVC_UNKNOWN);
      return TRUE;
    }
    case TVM_GETITEM: {
      auto* item = reinterpret_cast<TVITEM*>(lParam);
      if (!item) return FALSE;
      // hItem is the input that picks the item; the fields named in mask are the output.
      const QTreeWidgetItem* found = ItemOf(t, item->hItem);
      if (!found) return FALSE;
      FillItem(t, found, *item, item->mask);
      return TRUE;
    }
    case TVM_SETITEM: {
      const auto* item = reinterpret_cast<const TVITEM*>(lParam);
      if (!item) return FALSE;
      QTreeWidgetItem* found = ItemOf(t, item->hItem);
      if (!found) return FALSE;
      // So a selection set through TVIS_SELECTED is not announced, unlike one made with
      // TVM_SELECTITEM.
      QSignalBlocker block(t);
      SetItem(t, found, *item);
      return TRUE;
    }
    case TVM_HITTEST:
      return reinterpret_cast<LRESULT>(HitTest(t, reinterpret_cast<TVHITTESTINFO*>(lParam)));
    case TVM_ENSUREVISIBLE: {
      QTreeWidgetItem* item = ItemOf(t, handle);
      if (!item) return FALSE;
      QSignalBlocker block(t);
      for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
      t->scrollToItem(item);
      return TRUE;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace

namespace pfq {

void RegisterTreeViewClass() { RegisterBuiltinClass(WC_TREEVIEW, TreeViewProc, MakeTreeView); }

}  // namespace pfq

namespace pftest {

void ClickTreeItem(HWND tree, HTREEITEM item, bool twice) {
  TreeViewWidget* t = TreeOf(tree);
  if (!t) return;
  QTreeWidgetItem* found = ItemOf(t, item);
  if (!found) return;
  // Scrolled first, because the rectangle is measured in the viewport and the click must land
  // inside it.
  t->scrollToItem(found);
  const QRect r = t->visualItemRect(found);
  if (!r.isValid()) return;
  // Sent to the viewport, where an item view takes its mouse events. Four pixels inside the item's
  // left edge is on the item and clear of the expand sign.
  pfq::SendMouseClick(t->viewport(), QPoint(r.left() + 4, r.center().y()), Qt::NoModifier, twice);
}

}  // namespace pftest
