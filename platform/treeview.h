// The tree view control: items under items, each with a text and a value of
// the program's own (lParam). Created as a child window of class WC_TREEVIEW
// and driven by the TVM_ messages below, or the TreeView_ helpers that send
// them. An item is named by its HTREEITEM; the handle of a deleted item is
// refused afterwards (never reused), so a stale handle cannot reach another item.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/types.h"
#include "platform/window.h"

inline constexpr const char* WC_TREEVIEW = "SysTreeView32";

struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;

// Places of TVINSERTSTRUCT: the top level (hParent) and the position among
// the siblings (hInsertAfter: first, last, by text, or after an item).
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

// Styles
inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

// Messages
inline constexpr UINT TV_FIRST = 0x1100;
inline constexpr UINT TVM_INSERTITEM = TV_FIRST + 0;
inline constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
inline constexpr UINT TVM_EXPAND = TV_FIRST + 2;
inline constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
inline constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
inline constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
inline constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
inline constexpr UINT TVM_GETITEM = TV_FIRST + 12;
inline constexpr UINT TVM_SETITEM = TV_FIRST + 13;
inline constexpr UINT TVM_HITTEST = TV_FIRST + 17;
inline constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;

// TVM_GETNEXTITEM / TVM_SELECTITEM: which item, from the one given.
inline constexpr UINT TVGN_ROOT = 0x0000;      // the first top-level item
inline constexpr UINT TVGN_NEXT = 0x0001;      // the next sibling
inline constexpr UINT TVGN_PREVIOUS = 0x0002;  // the previous sibling
inline constexpr UINT TVGN_PARENT = 0x0003;
inline constexpr UINT TVGN_CHILD = 0x0004;     // the first child
inline constexpr UINT TVGN_CARET = 0x0009;     // the selected item

// TVM_EXPAND
inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
inline constexpr UINT TVE_TOGGLE = 0x0003;

// TVITEM::mask
inline constexpr UINT TVIF_TEXT = 0x0001;
inline constexpr UINT TVIF_IMAGE = 0x0002;
inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
inline constexpr UINT TVIF_CHILDREN = 0x0040;
// TVITEM::state and stateMask
inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_BOLD = 0x0010;
inline constexpr UINT TVIS_EXPANDED = 0x0020;

struct TVITEM {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  char* pszText;
  int cchTextMax;  // size of pszText's buffer (NUL included) when reading
  int iImage;
  int iSelectedImage;
  int cChildren;  // read: 1 when the item has children, else 0
  LPARAM lParam;
};

struct TVINSERTSTRUCT {
  HTREEITEM hParent;       // TVI_ROOT or null: a top-level item
  HTREEITEM hInsertAfter;  // TVI_FIRST, TVI_LAST, TVI_SORT or a sibling
  TVITEM item;
};

// TVHITTESTINFO::flags
inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMINDENT = 0x0008;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
inline constexpr UINT TVHT_ABOVE = 0x0100;
inline constexpr UINT TVHT_BELOW = 0x0200;
inline constexpr UINT TVHT_TORIGHT = 0x0400;
inline constexpr UINT TVHT_TOLEFT = 0x0800;

struct TVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};

// Notifications to the parent (WM_NOTIFY, idFrom = the control's id).
inline constexpr UINT TVN_FIRST = 0u - 400u;
// A selection about to change; sent by the system's tree view but not by this
// one (the frame's notice handler still answers it).
inline constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1u;
inline constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2u;  // NMTREEVIEW: itemOld, itemNew (hItem, state, lParam)
inline constexpr UINT TVN_DELETEITEM = TVN_FIRST - 9u;  // NMTREEVIEW: itemOld (hItem, lParam) about to go
// NM_CLICK and NM_DBLCLK (listview.h) come with a bare NMHDR; the item is the selected one.

// NMTREEVIEW::action of TVN_SELCHANGED
inline constexpr UINT TVC_UNKNOWN = 0x0000;
inline constexpr UINT TVC_BYMOUSE = 0x0001;
inline constexpr UINT TVC_BYKEYBOARD = 0x0002;

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};

