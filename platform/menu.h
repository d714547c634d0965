// Menus and accelerator tables, built from resource tables.
#pragma once
#include "platform/types.h"

// Menu item flags (also the high word of WM_MENUSELECT's wParam).
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_SEPARATOR = 0x0800;
// Begins a new menu column (with a bar), and a check drawn as a radio dot;
// the toolkit's menus show neither, so both are kept and ignored.
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MFT_RADIOCHECK = 0x0200;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_MOUSESELECT = 0x8000;
// TrackPopupMenu flags
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT TPM_NONOTIFY = 0x0080;

// ---- Resource tables --------------------------------------------------------
// A menu resource is a flat table in the order of a resource script:
// a POPUP row opens a submenu that an END row closes; ITEM and SEPARATOR rows
// are items of the innermost open popup (or of the bar at top level).
enum class MenuRow : BYTE { Item, Popup, Separator, End };
struct MenuResourceRow {
  MenuRow kind;
  const char* text;  // item or popup text, '&' marks the mnemonic, '\t' the key text
  WORD id;           // command id of an item
  UINT flags;        // MF_GRAYED, MF_CHECKED
};
struct MenuResource {
  const char* name;
  const MenuResourceRow* rows;
  int count;
};
void RegisterMenuResource(const MenuResource* menu);

// Accelerator table rows.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
struct AcceleratorResource {
  const char* name;
  const ACCEL* rows;
  int count;
};
void RegisterAcceleratorResource(const AcceleratorResource* table);

// ---- Menus ----------------------------------------------------------------------
HMENU LoadMenu(HINSTANCE inst, const char* name);
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Return the previous state (MF_CHECKED / MF_GRAYED) or -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
// Shows a context menu. With TPM_RETURNCMD the chosen id is returned,
// otherwise it is posted to owner as WM_COMMAND. Tests answer it through the
// prompt responder (see platform/prompt.h).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// ---- Accelerators ----------------------------------------------------------------
HACCEL LoadAccelerators(HINSTANCE inst, const char* name);
// Turns a key-down message that matches a row into WM_COMMAND (id | 1 << 16)
// sent to hwnd; returns non-zero then.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);
