// Help for tests: a scripted prompt responder, scripts that drive modal
// dialogs from inside their own loop, message pumping, simulated input and
// pictures of windows.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "platform/prompt.h"
#include "platform/toolbar.h"
#include "platform/treeview.h"
#include "platform/types.h"

namespace pftest {

// Records every prompt and answers from a queue; an empty queue answers the
// first button (IDOK, or IDYES for Yes/No boxes) and cancels file dialogs, colour and font
// choosers, menus and print dialogs.
class ScriptedResponder : public PromptResponder {
 public:
  ScriptedResponder();   // installs itself
  ~ScriptedResponder() override;  // restores the previous responder
  PromptAnswer Answer(const Prompt& prompt) override;

  void Queue(int button) { answers.push_back(PromptAnswer{button, {}, 0}); }
  void QueueFile(const std::string& path) { answers.push_back(PromptAnswer{IDOK, path, 0}); }
  void QueueCancel() { answers.push_back(PromptAnswer{IDCANCEL, {}, 0}); }
  void QueueMenu(int command) { answers.push_back(PromptAnswer{IDOK, {}, command}); }
  void QueueColour(COLORREF colour) { answers.push_back(PromptAnswer{IDOK, {}, static_cast<int>(colour)}); }
  // The font chooser: a face, a size in points and a weight (700 bold, 400 regular).
  void QueueFont(const std::string& face, int points, int weight) {
    answers.push_back(PromptAnswer{IDOK, face, points * 10, weight});
  }
  // The print dialog: a printer by name (empty: the default), flags ticked (PD_PRINTTOFILE).
  void QueuePrinter(const std::string& name, int flags = 0) { answers.push_back(PromptAnswer{IDOK, name, flags}); }

  std::vector<Prompt> shown;
  std::deque<PromptAnswer> answers;
  // Texts of the message boxes shown, in order.
  std::vector<std::string> Texts() const;
  bool Showed(const std::string& text) const;

