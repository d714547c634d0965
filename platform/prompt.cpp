// Message boxes, file dialogs and beeps. Each goes to the installed prompt
// responder when there is one (tests), else to the toolkit's own dialogs.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <vector>
#include "platform/prompt.h"
#include "platform/qt_internal.h"

namespace {

// Shared by the message box, file dialog and beep functions here. It is a plain pointer with no
// ownership, so whoever installs a responder must keep it alive until another one, or nullptr,
// replaces it.
PromptResponder* g_responder = nullptr;
DWORD g_commDlgError = 0;

// Returns the top-level window that holds the owner's widget, so that an owner which is a child
// control still gives the dialog a proper parent. An unknown owner, or one without a widget, gives
// a dialog without a parent.
QWidget* OwnerWidget(HWND owner) {
  pfq::Window* w = pfq::Find(owner);
  return (w && w->widget) ? w->widget->window() : nullptr;
}

// Runs the program's queued messages and the toolkit's events until done()
// is true, so timers and posted messages keep working under a real prompt.
void RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    MSG msg;
    bool any = false;
    // At most 256 messages are handled per round, so a program that keeps posting to itself cannot
    // keep the toolkit's events from running. done() is tested before each message is taken, so
    // nothing is removed from the queue once the dialog has ended.
    for (int n = 0; n < 256 && !done() && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
      any = true;
      if (msg.message == WM_QUIT) {
        // The quit message is posted again with its exit code so that the program's outer loop
        // sees it too. The caller then finds its dialog unfinished and must cope with having no
        // answer.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (done()) break;
    pfq::ProcessEvents(!any);
  }
}

// A test's script for the dialog just opened; what it leaves open is cancelled.
void RunToolkitDialogScript(QDialog& dialog, const bool& finished) {
  // Must run after the dialog's open(), which returns at once, and before RunUntil. finished is a
  // reference to the caller's flag, so it shows whether the script itself ended the dialog. After
  // a reject() the flag is set and RunUntil returns without waiting.
  std::function<void(QWidget*)> script = pfq::TakeToolkitDialogScript();
  if (!script) return;
  script(&dialog);
  if (!finished) dialog.reject();
}

// ---- Message boxes ----------------------------------------------------------

struct BoxButton {
  int id;
  const char* text;  // code page 1252
  QMessageBox::ButtonRole role;
};

std::vector<BoxButton> BoxButtons(UINT type) {
  // The low four bits choose the set of buttons. MB_OK and unknown values share the default, a
  // lone OK. The order within a set matters, because ShowMessageBox picks the default button by
  // its index.
  switch (type & 0xF) {
    case MB_OKCANCEL:
      return {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "Peruuta", QMessageBox::RejectRole}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "Keskeytä", QMessageBox::RejectRole},
              {IDRETRY, "Yritä uudelleen", QMessageBox::AcceptRole},
              {IDIGNORE, "Ohita", QMessageBox::AcceptRole}};
    case MB_YESNOCANCEL:
      return {{IDYES, "Kyllä", QMessageBox::YesRole},
              {IDNO, "Ei", QMessageBox::NoRole},
              {IDCANCEL, "Peruuta", QMessageBox::RejectRole}};
    case MB_YESNO:
      return {{IDYES, "Kyllä", QMessageBox::YesRole}, {IDNO, "Ei", QMessageBox::NoRole}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "Yritä uudelleen", QMessageBox::AcceptRole}, {IDCANCEL, "Peruuta", QMessageBox::RejectRole}};
    case MB_CANCELTRYCONTINUE:
      return {{IDCANCEL, "Peruuta", QMessageBox::RejectRole},
              {IDTRYAGAIN, "Yritä uudelleen", QMessageBox::AcceptRole},
              {IDCONTINUE, "Jatka", QMessageBox::AcceptRole}};
    default:
      return {{IDOK, "OK", QMessageBox::AcceptRole}};
  }
}

