// Dialogs from registered templates: modal ones run their own message loop,
// modeless ones live in the program's loop. Also the dialog-item helpers
// (GetDlgItem, Get/SetDlgItemText and -Int, check buttons).
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include "platform/menu.h"
#include "platform/prompt.h"
#include "platform/qt_internal.h"
#include "platform/treeview.h"
#include "platform/updown.h"

namespace {

using pfq::Window;

constexpr const char* kDialogClass = "#32770";

std::map<std::string, const DlgTemplate*>& Templates() {
  static std::map<std::string, const DlgTemplate*> templates;
  return templates;
}

const DlgTemplate* FindTemplate(const char* name) {
  auto it = Templates().find(pfq::ResourceKey(name));
  return it == Templates().end() ? nullptr : it->second;
}

bool IsChildWindow(const Window* w) { return w && (w->style & WS_CHILD) && w->parent; }

// Dialogs are owned by a top-level window, never by a child.
HWND TopLevelOf(HWND hwnd) {
  Window* w = pfq::Find(hwnd);
  while (IsChildWindow(w)) {
    hwnd = w->parent;
    w = pfq::Find(hwnd);
  }
  return w ? hwnd : nullptr;
}

// True when hwnd is dlg or one of its controls (at any depth).
bool BelongsTo(HWND hwnd, HWND dlg) {
  while (hwnd) {
    if (hwnd == dlg) return true;
    Window* w = pfq::Find(hwnd);
    if (!IsChildWindow(w)) return false;
    hwnd = w->parent;
  }
  return false;
}

bool IsPushButton(const Window* w) {
  if (!w || !w->cls || w->cls->name != "BUTTON") return false;
  DWORD type = w->style & 0xF;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// The control of the dialog that holds the toolkit's keyboard focus.
HWND FocusedControl(HWND dlg) {
  HWND h = pfq::WindowOfWidget(QApplication::focusWidget());
  return (h && BelongsTo(h, dlg)) ? h : nullptr;
}

// Enter presses the focused push button, else the default button, else IDOK;
// Esc is IDCANCEL. Both arrive as WM_COMMAND (id, BN_CLICKED).
bool DialogKey(HWND dlg, UINT vk, HWND focus) {
  int id;
  HWND control;
  if (vk == VK_ESCAPE) {
    id = IDCANCEL;
    control = GetDlgItem(dlg, IDCANCEL);
  } else if (vk == VK_RETURN) {
    Window* f = pfq::Find(focus);
    if (IsPushButton(f) && BelongsTo(focus, dlg)) {
      id = f->ctrlId;
      control = focus;
    } else {
      id = IDOK;
      control = GetDlgItem(dlg, IDOK);
      for (HWND child : pfq::Children(dlg)) {
        Window* c = pfq::Find(child);
        if (IsPushButton(c) && (c->style & 0xF) == BS_DEFPUSHBUTTON) {
          id = c->ctrlId;
          control = child;
          break;
        }
      }
    }
  } else {
    return false;
  }
  if (control && !IsWindowEnabled(control)) return true;
  SendMessage(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
  return true;
}

class DialogWidget : public QDialog {
 public:
  explicit DialogWidget(HWND h) : QDialog(nullptr), h_(h) {}

 private:
  bool TakesFiles(const QMimeData* mime) const {
    Window* w = pfq::Find(h_);
    return w && w->acceptsFiles && mime && mime->hasUrls();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // A dialog inside another window leaves Enter and Esc to that window.
    Window* w = pfq::Find(h_);
    if (!w || IsChildWindow(w)) {
      QWidget::keyPressEvent(e);
      return;
    }
    Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::NoModifier) {
      UINT vk = 0;
      if (e->key() == Qt::Key_Escape) vk = VK_ESCAPE;
      if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) vk = VK_RETURN;
      if (vk) {
        e->accept();
        DialogKey(h_, vk, FocusedControl(h_));
        return;
      }
    }
    // Not QDialog's own handling: it would close the widget behind our back.
    QWidget::keyPressEvent(e);
  }
  // A dialog that called DragAcceptFiles takes dropped files as WM_DROPFILES.
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (TakesFiles(e->mimeData())) e->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* e) override {
    if (TakesFiles(e->mimeData())) e->acceptProposedAction();
  }
  void dropEvent(QDropEvent* e) override {
    if (TakesFiles(e->mimeData()) && pfq::PostDroppedFiles(h_, e->mimeData())) e->acceptProposedAction();
  }
  // What the dialog's procedure drew on it (GetDC) shows under the controls.
  void paintEvent(QPaintEvent* e) override {
    Window* w = pfq::Find(h_);
    if (!w || w->backing.isNull() || w->client) {
      QDialog::paintEvent(e);
      return;
    }
    QPainter p(this);
    p.drawImage(0, 0, w->backing);
  }
  // The left button on the dialog's own surface reaches its procedure.
  void mousePressEvent(QMouseEvent* e) override {
    if (!Mouse(e, e->button() == Qt::LeftButton ? WM_LBUTTONDOWN : 0u)) QDialog::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!Mouse(e, e->button() == Qt::LeftButton ? WM_LBUTTONUP : 0u)) QDialog::mouseReleaseEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!Mouse(e, WM_MOUSEMOVE)) QDialog::mouseMoveEvent(e);
  }
  bool Mouse(QMouseEvent* e, UINT msg) {
    if (!msg || !pfq::Find(h_)) return false;
    const QPoint p = e->position().toPoint();
    WPARAM keys = 0;
    if (e->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
    if (e->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    pfq::PostMouse(h_, msg, keys, p, e->globalPosition().toPoint());
    e->accept();
    return true;
  }
  // Dialogs that lay out their controls themselves learn the new client size.
  void resizeEvent(QResizeEvent* e) override {
    QDialog::resizeEvent(e);
    Window* w = pfq::Find(h_);
    if (!w || w->destroying) return;
    // A dialog with a client area hears of the client's size from it.
    if (w->client) {
      pfq::LayoutWindow(h_);
      return;
    }
    WPARAM kind = SIZE_RESTORED;
    const Qt::WindowStates st = window()->windowState();
    if (st & Qt::WindowMinimized)
      kind = SIZE_MINIMIZED;
    else if (st & Qt::WindowMaximized)
      kind = SIZE_MAXIMIZED;
    SendMessage(h_, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(width()), static_cast<WORD>(height())));
  }
  // The close box asks the dialog procedure (WM_CLOSE), which decides.
  void closeEvent(QCloseEvent* e) override {
    Window* w = pfq::Find(h_);
    if (!w || w->destroying) {
      e->accept();
      return;
    }
    e->ignore();
    SendMessage(h_, WM_CLOSE, 0, 0);
  }

 private:
  HWND h_;
};

