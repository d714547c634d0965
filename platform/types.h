// Basic types, handles and constants of the platform layer. Names and
// numbers are those the rest of the program is written against.
#pragma once
#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using WPARAM = std::uint64_t;
using LPARAM = std::int64_t;
using LRESULT = std::int64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
using ATOM = WORD;

// BOOL is a plain int, so a result can be true without being equal to TRUE: 2 passes an if but
// fails a comparison with 1. Test for nonzero, or against FALSE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handles. A handle is a number, never a pointer into memory, so a
// stale handle is recognised and never touches freed memory.
struct HWND__;
using HWND = HWND__*;
// Each kind of handle points to a struct of its own that is only declared, so the compiler refuses
// an HMENU where an HWND is wanted, and nobody can dereference either.
struct HMENU__;
using HMENU = HMENU__*;
struct HACCEL__;
using HACCEL = HACCEL__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HDC__;
using HDC = HDC__*;
// Fonts, brushes, pens and bitmaps share this one type, so the compiler does not catch one passed
// for another.
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HFONT = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HPEN = HGDIOBJ;
using HBITMAP = HGDIOBJ;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HDROP__;
using HDROP = HDROP__*;
using HANDLE = void*;
// A loaded shared library, and an exported function to be cast to its own
// type (a function type that converts to any other without a warning).
using HMODULE = HINSTANCE;
using FARPROC = void (*)();
// All bits set, which is not null: a test for null alone lets this value through.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
// TreeView_GetItemRect also uses this struct to carry an item handle in, written over its first
// bytes. The four 32-bit fields make 16 bytes, so an 8-byte handle covers left and top until the
// answer replaces it.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

// Halves of a packed 32-bit value: 0x00120034 gives LOWORD 0x0034 and HIWORD 0x0012. Bits 32 and
// up of a 64-bit parameter are dropped, so a handle or pointer must not be taken apart this way.
inline constexpr WORD LOWORD(std::uint64_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline constexpr WORD HIWORD(std::uint64_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline constexpr BYTE LOBYTE(std::uint64_t v) { return static_cast<BYTE>(v & 0xFF); }
// The high word is widened to an unsigned DWORD before the shift; left as a WORD it would become a
// signed int, which 0x8000 shifted by 16 does not fit. MAKELONG(0x0034, 0x0012) is 0x00120034.
inline constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
inline constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// Built from an unsigned DWORD, so the upper 32 bits stay zero and the result is never negative:
// two words of 0xFFFF give 4294967295, not -1.
inline constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
// The cast to short brings the sign back: a low word of 0xFFFB is -5 here, but 65531 when read
// with LOWORD. Points left of or above the origin depend on this.
inline constexpr short GET_X_LPARAM(LPARAM l) { return static_cast<short>(LOWORD(static_cast<std::uint64_t>(l))); }
inline constexpr short GET_Y_LPARAM(LPARAM l) { return static_cast<short>(HIWORD(static_cast<std::uint64_t>(l))); }
// Red sits in the lowest byte, so RGB(255, 128, 0) is 0x000080FF. Each part is masked to 8 bits:
// 256 turns into 0 instead of spilling into the next colour.
inline constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The reverse of RGB: for 0x000080FF the three give 255, 128 and 0. The top byte is ignored.
inline constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
inline constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
inline constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// Resource names: a name, or a number made into a name.
inline const char* MAKEINTRESOURCE(int id) { return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id & 0xFFFF)); }
// A number made by MAKEINTRESOURCE has nothing above its low 16 bits, while a real string is taken
// to lie at a higher address. Ask this before reading the name as text. A null pointer also counts
// as a number, 0.
inline bool IS_INTRESOURCE(const char* p) { return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0; }

// ---- Window messages ----------------------------------------------------
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_VKEYTOITEM = 0x002E;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
// lParam points to an NMHDR that begins a larger struct, and the return value can be an answer:
// the up-down control takes nonzero from its parent as a refusal of the step.
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
// The up-down control reports to its parent with this message too, putting its own handle in
// lParam. A parent with several senders can tell them apart by that handle.
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_HOTKEY = 0x0312;
inline constexpr UINT MM_JOY1BUTTONDOWN = 0x03B5;
inline constexpr UINT MM_JOY2BUTTONDOWN = 0x03B6;
// By Win32 convention, numbers from here up to WM_APP belong to the window class that defines
// them, so the same number may mean different things to two controls. Numbers from WM_APP are for
// the program's own messages.
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// WM_ACTIVATE
inline constexpr WORD WA_INACTIVE = 0;
inline constexpr WORD WA_ACTIVE = 1;
inline constexpr WORD WA_CLICKACTIVE = 2;
// WM_SIZE
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;
// WM_VSCROLL / WM_HSCROLL request codes
inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
// The position travels in the high word beside this code, so only 16 bits of it arrive: -5 comes
// as 0xFFFB and needs a cast to short.
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_ENDSCROLL = 8;
// The same requests of a horizontal bar, by their side.
inline constexpr WORD SB_LINELEFT = SB_LINEUP;
inline constexpr WORD SB_LINERIGHT = SB_LINEDOWN;
inline constexpr WORD SB_PAGELEFT = SB_PAGEUP;
inline constexpr WORD SB_PAGERIGHT = SB_PAGEDOWN;
inline constexpr WORD SB_LEFT = SB_TOP;
inline constexpr WORD SB_RIGHT = SB_BOTTOM;
// Scroll bar kinds
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
// Mouse key state in wParam
inline constexpr WPARAM MK_LBUTTON = 0x0001;
// Bits that can be set together, so test them with & and not with ==: left button and Shift give
// 0x0005.
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;

