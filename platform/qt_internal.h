// Inside the platform layer only: the window objects behind handles and the
// bridge to Qt. Never included outside platform/.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/dialog.h"
#include "platform/window.h"

class QMimeData;

namespace pfq {

// ---- Text at the edge: the program's 8-bit code page 1252 <-> Qt -----------
QString ToQt(const char* text, int length = -1);
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);  // characters outside code page 1252 become '?'

// ---- Window objects ------------------------------------------------------------
struct Window;

// How a window's widget is made. User classes get the layer's own widget that
// turns Qt events into messages; built-in control classes bring a factory.
using WidgetFactory = std::function<QWidget*(Window& w, QWidget* parentWidget)>;

struct WindowClass {
  std::string name;  // as registered (compared case-insensitively)
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE inst = nullptr;
  std::string menuName;
  HBRUSH background = nullptr;
  WidgetFactory factory;  // set for built-in control classes
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  HWND parent = nullptr;  // parent or owner
  int ctrlId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR userData = 0;  // GWLP_USERDATA
  HMENU menu = nullptr;   // menu bar of a top-level window
  std::string text;       // title or control text (8-bit); DefWindowProc's WM_SETTEXT/WM_GETTEXT use it
  // The outermost widget of the window (a top-level frame, a control, a dialog).
  QPointer<QWidget> widget;
  // Windows of user classes: the client area (the layer's own widget; paints
  // the backing image, turns input into messages); also of a dialog with a
  // menu or WS_VSCROLL, whose controls go into it. Null for controls and
  // other dialogs, whose children go into `widget`.
  QPointer<QWidget> client;
  QPointer<QWidget> menuBar;    // a QMenuBar of a top-level window with a menu
  QPointer<QWidget> scrollBar;  // a QScrollBar of a WS_VSCROLL window
  QImage backing;               // what GetDC/BeginPaint draw into; shown by paint events
  bool needErase = false;       // InvalidateRect(.., TRUE) since the last BeginPaint
  bool painting = false;        // inside the client area's paint event (WM_PAINT is running)
  QRect paintRect;              // the part being painted (BeginPaint's rcPaint)

  // Dialogs
  bool isDialog = false;
  DLGPROC dlgProc = nullptr;
  LONG_PTR dlgUser = 0;    // DWLP_USER
  LONG_PTR msgResult = 0;  // DWLP_MSGRESULT
  bool modal = false;
  bool ended = false;  // EndDialog was called
  INT_PTR endResult = 0;
  std::string templateName;

  // Scroll bar of a WS_VSCROLL window, or of a scroll bar control (whose
  // widget is scrollBar itself)
  int scrollMin = 0, scrollMax = 100, scrollPage = 0, scrollPos = 0;

  bool acceptsFiles = false;
  bool destroying = false;
  HFONT font = nullptr;  // WM_SETFONT; WM_GETFONT gives it back
  // Controls that draw parts by what was invalidated (the list view): told of
  // InvalidateRect, the rectangle in client coordinates or null for all.
  std::function<void(const QRect* rect)> invalidated;
};

// ---- Registry (window.cpp). UI thread only. ------------------------------------
// Registry of live windows. Handles are numbers that are never reused.
Window* Find(HWND hwnd);
// The window's widget as the control's own class, or null.
template <class T>
T* WidgetOf(HWND h) {
  Window* w = Find(h);
  return w ? dynamic_cast<T*>(w->widget.data()) : nullptr;
}
// Creates the window object for a new handle (owned by the registry).
Window& NewWindow();
// Removes a window from the registry (after WM_DESTROY) and deletes its widget
// (later, when no event handler of it can be running).
void Forget(HWND hwnd);
// Children of a window, in creation order.
std::vector<HWND> Children(HWND parent);
// A child control by id.
HWND FindChild(HWND parent, int ctrlId);
// The window whose widget (or client area) this is, or nullptr. Inner widgets
// of a control are not searched: see WindowOfWidget.
HWND HandleOfWidget(const QWidget* widget);
// The window that owns this widget or one of its Qt ancestors, or nullptr.
HWND WindowOfWidget(const QWidget* widget);
// The Qt widget that children of this window are put into (client area, or
// the widget itself for controls and dialogs).
QWidget* ClientWidget(HWND hwnd);

