// Test help for prompts and dialogs: the scripted responder, scripts that
// drive the next modal dialog of a template, and the operator's actions on
// controls (clicks, choices, typing).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTabBar>
#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include "platform/qt_internal.h"
#include "platform/testing.h"

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Scripts waiting for dialogs, oldest first under each template name. OnDialog adds to a queue and
// TakeDialogScript takes from it; both pass the name through Upper, so a script set for "About"
// also serves a template opened as "ABOUT". As a local static it is built on first use, whatever
// the order in which other globals are set up.
std::map<std::string, std::deque<std::function<void(HWND)>>>& Scripts() {
  static std::map<std::string, std::deque<std::function<void(HWND)>>> scripts;
  return scripts;
}

// An empty function means no catch-all is set. TakeDialogScript copies it and leaves it in place,
// so one script serves dialog after dialog.
std::function<void(HWND, const std::string&)>& AnyDialogScript() {
  static std::function<void(HWND, const std::string&)> script;
  return script;
}

std::vector<std::string>& OpenedDialogNames() {
  static std::vector<std::string> names;
  return names;
}

std::deque<std::function<void(QWidget*)>>& ToolkitDialogScripts() {
  static std::deque<std::function<void(QWidget*)>> scripts;
  return scripts;
}

// "&Tallenna" -> "Tallenna"; "&&" stays one '&'.
std::string WithoutMnemonic(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Steps over the mark and takes the next character as it stands, which is how "&&" gives one
    // '&'. An '&' at the very end marks nothing and is kept: "A&" stays "A&".
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return pfq::FromQt(plain);
}

QWidget* ControlWidget(HWND dlg, int id) {
  pfq::Window* w = pfq::Find(GetDlgItem(dlg, id));
  return w ? w->widget.data() : nullptr;
}

// sendEvent handles each event before it returns, so the field has changed and notified before the
// next key is made. It does not take ownership, so the events can live on the stack.
void SendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

// The combo box of a control; an always-open one (CBS_SIMPLE) holds it.
QComboBox* ComboOf(QWidget* widget) {
  // A null widget fails the cast too and falls through to the null answer below.
  if (auto* combo = dynamic_cast<QComboBox*>(widget)) return combo;
  // Direct children only, so that a combo box deeper inside a container is not taken for this
  // control.
  return widget ? widget->findChild<QComboBox*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

namespace pfq {

// Called by the modal dialog loop after WM_INITDIALOG.
std::function<void(HWND)> TakeDialogScript(const std::string& templateName) {
  auto it = Scripts().find(Upper(templateName));
  // A script of the template's own goes before the catch-all; null means that neither is set.
  if (it == Scripts().end() || it->second.empty()) {
    if (!AnyDialogScript()) return nullptr;
    // The returned function holds its own copies of the script and the name, so a script that
    // calls ClearDialogScripts does not destroy itself while it runs.
    return [script = AnyDialogScript(), templateName](HWND dlg) { script(dlg, templateName); };
  }
  // The script leaves the queue before it runs, so if it opens the same template again, that
  // dialog gets the next script. With two scripts for one template, the third dialog falls back to
  // the catch-all or to none.
  std::function<void(HWND)> script = std::move(it->second.front());
  it->second.pop_front();
  if (it->second.empty()) Scripts().erase(it);
  return script;
}

void NoteDialogOpened(const std::string& templateName) {
  // Kept short: the program itself opens dialogs for as long as it runs.
  std::vector<std::string>& names = OpenedDialogNames();
  // At 64 names the oldest makes room, so OpenedDialogs gives the last 64 at most.
  if (names.size() >= 64) names.erase(names.begin());
  names.push_back(templateName);
}

// Toolkit dialogs are not told apart by name: scripts are handed out strictly in the order they
// were set, one to a dialog.
std::function<void(QWidget*)> TakeToolkitDialogScript() {
  if (ToolkitDialogScripts().empty()) return nullptr;
  std::function<void(QWidget*)> script = std::move(ToolkitDialogScripts().front());
  ToolkitDialogScripts().pop_front();
  return script;
}

}  // namespace pfq

namespace pftest {

void OnToolkitDialog(std::function<void(const ToolkitDialog& dialog)> script, const std::string& pictureName) {
  ToolkitDialogScripts().push_back([script = std::move(script), pictureName](QWidget* widget) {
    // Handling events, pressing a button or the script itself may destroy the dialog. This pointer
    // then turns null, and press and type test their copies of it on every call.
    QPointer<QWidget> dialog(widget);
    QCoreApplication::processEvents();
    if (!dialog) return;
    ToolkitDialog seen;
    seen.title = pfq::FromQt(dialog->windowTitle());
    // The lists are fixed at this moment. A disabled button is listed as well, though press will
    // refuse it.
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
      if (button->isVisible() && !button->text().isEmpty()) seen.buttons.push_back(WithoutMnemonic(button->text()));
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->isVisible() && !label->text().isEmpty()) seen.labels.push_back(WithoutMnemonic(label->text()));
    if (!pictureName.empty()) seen.picture = pfq::SavePictureFile(dialog->grab().toImage(), pictureName);
    // Searches the children afresh, so it also finds buttons that appeared after the lists were
    // made. The first match wins, and the loop is left right after the click because the click may
    // delete the dialog and its buttons.
    seen.press = [dialog](const std::string& text) {
      if (!dialog) return false;
      for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && WithoutMnemonic(button->text()) == text) {
          button->click();
          return true;
        }
      return false;
    };
    seen.type = [dialog](const std::string& text) {
      if (!dialog) return;
      auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      // A focused field of some other window must not receive the text.
      if (!edit || !dialog->isAncestorOf(edit)) {
        // Without an active window (offscreen) the focus may be nowhere: the first field then.
        edit = nullptr;
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
          if (field->isVisible() && field->isEnabled() && !field->isReadOnly()) {
            edit = field;
            break;
          }
      }
      if (!edit) return;
      // insert replaces the selection, so the old text goes, and the field's validator and length
      // limit still apply.
      edit->selectAll();
      edit->insert(pfq::ToQt(text));
    };
    script(seen);
  });
}