QWidget* MakeDialogWidget(Window& w, QWidget* parentWidget) {
  // A top-level dialog has no toolkit parent: disabling the owner while a
  // modal dialog runs must not disable the dialog. The owner becomes its
  // transient parent instead. A WS_CHILD dialog is a plain part of its parent.
  auto* widget = new DialogWidget(w.handle);
  if ((w.style & WS_CHILD) && parentWidget) widget->setParent(parentWidget, Qt::Widget);
  widget->setWindowTitle(pfq::ToQt(w.text));
  w.isDialog = true;
  return widget;
}

LRESULT DialogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = pfq::Find(hwnd);
  if (!w) return 0;
  if (DLGPROC proc = w->dlgProc) {
    INT_PTR handled = proc(hwnd, msg, wParam, lParam);
    w = pfq::Find(hwnd);
    if (handled) {
      switch (msg) {
        case WM_INITDIALOG:
        case WM_VKEYTOITEM:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
          return handled;
        default:
          return w ? w->msgResult : 0;
      }
    }
    if (!w) return 0;
  }
  return DefDlgProc(hwnd, msg, wParam, lParam);
}

void RegisterDialogClass() {
  static bool done = [] {
    pfq::RegisterBuiltinClass(kDialogClass, DialogWndProc, MakeDialogWidget);
    return true;
  }();
  (void)done;
}

HMENU IdAsMenu(int id) { return reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)); }

