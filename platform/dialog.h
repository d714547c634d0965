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
};
void RegisterDialogTemplate(const DlgTemplate* dlg);

// Button styles
enum : DWORD {
  BS_PUSHBUTTON = 0x0,
  BS_DEFPUSHBUTTON = 0x1,
  BS_CHECKBOX = 0x2,
  BS_AUTOCHECKBOX = 0x3,
  BS_RADIOBUTTON = 0x4,
  BS_3STATE = 0x5,
  BS_AUTO3STATE = 0x6,
  BS_GROUPBOX = 0x7,
  BS_AUTORADIOBUTTON = 0x9,
};
// Edit styles
enum : DWORD {
  ES_LEFT = 0x0,
  ES_CENTER = 0x1,
  ES_RIGHT = 0x2,
  ES_MULTILINE = 0x4,
  ES_UPPERCASE = 0x8,
  ES_LOWERCASE = 0x10,
  ES_PASSWORD = 0x20,
  ES_AUTOVSCROLL = 0x40,
  ES_AUTOHSCROLL = 0x80,
  ES_READONLY = 0x800,
  ES_WANTRETURN = 0x1000,
  ES_NUMBER = 0x2000,
};
// Combo box styles
enum : DWORD { CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3, CBS_SORT = 0x100 };
// List box styles
enum : DWORD { LBS_NOTIFY = 0x1, LBS_SORT = 0x2, LBS_MULTIPLESEL = 0x8, LBS_EXTENDEDSEL = 0x800 };
// Dialog styles
enum : DWORD { DS_MODALFRAME = 0x80, DS_CENTER = 0x800 };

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

// ---- Controls --------------------------------------------------------------------
HWND GetDlgItem(HWND dlg, int id);
BOOL SetDlgItemText(HWND dlg, int id, const char* text);
UINT GetDlgItemText(HWND dlg, int id, char* buffer, int size);
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned);
// ok (may be null) is set FALSE when the text is not a number.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);
enum : UINT { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2 };
BOOL CheckDlgButton(HWND dlg, int id, UINT state);
UINT IsDlgButtonChecked(HWND dlg, int id);
BOOL CheckRadioButton(HWND dlg, int firstId, int lastId, int checkId);

// Control notifications (high word of WM_COMMAND's wParam)
enum : WORD {
  BN_CLICKED = 0,
  EN_SETFOCUS = 0x0100,
  EN_KILLFOCUS = 0x0200,
  EN_CHANGE = 0x0300,
  EN_UPDATE = 0x0400,
  CBN_SELCHANGE = 1,
  CBN_DBLCLK = 2,
  CBN_SETFOCUS = 3,
  CBN_KILLFOCUS = 4,
  CBN_EDITCHANGE = 5,
  CBN_DROPDOWN = 7,
  CBN_CLOSEUP = 8,
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
};

// Control messages
enum : UINT {
  EM_GETSEL = 0x00B0,
  EM_SETSEL = 0x00B1,
  EM_SETREADONLY = 0x00CF,
  EM_LIMITTEXT = 0x00C5,
  EM_SETLIMITTEXT = 0x00C5,
  BM_GETCHECK = 0x00F0,
  BM_SETCHECK = 0x00F1,
  BM_CLICK = 0x00F5,
  CB_GETEDITSEL = 0x0140,
  CB_LIMITTEXT = 0x0141,
  CB_ADDSTRING = 0x0143,
  CB_DELETESTRING = 0x0144,
  CB_GETCOUNT = 0x0146,
  CB_GETCURSEL = 0x0147,
  CB_GETLBTEXT = 0x0148,
  CB_GETLBTEXTLEN = 0x0149,
  CB_INSERTSTRING = 0x014A,
  CB_RESETCONTENT = 0x014B,
  CB_FINDSTRING = 0x014C,
  CB_SELECTSTRING = 0x014D,
  CB_SETCURSEL = 0x014E,
  CB_SHOWDROPDOWN = 0x014F,
  CB_GETITEMDATA = 0x0150,
  CB_SETITEMDATA = 0x0151,
  CB_FINDSTRINGEXACT = 0x0158,
  LB_ADDSTRING = 0x0180,
  LB_INSERTSTRING = 0x0181,
  LB_DELETESTRING = 0x0182,
  LB_RESETCONTENT = 0x0184,
  LB_SETSEL = 0x0185,
  LB_SETCURSEL = 0x0186,
  LB_GETSEL = 0x0187,
  LB_GETCURSEL = 0x0188,
  LB_GETTEXT = 0x0189,
  LB_GETTEXTLEN = 0x018A,
  LB_GETCOUNT = 0x018B,
  LB_SELECTSTRING = 0x018C,
  LB_GETTOPINDEX = 0x018E,
  LB_FINDSTRING = 0x018F,
  LB_GETSELCOUNT = 0x0190,
  LB_GETSELITEMS = 0x0191,
  LB_SETTOPINDEX = 0x0197,
  LB_GETITEMDATA = 0x0199,
  LB_SETITEMDATA = 0x019A,
  LB_FINDSTRINGEXACT = 0x01A2,
};
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT LB_ERR = -1;

// ---- Status bar ---------------------------------------------------------------------
// Window class of the status bar; a child created with it docks at the bottom
// of its parent's client area.
inline constexpr const char* STATUSCLASSNAME = "msctls_statusbar32";
enum : UINT {
  SB_SETTEXT = WM_USER + 1,
  SB_GETTEXT = WM_USER + 2,
  SB_GETTEXTLENGTH = WM_USER + 3,
  SB_SETPARTS = WM_USER + 4,
  SB_GETPARTS = WM_USER + 6,
  SB_SETBKCOLOR = 0x2001,
};
// Drawing styles of SB_SETTEXT (combined with the part number in wParam).
enum : WPARAM { SBT_NOBORDERS = 0x0100, SBT_POPOUT = 0x0200 };
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