// ---- Window styles ------------------------------------------------------
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
// The top bit of the DWORD; held in a signed int this style would be negative.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits, WS_BORDER and WS_DLGFRAME together. A window with just a border gives nonzero for
// style & WS_CAPTION, so compare the masked value with WS_CAPTION itself.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
// The same bit as WS_GROUP, as WS_MAXIMIZEBOX is the same as WS_TABSTOP. The bit alone does not
// tell which is meant; that depends on whether the window is a control or a framed window.
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// The sum of WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX and WS_MAXIMIZEBOX: 0xC00000 +
// 0x80000 + 0x40000 + 0x20000 + 0x10000.
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
// Extended styles
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;  // a dialog frame without WS_DLGFRAME (DS_MODALFRAME)
// Class styles
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
// ShowWindow
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
// The SW_ values are plain numbers, not bits: 3 is a command of its own, not 1 and 2 combined.
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;
// The literal is too large for an int, hence the cast; the result is -2147483648, a value no
// sensible position or size takes.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);
// GetWindowLongPtr indexes
inline constexpr int GWLP_USERDATA = -21;
inline constexpr int GWL_STYLE = -16;  // read only here
inline constexpr int GWL_ID = -12;     // read only here
inline constexpr int DWLP_MSGRESULT = 0;
inline constexpr int DWLP_USER = 16;
// SetWindowPos flags
inline constexpr UINT SWP_NOSIZE = 0x0001;
// The SWP_NO bits name what to leave alone, so passing 0 applies position, size and order all at
// once.
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
// This is the null handle, so null as the window to insert after means the top of the order. To
// keep the order, pass SWP_NOZORDER.
#define HWND_TOP (reinterpret_cast<HWND>(0))

// ---- Keys ---------------------------------------------------------------
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_PAUSE = 0x13;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
// The other digits of the pad follow in order: 5 is VK_NUMPAD0 + 5, or 0x65. Letters and the
// digits of the main row need no names, since their codes are those of 'A' to 'Z' and '0' to '9'.
inline constexpr UINT VK_NUMPAD0 = 0x60;
inline constexpr UINT VK_MULTIPLY = 0x6A;
inline constexpr UINT VK_ADD = 0x6B;
inline constexpr UINT VK_SUBTRACT = 0x6D;
inline constexpr UINT VK_DECIMAL = 0x6E;
inline constexpr UINT VK_DIVIDE = 0x6F;
// The function keys are consecutive, so F5 is VK_F1 + 4, or 0x74.
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F2 = 0x71;
inline constexpr UINT VK_F3 = 0x72;
inline constexpr UINT VK_F4 = 0x73;
inline constexpr UINT VK_F5 = 0x74;
inline constexpr UINT VK_F6 = 0x75;
inline constexpr UINT VK_F7 = 0x76;
inline constexpr UINT VK_F8 = 0x77;
inline constexpr UINT VK_F9 = 0x78;
inline constexpr UINT VK_F10 = 0x79;
inline constexpr UINT VK_F11 = 0x7A;
inline constexpr UINT VK_F12 = 0x7B;
inline constexpr UINT VK_OEM_PLUS = 0xBB;
inline constexpr UINT VK_OEM_COMMA = 0xBC;
inline constexpr UINT VK_OEM_MINUS = 0xBD;
inline constexpr UINT VK_OEM_PERIOD = 0xBE;
// Hot key modifiers
inline constexpr UINT MOD_ALT = 0x0001;
// Not interchangeable with the MK_ bits: Control is 0x0002 here and 0x0008 there, though Shift is
// 0x0004 in both.
inline constexpr UINT MOD_CONTROL = 0x0002;
inline constexpr UINT MOD_SHIFT = 0x0004;
inline constexpr UINT MOD_NOREPEAT = 0x4000;

// ---- Notification header of WM_NOTIFY -------------------------------------
struct NMHDR {
  // This header must stay the first member of each notification struct. The receiver reads lParam
  // as an NMHDR, looks at the sender and code, and only then casts to the larger type, such as
  // NMTREEVIEW.
  HWND hwndFrom;
  UINT_PTR idFrom;
  // Codes count down from zero in unsigned arithmetic: TVN_SELCHANGED is 0 - 400 - 2, stored as
  // 4294966894. Compare them as UINT, never as negative numbers in a wider type.
  UINT code;
};