 private:
  PromptResponder* previous_;
};

// A script that runs inside the next modal dialog made from the template
// (after WM_INITDIALOG), once. It sets controls and presses buttons; if the
// dialog is still open when the script returns, it is cancelled (IDCANCEL).
void OnDialog(const std::string& templateName, std::function<void(HWND dlg)> script);
// A script for every modal dialog that has none of its own (given the
// template's name), until the scripts are cleared.
void OnAnyDialog(std::function<void(HWND dlg, const std::string& templateName)> script);
void ClearDialogScripts();
// Template names of the modal dialogs made since the scripts were last
// cleared, in order (also those that ended during WM_INITDIALOG).
std::vector<std::string> OpenedDialogs();

// The toolkit's own dialog (a file dialog or message box, shown for real when
// no responder is installed) as a script sees it. Texts are code page 1252,
// buttons without their '&' marks; only what shows is listed.
struct ToolkitDialog {
  std::string title;
  std::vector<std::string> buttons;
  std::vector<std::string> labels;
  std::string picture;  // its picture's path, when one was asked for
  // Presses the button with this text (false when there is none); types a
  // text into the field that has the focus (a file dialog's name field).
  std::function<bool(const std::string& button)> press;
  std::function<void(const std::string& text)> type;
};
// A script that runs once inside the next toolkit dialog when it shows; a
// picture of it is saved first when pictureName is given. If the dialog is
// still open when the script returns, it is cancelled.
void OnToolkitDialog(std::function<void(const ToolkitDialog& dialog)> script, const std::string& pictureName = {});

// Presses a button of a dialog as the operator would (BN_CLICKED to its owner).
void Click(HWND dlg, int id);
// Chooses an item of a combo box as the operator would (CBN_SELCHANGE).
void ChooseComboItem(HWND dlg, int id, int index);
// Double-clicks an item of an always-open combo box (CBS_SIMPLE) with the
// mouse: the item is chosen (CBN_SELCHANGE), then CBN_DBLCLK.
void DoubleClickComboItem(HWND dlg, int id, int index);
// Replaces the text of an edit field (or an editable combo box) by typing it
// key by key, as the operator would: the field's own rules (case, digits,
// limit) apply and every key notifies.
void TypeText(HWND dlg, int id, const std::string& text);
// Clicks tab `index` of a property sheet with the mouse; the tab in front
// afterwards (-1 when the sheet has no tabs).
int ClickTab(HWND sheet, int index);

// Runs queued messages and toolkit events until nothing is left (including
// posted messages that the handlers post in turn, up to a bound).
void Pump();
// Delivers what the window system would: a key press, a mouse click, dropped files.
void PressKey(HWND hwnd, UINT vk, bool ctrl = false, bool shift = false, bool alt = false);
void DropFiles(HWND hwnd, const std::vector<std::string>& paths);
// A drag with the left button as the mouse gives it: pressed at the first
// point, moved to the second and released there (the window's client
// coordinates; the control under the point gets it first, as on screen).
void DragMouse(HWND hwnd, int fromX, int fromY, int toX, int toY);
// Triggers a menu item of the window's menu bar as a click would.
void ChooseMenuItem(HWND hwnd, UINT id);
// Hovers a top-level menu of the menu bar (position) or an item (id), as WM_MENUSELECT reports.
void HoverMenuPopup(HWND hwnd, int position);
void CloseMenu(HWND hwnd);
// A click on the window's vertical scroll bar (or on a scroll bar control) as
// the mouse gives it: an arrow (SB_LINEUP, SB_LINEDOWN), the trough
// (SB_PAGEUP, SB_PAGEDOWN) or a drag to an end (SB_TOP, SB_BOTTOM). False
// when the window has no scroll bar.
bool ClickScrollBar(HWND hwnd, WORD code);
// Fires a timer at once, as if its interval had passed.
void FireTimer(HWND hwnd, UINT_PTR id);
bool TimerRunning(HWND hwnd, UINT_PTR id);
// The period of a running timer in ms; 0 when it is not running.
UINT TimerPeriod(HWND hwnd, UINT_PTR id);
bool HotKeyRegistered(HWND hwnd, int id);

// The tooltip of a toolbar button (by index) as hovering would ask it from the
// toolbar's parent; a click on a button as the mouse gives it.
std::string ToolbarTip(HWND toolbar, int index);
void ClickToolbarButton(HWND toolbar, int index);
// A click on a list view's column header, and on a row (first column) with
// Ctrl or Shift held, or a double click; the parent is notified as by the mouse.
void ClickListColumn(HWND list, int column);
void ClickListRow(HWND list, int row, bool ctrl = false, bool shift = false, bool twice = false);
// A click (or a double click) on a cell of a list view, the parent notified
// with its row and column as by the mouse; false when there is no such cell.
bool ClickListCell(HWND list, int row, int column, bool twice = false);
// A click of the right button at a point of a list view (its client coordinates, header included).
void RightClickList(HWND list, int x, int y);
// A click on an up-down control's up or down arrow as the mouse gives it.
void ClickUpDown(HWND upDown, bool up);
// A click on a tree view's item (its text), or a double click; the parent is
// notified as by the mouse.
void ClickTreeItem(HWND tree, HTREEITEM item, bool twice = false);
// A pixel of picture `image` of an image list; CLR_NONE outside its pictures.
COLORREF ImageListPixel(HIMAGELIST list, int image, int x, int y);
// Text of a status bar part, for checks.
std::string StatusText(HWND statusBar, int part);
// Writes a PNG picture of the window into the pictures folder (the
// VANTRA_PICTURES environment variable, or the current folder).
std::string SavePicture(HWND hwnd, const std::string& name);
// The same of a popup menu as it would open (its items, not yet shown).
std::string SavePicture(HMENU menu, const std::string& name);

// Printers while tests run: the system's printers are never offered (test
// programs start so); the layer's PDF printer is, unless a test takes it away.
void OfferPdfPrinter(bool offered);
// Printers fail from the next sheet after `sheets` more have started, and
// drawing text after `texts` more pieces; -1 never (the default).
void FailPrinting(int sheets, int texts);
// The sheets of the document ended last on a printer, and the text on one of
// them (1-based): each piece's left-top corner in printer pixels.
struct PrintedText {
  int x;
  int y;
  std::string text;
};
int PrintedSheets();
std::vector<PrintedText> PrintedSheet(int sheet);
// A picture of that sheet (A4 at 600 dpi, drawn at dpi) in the pictures folder
// as SavePicture; its path, or empty.
std::string SavePrintedSheet(int sheet, const std::string& name, int dpi = 100);

// How many times DefWindowProc has been called with this message (since the
// start or the last reset).
int DefWindowProcCalls(UINT msg);
void ResetDefWindowProcCalls();
// Hovers the item with this command in the window's menu (WM_MENUSELECT).
void HoverMenuItem(HWND hwnd, UINT id);
// The colour of a pixel of the window's backing image (what GetDC and
// BeginPaint draw into); 0xFFFFFFFF outside it.
COLORREF BackingPixel(HWND hwnd, int x, int y);
// The colour of a pixel of the window as it shows (controls included, as
// SavePicture has it); 0xFFFFFFFF outside it.
COLORREF ShownPixel(HWND hwnd, int x, int y);
// How many pixels inside the rectangle (in the coordinates ShownPixel
// takes, cut to the window) differ from the colour most of them show: 0 for
// a plain area, more where something is drawn on it, whether its text is
// smoothed or not; -1 for an empty rectangle or no window.
int ShownInk(HWND hwnd, const RECT& area);
// How many pixels inside the rectangle (as ShownInk) show exactly the
// colour; -1 for an empty rectangle or no window.
int ShownPixelsOf(HWND hwnd, const RECT& area, COLORREF colour);
// The window's rectangle in the client coordinates of another window (one
// of its ancestors), to check where a control lies.
RECT RectIn(HWND hwnd, HWND other);

}  // namespace pftest
