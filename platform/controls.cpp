// The built-in control classes of dialogs: BUTTON, EDIT, STATIC, COMBOBOX
// and LISTBOX. Each is a Qt widget driven by a window procedure that answers
// the control messages, and reports the operator's actions to its parent as
// WM_COMMAND notifications. Changes the program makes through messages do not
// notify, except the text of an edit field (EN_CHANGE), as the program expects.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextOption>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <cstring>
#include "platform/gdi.h"
#include "platform/qt_internal.h"

namespace pfq {

// Builds the Qt widget behind each dialog control class and answers the Win32 control messages on
// it. BuiltinClasses pairs a class name with a Make function, which creates the widget and
// connects its signals, and a Proc, which finds the widget from the handle. Operator actions go
// the other way: a signal or event handler calls NotifyParent, which sends WM_COMMAND
// synchronously and does nothing when either window is gone or being destroyed. Setters block the
// widget's signals so that program changes do not come back as operator actions. Owner-drawn
// controls get their picture from the parent through OwnerDrawn.
void NotifyParent(HWND control, WORD code) {
  Window* w = Find(control);
  if (!w || w->destroying || !w->parent) return;
  Window* parent = Find(w->parent);
  if (!parent || parent->destroying) return;
  SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->ctrlId), code),
              reinterpret_cast<LPARAM>(control));
}

}  // namespace pfq

namespace {

using pfq::Window;

// For Qt callbacks, which may still arrive while the window is being torn down: unlike Find alone,
// this also gives null for a window marked as being destroyed.
Window* Live(HWND h) {
  Window* w = pfq::Find(h);
  return (w && !w->destroying) ? w : nullptr;
}

using pfq::WidgetOf;

// The pointer may be null; the message handlers take that as an empty text.
const char* TextArg(LPARAM lParam) { return reinterpret_cast<const char*>(lParam); }

// WM_GETTEXT: wParam is the buffer size including the terminating NUL.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || size == 0) return 0;
  // A text that does not fit is cut to leave room for the NUL: "COM12" into a buffer of 4 gives
  // "COM" and returns 3.
  std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

// LB_GETTEXT / CB_GETLBTEXT: the caller's buffer is big enough by contract.
LRESULT CopyItemText(const QString& text, LPARAM buffer) {
  // The length returned is that of the converted text, without the NUL, and matches what
  // LB_GETTEXTLEN and CB_GETLBTEXTLEN report. A caller sizing its buffer by those needs one more
  // byte.
  std::string s = pfq::FromQt(text);
  char* out = reinterpret_cast<char*>(buffer);
  if (out) {
    std::memcpy(out, s.data(), s.size());
    out[s.size()] = '\0';
  }
  return static_cast<LRESULT>(s.size());
}

void SetFocusPolicy(QWidget* widget, DWORD style) {
  // Without WS_TABSTOP the control is skipped by the Tab key but still takes the focus on a click.
  widget->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
}

// A start index for the find messages: -1 (or out of range) searches the whole
// list from the top, otherwise from the item after start, wrapping round.
int FindItem(int count, const std::function<QString(int)>& textAt, WPARAM startArg, const QString& text,
             bool exact) {
  int start = static_cast<int>(startArg);
  // With 5 items and start 3 the order is 4, 0, 1, 2, 3, so the start item itself is tried last.
  // From the last item, 4, first becomes 5 and the modulo below brings it round to 0.
  int first = (start < 0 || start >= count) ? 0 : start + 1;
  for (int k = 0; k < count; ++k) {
    int i = (first + k) % count;
    QString item = textAt(i);
    // Without exact the text need only be the beginning of the item; case is ignored both ways.
    bool match = exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive);
    if (match) return i;
  }
  return -1;
}