// What each message takes and gives:
//  TVM_INSERTITEM   lParam TVINSERTSTRUCT* (item: text, lParam, state); the new item or null.
//  TVM_DELETEITEM   lParam the item with all under it (TVI_ROOT or null: every item); TRUE/FALSE.
//                   The parent hears TVN_DELETEITEM for each item, the deepest first, and
//                   TVN_SELCHANGED when the selected item went (itemNew: the selection now, if any).
//  TVM_EXPAND       wParam TVE_*, lParam item; TRUE/FALSE.
//  TVM_GETITEMRECT  wParam TRUE: the text only, FALSE: the whole line; lParam RECT* whose first
//                   bytes hold the item on the way in; FALSE when the item is hidden in a closed branch.
//  TVM_GETCOUNT     the number of items.
//  TVM_GETNEXTITEM  wParam TVGN_*, lParam item; that item or null.
//  TVM_SELECTITEM   wParam TVGN_CARET, lParam item (null: none); TRUE/FALSE.
//  TVM_GETITEM      lParam TVITEM* (hItem): fills what mask asks; TRUE/FALSE.
//  TVM_SETITEM      lParam TVITEM* (hItem): sets text, lParam and state (selected, expanded, bold); TRUE/FALSE.
//  TVM_HITTEST      lParam TVHITTESTINFO* (pt in client coordinates); the item or null.
//  TVM_ENSUREVISIBLE lParam item: opens its branch and scrolls to it; TRUE/FALSE.

inline HTREEITEM TreeView_InsertItem(HWND tree, const TVINSERTSTRUCT* insert) {
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
}
inline BOOL TreeView_DeleteItem(HWND tree, HTREEITEM item) {
  return static_cast<BOOL>(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL TreeView_DeleteAllItems(HWND tree) { return TreeView_DeleteItem(tree, TVI_ROOT); }
inline BOOL TreeView_Expand(HWND tree, HTREEITEM item, UINT how) {
  return static_cast<BOOL>(SendMessage(tree, TVM_EXPAND, how, reinterpret_cast<LPARAM>(item)));
}
inline UINT TreeView_GetCount(HWND tree) { return static_cast<UINT>(SendMessage(tree, TVM_GETCOUNT, 0, 0)); }
inline HTREEITEM TreeView_GetNextItem(HWND tree, HTREEITEM item, UINT which) {
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(item)));
}
inline HTREEITEM TreeView_GetRoot(HWND tree) { return TreeView_GetNextItem(tree, nullptr, TVGN_ROOT); }
inline HTREEITEM TreeView_GetChild(HWND tree, HTREEITEM item) { return TreeView_GetNextItem(tree, item, TVGN_CHILD); }
inline HTREEITEM TreeView_GetNextSibling(HWND tree, HTREEITEM item) {
  return TreeView_GetNextItem(tree, item, TVGN_NEXT);
}
inline HTREEITEM TreeView_GetPrevSibling(HWND tree, HTREEITEM item) {
  return TreeView_GetNextItem(tree, item, TVGN_PREVIOUS);
}
inline HTREEITEM TreeView_GetParent(HWND tree, HTREEITEM item) { return TreeView_GetNextItem(tree, item, TVGN_PARENT); }
inline HTREEITEM TreeView_GetSelection(HWND tree) { return TreeView_GetNextItem(tree, nullptr, TVGN_CARET); }
inline BOOL TreeView_Select(HWND tree, HTREEITEM item, UINT which) {
  return static_cast<BOOL>(SendMessage(tree, TVM_SELECTITEM, which, reinterpret_cast<LPARAM>(item)));
}
inline BOOL TreeView_SelectItem(HWND tree, HTREEITEM item) { return TreeView_Select(tree, item, TVGN_CARET); }
inline BOOL TreeView_GetItem(HWND tree, TVITEM* item) {
  return static_cast<BOOL>(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL TreeView_SetItem(HWND tree, const TVITEM* item) {
  return static_cast<BOOL>(SendMessage(tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL TreeView_GetItemRect(HWND tree, HTREEITEM item, RECT* rect, BOOL textOnly) {
  if (!rect) return FALSE;
  static_assert(sizeof(RECT) >= sizeof(HTREEITEM));
  std::memcpy(rect, &item, sizeof item);
  return static_cast<BOOL>(
      SendMessage(tree, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)));
}
inline HTREEITEM TreeView_HitTest(HWND tree, TVHITTESTINFO* info) {
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
inline BOOL TreeView_EnsureVisible(HWND tree, HTREEITEM item) {
  return static_cast<BOOL>(SendMessage(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)));
}
