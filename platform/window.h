// Windows, window classes, messages, the message loop, timers, hot keys,
// scroll bars and dropped files.
//
// All windows live on the UI thread (the thread that called
// PlatformInit). PostMessage may be called from any thread; SendMessage from
// another thread runs the window procedure on the UI thread and waits for it.
#pragma once
#include "platform/types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct WNDCLASSEX {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
  HICON hIconSm;
};
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};
// lParam of WM_CREATE points at this.
struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  const char* lpszName;
  const char* lpszClass;
  DWORD dwExStyle;
};

// ---- Start-up of the toolkit ----------------------------------------------
// Starts the window system; must run on the thread that becomes the UI thread.
void PlatformInit(int argc, char** argv);
bool PlatformIsInitialised();
// The program's module instance.
HINSTANCE GetModuleHandle(const char* module);

// ---- Classes and windows --------------------------------------------------
ATOM RegisterClassEx(const WNDCLASSEX* wc);
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE inst);
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE inst, void* param);
inline HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE inst, void* param) {
  return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menu, inst, param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL UpdateWindow(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
int GetClassName(HWND hwnd, char* buffer, int size);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL DrawMenuBar(HWND hwnd);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
int GetSystemMetrics(int index);
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
// The frames counted around a top-level window (per side): WS_BORDER alone,
// a dialog frame (WS_DLGFRAME, so WS_CAPTION, or DS_MODALFRAME) and a sizing
// frame (WS_THICKFRAME).
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CYMENU = 15;

// ---- Messages ------------------------------------------------------------
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// FALSE, and nothing queued, for a window gone or being destroyed: the sender
// still owns what lParam points to.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Frees what a posted message of this kind carries when it is never delivered
// because its window was destroyed while it was still queued.
using PostedRelease = void (*)(const MSG& msg);
void SetPostedMessageRelease(UINT msg, PostedRelease release);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
// Runs only the messages other threads have sent to this thread's windows;
// nothing posted is taken and no other event runs.
inline constexpr UINT PM_QS_SENDMESSAGE = 0x00400000;
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
DWORD GetMessageTime();
// True when called on the UI thread.
bool OnUiThread();

// ---- Timers ----------------------------------------------------------------
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---- Hot keys --------------------------------------------------------------
// Application-wide shortcuts delivered as WM_HOTKEY (wParam = id) to hwnd.
BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
BOOL UnregisterHotKey(HWND hwnd, int id);
// Our own addition: the hot key acts only while the check passes the
// top-level window the key is typed in; elsewhere the key stays that
// window's own. A null check lifts the limit. FALSE for a hot key not registered.
BOOL LimitHotKey(HWND hwnd, int id, bool (*acts)(HWND window));

// ---- Key state ---------------------------------------------------------------
short GetKeyState(int vk);

// ---- Mouse pointer and capture ---------------------------------------------------
// Screen position of the pointer; SetCursorPos moves it.
BOOL GetCursorPos(POINT* pt);
BOOL SetCursorPos(int x, int y);
// The toolkit keeps a pressed button's window grabbing the mouse by itself;
// capture only records which window holds it.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// ---- Scroll bars -------------------------------------------------------------
// SB_VERT: a window's own bar (WS_VSCROLL); SB_CTL: a scroll bar control's.
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
inline constexpr UINT SIF_RANGE = 0x1;
inline constexpr UINT SIF_PAGE = 0x2;
inline constexpr UINT SIF_POS = 0x4;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = 0x17;
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);

// ---- Dropped files -------------------------------------------------------------
void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFFFFFF gives the number of files; otherwise copies path index
// into buffer (size includes the NUL) and returns its length.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
void DragFinish(HDROP drop);

// ---- Exception guard ---------------------------------------------------------------
// Hardware faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL) cannot be survived: the
// handler given here runs once (log, emergency save), then the program exits
// with the given code.
using FaultHandler = void (*)(int signal);
void InstallFaultHandler(FaultHandler handler, int exitCode);