// Sorted lists keep equal texts in the order they came.
int SortedPosition(int count, const std::function<QString(int)>& textAt, const QString& text) {
  // Binary search for the place after the last item not greater than text. In "a", "b", "b", "c"
  // the text "B" gets position 3. It relies on the items already being in this same
  // case-insensitive order.
  int lo = 0, hi = count;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (QString::compare(textAt(mid), text, Qt::CaseInsensitive) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

using pfq::OwnerDrawn;

// ---- BUTTON ------------------------------------------------------------------

DWORD ButtonType(DWORD style) { return style & 0xF; }
// The kind of a button is a number in the low four style bits, not a set of flags, so it is
// compared whole and never tested bit by bit.
bool IsCheckType(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// The radio buttons of the group a radio button belongs to: from the nearest
// sibling at or before it that has WS_GROUP, up to the next one with WS_GROUP.
std::vector<HWND> RadioGroup(HWND radio) {
  // With siblings A (WS_GROUP), B, C and an OK button (WS_GROUP), asking for any of the radio
  // buttons A, B or C gives all three. The result includes the button asked about, and is empty
  // when the window or its parent cannot be found.
  std::vector<HWND> group;
  Window* w = pfq::Find(radio);
  if (!w || !w->parent) return group;
  std::vector<HWND> siblings;
  for (HWND h : pfq::Children(w->parent)) {
    Window* s = pfq::Find(h);
    if (s && (s->style & WS_CHILD)) siblings.push_back(h);
  }
  auto it = std::find(siblings.begin(), siblings.end(), radio);
  if (it == siblings.end()) return group;
  std::size_t pos = static_cast<std::size_t>(it - siblings.begin());
  // The backward search starts at the button itself, so one that carries WS_GROUP begins its own
  // group. The forward search starts one past it for the same reason. With no WS_GROUP among the
  // siblings the range is all of them.
  std::size_t begin = pos;
  while (begin > 0 && !(pfq::Find(siblings[begin])->style & WS_GROUP)) --begin;
  std::size_t end = pos + 1;
  while (end < siblings.size() && !(pfq::Find(siblings[end])->style & WS_GROUP)) ++end;
  for (std::size_t i = begin; i < end; ++i) {
    Window* s = pfq::Find(siblings[i]);
    // Other controls inside the range, such as a label between two radio buttons, are left out but
    // do not end the group.
    if (s->cls && s->cls->name == "BUTTON" && IsRadioType(ButtonType(s->style))) group.push_back(siblings[i]);
  }
  return group;
}

// Qt calls nextCheckState on a click before it emits clicked, so a parent that answers BN_CLICKED
// with BM_GETCHECK reads the new state. For BS_CHECKBOX and BS_3STATE nothing changes here, and
// the parent sets the state itself with BM_SETCHECK.
class CheckButton : public QCheckBox {
 public:
  CheckButton(HWND h, QWidget* parent) : QCheckBox(parent), h_(h) {}

 protected:
  // Only the automatic kinds change their own state when clicked.
  void nextCheckState() override {
    Window* w = Live(h_);
    if (!w) return;
    DWORD type = ButtonType(w->style);
    if (type == BS_AUTOCHECKBOX) {
      setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    } else if (type == BS_AUTO3STATE) {
      // The cycle is unchecked, checked, indeterminate, and back to unchecked.
      Qt::CheckState next = checkState() == Qt::Unchecked ? Qt::Checked
                            : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                          : Qt::Unchecked;
      setCheckState(next);
    }
  }

 private:
  HWND h_;
};

class RadioButton : public QRadioButton {
 public:
  // Qt's own exclusivity would join all radio buttons under one parent widget and know nothing of
  // WS_GROUP. It is off, and nextCheckState clears the rest of the group instead.
  RadioButton(HWND h, QWidget* parent) : QRadioButton(parent), h_(h) { setAutoExclusive(false); }

 protected:
  void nextCheckState() override {
    Window* w = Live(h_);
    if (!w || ButtonType(w->style) != BS_AUTORADIOBUTTON) return;
    // Checked directly and never toggled, so a click on the button already chosen leaves it
    // chosen.
    setChecked(true);
    for (HWND other : RadioGroup(h_)) {
      Window* o = pfq::Find(other);
      // Only automatic radio buttons are cleared; a plain BS_RADIOBUTTON in the group is left to
      // the program. Clearing by message sends no BN_CLICKED, so the parent hears only of the
      // button clicked.
      if (other != h_ && o && ButtonType(o->style) == BS_AUTORADIOBUTTON) SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }

 private:
  HWND h_;
};

// A push button its parent draws (BS_OWNERDRAW): held down it is
// ODS_SELECTED, with the focus ODS_FOCUS, disabled ODS_DISABLED.
class OwnerDrawButton : public QPushButton {
 public:
  OwnerDrawButton(HWND h, QWidget* parent) : QPushButton(parent), h_(h) {}

 protected:
  // QPushButton's own painting is not called, so frame, text and focus mark are all the parent's
  // to draw. It reads the state from the flags passed here.
  void paintEvent(QPaintEvent*) override {
    const UINT tila = (isDown() ? ODS_SELECTED : 0u) | (hasFocus() ? ODS_FOCUS : 0u) | (isEnabled() ? 0u : ODS_DISABLED);
    const QImage kuva = OwnerDrawn(h_, ODT_BUTTON, 0, tila, 0, size(), palette().color(QPalette::Button));
    if (kuva.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, kuva);
  }

 private:
  HWND h_;
};

QWidget* MakeButton(Window& w, QWidget* parent) {
  HWND h = w.handle;
  DWORD type = ButtonType(w.style);
  QString text = pfq::ToQt(w.text);
  // A group box is no QAbstractButton, so it returns before the shared set-up: it takes no focus
  // and sends no BN_CLICKED.
  if (type == BS_GROUPBOX) {
    auto* box = new QGroupBox(text, parent);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
  }
  QAbstractButton* button;
  if (IsCheckType(type)) {
    auto* check = new CheckButton(h, parent);
    check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    button = check;
  } else if (IsRadioType(type)) {
    button = new RadioButton(h, parent);
  } else if (type == BS_OWNERDRAW) {
    button = new OwnerDrawButton(h, parent);
  } else {
    auto* push = new QPushButton(parent);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    button = push;
  }
  button->setText(text);
  SetFocusPolicy(button, w.style);
  // The handle is captured, not the Window reference, so NotifyParent can look the window up
  // afresh and notice that it is gone. With the button as context object the connection ends with
  // the button.
  QObject::connect(button, &QAbstractButton::clicked, button, [h] { pfq::NotifyParent(h, BN_CLICKED); });
  return button;
}

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = pfq::Find(h);
  QWidget* widget = w ? w->widget.data() : nullptr;
  if (!widget) return DefWindowProc(h, msg, wParam, lParam);
  // Null for a group box, so every use of button below is checked. Likewise check is set only for
  // the check box kinds.
  auto* button = dynamic_cast<QAbstractButton*>(widget);
  auto* check = dynamic_cast<QCheckBox*>(widget);
  switch (msg) {
    case WM_SETTEXT: {
      // The window's text is the master copy: WM_GETTEXT and its length are answered from it and
      // not from the widget.
      w->text = TextArg(lParam) ? TextArg(lParam) : "";
      QString text = pfq::ToQt(w->text);
      if (button) button->setText(text);
      if (auto* box = dynamic_cast<QGroupBox*>(widget)) box->setTitle(text);
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case BM_GETCHECK:
      if (check) {
        switch (check->checkState()) {
          case Qt::Checked: return BST_CHECKED;
          case Qt::PartiallyChecked: return BST_INDETERMINATE;
          default: return BST_UNCHECKED;
        }
      }
      // Radio buttons are answered here. A push button is not checkable and reads as
      // BST_UNCHECKED.
      return (button && button->isCheckable() && button->isChecked()) ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK: {
      QSignalBlocker block(widget);
      if (check) {
        // BST_INDETERMINATE on a two-state box falls through to unchecked, since only the two
        // 3-state kinds are made tristate.
        Qt::CheckState state = wParam == BST_CHECKED ? Qt::Checked
                               : (wParam == BST_INDETERMINATE && check->isTristate()) ? Qt::PartiallyChecked
                                                                                      : Qt::Unchecked;
        check->setCheckState(state);
      } else if (auto* radio = dynamic_cast<QRadioButton*>(widget)) {
        radio->setChecked(wParam == BST_CHECKED);
      }
      return 0;
    }
    case BM_GETSTATE: {
      // The check state is the base value, and the pushed and focus flags are added to it.
      UINT tila = static_cast<UINT>(SendMessage(h, BM_GETCHECK, 0, 0));
      if (button && button->isDown()) tila |= BST_PUSHED;
      if (widget->hasFocus()) tila |= BST_FOCUS;
      return static_cast<LRESULT>(tila);
    }
    case BM_SETSTATE:
      if (button) button->setDown(wParam != 0);
      return 0;
    // Signals are not blocked here, unlike in BM_SETCHECK, since clicked has to reach
    // NotifyParent. Qt ignores click() on a disabled button.
    case BM_CLICK:
      // The operator's click: the state changes and BN_CLICKED goes out.
      if (button) button->click();
      return 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ---- EDIT ----------------------------------------------------------------------

// Typed text: ES_UPPERCASE / ES_LOWERCASE convert, ES_NUMBER refuses
// characters other than digits. Text the program sets is not checked; the
// toolkit then lets typing go on in a field that holds other characters.
class EditValidator : public QValidator {
 public:
  EditValidator(HWND h, QObject* parent) : QValidator(parent), h_(h) {}
  // Runs on each edit and may rewrite input in place, which is how the case conversion shows while
  // typing. An empty text is Acceptable, so a number field can be cleared.
  State validate(QString& input, int&) const override {
    Window* w = Live(h_);
    if (!w) return Acceptable;
    if (w->style & ES_UPPERCASE) input = input.toUpper();
    if (w->style & ES_LOWERCASE) input = input.toLower();
    // The edit is refused as a whole: typing "a" after "12" leaves "12". A minus sign, a decimal
    // point or a space counts as a non-digit too.
    if ((w->style & ES_NUMBER) &&
        std::any_of(input.begin(), input.end(), [](QChar c) { return c < QChar('0') || c > QChar('9'); }))
      return Invalid;
    return Acceptable;
  }

 private:
  HWND h_;
};

// Adds focus notices to any widget class that can be built from a parent alone. The codes are
// parameters because edit fields and combo boxes report the same events under different numbers,
// EN_ and CBN_. The base class handles the event first, so the widget is up to date when the
// parent reacts.
template <class Base>
class FocusNotifying : public Base {
 public:
  FocusNotifying(HWND h, WORD setCode, WORD killCode, QWidget* parent)
      : Base(parent), h_(h), setCode_(setCode), killCode_(killCode) {}

 protected:
  // A popup (a context menu, the combo's own list) does not take the focus
  // away as far as the program is concerned.
  void focusInEvent(QFocusEvent* e) override {
    Base::focusInEvent(e);
    if (e->reason() != Qt::PopupFocusReason) pfq::NotifyParent(h_, setCode_);
  }
  void focusOutEvent(QFocusEvent* e) override {
    Base::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason) pfq::NotifyParent(h_, killCode_);
  }
  HWND h_;

 private:
  WORD setCode_, killCode_;
};

using EditLine = FocusNotifying<QLineEdit>;

// QPlainTextEdit has no maximum length of its own, so limit is kept here and applied by the
// textChanged handler and by SetEditWidgetText. It counts the widget's characters, where a line
// break is one and not the two of "\r\n".
class EditArea : public FocusNotifying<QPlainTextEdit> {
 public:
  EditArea(HWND h, QWidget* parent) : FocusNotifying<QPlainTextEdit>(h, EN_SETFOCUS, EN_KILLFOCUS, parent) {}
  int limit = 0;  // 0 = no limit
};

bool IsMultiline(const Window& w) { return (w.style & ES_MULTILINE) != 0; }

// Multi-line text is "\r\n" separated at the API.
QString ToEditText(const Window& w, const char* text) {
  // The counterpart of FromEditText: "a\r\nb", four characters at the API, is three in the widget
  // and four again when read. The style's case conversion is applied here because text the program
  // sets does not pass through the typing path.
  QString s = pfq::ToQt(text ? text : "");
  if (IsMultiline(w)) s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (w.style & ES_UPPERCASE) s = s.toUpper();
  if (w.style & ES_LOWERCASE) s = s.toLower();
  return s;
}

std::string FromEditText(const Window& w, QString s) {
  if (IsMultiline(w)) s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return pfq::FromQt(s);
}

QString EditWidgetText(QWidget* widget) {
  if (auto* line = dynamic_cast<QLineEdit*>(widget)) return line->text();
  if (auto* area = dynamic_cast<QPlainTextEdit*>(widget)) return area->toPlainText();
  return {};
}

// Puts text into an edit widget without its change signal.
void SetEditWidgetText(QWidget* widget, const QString& text) {
  // With the signal blocked, the handler that stores the text in the window does not run either.
  // Callers therefore read the widget back into w.text afterwards.
  QSignalBlocker block(widget);
  if (auto* line = dynamic_cast<QLineEdit*>(widget)) line->setText(text);
  // A line edit needs no cutting here, as its maxLength does that.
  if (auto* area = dynamic_cast<EditArea*>(widget))
    area->setPlainText(area->limit > 0 ? text.left(area->limit) : text);
}

void ApplyEditStyle(Window& w, QWidget* widget) {
  // ES_RIGHT wins when both alignment bits are set.
  Qt::Alignment align = (w.style & ES_RIGHT) ? Qt::AlignRight : (w.style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  if (auto* line = dynamic_cast<QLineEdit*>(widget)) {
    line->setReadOnly(w.style & ES_READONLY);
    line->setEchoMode((w.style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    line->setAlignment(align | Qt::AlignVCenter);
  } else if (auto* area = dynamic_cast<QPlainTextEdit*>(widget)) {
    area->setReadOnly(w.style & ES_READONLY);
  }
}

QWidget* MakeEdit(Window& w, QWidget* parent) {
  HWND h = w.handle;
  QWidget* widget;
  if (IsMultiline(w)) {
    auto* area = new EditArea(h, parent);
    // Tab moves to the next control, as in the rest of a dialog, and does not insert a tab
    // character.
    area->setTabChangesFocus(true);
    // A horizontal scroll bar means long lines run on; without one they wrap at the widget's
    // width.
    area->setLineWrapMode((w.style & WS_HSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    QObject::connect(area, &QPlainTextEdit::textChanged, area, [h, area] {
      Window* win = Live(h);
      if (!win) return;
      // The operator's typing: case conversion and the limit, then the notice.
      QString text = area->toPlainText();
      QString fixed = text;
      if (win->style & ES_UPPERCASE) fixed = fixed.toUpper();
      if (win->style & ES_LOWERCASE) fixed = fixed.toLower();
      if (area->limit > 0 && fixed.size() > area->limit) fixed.truncate(area->limit);
      if (fixed != text) {
        // setPlainText puts the caret at the start, so its place is saved and restored, held
        // within the new length. With a limit of 10, an eleventh character typed at the end is cut
        // and the caret goes from 11 to 10. The blocker keeps this correction from entering the
        // handler again.
        int pos = std::min<int>(area->textCursor().position(), fixed.size());
        QSignalBlocker block(area);
        area->setPlainText(fixed);
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(pos);
        area->setTextCursor(cursor);
      }
      // Stored before the notice goes out, because the parent may read the text while handling
      // EN_CHANGE.
      win->text = FromEditText(*win, fixed);
      pfq::NotifyParent(h, EN_CHANGE);
    });
    widget = area;
  } else {
    auto* line = new EditLine(h, EN_SETFOCUS, EN_KILLFOCUS, parent);
    line->setValidator(new EditValidator(h, line));
    // The same ceiling that EM_LIMITTEXT restores when it is given 0.
    line->setMaxLength(32767);
    QObject::connect(line, &QLineEdit::textChanged, line, [h](const QString& text) {
      Window* win = Live(h);
      if (!win) return;
      win->text = FromEditText(*win, text);
      pfq::NotifyParent(h, EN_CHANGE);
    });
    widget = line;
  }
  ApplyEditStyle(w, widget);
  SetEditWidgetText(widget, ToEditText(w, w.text.c_str()));
  // Read back, since case conversion or the length limit may have changed what was asked for. The
  // window must hold what the widget shows.
  w.text = FromEditText(w, EditWidgetText(widget));
  SetFocusPolicy(widget, w.style);
  return widget;
}

LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = pfq::Find(h);
  QWidget* widget = w ? w->widget.data() : nullptr;
  if (!widget) return DefWindowProc(h, msg, wParam, lParam);
  auto* line = dynamic_cast<QLineEdit*>(widget);
  auto* area = dynamic_cast<EditArea*>(widget);
  switch (msg) {
    case WM_SETTEXT:
      // As the system's edit field does, a text set by the program notifies too.
      SetEditWidgetText(widget, ToEditText(*w, TextArg(lParam)));
      w->text = FromEditText(*w, EditWidgetText(widget));
      pfq::NotifyParent(h, EN_CHANGE);
      return TRUE;
    case WM_GETTEXT:
      // Taken from the widget and converted, so line breaks come out as "\r\n" and the length
      // message counts them that way too.
      return CopyText(FromEditText(*w, EditWidgetText(widget)), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(FromEditText(*w, EditWidgetText(widget)).size());
    case EM_LIMITTEXT: {
      // 0 and anything above 32767 mean no special limit: 40000 becomes 0, which gives a line edit
      // 32767 and leaves a multi-line field unlimited. A longer text already in a multi-line field
      // stays until its next change.
      int limit = (wParam == 0 || wParam > 32767) ? 0 : static_cast<int>(wParam);
      if (line) line->setMaxLength(limit == 0 ? 32767 : limit);
      if (area) area->limit = limit;
      return 0;
    }
    case EM_SETREADONLY:
      if (wParam)
        w->style |= ES_READONLY;
      else
        w->style &= ~static_cast<DWORD>(ES_READONLY);
      // The style bit is changed first because ApplyEditStyle derives the widget's state from it.
      ApplyEditStyle(*w, widget);
      return TRUE;
    case EM_SETSEL: {
      int length = static_cast<int>(EditWidgetText(widget).size());
      int start = static_cast<int>(wParam);
      int end = static_cast<int>(lParam);
      if (start < 0) {  // no selection, caret stays
        if (line) line->deselect();
        if (area) {
          QTextCursor c = area->textCursor();
          c.clearSelection();
          area->setTextCursor(c);
        }
        return 0;
      }
      // An end of -1 means the end of the text, so 0 and -1 select everything. In a text of 5
      // characters, 2 to 99 becomes 2 to 5.
      if (end < 0 || end > length) end = length;
      start = std::min(start, length);
      if (line) line->setSelection(start, end - start);
      if (area) {
        QTextCursor c = area->textCursor();
        // The first setPosition places the anchor and the second moves only the caret, which
        // leaves the range between them selected.
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        area->setTextCursor(c);
      }
      return 0;
    }
    case EM_GETSEL: {
      int start = 0, end = 0;
      if (line) {
        if (line->hasSelectedText()) {
          start = line->selectionStart();
          end = start + static_cast<int>(line->selectedText().size());
        } else {
          // Without a selection both ends are the caret, so a caller can use this message to find
          // it.
          start = end = line->cursorPosition();
        }
      } else if (area) {
        start = area->textCursor().selectionStart();
        end = area->textCursor().selectionEnd();
      }
      // Either pointer may be null. The return value packs both ends into 16 bits each, while the
      // pointers receive them in full.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ---- STATIC ----------------------------------------------------------------------

// A static whose owner draws it (SS_OWNERDRAW).
class OwnerDrawStatic : public QWidget {
 public:
  OwnerDrawStatic(HWND h, QWidget* parent) : QWidget(parent), h_(h) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // Nothing but the background colour is supplied; the state is always 0, as a static has no
    // focus or pressed state to show.
    const QImage kuva = OwnerDrawn(h_, ODT_STATIC, 0, 0, 0, size(), palette().color(QPalette::Window));
    if (kuva.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, kuva);
  }

 private:
  HWND h_;
};

// The style's type bits decide what the window text means: words for an ordinary label, or the
// name of a picture for SS_BITMAP.
QWidget* MakeStatic(Window& w, QWidget* parent) {
  if ((w.style & SS_TYPEMASK) == SS_OWNERDRAW) {
    auto* oma = new OwnerDrawStatic(w.handle, parent);
    oma->setFocusPolicy(Qt::NoFocus);
    return oma;
  }
  auto* label = new QLabel(parent);
  label->setFocusPolicy(Qt::NoFocus);
  if ((w.style & SS_TYPEMASK) == SS_BITMAP) {
    // When no picture comes back the label simply stays empty.
    const QImage kuva = pfq::BitmapStrip(w.text.c_str(), true);
    if (!kuva.isNull()) label->setPixmap(QPixmap::fromImage(kuva));
    return label;
  }
  if ((w.style & SS_TYPEMASK) == SS_ICON) return label;
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  // Otherwise Qt would guess the format, and a text that looks like markup would be shown as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  label->setText(pfq::ToQt(w.text));
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

LRESULT StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = pfq::Find(h);
  // An owner-drawn static is a plain QWidget and not a QLabel, so it is served before the label
  // cast below, which would send it to DefWindowProc.
  if (w && dynamic_cast<OwnerDrawStatic*>(w->widget.data())) {
    // The owner draws the text it reads back: keep it and draw again.
    if (msg == WM_SETTEXT) {
      w->text = TextArg(lParam) ? TextArg(lParam) : "";
      // Only schedules a repaint; the owner gets WM_DRAWITEM when the paint event comes, after the
      // new text is in place.
      w->widget->update();
      return TRUE;
    }
    if (msg == WM_GETTEXT) return CopyText(w->text, wParam, lParam);
    if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(w->text.size());
    return DefWindowProc(h, msg, wParam, lParam);
  }
  auto* label = w ? dynamic_cast<QLabel*>(w->widget.data()) : nullptr;
  if (!label) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case WM_SETTEXT:
      w->text = TextArg(lParam) ? TextArg(lParam) : "";
      label->setText(pfq::ToQt(w->text));
      return TRUE;
    case WM_GETTEXT:
      return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ---- COMBOBOX ----------------------------------------------------------------------

class ComboWidget : public FocusNotifying<QComboBox> {
 public:
  ComboWidget(HWND h, QWidget* parent) : FocusNotifying<QComboBox>(h, CBN_SETFOCUS, CBN_KILLFOCUS, parent) {}
  // The notice goes out before the list opens, so a parent that fills the list on CBN_DROPDOWN has
  // it ready in time.
  void showPopup() override {
    if (alwaysOpen) return;  // its list shows already
    pfq::NotifyParent(h_, CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  bool alwaysOpen = false;
  void hidePopup() override {
    if (alwaysOpen) return;  // nothing dropped, nothing to close
    QComboBox::hidePopup();
    pfq::NotifyParent(h_, CBN_CLOSEUP);
  }
};

bool ComboEditable(DWORD style) {
  // The two low style bits hold the kind as a number; the third kind, CBS_DROPDOWNLIST, has no
  // edit field.
  DWORD kind = style & 3;
  return kind == CBS_SIMPLE || kind == CBS_DROPDOWN;
}

// CBS_SIMPLE: the edit with its list always open under it, the two over one
// model. A click in the list chooses (CBN_SELCHANGE), a double click then
// tells CBN_DBLCLK, as only this kind of combo box does.
class OpenComboWidget : public QWidget {
 public:
  OpenComboWidget(HWND h, QWidget* parent) : QWidget(parent), combo(new ComboWidget(h, this)), list(new QListView(this)) {
    combo->alwaysOpen = true;
    // No arrow: there is no list to drop down.
    combo->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"));
    // With a shared model, items added to or removed from the combo box appear in the list with no
    // copying; only the choice has to be kept in step, by Sync and the handler below.
    list->setModel(combo->model());
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(combo);
    layout->addWidget(list, 1);
    // Focus given to the container goes on to the combo box, whose focus events make the CBN_
    // notices.
    setFocusProxy(combo);
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, list,
                     [this, h](const QModelIndex& now) {
                       // Three changes are not the operator's choice: one made by Sync, a cleared
                       // current item, and a row the combo box already has.
                       if (syncing_ || !now.isValid() || now.row() == combo->currentIndex()) return;
                       {
                         QSignalBlocker block(combo);
                         combo->setCurrentIndex(now.row());
                         combo->setEditText(combo->itemText(now.row()));
                       }
                       pfq::NotifyParent(h, CBN_SELCHANGE);
                     });
    QObject::connect(list, &QListView::doubleClicked, list, [h] { pfq::NotifyParent(h, CBN_DBLCLK); });
  }
  // The list shows the combo box's choice after the program changed it.
  void Sync() {
    // A flag and not a signal blocker, because the view itself listens to its selection model and
    // would not repaint if those signals were blocked. The handler in the constructor tests the
    // flag, so showing the program's choice sends no CBN_SELCHANGE.
    syncing_ = true;
    const int row = combo->currentIndex();
    if (row >= 0)
      list->setCurrentIndex(combo->model()->index(row, combo->modelColumn()));
    else
      list->selectionModel()->clear();
    syncing_ = false;
  }
  ComboWidget* combo;
  QListView* list;

 private:
  bool syncing_ = false;
};

// For CBS_SIMPLE the widget returned is the container, while all set-up is done on the combo box
// inside it. ComboProc unwraps it the same way.
QWidget* MakeCombo(Window& w, QWidget* parent) {
  HWND h = w.handle;
  OpenComboWidget* open = (w.style & 3) == CBS_SIMPLE ? new OpenComboWidget(h, parent) : nullptr;
  ComboWidget* combo = open ? open->combo : new ComboWidget(h, parent);
  combo->setEditable(ComboEditable(w.style));
  // Without this, Enter in the edit field would add the typed text to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(12);
  if (QLineEdit* edit = combo->lineEdit()) {
    // Qt gives an editable combo box a completer by default, which would finish typed text from
    // the list.
    combo->setCompleter(nullptr);
    edit->setMaxLength(32767);
    {
      QSignalBlocker block(edit);
      edit->setText(pfq::ToQt(w.text));
    }
    // textEdited comes from typing only, so setting the edit text from the program sends no
    // CBN_EDITCHANGE.
    QObject::connect(edit, &QLineEdit::textEdited, combo, [h] { pfq::NotifyParent(h, CBN_EDITCHANGE); });
  }
  // activated comes only from the operator's choice, never from the program.
  QObject::connect(combo, &QComboBox::activated, combo, [h] { pfq::NotifyParent(h, CBN_SELCHANGE); });
  SetFocusPolicy(combo, w.style);
  if (open) return open;
  return combo;
}

// Qt selects the first item of an empty list when one is added, and moves
// the selection off a removed item; the program expects neither.
void ComboInsert(QComboBox* combo, int index, const QString& text) {
  // Choice and typed text are noted first, since Qt's automatic selection of the first item would
  // overwrite both. With "x" typed over an empty list, adding an item leaves no choice and "x" in
  // the field.
  int current = combo->currentIndex();
  QString editText = combo->isEditable() ? combo->currentText() : QString();
  combo->insertItem(index, text);
  // Gives every new item a value of 0, which CB_GETITEMDATA reports until the program sets
  // another.
  combo->setItemData(index, QVariant::fromValue<qlonglong>(0), Qt::UserRole);
  // Needed only if nothing was chosen before. An existing choice is moved along by Qt: inserting
  // at 0 while item 2 is chosen makes it 3.
  if (current < 0 && combo->currentIndex() >= 0) {
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(editText);
  }
}

void ComboRemove(QComboBox* combo, int index) {
  int current = combo->currentIndex();
  QString editText = combo->isEditable() ? combo->currentText() : QString();
  combo->removeItem(index);
  // Only removing the chosen item needs repair: it ends with no choice and the edit text kept.
  // Removing an earlier item just shifts the index.
  if (current == index) {
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(editText);
  }
}

LRESULT ComboMessage(Window* w, QComboBox* combo, HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT ComboProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = pfq::Find(h);
  auto* open = w ? dynamic_cast<OpenComboWidget*>(w->widget.data()) : nullptr;
  auto* combo = open ? open->combo : w ? dynamic_cast<QComboBox*>(w->widget.data()) : nullptr;
  if (!combo) return DefWindowProc(h, msg, wParam, lParam);
  const LRESULT result = ComboMessage(w, combo, h, msg, wParam, lParam);
  // Done after every message, so no case in ComboMessage has to remember the open list of a
  // CBS_SIMPLE box.
  if (open) open->Sync();
  return result;
}

LRESULT ComboMessage(Window* w, QComboBox* combo, HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Holds for the whole message. NotifyParent is a direct call and not a signal, so
  // CB_SHOWDROPDOWN can still lead to CBN_DROPDOWN.
  QSignalBlocker block(combo);
  // The count before the message acts, so it is also the position of an appended item. Cases that
  // remove an item ask the widget again.
  int count = combo->count();
  auto textAt = [combo](int i) { return combo->itemText(i); };
  // The cast to int turns an index of -1, all bits set in a WPARAM, back into a negative number.
  auto valid = [count](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
  int index = static_cast<int>(wParam);
  switch (msg) {
    case CB_ADDSTRING: {
      QString text = pfq::ToQt(TextArg(lParam) ? TextArg(lParam) : "");
      int at = (w->style & CBS_SORT) ? SortedPosition(count, textAt, text) : count;
      ComboInsert(combo, at, text);
      return at;
    }
    case CB_INSERTSTRING: {
      // -1 appends, as does an index equal to the count. Unlike CB_ADDSTRING, this puts the item
      // where asked even with CBS_SORT.
      if (index < -1 || index > count) return CB_ERR;
      int at = index < 0 ? count : index;
      ComboInsert(combo, at, pfq::ToQt(TextArg(lParam) ? TextArg(lParam) : ""));
      return at;
    }
    case CB_DELETESTRING:
      if (!valid(wParam)) return CB_ERR;
      ComboRemove(combo, index);
      return combo->count();
    case CB_RESETCONTENT:
      combo->clear();
      if (combo->isEditable()) combo->clearEditText();
      return 0;
    case CB_GETCOUNT:
      return count;
    case CB_SETCURSEL:
      // Passing -1 is how the program clears the choice, and it gets CB_ERR as the answer then
      // too.
      if (!valid(wParam)) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) combo->clearEditText();
        return CB_ERR;
      }
      combo->setCurrentIndex(index);
      if (combo->isEditable()) combo->setEditText(combo->itemText(index));
      return index;
    case CB_GETCURSEL:
      return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
    case CB_GETLBTEXT:
      if (!valid(wParam)) return CB_ERR;
      return CopyItemText(combo->itemText(index), lParam);
    case CB_GETLBTEXTLEN:
      if (!valid(wParam)) return CB_ERR;
      return static_cast<LRESULT>(pfq::FromQt(combo->itemText(index)).size());
    case CB_SETITEMDATA:
      if (!valid(wParam)) return CB_ERR;
      // Stored as 64 bits, so a pointer passed in lParam comes back whole.
      combo->setItemData(index, QVariant::fromValue<qlonglong>(lParam), Qt::UserRole);
      return TRUE;
    case CB_GETITEMDATA:
      if (!valid(wParam)) return CB_ERR;
      return combo->itemData(index, Qt::UserRole).toLongLong();
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
      int found = FindItem(count, textAt, wParam, pfq::ToQt(TextArg(lParam) ? TextArg(lParam) : ""),
                           msg == CB_FINDSTRINGEXACT);
      return found >= 0 ? found : CB_ERR;
    }
    case CB_SELECTSTRING: {
      // Matches the beginning of an item, starting after wParam and wrapping round. When nothing
      // matches, the choice stays as it was.
      int found = FindItem(count, textAt, wParam, pfq::ToQt(TextArg(lParam) ? TextArg(lParam) : ""), false);
      if (found < 0) return CB_ERR;
      combo->setCurrentIndex(found);
      if (combo->isEditable()) combo->setEditText(combo->itemText(found));
      return found;
    }
    case CB_LIMITTEXT:
      if (!combo->lineEdit()) return CB_ERR;
      combo->lineEdit()->setMaxLength(wParam == 0 || wParam > 32767 ? 32767 : static_cast<int>(wParam));
      return TRUE;
    case CB_SHOWDROPDOWN:
      if (wParam)
        combo->showPopup();
      else
        combo->hidePopup();
      return TRUE;
    case CB_GETEDITSEL: {
      int start = 0, end = 0;
      if (QLineEdit* edit = combo->lineEdit()) {
        start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        end = edit->hasSelectedText() ? start + static_cast<int>(edit->selectedText().size()) : start;
      }
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case WM_SETTEXT: {
      QString text = pfq::ToQt(TextArg(lParam) ? TextArg(lParam) : "");
      // An edit field takes any text. Without one, setting the text means choosing the item equal
      // to it, ignoring case, and fails with the choice unchanged if there is none.
      if (combo->isEditable()) {
        combo->setEditText(text);
      } else {
        int found = FindItem(count, textAt, static_cast<WPARAM>(-1), text, true);
        if (found < 0) return CB_ERR;
        combo->setCurrentIndex(found);
      }
      w->text = pfq::FromQt(combo->currentText());
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyText(pfq::FromQt(combo->currentText()), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(pfq::FromQt(combo->currentText()).size());
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ---- LISTBOX ------------------------------------------------------------------------

// A list whose parent may take its keys first (LBS_WANTKEYBOARDINPUT).
class ListWidget : public QListWidget {
 public:
  ListWidget(HWND h, QWidget* parent) : QListWidget(parent), h_(h) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    Window* w = Live(h_);
    if (w && (w->style & LBS_WANTKEYBOARDINPUT) && w->parent) {
      const UINT vk = pfq::VirtualKeyOf(e->key(), e->modifiers() & Qt::KeypadModifier);
      // The key code goes in the low word and the caret row in the high word. With no current row
      // the -1 is raised to 0, as it would otherwise arrive as 65535.
      const WPARAM sana = MAKEWPARAM(static_cast<WORD>(vk), static_cast<WORD>(std::max(currentRow(), 0)));
      // The parent may destroy this list while it handles the key. The guard then turns null, and
      // nothing of the object may be touched after that.
      QPointer<QListWidget> guard(this);
      const LRESULT vastaus = SendMessage(w->parent, WM_VKEYTOITEM, sana, reinterpret_cast<LPARAM>(h_));
      if (!guard) return;
      // -2 says the parent has dealt with the key completely; after any other answer the list
      // handles it as usual.
      if (vastaus == -2) {
        e->accept();
        return;
      }
    }
    QListWidget::keyPressEvent(e);
  }

 private:
  HWND h_;
};

// Lines of an owner-drawn list: the parent draws each into its own picture
// through WM_DRAWITEM, and the picture is shown. LB_SETITEMHEIGHT gives the
// lines their height.
class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawDelegate(HWND h, QObject* parent) : QStyledItemDelegate(parent), h_(h) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const UINT tila = ((option.state & QStyle::State_Selected) ? ODS_SELECTED : 0u) |
                      ((option.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0u);
    // The item's own data goes along, so the parent can find what to draw from the value it set
    // with LB_SETITEMDATA.
    const QImage kuva = OwnerDrawn(h_, ODT_LISTBOX, index.row(), tila,
                                   static_cast<LONG_PTR>(index.data(Qt::UserRole).toLongLong()), r.size(),
                                   option.palette.color(QPalette::Base));
    // No picture means there is no parent to ask or no area to draw on, so the line falls back to
    // ordinary text.
    if (kuva.isNull()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->drawImage(r.topLeft(), kuva);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize koko = QStyledItemDelegate::sizeHint(option, index);
    // Only the height is replaced; LB_SETITEMHEIGHT must trigger a new layout for it to be asked
    // for again.
    if (korkeus > 0) koko.setHeight(korkeus);
    return koko;
  }
  int korkeus = 0;  // pixels; 0: the font's

 private:
  HWND h_;
};

// Lines of a list with tab stops: the text drawn with its tabs moved to the
// stops, the rest (selection, focus) as the style draws a line.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The text is taken out before the style draws, so the style paints background, selection and
    // focus only. The text then goes on top once, with its tabs placed by the stops.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    QTextOption asettelu(Qt::AlignLeft | Qt::AlignVCenter);
    asettelu.setWrapMode(QTextOption::NoWrap);
    asettelu.setTabArray(stops);
    if (!stops.isEmpty()) asettelu.setTabStopDistance(vali);
    // The painter is shared with the other lines of the view, so font and pen have to be put back.
    painter->save();
    painter->setFont(opt.font);
    const bool valittu = (opt.state & QStyle::State_Selected) != 0;
    painter->setPen(opt.palette.color(valittu ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(r), text, asettelu);
    painter->restore();
  }
  QList<qreal> stops;  // pixels from the text's left edge
  qreal vali = 0;      // pixels between the stops after the last
};

QWidget* MakeList(Window& w, QWidget* parent) {
  HWND h = w.handle;
  auto* list = new ListWidget(h, parent);
  // The list is the delegate's Qt parent and destroys it, as setItemDelegate does not take
  // ownership.
  if (w.style & LBS_OWNERDRAWFIXED) list->setItemDelegate(new OwnerDrawDelegate(h, list));
  if (w.style & LBS_EXTENDEDSEL)
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  else if (w.style & LBS_MULTIPLESEL)
    list->setSelectionMode(QAbstractItemView::MultiSelection);
  else
    list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Lets the view measure one line and use its size for all, which fits because the lines of a
  // list share one height.
  list->setUniformItemSizes(true);
  // The program's changes run with the list's signals blocked, so these come
  // from the operator only.
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [h] {
    // The style is looked up at the time of the event, and a list without LBS_NOTIFY keeps quiet.
    Window* win = Live(h);
    if (win && (win->style & LBS_NOTIFY)) pfq::NotifyParent(h, LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, [h] {
    Window* win = Live(h);
    if (win && (win->style & LBS_NOTIFY)) pfq::NotifyParent(h, LBN_DBLCLK);
  });
  SetFocusPolicy(list, w.style);
  return list;
}

// True for LBS_MULTIPLESEL and LBS_EXTENDEDSEL alike.
bool MultiSelect(const QListWidget* list) { return list->selectionMode() != QAbstractItemView::SingleSelection; }

LRESULT ListProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = pfq::Find(h);
  auto* list = w ? dynamic_cast<QListWidget*>(w->widget.data()) : nullptr;
  if (!list) return DefWindowProc(h, msg, wParam, lParam);
  // Keeps itemSelectionChanged from reporting the program's changes to the parent. It covers the
  // list object only; the selection model's signals still run, so the view repaints.
  QSignalBlocker block(list);
  int count = list->count();
  auto textAt = [list](int i) { return list->item(i)->text(); };
  auto valid = [count](LONG_PTR i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
  int index = static_cast<int>(wParam);
  auto insert = [list](int at, const char* text) {
    // The list takes ownership on insertItem, and the item starts with a data value of 0.
    auto* item = new QListWidgetItem(pfq::ToQt(text ? text : ""));
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(0));
    list->insertItem(at, item);
  };
  switch (msg) {
    case LB_ADDSTRING: {
      QString text = pfq::ToQt(TextArg(lParam) ? TextArg(lParam) : "");
      int at = (w->style & LBS_SORT) ? SortedPosition(count, textAt, text) : count;
      insert(at, TextArg(lParam));
      return at;
    }
    case LB_INSERTSTRING: {
      if (index < -1 || index > count) return LB_ERR;
      int at = index < 0 ? count : index;
      insert(at, TextArg(lParam));
      return at;
    }
    case LB_DELETESTRING:
      if (!valid(index)) return LB_ERR;
      // takeItem hands ownership back, so the item has to be deleted here.
      delete list->takeItem(index);
      return list->count();
    case LB_RESETCONTENT:
      list->clear();
      return 0;
    case LB_GETCOUNT:
      return count;
    case LB_SETCURSEL:
      // A list with multiple selection is changed by LB_SETSEL instead. For a single one, -1
      // clears the selection and still returns LB_ERR.
      if (MultiSelect(list)) return LB_ERR;
      if (!valid(index)) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return LB_ERR;
      }
      list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
      list->scrollToItem(list->item(index));
      return index;
    case LB_GETCURSEL: {
      // With multiple selection the answer is the caret's row, or 0 without one. A
      // single-selection list is searched for the selected item, because LB_SETCARETINDEX can move
      // the current row away from the selection.
      if (MultiSelect(list)) return list->currentRow() >= 0 ? list->currentRow() : 0;
      for (int i = 0; i < count; ++i)
        if (list->item(i)->isSelected()) return i;
      return LB_ERR;
    }
    case LB_SETSEL: {
      if (!MultiSelect(list)) return LB_ERR;
      // Here the row is in lParam and wParam says on or off, the reverse of the other messages,
      // which have the row in wParam. Row -1 means every line.
      int at = static_cast<int>(lParam);
      if (at == -1) {
        for (int i = 0; i < count; ++i) list->item(i)->setSelected(wParam != 0);
        return 0;
      }
      if (!valid(at)) return LB_ERR;
      list->item(at)->setSelected(wParam != 0);
      return 0;
    }
    case LB_GETSEL:
      if (!valid(index)) return LB_ERR;
      return list->item(index)->isSelected() ? 1 : 0;
    case LB_GETSELCOUNT: {
      if (!MultiSelect(list)) return LB_ERR;
      int n = 0;
      for (int i = 0; i < count; ++i) n += list->item(i)->isSelected() ? 1 : 0;
      return n;
    }
    case LB_GETSELITEMS: {
      if (!MultiSelect(list)) return LB_ERR;
      int* out = reinterpret_cast<int*>(lParam);
      int max = static_cast<int>(wParam);
      int n = 0;
      // Stops at the caller's array size: with rows 1, 4 and 6 selected and room for 2, it writes
      // 1 and 4 and returns 2.
      for (int i = 0; i < count && n < max; ++i)
        if (list->item(i)->isSelected()) {
          if (out) out[n] = i;
          ++n;
        }
      return n;
    }
    case LB_GETTEXT:
      if (!valid(index)) return LB_ERR;
      return CopyItemText(list->item(index)->text(), lParam);
    case LB_GETTEXTLEN:
      if (!valid(index)) return LB_ERR;
      return static_cast<LRESULT>(pfq::FromQt(list->item(index)->text()).size());
    case LB_SETITEMDATA:
      if (!valid(index)) return LB_ERR;
      list->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(lParam));
      return TRUE;
    case LB_GETITEMDATA:
      if (!valid(index)) return LB_ERR;
      return list->item(index)->data(Qt::UserRole).toLongLong();
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      int found = FindItem(count, textAt, wParam, pfq::ToQt(TextArg(lParam) ? TextArg(lParam) : ""),
                           msg == LB_FINDSTRINGEXACT);
      return found >= 0 ? found : LB_ERR;
    }
    case LB_SELECTSTRING: {
      if (MultiSelect(list)) return LB_ERR;
      int found = FindItem(count, textAt, wParam, pfq::ToQt(TextArg(lParam) ? TextArg(lParam) : ""), false);
      if (found < 0) return LB_ERR;
      list->setCurrentRow(found, QItemSelectionModel::ClearAndSelect);
      list->scrollToItem(list->item(found));
      return found;
    }
    case LB_SETCARETINDEX:
      if (!valid(index)) return LB_ERR;
      // NoUpdate moves the caret alone; setCurrentRow without it would change the selection too.
      list->selectionModel()->setCurrentIndex(list->model()->index(index, 0), QItemSelectionModel::NoUpdate);
      return 0;
    case LB_GETCARETINDEX:
      return list->currentRow() >= 0 && list->currentRow() < count ? list->currentRow() : LB_ERR;
    case LB_GETTOPINDEX: {
      // Finds the line under a point just inside the visible area's corner; an empty list has none
      // there and reports 0.
      QListWidgetItem* top = list->itemAt(1, 1);
      return top ? list->row(top) : 0;
    }
    case LB_SETTOPINDEX:
      if (!valid(index)) return LB_ERR;
      list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
      return 0;
    case LB_SETHORIZONTALEXTENT:
      list->setProperty("pfHorizontalExtent", QVariant::fromValue<qlonglong>(static_cast<int>(wParam)));
      return 0;
    case LB_GETHORIZONTALEXTENT:
      // Before any value is set the property does not exist, and the empty QVariant reads as 0.
      return list->property("pfHorizontalExtent").toLongLong();
    case LB_SETTABSTOPS: {
      // A count without an array is refused, while a count of 0 needs no array and sets the
      // default distance.
      if (!(w->style & LBS_USETABSTOPS) || (wParam > 0 && lParam == 0)) return FALSE;
      auto* piirtaja = dynamic_cast<TabStopDelegate*>(list->itemDelegate());
      if (!piirtaja) {
        // An owner-drawn list keeps its delegate, since replacing it would end the parent's
        // WM_DRAWITEM. Any other list gets a tab delegate on the first call and reuses it
        // afterwards.
        if (dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate())) return FALSE;
        piirtaja = new TabStopDelegate(list);
        list->setItemDelegate(piirtaja);
      }
      const auto Pikseleina = [](int yksikot) {
        // Stops come in horizontal dialog units. They are held within 0 to 32767 before the cast,
        // so 40000 becomes 32767 and does not wrap to a negative short.
        return static_cast<qreal>(pfq::DialogUnitsToPixels(static_cast<short>(std::clamp(yksikot, 0, 32767)), 0, 0, 0).left());
      };
      const int n = static_cast<int>(wParam);
      const int* pisteet = reinterpret_cast<const int*>(lParam);
      piirtaja->stops.clear();
      // A count of 0, or a single distance that is not above 0, gives a stop every 32 units.
      if (n <= 1) {
        // One distance repeated over the line.
        const int vali = n == 1 && pisteet[0] > 0 ? pisteet[0] : 32;
        piirtaja->vali = Pikseleina(vali);
        piirtaja->stops.append(piirtaja->vali);
      } else {
        for (int i = 0; i < n; ++i) piirtaja->stops.append(Pikseleina(pisteet[i]));
        // After the last stop the last gap repeats: 20, 60, 100 goes on at 140 and 180, subject to
        // pixel rounding. The lower bound of 1 covers last stops that are equal or descending.
        piirtaja->vali = Pikseleina(std::max(1, pisteet[n - 1] - pisteet[n - 2]));
      }
      list->viewport()->update();
      return TRUE;
    }
    case LB_SETITEMHEIGHT: {
      auto* piirtaja = dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate());
      const int korkeus = static_cast<int>(static_cast<short>(LOWORD(lParam)));
      // Only owner-drawn lists have a settable height, from 1 to 255 pixels; the low word is read
      // as signed, so a negative height is refused too.
      if (!piirtaja || korkeus <= 0 || korkeus > 255) return LB_ERR;
      piirtaja->korkeus = korkeus;
      // The view keeps its measured line sizes, so it must lay the lines out again before the new
      // height shows.
      list->doItemsLayout();
      list->viewport()->update();
      return 0;
    }
    case LB_GETITEMHEIGHT: {
      auto* piirtaja = dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate());
      if (piirtaja && piirtaja->korkeus > 0) return piirtaja->korkeus;
      // An empty list has no row to measure and gives -1, so the font's height stands in.
      return list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : QFontMetrics(list->font()).height();
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

// The constructor does the registering, so creating one object is enough. RadioGroup compares the
// class name with "BUTTON", so that name must stay the same in both places.
struct BuiltinClasses {
  BuiltinClasses() {
    pfq::RegisterBuiltinClass("BUTTON", ButtonProc, MakeButton);
    pfq::RegisterBuiltinClass("EDIT", EditProc, MakeEdit);
    pfq::RegisterBuiltinClass("STATIC", StaticProc, MakeStatic);
    pfq::RegisterBuiltinClass("COMBOBOX", ComboProc, MakeCombo);
    pfq::RegisterBuiltinClass("LISTBOX", ListProc, MakeList);
  }
};

}  // namespace

namespace pfq {

// Draws an owner-drawn control's part (a list line, a static) into a picture
// of the size given: the owner gets WM_DRAWITEM with a device context on the
// picture, the control's own font selected into it. Null when there is no owner.
QImage OwnerDrawn(HWND h, UINT type, int item, UINT state, LONG_PTR data, QSize size, const QColor& base) {
  Window* w = Find(h);
  // The null image is what callers test for, and a list line is then drawn as ordinary text.
  if (!w || w->destroying || !w->parent || size.isEmpty()) return QImage();
  const HWND omistaja = w->parent;
  QImage kuva(size, QImage::Format_RGB32);
  // Whatever the owner leaves undrawn shows the control's background.
  kuva.fill(base);
  HDC dc = NewImageDc(kuva);
  // The control's own font, as the system hands it to the owner.
  HFONT fontti = reinterpret_cast<HFONT>(SendMessage(h, WM_GETFONT, 0, 0));
  // A control that was never given a font answers with null, and the default dialog font is used.
  SelectObject(dc, fontti != nullptr ? fontti : GetStockObject(DEFAULT_GUI_FONT));
  DRAWITEMSTRUCT d{};
  d.CtlType = type;
  d.CtlID = static_cast<UINT>(w->ctrlId);
  d.itemID = static_cast<UINT>(item);
  d.itemAction = ODA_DRAWENTIRE;
  d.itemState = state;
  d.hwndItem = h;
  d.hDC = dc;
  // The rectangle starts at 0, 0 because the device context covers this one picture: a list line
  // shown at y 40 is still drawn from 0, and the delegate places it.
  d.rcItem = RECT{0, 0, size.width(), size.height()};
  d.itemData = data;
  SendMessage(omistaja, WM_DRAWITEM, static_cast<WPARAM>(d.CtlID), reinterpret_cast<LPARAM>(&d));
  const QImage piirretty = EndImageDc(dc);
  // The plain background is returned if no drawing comes back, so that callers do not mistake it
  // for a missing owner.
  return piirretty.isNull() ? kuva : piirretty;
}

// Registers the control classes once; the dialog code calls it before it
// creates controls.
void RegisterControlClasses() { static BuiltinClasses once; }

}  // namespace pfq
