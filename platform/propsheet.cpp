// Property sheets: the frame is a modal dialog of its own with a tab bar,
// the page area and the buttons; the pages are child dialogs made when they
// are first shown. The frame talks to the pages only through WM_NOTIFY and
// their DWLP_MSGRESULT, as pages written for the system's sheet expect.
#include <QFrame>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "platform/propsheet.h"
#include "platform/qt_internal.h"

namespace {

constexpr const char* kSheetTemplate = "#PROPSHEET";
constexpr const char* kCloseText = "Sulje";

struct Sheet {
  HWND hwnd = nullptr;
  std::vector<PROPSHEETPAGE> pages;  // the sheet's copies; WM_INITDIALOG of a page points into them
  std::vector<const DlgTemplate*> templates;
  std::vector<HWND> windows;  // null until the page is first shown
  std::vector<bool> changed;  // PSM_CHANGED without PSM_UNCHANGED or an apply since
  int start = 0;
  int current = -1;
  int creating = -1;     // the page whose WM_INITDIALOG is running
  bool applied = false;  // every page answered PSN_APPLY with success at least once
  bool closed = false;   // ended by OK or Cancel (the pages have been told)
  int busy = 0;          // a change of page, OK, Apply or Cancel is under way
  int waiting = -1;      // the button (PSBTN_) pressed meanwhile, from a page's own message loop
  QPointer<QTabBar> tabs;
  QRect pageArea;  // pixels, in the sheet
};

std::map<HWND, Sheet*>& Sheets() {
  static std::map<HWND, Sheet*> sheets;
  return sheets;
}

Sheet* SheetOf(HWND hwnd) {
  auto it = Sheets().find(hwnd);
  return it == Sheets().end() ? nullptr : it->second;
}

// A page may run a message loop of its own (a dialog, a message box) inside a
// notification; a press or close posted to the sheet would arrive there, in
// the middle of the pages' notifications. It waits until the sheet is done.
class Busy {
 public:
  explicit Busy(Sheet& s) : s_(s) { ++s_.busy; }
  ~Busy() {
    if (--s_.busy > 0 || s_.waiting < 0) return;
    WPARAM button = static_cast<WPARAM>(s_.waiting);
    s_.waiting = -1;
    if (!s_.closed && SheetOf(s_.hwnd)) PostMessage(s_.hwnd, PSM_PRESSBUTTON, button, 0);
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  Sheet& s_;
};

int PageCount(const Sheet& s) { return static_cast<int>(s.pages.size()); }

int IndexOf(Sheet& s, HWND page) {
  if (!page) return -1;
  for (int i = 0; i < PageCount(s); ++i)
    if (s.windows[i] == page) return i;
  // A page that talks to the sheet from its own WM_INITDIALOG is not stored yet.
  pfq::Window* w = pfq::Find(page);
  if (s.creating >= 0 && w && w->isDialog && w->parent == s.hwnd) {
    s.windows[s.creating] = page;
    return s.creating;
  }
  return -1;
}

std::string TabText(const Sheet& s, int i) {
  const PROPSHEETPAGE& p = s.pages[i];
  if ((p.dwFlags & PSP_USETITLE) && p.pszTitle) return p.pszTitle;
  return s.templates[i]->caption ? s.templates[i]->caption : "";
}

// A notification to a page; its DWLP_MSGRESULT is the answer. The result is
// cleared first so that an answer to an earlier notification is not read again.
LRESULT Notify(Sheet& s, int i, UINT code, LPARAM lParam = 0) {
  HWND page = s.windows[i];
  if (!IsWindow(page)) return 0;
  PSHNOTIFY n{};
  n.hdr.hwndFrom = s.hwnd;
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  n.lParam = lParam;
  SetWindowLongPtr(page, DWLP_MSGRESULT, 0);
  return SendMessage(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

void UpdateApplyButton(Sheet& s) {
  HWND apply = GetDlgItem(s.hwnd, ID_APPLY_NOW);
  if (!apply) return;
  bool any = std::find(s.changed.begin(), s.changed.end(), true) != s.changed.end();
  EnableWindow(apply, any ? TRUE : FALSE);
}

bool CreatePage(Sheet& s, int i) {
  if (IsWindow(s.windows[i])) return true;
  s.windows[i] = nullptr;
  s.creating = i;
  HWND page = pfq::CreateChildDialog(*s.templates[i], s.pages[i].hInstance, s.hwnd, s.pages[i].pfnDlgProc,
                                     reinterpret_cast<LPARAM>(&s.pages[i]));
  s.creating = -1;
  if (!page || !IsWindow(page)) {
    s.windows[i] = nullptr;
    return false;
  }
  s.windows[i] = page;
  // Every page fills the page area, as large as the largest page.
  MoveWindow(page, s.pageArea.x(), s.pageArea.y(), s.pageArea.width(), s.pageArea.height(), FALSE);
  return true;
}

// Shows page i in place of the current one (the notifications are done).
void Show(Sheet& s, int i) {
  if (s.current >= 0 && s.current != i && IsWindow(s.windows[s.current])) ShowWindow(s.windows[s.current], SW_HIDE);
  s.current = i;
  ShowWindow(s.windows[i], SW_SHOW);
  if (s.tabs) {
    QSignalBlocker block(s.tabs.data());
    s.tabs->setCurrentIndex(i);
  }
}

// A tab click or PSM_SETCURSEL: the current page may keep the view, the new
// one may refuse it.
bool ChangePage(Sheet& s, int to) {
  if (to < 0 || to >= PageCount(s)) return false;
  if (to == s.current) return true;
  Busy busy(s);
  if (s.current >= 0 && Notify(s, s.current, PSN_KILLACTIVE) != FALSE) return false;
  if (!SheetOf(s.hwnd) || !CreatePage(s, to)) return false;
  if (Notify(s, to, PSN_SETACTIVE) == -1) return false;
  if (!SheetOf(s.hwnd) || !IsWindow(s.windows[to])) return false;
  Show(s, to);
  return true;
}

// At the start a page that refuses passes the view on to the next one; the
// last one is shown whatever it answers, as the sheet needs a page.
void Open(Sheet& s, int start) {
  Busy busy(s);
  int shown = -1;
  for (int i = start; i < PageCount(s); ++i) {
    if (!CreatePage(s, i)) continue;
    shown = i;
    if (Notify(s, i, PSN_SETACTIVE) != -1) break;
    if (!SheetOf(s.hwnd)) return;
  }
  if (shown >= 0 && IsWindow(s.windows[shown])) Show(s, shown);
}

// OK and Apply: the current page may keep the view, then every page made so
// far stores its controls, in page order. False when a page refused. After
// Apply the page in view is active again and is told so.
bool Apply(Sheet& s, bool closing) {
  if (s.closed) return false;
  Busy busy(s);
  if (s.current >= 0 && Notify(s, s.current, PSN_KILLACTIVE) != FALSE) return false;
  for (int i = 0; i < PageCount(s); ++i) {
    if (!SheetOf(s.hwnd)) return false;
    if (!IsWindow(s.windows[i])) continue;
    LRESULT r = Notify(s, i, PSN_APPLY, closing ? TRUE : FALSE);
    if (!SheetOf(s.hwnd)) return false;
    if (r == PSNRET_INVALID) {
      // The page with the fault comes into view as it is, to be fixed.
      if (IsWindow(s.windows[i])) Show(s, i);
      return false;
    }
    if (r == PSNRET_INVALID_NOCHANGEPAGE) return false;
  }
  s.applied = true;
  std::fill(s.changed.begin(), s.changed.end(), false);
  UpdateApplyButton(s);
  if (!closing && s.current >= 0) Notify(s, s.current, PSN_SETACTIVE);
  return true;
}

void Close(Sheet& s) {
  s.closed = true;
  EndDialog(s.hwnd, s.applied ? 1 : 0);
}

void PressOk(Sheet& s) {
  Busy busy(s);
  if (Apply(s, true) && SheetOf(s.hwnd)) Close(s);
}

// Every page made so far forgets its edits.
void Reset(Sheet& s, bool closeBox) {
  s.closed = true;
  for (int i = 0; i < PageCount(s) && SheetOf(s.hwnd); ++i)
    if (IsWindow(s.windows[i])) Notify(s, i, PSN_RESET, closeBox ? TRUE : FALSE);
}

// Cancel, Escape and the close box: only the page in view is asked.
void PressCancel(Sheet& s, bool closeBox) {
  if (s.closed) return;
  Busy busy(s);
  if (s.current >= 0 && Notify(s, s.current, PSN_QUERYCANCEL) != FALSE) return;
  if (!SheetOf(s.hwnd)) return;
  Reset(s, closeBox);
  if (SheetOf(s.hwnd)) Close(s);
}

// A button pressed while the sheet is busy is pressed again afterwards.
bool Deferred(Sheet& s, WPARAM button) {
  if (s.busy == 0) return false;
  s.waiting = static_cast<int>(button);
  return true;
}

void PressButton(Sheet& s, WPARAM button) {
  if (Deferred(s, button)) return;
  switch (button) {
    case PSBTN_FINISH:
    case PSBTN_OK:
      PressOk(s);
      break;
    case PSBTN_APPLYNOW:
      // As the button: nothing while it is disabled or missing.
      if (IsWindowEnabled(GetDlgItem(s.hwnd, ID_APPLY_NOW))) Apply(s, false);
      break;
    case PSBTN_CANCEL:
      PressCancel(s, false);
      break;
    default:
      break;
  }
}

// The tab bar above the page area, the frame around it and the buttons below;
// the sheet is as large as its largest page.
void Layout(Sheet& s) {
  pfq::Window* w = pfq::Find(s.hwnd);
  QWidget* widget = w ? w->widget.data() : nullptr;
  if (!widget) return;
  QRect margin = pfq::DialogUnitsToPixels(7, 7, 4, 4);
  QRect button = pfq::DialogUnitsToPixels(0, 0, 50, 14);
  int pageWidth = 0, pageHeight = 0;
  for (const DlgTemplate* t : s.templates) {
    QRect r = pfq::DialogUnitsToPixels(0, 0, t->cx, t->cy);
    pageWidth = std::max(pageWidth, r.width());
    pageHeight = std::max(pageHeight, r.height());
  }
  int inner = margin.width();
  auto* tabs = new QTabBar(widget);
  tabs->setDrawBase(false);
  tabs->setExpanding(false);
  for (int i = 0; i < PageCount(s); ++i) tabs->addTab(pfq::ToQt(TabText(s, i)));
  int tabHeight = tabs->sizeHint().height();
  auto* frame = new QFrame(widget);
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  QRect frameRect(margin.x(), margin.y() + tabHeight - 1, pageWidth + 2 * inner, pageHeight + 2 * inner);
  frame->setGeometry(frameRect);
  tabs->setGeometry(margin.x(), margin.y(), std::min(tabs->sizeHint().width(), frameRect.width()), tabHeight);
  tabs->raise();
  s.tabs = tabs;
  s.pageArea = QRect(frameRect.x() + inner, frameRect.y() + inner, pageWidth, pageHeight);

  int y = frameRect.bottom() + 1 + margin.y();
  int x = frameRect.right() + 1;
  const int ids[] = {ID_APPLY_NOW, IDCANCEL, IDOK};
  for (int id : ids) {
    HWND b = GetDlgItem(s.hwnd, id);
    if (!b) continue;
    x -= button.width();
    MoveWindow(b, x, y, button.width(), button.height(), FALSE);
    x -= margin.width();
  }
  widget->setFixedSize(frameRect.right() + 1 + margin.x(), y + button.height() + margin.y());

  HWND sheet = s.hwnd;
  QObject::connect(tabs, &QTabBar::currentChanged, tabs, [sheet](int index) {
    Sheet* sp = SheetOf(sheet);
    if (!sp || index == sp->current) return;
    // The bar shows the page in view until the change has been allowed.
    if (sp->tabs) {
      QSignalBlocker block(sp->tabs.data());
      sp->tabs->setCurrentIndex(sp->current);
    }
    ChangePage(*sp, index);
  });
}

void SetResult(HWND sheet, LRESULT value) { SetWindowLongPtr(sheet, DWLP_MSGRESULT, value); }

INT_PTR SheetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* s = reinterpret_cast<Sheet*>(lParam);
    s->hwnd = hwnd;
    Sheets()[hwnd] = s;
    Layout(*s);
    Open(*s, s->start);
    return FALSE;
  }
  Sheet* s = SheetOf(hwnd);
  if (!s) return FALSE;
  switch (msg) {
    case WM_COMMAND: {
      HWND control = reinterpret_cast<HWND>(lParam);
      // Enter on a push button of a page comes here through the sheet's keys.
      if (control && GetParent(control) != hwnd && IsWindow(GetParent(control))) {
        SendMessage(GetParent(control), WM_COMMAND, wParam, lParam);
        return TRUE;
      }
      switch (LOWORD(wParam)) {
        case IDOK:
          if (!Deferred(*s, PSBTN_OK)) PressOk(*s);
          return TRUE;
        case IDCANCEL:
          if (!Deferred(*s, PSBTN_CANCEL)) PressCancel(*s, false);
          return TRUE;
        case ID_APPLY_NOW:
          if (!Deferred(*s, PSBTN_APPLYNOW)) Apply(*s, false);
          return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE:
      if (!Deferred(*s, PSBTN_CANCEL)) PressCancel(*s, true);
      return TRUE;
    case PSM_SETCURSEL:
      SetResult(hwnd, ChangePage(*s, static_cast<int>(wParam)) ? TRUE : FALSE);
      return TRUE;
    case PSM_CHANGED:
    case PSM_UNCHANGED: {
      int i = IndexOf(*s, reinterpret_cast<HWND>(wParam));
      if (i >= 0) {
        s->changed[i] = msg == PSM_CHANGED;
        UpdateApplyButton(*s);
      }
      SetResult(hwnd, 0);
      return TRUE;
    }
    case PSM_CANCELTOCLOSE:
      SetDlgItemText(hwnd, IDCANCEL, kCloseText);
      SetResult(hwnd, 0);
      return TRUE;
    case PSM_APPLY: {
      bool ok = Apply(*s, false);
      SetResult(hwnd, ok ? TRUE : FALSE);
      return TRUE;
    }
    case PSM_SETTITLE:
      SetWindowText(hwnd, lParam ? reinterpret_cast<const char*>(lParam) : "");
      SetResult(hwnd, 0);
      return TRUE;
    case PSM_PRESSBUTTON:
      PressButton(*s, wParam);
      SetResult(hwnd, 0);
      return TRUE;
    case PSM_GETCURRENTPAGEHWND:
      SetResult(hwnd, reinterpret_cast<LRESULT>(s->current >= 0 ? s->windows[s->current] : nullptr));
      return TRUE;
    case PSM_GETCURRENTINDEX:
      SetResult(hwnd, s->current);
      return TRUE;
    case PSM_HWNDTOINDEX:
      SetResult(hwnd, IndexOf(*s, reinterpret_cast<HWND>(wParam)));
      return TRUE;
    case PSM_INDEXTOHWND: {
      int i = static_cast<int>(wParam);
      HWND page = i >= 0 && i < PageCount(*s) && IsWindow(s->windows[i]) ? s->windows[i] : nullptr;
      SetResult(hwnd, reinterpret_cast<LRESULT>(page));
      return TRUE;
    }
    case WM_DESTROY:
      // Ended from outside (not by OK or Cancel): the pages forget their edits.
      if (!s->closed) Reset(*s, false);
      Sheets().erase(hwnd);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR PropertySheet(const PROPSHEETHEADER* header) {
  if (!header || !header->ppsp || header->nPages == 0) return -1;
  Sheet s;
  s.pages.assign(header->ppsp, header->ppsp + header->nPages);
  for (const PROPSHEETPAGE& p : s.pages) {
    const DlgTemplate* t = p.pszTemplate ? pfq::FindDialogTemplate(p.pszTemplate) : nullptr;
    if (!t) return -1;
    s.templates.push_back(t);
  }
  s.windows.assign(s.pages.size(), nullptr);
  s.changed.assign(s.pages.size(), false);
  s.start = header->nStartPage < header->nPages ? static_cast<int>(header->nStartPage) : 0;

  // The buttons; Layout places them, the tab bar and the pages.
  std::vector<DlgControl> controls = {
      {IDOK, Ctl::Button, "OK", 0, 0, 50, 14, BS_DEFPUSHBUTTON},
      {IDCANCEL, Ctl::Button, "Peruuta", 0, 0, 50, 14, BS_PUSHBUTTON},
  };
  if (!(header->dwFlags & PSH_NOAPPLYNOW))
    controls.push_back({ID_APPLY_NOW, Ctl::Button, "&Käytä", 0, 0, 50, 14, BS_PUSHBUTTON | WS_DISABLED});
  short cx = 0, cy = 0;
  for (const DlgTemplate* t : s.templates) {
    cx = std::max(cx, t->cx);
    cy = std::max(cy, t->cy);
  }
  const DlgTemplate frame = {kSheetTemplate,
                             header->pszCaption ? header->pszCaption : "",
                             0,
                             0,
                             static_cast<short>(cx + 22),
                             static_cast<short>(cy + 60),
                             DWORD{DS_MODALFRAME} | DS_CENTER | WS_CAPTION | WS_SYSMENU,
                             controls.data(),
                             static_cast<int>(controls.size())};
  std::string script = s.pages[0].pszTemplate;
  pfq::RunDialogBox(frame, header->hInstance, header->hwndParent, SheetProc, reinterpret_cast<LPARAM>(&s), script);
  if (!s.hwnd) return -1;
  Sheets().erase(s.hwnd);
  return s.applied ? 1 : 0;
}