// The previous responder is read before this one is installed; the other way round it would be its
// own predecessor.
ScriptedResponder::ScriptedResponder() : previous_(GetPromptResponder()) { SetPromptResponder(this); }

ScriptedResponder::~ScriptedResponder() {
  // If another responder has been installed since, it stays. Nested ones unwind when destroyed in
  // reverse order.
  if (GetPromptResponder() == this) SetPromptResponder(previous_);
}

// The prompt is recorded before it is answered, so shown has queued and default answers alike. The
// queue is not matched to the kind of prompt: the front answer goes to whatever comes next, so
// answers must be queued in the order the prompts will appear.
PromptAnswer ScriptedResponder::Answer(const Prompt& prompt) {
  shown.push_back(prompt);
  if (!answers.empty()) {
    PromptAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  PromptAnswer answer;
  switch (prompt.kind) {
    case PromptKind::MessageBox:
      // The low four bits hold the set of buttons; icon and default-button flags lie above them.
      // MB_YESNO with MB_ICONQUESTION is 0x24, and the mask leaves 4, MB_YESNO.
      switch (prompt.flags & 0xF) {
        case MB_YESNO:
        case MB_YESNOCANCEL: answer.button = IDYES; break;
        case MB_ABORTRETRYIGNORE: answer.button = IDABORT; break;
        case MB_RETRYCANCEL: answer.button = IDRETRY; break;
        case MB_CANCELTRYCONTINUE: answer.button = IDCONTINUE; break;
        default: answer.button = IDOK; break;
      }
      break;
    case PromptKind::OpenFile:
    case PromptKind::SaveFile:
      answer.button = IDCANCEL;
      break;
    case PromptKind::PopupMenu:
    case PromptKind::PrintDialog:
    case PromptKind::ColorDialog:
    case PromptKind::FontDialog:
      answer.button = IDCANCEL;
      answer.command = 0;
      break;
    case PromptKind::Beep:
    case PromptKind::Sound:
      break;
  }
  return answer;
}

std::vector<std::string> ScriptedResponder::Texts() const {
  std::vector<std::string> texts;
  for (const Prompt& p : shown)
    if (p.kind == PromptKind::MessageBox) texts.push_back(p.text);
  return texts;
}

bool ScriptedResponder::Showed(const std::string& text) const {
  return std::any_of(shown.begin(), shown.end(),
                     [&text](const Prompt& p) { return p.kind == PromptKind::MessageBox && p.text == text; });
}

void OnDialog(const std::string& templateName, std::function<void(HWND dlg)> script) {
  // Queued behind earlier scripts for the same template, so several calls script successive
  // openings.
  Scripts()[Upper(templateName)].push_back(std::move(script));
}

void OnAnyDialog(std::function<void(HWND dlg, const std::string& templateName)> script) {
  // Replaces an earlier catch-all; an empty function switches it off.
  AnyDialogScript() = std::move(script);
}

// Also forgets the opened names, so a test that counts dialogs starts from nothing. Scripts
// already handed to a dialog are not affected.
void ClearDialogScripts() {
  Scripts().clear();
  AnyDialogScript() = nullptr;
  ToolkitDialogScripts().clear();
  OpenedDialogNames().clear();
}

std::vector<std::string> OpenedDialogs() { return OpenedDialogNames(); }

void Click(HWND dlg, int id) {
  HWND button = GetDlgItem(dlg, id);
  // Sent, not posted: the owner has handled the click when this returns, and the dialog may be
  // gone by then.
  if (button) SendMessage(button, BM_CLICK, 0, 0);
}

void ChooseComboItem(HWND dlg, int id, int index) {
  auto* combo = ComboOf(ControlWidget(dlg, id));
  if (!combo || !combo->isEnabled() || index < 0 || index >= combo->count()) return;
  // What the drop-down list does when the operator picks a row.
  combo->setCurrentIndex(index);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
  // hand. It goes out even when the row was already the current one, as with a real pick.
  Q_EMIT combo->activated(index);
  Q_EMIT combo->textActivated(combo->itemText(index));
}

void DoubleClickComboItem(HWND dlg, int id, int index) {
  QWidget* widget = ControlWidget(dlg, id);
  auto* list = widget ? widget->findChild<QListView*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!list || !widget->isEnabled() || index < 0 || index >= list->model()->rowCount()) return;
  // visualRect is relative to the visible part of the list, so a row scrolled out of sight must be
  // brought in before its centre can be clicked.
  list->scrollTo(list->model()->index(index, 0));
  const QPoint at = list->visualRect(list->model()->index(index, 0)).center();
  pfq::SendMouseClick(list->viewport(), at, Qt::NoModifier, true);
}