HWND CreateControl(HWND dlg, const DlgControl& c, HINSTANCE inst) {
  const char* cls = "STATIC";
  DWORD style = c.style | WS_CHILD | WS_VISIBLE;
  DWORD type = style & 0xF;
  auto setType = [&style](DWORD t) { style = (style & ~0xFu) | t; };
  switch (c.kind) {
    case Ctl::Static:
      style |= WS_GROUP;
      break;
    case Ctl::GroupBox:
      cls = "BUTTON";
      setType(BS_GROUPBOX);
      break;
    case Ctl::Button:
      cls = "BUTTON";
      if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_OWNERDRAW) setType(BS_PUSHBUTTON);
      style |= WS_TABSTOP;
      break;
    case Ctl::CheckBox:
      cls = "BUTTON";
      if (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX && type != BS_3STATE && type != BS_AUTO3STATE)
        setType(BS_CHECKBOX);
      style |= WS_TABSTOP;
      break;
    case Ctl::Radio:
      cls = "BUTTON";
      if (type != BS_RADIOBUTTON) setType(BS_AUTORADIOBUTTON);
      break;
    case Ctl::Edit:
      cls = "EDIT";
      style |= WS_TABSTOP;
      break;
    case Ctl::ComboBox:
      cls = "COMBOBOX";
      style |= WS_TABSTOP;
      break;
    case Ctl::ListBox:
      cls = "LISTBOX";
      style |= WS_TABSTOP;
      break;
    case Ctl::UpDown:
      cls = UPDOWN_CLASS;
      break;
    case Ctl::ScrollBar:
      cls = "SCROLLBAR";
      break;
    case Ctl::TreeView:
      cls = WC_TREEVIEW;
      style |= WS_TABSTOP;
      break;
  }
  QRect r = pfq::DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
  HWND h = CreateWindowEx(0, cls, c.text ? c.text : "", style, r.x(), r.y(), r.width(), r.height(), dlg,
                          IdAsMenu(c.id), inst, nullptr);
  Window* w = pfq::Find(h);
  if (!w) return nullptr;
  if (QWidget* widget = w->widget.data()) {
    // A combo box's template height includes its drop-down list.
    if (c.kind == Ctl::ComboBox) r.setHeight(std::min(r.height(), widget->sizeHint().height()));
    widget->setGeometry(r);
  }
  if (c.limit > 0) {
    if (c.kind == Ctl::Edit) SendMessage(h, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
    if (c.kind == Ctl::ComboBox) SendMessage(h, CB_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
  }
  return h;
}

// A label's '&' letter moves the focus to the control after it.
void ConnectMnemonics(HWND dlg) {
  std::vector<HWND> children = pfq::Children(dlg);
  for (std::size_t i = 0; i < children.size(); ++i) {
    Window* w = pfq::Find(children[i]);
    auto* label = w ? dynamic_cast<QLabel*>(w->widget.data()) : nullptr;
    if (!label || w->text.find('&') == std::string::npos) continue;
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      Window* next = pfq::Find(children[j]);
      if (next && next->widget && next->widget->focusPolicy() != Qt::NoFocus) {
        label->setBuddy(next->widget);
        break;
      }
    }
  }
}

HWND FirstTabStop(HWND dlg) {
  for (HWND child : pfq::Children(dlg)) {
    Window* c = pfq::Find(child);
    if (c && (c->style & WS_TABSTOP) && !(c->style & WS_DISABLED)) return child;
  }
  return nullptr;
}

// Where a top-level dialog's widget goes: with DS_CENTER the outer rectangle
// is centred on the owner (or the screen); otherwise the client area's corner
// is at the template's place in the owner's client area, the caption, frame
// and menu bar above and left of it, as the system's dialogs are placed.
QPoint DialogPosition(const DlgTemplate& t, HWND owner, QSize widgetSize, int menuHeight, const QMargins& frame) {
  if (t.style & DS_CENTER) {
    RECT o{};
    QRect area = owner && GetWindowRect(owner, &o) ? QRect(o.left, o.top, o.right - o.left, o.bottom - o.top)
                 : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                    : QRect(0, 0, 800, 600);
    const QSize outer = widgetSize.grownBy(frame);
    return area.center() - QPoint(outer.width() / 2, outer.height() / 2) + QPoint(frame.left(), frame.top());
  }
  QRect offset = pfq::DialogUnitsToPixels(t.x, t.y, 0, 0);
  QPoint origin;
  if (QWidget* client = owner ? pfq::ClientWidget(owner) : nullptr) origin = client->mapToGlobal(QPoint(0, 0));
  return origin + offset.topLeft() - QPoint(0, menuHeight);
}