QMessageBox::Icon BoxIcon(UINT type) {
  // The icon is held in bits 4 to 7. MB_ICONHAND and MB_ICONSTOP have the same value as
  // MB_ICONERROR, so one case serves all three; the warning and information cases cover their
  // aliases likewise.
  switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  QMessageBox box(BoxIcon(type), pfq::ToQt(caption), pfq::ToQt(text), QMessageBox::NoButton, OwnerWidget(owner));
  // Without this Qt guesses the format, and a text that happens to contain tags would be shown as
  // rich text.
  box.setTextFormat(Qt::PlainText);
  std::vector<BoxButton> buttons = BoxButtons(type);
  std::vector<QPushButton*> widgets;
  // widgets[i] belongs to buttons[i]. The lookups below rely on this pairing, since Qt may arrange
  // the buttons on screen in another order according to their roles.
  for (const BoxButton& b : buttons) widgets.push_back(box.addButton(pfq::ToQt(b.text), b.role));
  // For example MB_YESNO | MB_DEFBUTTON2 (0x104) gives index 1, the IDNO button. A box with one
  // button stays at index 0 even when the flag is set.
  std::size_t def = (type & MB_DEFBUTTON2) && widgets.size() > 1 ? 1 : 0;
  box.setDefaultButton(widgets[def]);
  // Esc is Cancel where there is one; a lone OK button closes with Esc too.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].id == IDCANCEL) box.setEscapeButton(widgets[i]);
  if (buttons.size() == 1) box.setEscapeButton(widgets[0]);
  box.setWindowModality(Qt::ApplicationModal);
  // Set before the box is opened, because changing a window flag on a visible widget hides it.
  if (type & (MB_TOPMOST | MB_SYSTEMMODAL)) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  bool finished = false;
  QObject::connect(&box, &QMessageBox::finished, &box, [&finished] { finished = true; });
  box.open();
  RunToolkitDialogScript(box, finished);
  RunUntil([&finished] { return finished; });
  // This is null or matches no entry when the box ended without a button, for instance when a
  // script left it open or a quit message stopped the wait. The loop then falls through to the
  // substitute answers.
  QAbstractButton* clicked = box.clickedButton();
  for (std::size_t i = 0; i < widgets.size(); ++i)
    if (widgets[i] == clicked) return buttons[i].id;
  // Closed some other way: as Esc would.
  for (const BoxButton& b : buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  return buttons.size() == 1 ? buttons[0].id : IDNO;
}

// ---- File dialogs -------------------------------------------------------------

// "Text\0*.txt\0All\0*.*\0\0" -> {{"Text", "*.txt"}, {"All", "*.*"}}
std::vector<std::pair<std::string, std::string>> FilterPairs(const char* filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (!filter) return pairs;
  // An empty string in the place of a name ends the list, so the caller's filter needs the double
  // NUL. With "Text\0*.txt\0\0" the pointer moves 5 bytes to the pattern, then 6 bytes to the
  // closing NUL.
  while (*filter) {
    std::string name = filter;
    filter += name.size() + 1;
    // A last name without a pattern is dropped.
    if (!*filter) break;
    std::string pattern = filter;
    filter += pattern.size() + 1;
    pairs.emplace_back(name, pattern);
  }
  return pairs;
}

// The form in which a responder sees the filter: "Text|*.txt|All|*.*" for two pairs, and an empty
// string for a null filter.
std::string JoinedFilter(const char* filter) {
  std::string joined;
  for (const auto& [name, pattern] : FilterPairs(filter)) {
    if (!joined.empty()) joined += '|';
    joined += name + "|" + pattern;
  }
  return joined;
}

std::size_t NameOffset(const std::string& path) {
  // Both kinds of slash count. In "C:\data\a.txt" the last one is at 7, so the name starts at 8; a
  // path without a slash is all name, from 0.
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

// The chosen path into the caller's fields. False (FNERR_BUFFERTOOSMALL) when
// lpstrFile cannot hold it.
bool DeliverPath(OPENFILENAME* ofn, std::string path) {
  std::size_t nameAt = NameOffset(path);
  std::string name = path.substr(nameAt);
  // The dot is looked for in the name alone, so with "txt" as the default "C:\v1.2\report" still
  // becomes "C:\v1.2\report.txt". nameAt stays right because only the end of the path grows, but
  // name has to be taken again for the title and the offsets below.
  if (ofn->lpstrDefExt && *ofn->lpstrDefExt && !name.empty() && name.find('.') == std::string::npos) {
    path += ".";
    path += ofn->lpstrDefExt;
    name = path.substr(nameAt);
  }
  // The extra one is for the NUL: a path of 10 characters needs nMaxFile to be at least 11.
  if (!ofn->lpstrFile || path.size() + 1 > ofn->nMaxFile) {
    // As the system does: the size needed goes into the first two bytes.
    if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
      // The size counts the NUL and is capped at what a WORD can hold. It is copied bytewise
      // because a char buffer need not be aligned for a WORD.
      WORD needed = static_cast<WORD>(std::min<std::size_t>(path.size() + 1, 0xFFFF));
      std::memcpy(ofn->lpstrFile, &needed, sizeof needed);
    }
    g_commDlgError = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    // Unlike the full path, a title that is too long is cut short without an error. The check for
    // zero above keeps the unsigned subtraction from wrapping.
    std::size_t n = std::min<std::size_t>(name.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, name.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  ofn->nFileOffset = static_cast<WORD>(nameAt);
  // dot counts from the start of the name, so nameAt is added back: for "C:\data\a.txt" it is 1,
  // and the extension starts at 8 + 1 + 1 = 10.
  std::size_t dot = name.find_last_of('.');
  // No extension: the offset of the terminating NUL; a final '.': 0.
  if (dot == std::string::npos)
    ofn->nFileExtension = static_cast<WORD>(path.size());
  else if (dot + 1 == name.size())
    ofn->nFileExtension = 0;
  else
    ofn->nFileExtension = static_cast<WORD>(nameAt + dot + 1);
  return true;
}

std::string InitialName(const OPENFILENAME* ofn) {
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) return {};
  // The length is bounded by nMaxFile, so a buffer without a NUL is not read past its end.
  return std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
}

// The toolkit's file dialog. Returns the chosen path, or empty when cancelled.
std::string ShowFileDialog(OPENFILENAME* ofn, bool save) {
  QFileDialog dialog(OwnerWidget(ofn->hwndOwner));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save || !(ofn->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (ofn->lpstrTitle) dialog.setWindowTitle(pfq::ToQt(ofn->lpstrTitle));
  // Qt asks before overwriting by default, so a caller that did not request the question has to
  // turn it off.
  if (save && !(ofn->Flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (ofn->lpstrDefExt && *ofn->lpstrDefExt) dialog.setDefaultSuffix(pfq::ToQt(ofn->lpstrDefExt));

  QStringList filters;
  for (const auto& [name, pattern] : FilterPairs(ofn->lpstrFilter)) {
    QString patterns = pfq::ToQt(pattern);
    // Qt separates patterns by spaces inside the brackets: "Web" with "*.htm;*.html" becomes "Web
    // (*.htm *.html)".
    patterns.replace(';', ' ');
    filters << pfq::ToQt(name) + " (" + patterns + ")";
  }
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // nFilterIndex counts from 1, so 2 selects filters[1]. Zero selects the first, and an index
    // past the end leaves Qt's own choice.
    int index = ofn->nFilterIndex >= 1 ? static_cast<int>(ofn->nFilterIndex) - 1 : 0;
    if (index < filters.size()) dialog.selectNameFilter(filters[index]);
  }

  QString initial = pfq::ToQt(InitialName(ofn));
  initial.replace('\\', '/');
  QString folder = ofn->lpstrInitialDir && *ofn->lpstrInitialDir ? pfq::ToQt(ofn->lpstrInitialDir) : QString();
  folder.replace('\\', '/');
  // The folder within the initial name counts only when lpstrInitialDir gives none.
  if (folder.isEmpty() && initial.contains('/')) folder = QFileInfo(initial).absolutePath();
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!initial.isEmpty()) dialog.selectFile(QFileInfo(initial).fileName());

  // The dialog must leave the process's current folder as it was.
  QString current = QDir::currentPath();
  dialog.setWindowModality(Qt::ApplicationModal);
  bool finished = false;
  QObject::connect(&dialog, &QFileDialog::finished, &dialog, [&finished] { finished = true; });
  dialog.open();
  RunToolkitDialogScript(dialog, finished);
  RunUntil([&finished] { return finished; });
  if (QDir::currentPath() != current) QDir::setCurrent(current);

  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // The filter in use goes back to the caller, counted from 1. Without filters the search gives -1
  // and nFilterIndex keeps its value.
  int chosenFilter = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (chosenFilter >= 0) ofn->nFilterIndex = static_cast<DWORD>(chosenFilter + 1);
  return pfq::FromQt(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

BOOL FileDialog(OPENFILENAME* ofn, bool save) {
  // Cleared before anything can fail, so an error from an earlier dialog is not taken for this
  // one's. FALSE with a code of 0 then means cancelled, which includes an empty path.
  g_commDlgError = 0;
  if (!ofn) return FALSE;
  std::string path;
  if (PromptResponder* responder = g_responder) {
    Prompt prompt;
    prompt.kind = save ? PromptKind::SaveFile : PromptKind::OpenFile;
    prompt.text = InitialName(ofn);
    prompt.caption = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    prompt.flags = ofn->Flags;
    prompt.folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    prompt.filter = JoinedFilter(ofn->lpstrFilter);
    PromptAnswer answer = responder->Answer(prompt);
    if (answer.button == 0 || answer.button == IDCANCEL) return FALSE;
    path = answer.path;
  } else {
    path = ShowFileDialog(ofn, save);
  }
  if (path.empty()) return FALSE;
  return DeliverPath(ofn, path) ? TRUE : FALSE;
}

}  // namespace

// The code stays readable through CommDlgExtendedError until it is set again or the next file
// dialog clears it.
void pfq::SetCommDlgError(DWORD code) { g_commDlgError = code; }

void SetPromptResponder(PromptResponder* responder) { g_responder = responder; }
PromptResponder* GetPromptResponder() { return g_responder; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  std::string body = text ? text : "";
  // Only a null caption becomes "Error"; an empty one stays empty. The responder gets the text and
  // caption after this substitution.
  std::string title = caption ? caption : "Error";
  if (PromptResponder* responder = g_responder) {
    Prompt prompt;
    prompt.kind = PromptKind::MessageBox;
    prompt.text = body;
    prompt.caption = title;
    prompt.flags = type;
    return responder->Answer(prompt).button;
  }
  return ShowMessageBox(owner, body, title, type);
}

BOOL MessageBeep(UINT type) {
  if (PromptResponder* responder = g_responder) {
    Prompt prompt;
    prompt.kind = PromptKind::Beep;
    prompt.flags = type;
    responder->Answer(prompt);
    return TRUE;
  }
  QApplication::beep();
  return TRUE;
}

// Recorded with the frequency as flags and the duration (ms) as text.
BOOL Beep(DWORD frequency, DWORD durationMs) {
  if (PromptResponder* responder = g_responder) {
    Prompt prompt;
    prompt.kind = PromptKind::Beep;
    prompt.flags = frequency;
    prompt.text = std::to_string(durationMs);
    responder->Answer(prompt);
    return TRUE;
  }
  // The toolkit's beep takes no pitch or length, so both arguments matter only to a responder.
  QApplication::beep();
  return TRUE;
}

BOOL GetOpenFileName(OPENFILENAME* ofn) { return FileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return FileDialog(ofn, true); }
DWORD CommDlgExtendedError() { return g_commDlgError; }
