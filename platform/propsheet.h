// Property sheets: a modal frame with one tab per page and the buttons OK,
// Cancel and Apply. Each page is a dialog made from its template when it is
// first shown; it answers the sheet's notifications (WM_NOTIFY with a
// PSHNOTIFY) through its DWLP_MSGRESULT and talks to the sheet (its parent)
// with the PSM_ messages.
#pragma once
#include "platform/dialog.h"
#include "platform/prompt.h"  // IDOK, IDCANCEL
#include "platform/window.h"

// PROPSHEETPAGE::dwFlags
inline constexpr DWORD PSP_DEFAULT = 0x0000;
inline constexpr DWORD PSP_USETITLE = 0x0008;  // pszTitle is the tab's text (else the template's caption)

struct PROPSHEETPAGE {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  const char* pszTemplate;
  const char* pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;  // the page's own value; WM_INITDIALOG gets a pointer to the sheet's copy of this page
};

// PROPSHEETHEADER::dwFlags
inline constexpr DWORD PSH_DEFAULT = 0x0000;
inline constexpr DWORD PSH_PROPSHEETPAGE = 0x0008;  // ppsp is an array of nPages pages
inline constexpr DWORD PSH_NOAPPLYNOW = 0x0080;     // no Apply button

struct PROPSHEETHEADER {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  const char* pszCaption;
  UINT nPages;
  UINT nStartPage;  // out of range: the first page
  const PROPSHEETPAGE* ppsp;
};

// Shows the sheet modally. 1 when OK or Apply stored the pages at least once
// (PSN_APPLY answered by every page), 0 when closed without that, -1 when the
// header is unusable (no pages, a page's template unknown).
INT_PTR PropertySheet(const PROPSHEETHEADER* header);

// ---- Notifications (PSHNOTIFY::hdr.code), sent to a page -------------------------------
struct PSHNOTIFY {
  NMHDR hdr;      // hwndFrom = the sheet
  LPARAM lParam;  // PSN_APPLY: TRUE when OK was pressed (the sheet will close)
};
inline constexpr UINT PSN_FIRST = 0u - 200u;
// Result 0 shows the page; -1 refuses it (the sheet stays on the page it had).
// Also sent to the page in view after Apply stored every page (result ignored).
inline constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
// Result FALSE lets the sheet leave the page; TRUE keeps it in view.
inline constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
// Result PSNRET_NOERROR, or PSNRET_INVALID: the sheet stays open on that page.
inline constexpr UINT PSN_APPLY = PSN_FIRST - 2;
// Cancel pressed: sent to every page created (result ignored) when the sheet closes;
// PSHNOTIFY::lParam TRUE when the close box closed it.
inline constexpr UINT PSN_RESET = PSN_FIRST - 3;
// Cancel pressed: sent to the active page; result TRUE keeps the sheet open.
inline constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9;
inline constexpr LONG_PTR PSNRET_NOERROR = 0;
inline constexpr LONG_PTR PSNRET_INVALID = 1;
inline constexpr LONG_PTR PSNRET_INVALID_NOCHANGEPAGE = 2;

// ---- Messages to the sheet (the page's parent) -----------------------------------------
inline constexpr UINT PSM_SETCURSEL = WM_USER + 101;           // wParam index (lParam unused); TRUE when shown
inline constexpr UINT PSM_CHANGED = WM_USER + 104;             // wParam the page: enables Apply
inline constexpr UINT PSM_CANCELTOCLOSE = WM_USER + 107;       // Cancel reads "Close"
inline constexpr UINT PSM_UNCHANGED = WM_USER + 109;           // wParam the page: no pending changes
inline constexpr UINT PSM_APPLY = WM_USER + 110;               // as Apply; TRUE when every page applied
inline constexpr UINT PSM_SETTITLE = WM_USER + 111;            // lParam the caption text
inline constexpr UINT PSM_PRESSBUTTON = WM_USER + 112;         // wParam PSBTN_
inline constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;  // the active page
inline constexpr UINT PSM_HWNDTOINDEX = WM_USER + 129;         // wParam the page; its index or -1
inline constexpr UINT PSM_INDEXTOHWND = WM_USER + 130;         // wParam index; the page, null when not created yet
inline constexpr UINT PSM_GETCURRENTINDEX = WM_USER + 131;     // extension of this layer: the active index

inline constexpr WPARAM PSBTN_FINISH = 2;  // as OK
inline constexpr WPARAM PSBTN_OK = 3;
inline constexpr WPARAM PSBTN_APPLYNOW = 4;
inline constexpr WPARAM PSBTN_CANCEL = 5;

// Control ids of the sheet's buttons (for pftest::Click on the sheet).
inline constexpr int ID_APPLY_NOW = 0x3021;
// IDOK and IDCANCEL are the other two.

inline LRESULT PropSheet_Changed(HWND sheet, HWND page) {
  return SendMessage(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}
inline LRESULT PropSheet_UnChanged(HWND sheet, HWND page) {
  return SendMessage(sheet, PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0);
}
inline LRESULT PropSheet_SetCurSel(HWND sheet, int index) {
  return SendMessage(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
}
inline BOOL PropSheet_PressButton(HWND sheet, WPARAM button) {
  return PostMessage(sheet, PSM_PRESSBUTTON, button, 0);
}
inline HWND PropSheet_IndexToHwnd(HWND sheet, int index) {
  return reinterpret_cast<HWND>(SendMessage(sheet, PSM_INDEXTOHWND, static_cast<WPARAM>(index), 0));
}
inline HWND PropSheet_GetCurrentPageHwnd(HWND sheet) {
  return reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}
inline void PropSheet_SetTitle(HWND sheet, const char* title) {
  SendMessage(sheet, PSM_SETTITLE, 0, reinterpret_cast<LPARAM>(title));
}
inline BOOL PropSheet_Apply(HWND sheet) { return static_cast<BOOL>(SendMessage(sheet, PSM_APPLY, 0, 0)); }

// Tests: a modal sheet runs the script that pftest::OnDialog registered under
// the template name of its first page (ppsp[0].pszTemplate), with the sheet's
// window; pftest::Click(sheet, IDOK / IDCANCEL / ID_APPLY_NOW) presses its
// buttons, and PSM_SETCURSEL changes pages as a click on a tab does
// (kill-active first).