int ClickTab(HWND sheet, int index) {
  pfq::Window* w = pfq::Find(sheet);
  QWidget* widget = w ? w->widget.data() : nullptr;
  QPointer<QTabBar> tabs = widget ? widget->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!tabs) return -1;
  // An index out of range presses nothing, so ClickTab(sheet, -1) just reads which tab is in
  // front.
  if (index >= 0 && index < tabs->count()) {
    QPoint at = tabs->tabRect(index).center();
    QPoint global = tabs->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tabs, &press);
    // The press may have closed the sheet.
    if (tabs && pfq::Find(sheet)) {
      QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(tabs, &release);
    }
  }
  return tabs && pfq::Find(sheet) ? tabs->currentIndex() : -1;
}

void TypeText(HWND dlg, int id, const std::string& text) {
  QWidget* target = ControlWidget(dlg, id);
  // A combo box that cannot be edited has no line edit, so the target becomes null and nothing is
  // typed.
  if (auto* combo = ComboOf(target)) target = combo->lineEdit();
  if (!target || !target->isEnabled()) return;
  if (auto* line = dynamic_cast<QLineEdit*>(target))
    line->selectAll();
  else if (auto* area = dynamic_cast<QPlainTextEdit*>(target))
    area->selectAll();
  else
    return;
  QString typed = pfq::ToQt(text);
  // Line ends count once: "a\r\nb" is typed as a, Return, b.
  typed.remove('\r');
  // With no key to replace the selected text, one Delete clears it.
  if (typed.isEmpty()) {
    SendKey(target, Qt::Key_Delete, QString());
    return;
  }
  for (QChar c : typed) {
    if (c == '\n') {
      SendKey(target, Qt::Key_Return, QStringLiteral("\r"));
      continue;
    }
    // Qt's key codes for Latin-1 letters are their upper-case codes: 'a' (0x61) gives 0x41,
    // Qt::Key_A. '€' (0x20AC) lies beyond and is sent as Key_unknown; the event's text still
    // carries the character.
    char16_t upper = c.toUpper().unicode();
    int key = upper < 0x100 ? static_cast<int>(upper) : static_cast<int>(Qt::Key_unknown);
    SendKey(target, key, QString(c));
  }
}

}  // namespace pftest
