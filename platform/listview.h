// The list view control in report view: rows of texts in columns under a
// header, each row with a value of the program's own (lParam). Created as a
// child window of class WC_LISTVIEW and driven by the LVM_ messages below.
// Points and rectangles are in the control's client coordinates, header
// included, as the system's list view has them.
#pragma once
#include "platform/types.h"

inline constexpr const char* WC_LISTVIEW = "SysListView32";

// Styles (report view is the only view; LVS_REPORT is accepted and implied).
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
// The parent draws each whole row: WM_DRAWITEM with a DRAWITEMSTRUCT of
// CtlType ODT_LISTVIEW, itemID the row, itemData its lParam, itemState
// ODS_SELECTED / ODS_FOCUS, rcItem the row at 0,0 as wide as the columns
// together (platform/dialog.h). Once per row each time the list is painted.
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Messages
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_GETITEM = LVM_FIRST + 5;
inline constexpr UINT LVM_SETITEM = LVM_FIRST + 6;
inline constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;
inline constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_GETTEXTBKCOLOR = LVM_FIRST + 37;
inline constexpr UINT LVM_SETTEXTBKCOLOR = LVM_FIRST + 38;
inline constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;
inline constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;
inline constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;

// LVM_SORTITEMS: the order of two rows by their values (lParam) and the
// caller's own value; below 0 puts the first row first.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// Notifications to the parent (WM_NOTIFY, idFrom = the control's id).
inline constexpr UINT NM_CLICK = 0u - 2u;         // NMITEMACTIVATE: a row clicked
inline constexpr UINT NM_DBLCLK = 0u - 3u;        // NMITEMACTIVATE: a row double-clicked
// NMITEMACTIVATE: a right click anywhere in the rows' area; iItem the row
// (-1 none), iSubItem the column under the cursor (-1 none), ptAction the
// point in the list's client coordinates.
inline constexpr UINT NM_RCLICK = 0u - 5u;
inline constexpr UINT LVN_FIRST = 0u - 100u;
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8u;  // NMLISTVIEW: a column header clicked (iSubItem)
inline constexpr UINT LVN_GETDISPINFO = LVN_FIRST - 50u;  // NMLVDISPINFO: the owner gives a cell's text
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55u;      // NMLVKEYDOWN: a key pressed in the list

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};

// NMITEMACTIVATE::uKeyFlags
inline constexpr UINT LVKF_ALT = 0x0001;
inline constexpr UINT LVKF_CONTROL = 0x0002;
inline constexpr UINT LVKF_SHIFT = 0x0004;

struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;  // -1 below the rows
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};

// LVN_KEYDOWN, sent before the list handles the key itself. flags holds the
// LVKF_ keys held with it (the system's list leaves it 0).
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

// LVITEM::mask
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
// LVITEM::state and stateMask
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;

// pszText of a text the owner gives on request: whenever the cell is drawn,
// measured or read, the list asks its parent with LVN_GETDISPINFO. A cell of
// column 1 and on that was never given a text is asked for the same way.
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(static_cast<std::intptr_t>(-1));

struct LVITEM {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  char* pszText;
  int cchTextMax;  // size of pszText's buffer (NUL included) when reading
  int iImage;
  LPARAM lParam;
  int iIndent;
};

// LVN_GETDISPINFO: item.iItem, iSubItem and lParam name the cell; mask has
// LVIF_TEXT. The owner copies the text into item.pszText (cchTextMax bytes)
// or points item.pszText at a text of its own that lives past the call.
struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};

// LVCOLUMN::mask
inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
// LVCOLUMN::fmt (the first column is always left-aligned)
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;

struct LVCOLUMN {
  UINT mask;
  int fmt;
  int cx;
  char* pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};

// LVM_SETCOLUMNWIDTH: widths fitted to the texts (with the header's).
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// LVM_GETITEMRECT: the part asked for, in RECT::left.
inline constexpr LONG LVIR_BOUNDS = 0;
inline constexpr LONG LVIR_ICON = 1;
inline constexpr LONG LVIR_LABEL = 2;
inline constexpr LONG LVIR_SELECTBOUNDS = 3;

// LVHITTESTINFO::flags
inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
inline constexpr UINT LVHT_ABOVE = 0x0008;
inline constexpr UINT LVHT_BELOW = 0x0010;
inline constexpr UINT LVHT_TORIGHT = 0x0020;
inline constexpr UINT LVHT_TOLEFT = 0x0040;

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
  int iGroup;
};

// What each message takes and gives:
//  LVM_INSERTCOLUMN  wParam index (past the end: appended), lParam LVCOLUMN*; the new index or -1.
//  LVM_GETCOLUMN     wParam column, lParam LVCOLUMN*: fills what mask asks (the width, the sub-item value
//                    given at insertion, else the index it was inserted at; the heading); TRUE/FALSE.
//  LVM_DELETECOLUMN  wParam column; its cells go with it; TRUE/FALSE.
//  LVM_SETCOLUMNWIDTH wParam column, lParam width or LVSCW_*; TRUE/FALSE.
//  LVM_INSERTITEM    lParam LVITEM* (iItem past the end: appended; iSubItem must be 0); the new row or -1.
//  LVM_SETITEM       lParam LVITEM*: text of a cell; lParam and state of a row (iSubItem 0); TRUE/FALSE.
//  LVM_GETITEM       lParam LVITEM*: fills what mask asks; TRUE/FALSE.
//  LVM_SETITEMTEXT   wParam row, lParam LVITEM* (iSubItem, pszText); TRUE/FALSE.
//  LVM_GETITEMTEXT   wParam row, lParam LVITEM* (iSubItem, pszText, cchTextMax); the length copied.
//  LVM_GETITEMCOUNT  the number of rows.
//  LVM_DELETEITEM    wParam row; TRUE/FALSE.   LVM_DELETEALLITEMS  TRUE.
//  LVM_GETITEMRECT   wParam row, lParam RECT* (left = LVIR_*); TRUE/FALSE.
//  LVM_ENSUREVISIBLE wParam row; scrolls it into view; TRUE/FALSE.
//  LVM_SUBITEMHITTEST lParam LVHITTESTINFO* (pt in); the row or -1, with iItem, iSubItem and flags.
//  LVM_GETCOLUMNWIDTH wParam column; its width, 0 for no such column.
//  LVM_SORTITEMS     wParam the caller's value, lParam PFNLVCOMPARE; rows with their texts, values and
//                    marks in the new order (rows that compare equal keep their order); TRUE/FALSE.
//  LVM_SETTEXTBKCOLOR lParam colour; TRUE. Rows drawn afterwards (inserted, or their rectangle
//                    invalidated) get it as their background; the others keep theirs.
//  LVM_GETTEXTBKCOLOR the colour (the window colour until one is set).