HWND CreateFromTemplate(const DlgTemplate& t, HINSTANCE inst, HWND parent, DLGPROC proc, LPARAM param, bool modal,
                        HWND* focusOut) {
  pfq::RegisterControlClasses();
  RegisterDialogClass();
  // A modeless WS_CHILD template makes a dialog inside its parent (a page).
  bool child = !modal && (t.style & WS_CHILD) && pfq::Find(parent);
  HWND owner = child ? parent : TopLevelOf(parent);
  // The template's size is the client area's; caption, frame and menu bar come around it.
  const QSize size = pfq::DialogUnitsToPixels(0, 0, t.cx, t.cy).size();
  DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD | WS_POPUP);
  style |= child ? DWORD{WS_CHILD} : DWORD{WS_POPUP};
  const DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  const QMargins frame = pfq::NonClientFrame(style, exStyle, child);
  const QPoint at = child ? pfq::DialogUnitsToPixels(t.x, t.y, 0, 0).topLeft() : QPoint(0, 0);
  HWND dlg = CreateWindowEx(exStyle, kDialogClass, t.caption ? t.caption : "", style, at.x(), at.y(),
                            size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom(),
                            owner, nullptr, inst, nullptr);
  Window* w = pfq::Find(dlg);
  if (!w) return nullptr;
  w->isDialog = true;
  w->modal = modal;
  w->templateName = t.name ? t.name : "";
  QWidget* widget = w->widget.data();
  if (widget && !child) {
    // A bare popup (no caption, no frame) the program places and sizes itself.
    const bool bare = !(t.style & (WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME));
    if ((t.style & WS_THICKFRAME) || bare)
      widget->resize(size);
    else
      widget->setFixedSize(size);
    Window* o = pfq::Find(owner);
    if (o && o->widget && o->widget->window()->windowHandle()) {
      widget->winId();
      if (widget->windowHandle()) widget->windowHandle()->setTransientParent(o->widget->window()->windowHandle());
    }
  }
  if (!child && (t.menu || (t.style & WS_VSCROLL))) {
    if (t.menu) w->menu = LoadMenu(inst, t.menu);
    pfq::AddDialogFrameParts(dlg);
  }
  if (widget && !child) {
    const int menuHeight = widget->height() - size.height();
    // setGeometry, unlike move, never counts the window system's frame in.
    widget->setGeometry(QRect(DialogPosition(t, owner, widget->size(), menuHeight, frame), widget->size()));
  }
  for (int i = 0; i < t.count; ++i) CreateControl(dlg, t.controls[i], inst);
  ConnectMnemonics(dlg);

  w->dlgProc = proc;
  HWND focus = FirstTabStop(dlg);
  LRESULT setFocus = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param);
  if (!IsWindow(dlg)) return nullptr;
  if (setFocus && focus) {
    SetFocus(focus);
    // The system's own first focus selects an edit's whole text.
    if (Window* f = pfq::Find(focus); f && qobject_cast<QLineEdit*>(f->widget.data()))
      SendMessage(focus, EM_SETSEL, 0, -1);
    if (focusOut) *focusOut = focus;
  }
  return dlg;
}

// Sends the focus to its control once the dialog is on screen.
void RestoreFocus(HWND dlg, HWND focus) {
  Window* d = pfq::Find(dlg);
  Window* f = pfq::Find(focus);
  if (!d || !f || !d->widget || !f->widget) return;
  if (!d->widget->focusWidget()) f->widget->setFocus(Qt::OtherFocusReason);
}

// The dialog is done when EndDialog was called or the window is gone.
bool DialogDone(HWND dlg, INT_PTR* result) {
  Window* w = pfq::Find(dlg);
  if (!w) return true;
  if (!w->ended) return false;
  *result = w->endResult;
  return true;
}

