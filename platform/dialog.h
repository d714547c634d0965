// Dialogs built from templates (tables of controls), and the controls:
// buttons, check boxes, radio buttons, edit fields, static texts, combo
// boxes, list boxes, the status bar.
#pragma once
#include "platform/types.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// ---- Templates ------------------------------------------------------------------
enum class Ctl : BYTE {
  Static,       // text label
  GroupBox,     // frame with a caption
  Button,       // push button (BS_DEFPUSHBUTTON in style for the default one)
  CheckBox,     // check box (BS_AUTOCHECKBOX: toggles itself)
  Radio,        // radio button (BS_AUTORADIOBUTTON); WS_GROUP starts a group
  Edit,         // edit field (ES_ flags)
  ComboBox,     // combo box (CBS_DROPDOWN editable, CBS_DROPDOWNLIST not)
  ListBox,      // list box (LBS_ flags)
  UpDown,       // up-down control (UDS_ flags, platform/updown.h)
  ScrollBar,    // scroll bar control (SBS_VERT or SBS_HORZ)
  TreeView,     // tree view (TVS_ flags, platform/treeview.h)
};
struct DlgControl {
  int id;
  Ctl kind;
  const char* text;
  short x, y, cx, cy;  // dialog units
  DWORD style;         // kind-specific flags and WS_ flags
  int limit = 0;       // edit fields: most characters (0 = no limit)
};
struct DlgTemplate {
  const char* name;
  const char* caption;
  short x, y, cx, cy;  // dialog units
  DWORD style;
  const DlgControl* controls;
  int count;
  // A top-level dialog's menu bar, by the menu resource's name. With a menu
  // or WS_VSCROLL the dialog has a client area as a window of its own class
  // has: WM_PAINT, keys and the mouse reach its procedure, and Enter and Esc
  // on it are OK and Cancel.
  const char* menu = nullptr;
};
void RegisterDialogTemplate(const DlgTemplate* dlg);
// Forgets the template when it is the one registered under its name.
void UnregisterDialogTemplate(const DlgTemplate* dlg);

// Button styles
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_3STATE = 0x5;
inline constexpr DWORD BS_AUTO3STATE = 0x6;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
// A push button its parent draws: WM_DRAWITEM with ODT_BUTTON, itemState
// ODS_SELECTED while it is held down, ODS_FOCUS while it has the focus.
inline constexpr DWORD BS_OWNERDRAW = 0xB;
// Edit styles
inline constexpr DWORD ES_LEFT = 0x0;
inline constexpr DWORD ES_CENTER = 0x1;
inline constexpr DWORD ES_RIGHT = 0x2;
inline constexpr DWORD ES_MULTILINE = 0x4;
inline constexpr DWORD ES_UPPERCASE = 0x8;
inline constexpr DWORD ES_LOWERCASE = 0x10;
inline constexpr DWORD ES_PASSWORD = 0x20;
inline constexpr DWORD ES_AUTOVSCROLL = 0x40;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80;
inline constexpr DWORD ES_READONLY = 0x800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;
// Combo box styles
inline constexpr DWORD CBS_SIMPLE = 0x1;
inline constexpr DWORD CBS_DROPDOWN = 0x2;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x3;
inline constexpr DWORD CBS_SORT = 0x100;
// List box styles
inline constexpr DWORD LBS_NOTIFY = 0x1;
inline constexpr DWORD LBS_SORT = 0x2;
inline constexpr DWORD LBS_MULTIPLESEL = 0x8;
// The owner draws every line: WM_DRAWITEM to the parent with a DRAWITEMSTRUCT.
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x10;
inline constexpr DWORD LBS_HASSTRINGS = 0x40;
// Tabs in the lines move to the list's tab stops (LB_SETTABSTOPS).
inline constexpr DWORD LBS_USETABSTOPS = 0x80;
// Each key pressed in the list goes first to the parent as WM_VKEYTOITEM
// (wParam: low word the key, high word the current line; lParam the list);
// the parent returns -2 when it did all the key asks, anything else lets the
// list do the key's usual work.
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x400;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x800;
// What WM_DRAWITEM asks of an owner-drawn list's parent. The device
// context draws into the line's own picture, so rcItem has its left-top
// corner at 0,0; the list's font is selected into it.
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;
inline constexpr UINT ODT_LISTVIEW = 102;  // a row of an owner-drawn list view (LVS_OWNERDRAWFIXED)
inline constexpr UINT ODA_DRAWENTIRE = 1;
inline constexpr UINT ODS_SELECTED = 0x1;
inline constexpr UINT ODS_DISABLED = 0x4;
inline constexpr UINT ODS_FOCUS = 0x10;
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  LONG_PTR itemData;
};
// Static styles: the owner draws the static (WM_DRAWITEM with ODT_STATIC,
// the static's font and text are the owner's to use).
inline constexpr DWORD SS_OWNERDRAW = 0xD;
// The static's text names the picture: SS_BITMAP a bitmap resource ("#111"),
// SS_ICON an icon. The program's icons have no picture here: an icon static
// stays blank.
inline constexpr DWORD SS_ICON = 0x3;
inline constexpr DWORD SS_BITMAP = 0xE;
inline constexpr DWORD SS_TYPEMASK = 0x1F;
// Scroll bar control styles (class "SCROLLBAR"). Its range and position are
// set and read with the scroll bar functions and SB_CTL; a click or drag
// sends the parent WM_HSCROLL or WM_VSCROLL with the control in lParam.
inline constexpr DWORD SBS_HORZ = 0x0;
inline constexpr DWORD SBS_VERT = 0x1;
// Dialog styles
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_CENTER = 0x800;