// Classes: user classes from RegisterClass(Ex), built-in ones here (window.cpp).
const WindowClass* FindClass(const char* name);
void RegisterBuiltinClass(const char* name, WNDPROC proc, WidgetFactory factory);

// Dialog units to pixels for a dialog's font (dialog.cpp).
QRect DialogUnitsToPixels(short x, short y, short cx, short cy);
// dialog.cpp: the template registered under a name (null when none); a
// dialog inside `parent` made from a template whatever its own style (a
// property-sheet page, hidden); a modal dialog from a template as
// DialogBoxParam runs it, the test script taken by `scriptName`.
const DlgTemplate* FindDialogTemplate(const char* name);
HWND CreateChildDialog(const DlgTemplate& t, HINSTANCE inst, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR RunDialogBox(const DlgTemplate& t, HINSTANCE inst, HWND parent, DLGPROC proc, LPARAM param,
                     const std::string& scriptName);

// Sends WM_COMMAND (id | code << 16, lParam = control) to the control's parent (controls.cpp).
void NotifyParent(HWND control, WORD code);

// ---- Queue and loops (window.cpp) --------------------------------------------------
// Posts a message into the program's queue from the UI thread (input
// events: keys, mouse), as the window system would.
void PostInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Posts a mouse message of the window, point in its client coordinates
// (global: the same on the screen); while another window holds the mouse
// capture, the message goes to that window with the point in its client
// coordinates, as the window system routes captured input; a holder that is
// hidden or disabled gets none.
void PostMouse(HWND hwnd, UINT msg, WPARAM keys, QPoint local, QPoint global);
// The window that takes the mouse done over hwnd in its stead: the holder of
// the capture when it is another window, shown and enabled; null otherwise.
HWND MouseHolderOf(HWND hwnd);
// A key message with the modifier state (Qt::KeyboardModifiers as int) and the
// typed text (8-bit) at key time; TranslateAccelerator, GetKeyState and
// TranslateMessage use them when the message is processed.
void PostKey(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int qtModifiers, const std::string& chars);

// Runs one round of toolkit events (used by modal loops); waits for more when
// wait is true and nothing is queued (a posted message or a cross-thread send
// wakes it). Messages sent from other threads run inside. Posted messages are
// NOT dispatched: the caller's loop takes them with PeekMessage/GetMessage.
// (Inside toolkit modal loops that are not ours, such as a QMessageBox::exec,
// the layer dispatches posted messages itself, as Windows' modal loops do.)
void ProcessEvents(bool wait);
// Translates and dispatches up to max queued messages (never WM_QUIT); returns how many.
int DispatchQueued(int max);
// Deletes the widgets of destroyed windows when no window procedure is running.
void FlushDeletedWidgets();
// Places the menu bar, client area and scroll bar of a window's frame.
void LayoutWindow(HWND hwnd);
// The caption and frame counted around a top-level window's widget, which
// holds the menu bar, the scroll bar and the client area. They are the
// layer's own sizes, not the window system's decoration, so a window placed
// at the rectangle GetWindowRect gives stays where it was. A child has none.
QMargins NonClientFrame(DWORD style, DWORD exStyle, bool child);
// The outer rectangle (what GetWindowRect gives; parent client coordinates
// for a child) and placing a window at one, as MoveWindow does.
QRect OuterRect(const Window& w);
void PlaceWindow(Window& w, const QRect& outer);
// Gives a top-level dialog a client area (its controls and drawing, painted
// with WM_PAINT, keys and mouse as messages), a menu bar for its menu and,
// with WS_VSCROLL, a vertical scroll bar. Before its controls are made.
void AddDialogFrameParts(HWND hwnd);

// Runs fn on the UI thread (at once when called there). From another thread
// it is handed over like a cross-thread SendMessage; with wait the caller gets
// fn's result, without it the call returns 0 at once.
LRESULT RunOnUi(std::function<LRESULT()> fn, bool wait);

// The procedure call of SendMessage (UI thread), counted so that nested loops
// know whether a window procedure is running.
LRESULT CallProc(Window& w, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Scroll bars (scrollbar.cpp) -------------------------------------------------
// Gives a window's frame (outer widget) the vertical scroll bar of WS_VSCROLL.
void AddScrollBar(Window& w, QWidget* outer);
// The scroll bar control (class SCROLLBAR).
void RegisterScrollBarClass();

// ---- Keys (window.cpp) ------------------------------------------------------------
// Virtual-key code of a Qt key (Qt::Key), 0 when it has none.
UINT VirtualKeyOf(int qtKey, bool keypad);
// Qt key (Qt::Key) of a virtual-key code, 0 when it has none; keypad tells
// whether it is a key of the numeric keypad.
int QtKeyOf(UINT vk, bool* keypad);
// The character a key gives on a plain keyboard layout ('\0' when none).
char CharOfKey(UINT vk, bool shift, bool ctrl);
// The hot key registered for this key, if any.
bool FindHotKey(UINT modifiers, UINT vk, HWND* hwnd, int* id);
// Posts the hot key's WM_HOTKEY as its key press would; false when there is none.
bool ActivateHotKey(UINT modifiers, UINT vk);
// The modifier state (Qt::KeyboardModifiers as int) of a key message at key
// time when it is the message being processed, else the current state.
int KeyModifiersOf(const MSG* msg);
// The modifier keys held from now on (Qt::KeyboardModifiers as int), as the
// toolkit then reports them: the state kept for the message last taken no
// longer counts. With afterQueued, also once the messages already queued
// (each taken at the state of its own key) have been taken.
void HoldModifiers(int qtModifiers, bool afterQueued);

// ---- Timers (window.cpp) -----------------------------------------------------------
bool FireTimerNow(HWND hwnd, UINT_PTR id);
bool TimerExists(HWND hwnd, UINT_PTR id);
UINT TimerInterval(HWND hwnd, UINT_PTR id);
bool HotKeyExists(HWND hwnd, int id);
int DefWindowProcCount(UINT msg);
void ResetDefWindowProcCount();

// ---- Dropped files (window.cpp) ----------------------------------------------------
HDROP NewDrop(const std::vector<std::string>& paths);
// Posts the local files of a drop to the window as WM_DROPFILES; false when it holds none.
bool PostDroppedFiles(HWND hwnd, const QMimeData* mime);

// ---- GDI (gdi.cpp) -------------------------------------------------------------------
QColor ToQColor(COLORREF colour);
COLORREF FromQColor(const QColor& colour);
// Colour of a brush handle (also COLOR_xxx + 1 system-colour brushes); false for
// a null or hollow brush.
bool BrushColour(HBRUSH brush, QColor* colour);
// The Qt font of a font handle (the default GUI font for unknown handles).
QFont FontOf(HFONT font);

// ---- Printers (gdi.cpp, print.cpp, prompt.cpp) ---------------------------------------
// gdi.cpp: a device context that draws onto print job `job`; the job of a
// context (0 for contexts of windows); removing a printer's context.
HDC NewPrinterDc(int job);
int PrinterJobOf(HDC dc);
void ForgetPrinterDc(HDC dc);
// Ends a memory device context (CreateCompatibleDC); false for any other.
bool DeleteMemoryDc(HDC dc);
// A memory device context that draws into a picture of its own, a copy of
// `image`; EndImageDc ends it and gives back what was drawn.
HDC NewImageDc(const QImage& image);
QImage EndImageDc(HDC dc);
// print.cpp: text drawn on a printer's context goes onto the job's open sheet
// (box: its left-top corner and size, ascent: the font's); false when no sheet is open.
bool PrintText(int job, const QRect& box, int ascent, const QFont& font, const QColor& text, bool opaque,
               const QColor& background, const QString& s);
// print.cpp: GetDeviceCaps of a printer's context.
int PrinterCaps(int job, int index);
// print.cpp: which printers PrintDlg offers: the system's, the layer's PDF printer.
void OfferPrinters(bool system, bool pdf);
// testing_windows.cpp: a picture into the pictures folder (VANTRA_PICTURES or
// the current folder) as a PNG file; its path, or empty.
std::string SavePictureFile(const QImage& picture, const std::string& name);
// prompt.cpp: what CommDlgExtendedError reports next.
void SetCommDlgError(DWORD code);

// ---- Menus (menu.cpp) --------------------------------------------------------------
// Builds the window's QMenuBar from its menu (w.menuBar must exist) or empties it.
void AttachMenuBar(HWND hwnd);
// The window's menu and everything under it go away with the window.
void DestroyWindowMenu(HWND hwnd);
// What hovering and closing in the menu bar report (WM_MENUSELECT).
void MenuBarPopupHovered(HWND owner, int position);
void MenuItemHovered(HMENU menu, int position);
void MenuClosed(HWND owner);
// Triggers the item with this command in the window's menu as a click
// would; false when there is none or it is grayed.
bool TriggerMenuCommand(HWND owner, UINT id);
// The item with this command in the window's menu: its menu and position.
bool FindMenuCommand(HWND owner, UINT id, HMENU* menu, int* position);

// ---- Status bar (statusbar.cpp) --------------------------------------------------------
void RegisterStatusBarClass();
// listview.cpp: the list view control (WC_LISTVIEW).
void RegisterListViewClass();
// listview.cpp: item texts of the list and tree views. A text given at the
// API (null and the owner-supplied marker are empty); a text copied into the
// caller's buffer of `size` bytes (at most size - 1 and a NUL), the bytes copied.
QString ItemTextIn(const char* text);
int ItemTextOut(const QString& text, char* out, int size);
// listview.cpp: a click (or a double click) of the left button on a widget
// of a control as the mouse gives it, at a point of the widget, for tests.
void SendMouseClick(QWidget* target, QPoint at, Qt::KeyboardModifiers keys, bool twice);
// treeview.cpp: the tree view control (WC_TREEVIEW).
void RegisterTreeViewClass();
// toolbar.cpp: the toolbar control (TOOLBARCLASSNAME).
void RegisterToolbarClass();
// progressbar.cpp: the progress bar control (PROGRESS_CLASS).
void RegisterProgressBarClass();
// updown.cpp: the up-down control (UPDOWN_CLASS).
void RegisterUpDownClass();
// resources.cpp: the lookup key of a resource name (upper case; "#n" for a number).
std::string ResourceKey(const char* name);
// resources.cpp: the strip of a registered bitmap resource (null when none),
// its face grey mapped to the system's on request.
QImage BitmapStrip(const char* name, bool map3dColours);
// controls.cpp: the built-in control classes (BUTTON, EDIT, STATIC, COMBOBOX, LISTBOX).
void RegisterControlClasses();
// controls.cpp: an owner-drawn control's part (a list line or row, a static,
// a button) drawn by its parent into a picture of the size given, filled with
// `base` first: WM_DRAWITEM with a device context on the picture (rcItem at
// 0,0, the control's font selected). Null when there is no parent to draw it.
QImage OwnerDrawn(HWND h, UINT type, int item, UINT state, LONG_PTR data, QSize size, const QColor& base);
// testing_dialogs.cpp: the script waiting for the next modal dialog of a template.
std::function<void(HWND)> TakeDialogScript(const std::string& templateName);
// testing_dialogs.cpp: notes a modal dialog made from the template.
void NoteDialogOpened(const std::string& templateName);
// testing_dialogs.cpp: the script waiting for the next of the toolkit's own
// dialogs (a file dialog or message box shown when no responder is installed).
std::function<void(QWidget*)> TakeToolkitDialogScript();

}  // namespace pfq