// Runs the program's queued messages, as GetMessage and DispatchMessage
// would; stops early when the dialog ends. False when WM_QUIT came.
bool RunQueuedMessages(HWND dlg, INT_PTR* result, bool* any) {
  MSG msg;
  *any = false;
  // A bound, so toolkit events keep flowing even when handlers post without end.
  for (int n = 0; n < 256 && !DialogDone(dlg, result); ++n) {
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    *any = true;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (!IsDialogMessage(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return true;
}

INT_PTR RunModalLoop(HWND dlg, const std::string& templateName) {
  INT_PTR result = 0;
  std::function<void(HWND)> script = pfq::TakeDialogScript(templateName);
  bool any = false;
  while (!DialogDone(dlg, &result)) {
    if (!RunQueuedMessages(dlg, &result, &any)) break;
    if (DialogDone(dlg, &result)) break;
    if (script) {
      pfq::ProcessEvents(false);
      if (!RunQueuedMessages(dlg, &result, &any) || DialogDone(dlg, &result)) break;
      auto run = std::move(script);
      script = nullptr;
      run(dlg);
      // A script that leaves the dialog open must not leave the test hanging.
      if (!DialogDone(dlg, &result)) {
        SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
        if (!DialogDone(dlg, &result)) EndDialog(dlg, IDCANCEL);
      }
      continue;
    }
    pfq::ProcessEvents(!any);
  }
  return result;
}

int MulDivRound(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Text of a control, whatever its length.
std::string ItemText(HWND control) {
  LRESULT length = SendMessage(control, WM_GETTEXTLENGTH, 0, 0);
  std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  LRESULT got = SendMessage(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, static_cast<LRESULT>(text.size()) - 1)));
  return text;
}

// The system's reading of a number: leading blanks, a '-' when signed, digits,
// trailing blanks; anything else, or a value out of range, is not a number.
bool ParseDlgInt(const std::string& text, BOOL isSigned, UINT* value) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    if (!isSigned) return false;
    negative = true;
    ++i;
  }
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  std::uint64_t v = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (v > 0xFFFFFFFFull) return false;
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i != text.size()) return false;
  if (isSigned) {
    if (negative ? v > 2147483648ull : v > 2147483647ull) return false;
    std::int64_t s = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    *value = static_cast<UINT>(static_cast<std::int32_t>(s));
  } else {
    *value = static_cast<UINT>(v);
  }
  return true;
}

}  // namespace

namespace pfq {

QRect DialogUnitsToPixels(short x, short y, short cx, short cy) {
  // Base units of the dialog font, as the system measures them: the average
  // width of the letters and the height of a line.
  QFontMetrics metrics(QApplication::font());
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  int baseX = std::max(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2);
  int baseY = std::max(1, metrics.height());
  return QRect(MulDivRound(x, baseX, 4), MulDivRound(y, baseY, 8), MulDivRound(cx, baseX, 4), MulDivRound(cy, baseY, 8));
}

}  // namespace pfq

void RegisterDialogTemplate(const DlgTemplate* dlg) {
  if (!dlg || !dlg->name) return;
  Templates()[pfq::ResourceKey(dlg->name)] = dlg;
}

void UnregisterDialogTemplate(const DlgTemplate* dlg) {
  if (!dlg || !dlg->name) return;
  auto it = Templates().find(pfq::ResourceKey(dlg->name));
  if (it != Templates().end() && it->second == dlg) Templates().erase(it);
}