// ---- Dialogs ---------------------------------------------------------------------
// Modal: runs its own message loop until EndDialog; returns the EndDialog result
// (-1 when the template is unknown).
INT_PTR DialogBoxParam(HINSTANCE inst, const char* templateName, HWND parent, DLGPROC proc, LPARAM param);
inline INT_PTR DialogBox(HINSTANCE inst, const char* templateName, HWND parent, DLGPROC proc) {
  return DialogBoxParam(inst, templateName, parent, proc, 0);
}
// Modeless: returns the dialog window, or nullptr.
HWND CreateDialogParam(HINSTANCE inst, const char* templateName, HWND parent, DLGPROC proc, LPARAM param);
inline HWND CreateDialog(HINSTANCE inst, const char* templateName, HWND parent, DLGPROC proc) {
  return CreateDialogParam(inst, templateName, parent, proc, 0);
}
BOOL EndDialog(HWND dlg, INT_PTR result);
// Keyboard handling of a modeless dialog inside the program's own loop.
BOOL IsDialogMessage(HWND dlg, MSG* msg);
LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
// Dialog units of the rectangle into pixels, by the base units of the
// dialog font; FALSE for a window that is not a dialog.
BOOL MapDialogRect(HWND dlg, RECT* rect);

// ---- Controls --------------------------------------------------------------------
HWND GetDlgItem(HWND dlg, int id);
BOOL SetDlgItemText(HWND dlg, int id, const char* text);
UINT GetDlgItemText(HWND dlg, int id, char* buffer, int size);
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned);
// ok (may be null) is set FALSE when the text is not a number.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_INDETERMINATE = 2;
inline constexpr UINT BST_PUSHED = 4;
inline constexpr UINT BST_FOCUS = 8;
BOOL CheckDlgButton(HWND dlg, int id, UINT state);
UINT IsDlgButtonChecked(HWND dlg, int id);
BOOL CheckRadioButton(HWND dlg, int firstId, int lastId, int checkId);

// Control notifications (high word of WM_COMMAND's wParam)
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DBLCLK = 2;
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;

// Control messages
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_SETLIMITTEXT = 0x00C5;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
// A push button's pushed look (BST_PUSHED), as while the mouse holds it.
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETSEL = 0x0185;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETSEL = 0x0187;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr UINT LB_GETSELCOUNT = 0x0190;
inline constexpr UINT LB_GETSELITEMS = 0x0191;
// Tab stops of a list with LBS_USETABSTOPS: wParam the count, lParam the
// int array of stops in dialog units from the text's left edge, in rising
// order (count 0: every 32 units; count 1: every stop[0] units). TRUE when
// set; FALSE for a list without the style.
inline constexpr UINT LB_SETTABSTOPS = 0x0192;
// The width in pixels the list can be scrolled across; kept over LB_RESETCONTENT.
inline constexpr UINT LB_GETHORIZONTALEXTENT = 0x0193;
inline constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
// The focused row of a list (its caret): set without changing the selection;
// read as the row, LB_ERR when the list has none.
inline constexpr UINT LB_SETCARETINDEX = 0x019E;
inline constexpr UINT LB_GETCARETINDEX = 0x019F;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
// The line height of an owner-drawn list (lParam, pixels 1 to 255).
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT LB_ERR = -1;

// ---- Status bar ---------------------------------------------------------------------
// Window class of the status bar; a child created with it docks at the bottom
// of its parent's client area.
inline constexpr const char* STATUSCLASSNAME = "msctls_statusbar32";
inline constexpr UINT SB_SETTEXT = WM_USER + 1;
inline constexpr UINT SB_GETTEXT = WM_USER + 2;
inline constexpr UINT SB_GETTEXTLENGTH = WM_USER + 3;
inline constexpr UINT SB_SETPARTS = WM_USER + 4;
inline constexpr UINT SB_GETPARTS = WM_USER + 6;
inline constexpr UINT SB_SETBKCOLOR = 0x2001;
// Drawing styles of SB_SETTEXT (combined with the part number in wParam).
inline constexpr WPARAM SBT_NOBORDERS = 0x0100;
inline constexpr WPARAM SBT_POPOUT = 0x0200;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
