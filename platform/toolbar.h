// The toolbar control with its tooltips, and image lists of button pictures.
#pragma once
#include "platform/treeview.h"  // the tree-view notices the frame answers
#include "platform/types.h"

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

// ---- Image lists -------------------------------------------------------------------
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
// Pictures of width cx from a bitmap resource (RegisterBitmapResource); a
// name without one gives the width (which sizes the buttons) and no pictures.
// Null (last error set) for a bad width or kind.
HIMAGELIST ImageList_LoadImage(HINSTANCE inst, const char* name, int cx, int grow, COLORREF mask, UINT type,
                               UINT flags);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);

// ---- Toolbar -------------------------------------------------------------------------
// A child made with this class sits at the top of its parent's client area;
// its buttons send WM_COMMAND (id, lParam = the toolbar) to the parent. With
// TBSTYLE_TOOLTIPS, hovering a button asks the parent for its tooltip with
// WM_NOTIFY TTN_GETDISPINFO (idFrom = the button's command).
inline constexpr const char* TOOLBARCLASSNAME = "ToolbarWindow32";
inline constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
inline constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTYLE_BUTTON = 0x00;
inline constexpr BYTE TBSTYLE_SEP = 0x01;  // iBitmap is the separator's width
struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[6];
  UINT_PTR dwData;
  INT_PTR iString;
};
inline constexpr UINT TB_GETBUTTON = WM_USER + 23;      // wParam index, lParam TBBUTTON*
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
inline constexpr UINT TB_GETITEMRECT = WM_USER + 29;    // wParam index, lParam RECT*
inline constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
inline constexpr UINT TB_AUTOSIZE = WM_USER + 33;
inline constexpr UINT TB_SETIMAGELIST = WM_USER + 48;   // returns the previous list
inline constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
inline constexpr UINT TB_ADDBUTTONS = WM_USER + 20;     // wParam count, lParam const TBBUTTON*

// ---- Tooltip text request ------------------------------------------------------------
inline constexpr UINT TTN_GETDISPINFO = static_cast<UINT>(-520);
inline constexpr UINT TBN_GETDISPINFO = static_cast<UINT>(-700);
struct NMTTDISPINFO {
  NMHDR hdr;
  char* lpszText;  // the answer: a text, or MAKEINTRESOURCE(id) of a string of hinst
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};

// The tree-view notices (TVN_SELCHANGING and the others): treeview.h.