namespace pfq {

const DlgTemplate* FindDialogTemplate(const char* name) { return FindTemplate(name); }

HWND CreateChildDialog(const DlgTemplate& t, HINSTANCE inst, HWND parent, DLGPROC proc, LPARAM param) {
  if (!pfq::Find(parent)) return nullptr;
  DlgTemplate child = t;
  child.style = (t.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP | WS_VISIBLE);
  return CreateFromTemplate(child, inst, parent, proc, param, false, nullptr);
}

INT_PTR RunDialogBox(const DlgTemplate& t, HINSTANCE inst, HWND parent, DLGPROC proc, LPARAM param,
                     const std::string& scriptName) {
  HWND focus = nullptr;
  HWND dlg = CreateFromTemplate(t, inst, parent, proc, param, true, &focus);
  if (!dlg) return -1;
  NoteDialogOpened(scriptName);
  // The owner takes no input while the dialog runs.
  HWND owner = TopLevelOf(parent);
  bool reenable = owner && IsWindowEnabled(owner);
  if (reenable) EnableWindow(owner, FALSE);
  INT_PTR result = 0;
  if (!DialogDone(dlg, &result)) {
    ShowWindow(dlg, SW_SHOW);
    if (focus) RestoreFocus(dlg, focus);
    result = RunModalLoop(dlg, scriptName);
  }
  if (reenable && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  return result;
}

}  // namespace pfq

INT_PTR DialogBoxParam(HINSTANCE inst, const char* templateName, HWND parent, DLGPROC proc, LPARAM param) {
  const DlgTemplate* t = FindTemplate(templateName);
  if (!t) return -1;
  return pfq::RunDialogBox(*t, inst, parent, proc, param, t->name ? t->name : "");
}

HWND CreateDialogParam(HINSTANCE inst, const char* templateName, HWND parent, DLGPROC proc, LPARAM param) {
  const DlgTemplate* t = FindTemplate(templateName);
  if (!t) return nullptr;
  HWND focus = nullptr;
  HWND dlg = CreateFromTemplate(*t, inst, parent, proc, param, false, &focus);
  if (!dlg) return nullptr;
  Window* w = pfq::Find(dlg);
  if ((t->style & WS_VISIBLE) && w && !w->ended) {
    ShowWindow(dlg, SW_SHOW);
    if (focus) RestoreFocus(dlg, focus);
  }
  return dlg;
}

BOOL EndDialog(HWND dlg, INT_PTR result) {
  Window* w = pfq::Find(dlg);
  if (!w || !w->isDialog) return FALSE;
  w->ended = true;
  w->endResult = result;
  // A modeless dialog only hides; a modal one is destroyed when its loop ends.
  ShowWindow(dlg, SW_HIDE);
  return TRUE;
}

BOOL IsDialogMessage(HWND dlg, MSG* msg) {
  if (!msg || !pfq::Find(dlg) || !BelongsTo(msg->hwnd, dlg)) return FALSE;
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    HWND focus = GetFocus();
    DialogKey(dlg, static_cast<UINT>(msg->wParam), focus ? focus : msg->hwnd);
    return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE: {
      // The close box works as the Cancel button, unless that is disabled.
      HWND cancel = GetDlgItem(dlg, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_INITDIALOG:
    case WM_COMMAND:
      return 0;
    default:
      return DefWindowProc(dlg, msg, wParam, lParam);
  }
}

BOOL MapDialogRect(HWND dlg, RECT* rect) {
  pfq::Window* w = pfq::Find(dlg);
  if (!w || !w->isDialog || !rect) return FALSE;
  const auto Yksikot = [](LONG arvo) { return static_cast<short>(std::clamp<LONG>(arvo, -32768, 32767)); };
  const QRect alku = pfq::DialogUnitsToPixels(Yksikot(rect->left), Yksikot(rect->top), 0, 0);
  const QRect loppu = pfq::DialogUnitsToPixels(Yksikot(rect->right), Yksikot(rect->bottom), 0, 0);
  *rect = RECT{alku.left(), alku.top(), loppu.left(), loppu.top()};
  return TRUE;
}

HWND GetDlgItem(HWND dlg, int id) { return pfq::Find(dlg) ? pfq::FindChild(dlg, id) : nullptr; }

BOOL SetDlgItemText(HWND dlg, int id, const char* text) {
  HWND control = GetDlgItem(dlg, id);
  if (!control) return FALSE;
  return SendMessage(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

UINT GetDlgItemText(HWND dlg, int id, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  HWND control = GetDlgItem(dlg, id);
  if (!control) {
    buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(SendMessage(control, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  std::string text = isSigned ? std::to_string(static_cast<std::int32_t>(value)) : std::to_string(value);
  return SetDlgItemText(dlg, id, text.c_str());
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned) {
  if (ok) *ok = FALSE;
  HWND control = GetDlgItem(dlg, id);
  if (!control) return 0;
  UINT value = 0;
  if (!ParseDlgInt(ItemText(control), isSigned, &value)) return 0;
  if (ok) *ok = TRUE;
  return value;
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dlg, id);
  return control ? SendMessage(control, msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dlg, int id, UINT state) {
  HWND control = GetDlgItem(dlg, id);
  if (!control) return FALSE;
  SendMessage(control, BM_SETCHECK, state, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  HWND control = GetDlgItem(dlg, id);
  return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dlg, int firstId, int lastId, int checkId) {
  if (!pfq::Find(dlg)) return FALSE;
  for (int id = firstId; id <= lastId; ++id) {
    HWND control = GetDlgItem(dlg, id);
    if (control) SendMessage(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}
