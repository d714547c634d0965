// Scroll bars: the vertical bar of a WS_VSCROLL window and the scroll bar
// control (class SCROLLBAR). Both keep their range and position in the window
// object; the mouse on them is told as WM_VSCROLL/WM_HSCROLL, and the window
// moves the bar itself (SetScrollPos), as on Windows.
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include "platform/qt_internal.h"

namespace {

using pfq::Window;

bool IsControl(const Window& w) { return w.scrollBar && w.scrollBar == w.widget; }

// The window whose bar `bar` names: SB_VERT a window's own bar, SB_CTL a
// scroll bar control.
Window* BarWindow(HWND hwnd, int bar) {
  Window* w = pfq::Find(hwnd);
  if (!w) return nullptr;
  if (bar == SB_CTL) return IsControl(*w) ? w : nullptr;
  return bar == SB_VERT && !IsControl(*w) ? w : nullptr;
}

int ScrollLimit(const Window& w) {
  int top = w.scrollPage > 0 ? w.scrollMax - w.scrollPage + 1 : w.scrollMax;
  return std::max(top, w.scrollMin);
}

void ApplyScroll(Window& w) {
  auto* sb = static_cast<QScrollBar*>(w.scrollBar.data());
  if (!sb) return;
  QSignalBlocker block(sb);
  sb->setRange(w.scrollMin, ScrollLimit(w));
  sb->setPageStep(std::max(1, w.scrollPage));
  sb->setSingleStep(1);
  sb->setValue(w.scrollPos);
  // A window's bar greys out with nothing to scroll; a control's enabled
  // state is its owner's (EnableWindow), and with no range it takes no clicks.
  if (!IsControl(w)) sb->setEnabled(ScrollLimit(w) > w.scrollMin);
}

// A window's own bar tells the window; a control tells its parent, with its
// handle in lParam and the message by its direction.
void Notify(HWND h, WORD code, int track) {
  Window* w = pfq::Find(h);
  if (!w || w->destroying) return;
  const WPARAM wParam = MAKEWPARAM(code, static_cast<WORD>(track));
  if (!IsControl(*w)) {
    SendMessage(h, WM_VSCROLL, wParam, 0);
    return;
  }
  Window* parent = pfq::Find(w->parent);
  if (!parent || parent->destroying) return;
  SendMessage(w->parent, (w->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(h));
}

class ScrollBar : public QScrollBar {
 public:
  ScrollBar(HWND h, Qt::Orientation direction, QWidget* parent) : QScrollBar(direction, parent), h_(h) {
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Acted(action); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { ThumbReleased(); });
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    pressed_ = true;
    stepped_ = false;
    QScrollBar::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool thumb = isSliderDown();
    QScrollBar::mouseReleaseEvent(e);
    const bool stepped = pressed_ && stepped_ && !thumb;
    pressed_ = stepped_ = false;
    // An arrow or trough click ends with the button's release (a drag of the
    // thumb ends in ThumbReleased).
    if (stepped) Notify(h_, SB_ENDSCROLL, 0);
  }

 private:
  void Acted(int action) {
    WORD code;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
      case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
      case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
      case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
      case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
      default: return;
    }
    if (pressed_ && code != SB_THUMBTRACK) stepped_ = true;
    // The high word carries the thumb's place only while it is dragged.
    Notify(h_, code, code == SB_THUMBTRACK ? sliderPosition() : 0);
    if (code != SB_THUMBTRACK)
      if (Window* w = pfq::Find(h_)) setSliderPosition(w->scrollPos);
  }
  void ThumbReleased() {
    const int track = sliderPosition();
    Notify(h_, SB_THUMBPOSITION, track);
    Notify(h_, SB_ENDSCROLL, 0);
    if (Window* w = pfq::Find(h_)) ApplyScroll(*w);
  }

  HWND h_;
  bool pressed_ = false;  // the left button went down on the bar
  bool stepped_ = false;  // and clicked an arrow or the trough
};

QWidget* MakeScrollBarControl(Window& w, QWidget* parent) {
  auto* sb = new ScrollBar(w.handle, (w.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
  sb->setFocusPolicy((w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
  w.scrollBar = sb;
  ApplyScroll(w);
  return sb;
}

}  // namespace

namespace pfq {

void AddScrollBar(Window& w, QWidget* outer) {
  w.scrollBar = new ScrollBar(w.handle, Qt::Vertical, outer);
  ApplyScroll(w);
}

void RegisterScrollBarClass() { RegisterBuiltinClass("SCROLLBAR", DefWindowProc, MakeScrollBarControl); }

}  // namespace pfq

// ---- The scroll bar functions ---------------------------------------------------------

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL) {
  if (!OnUiThread())
    return static_cast<int>(
        pfq::RunOnUi([=] { return static_cast<LRESULT>(SetScrollPos(hwnd, bar, pos, TRUE)); }, true));
  Window* w = BarWindow(hwnd, bar);
  if (!w) return 0;
  int old = w->scrollPos;
  w->scrollPos = std::clamp(pos, w->scrollMin, ScrollLimit(*w));
  ApplyScroll(*w);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  Window* w = BarWindow(hwnd, bar);
  if (!w) return 0;
  return w->scrollPos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL) {
  if (!OnUiThread())
    return static_cast<BOOL>(
        pfq::RunOnUi([=] { return static_cast<LRESULT>(SetScrollRange(hwnd, bar, minPos, maxPos, TRUE)); }, true));
  Window* w = BarWindow(hwnd, bar);
  if (!w) return FALSE;
  w->scrollMin = minPos;
  w->scrollMax = std::max(minPos, maxPos);
  w->scrollPos = std::clamp(w->scrollPos, w->scrollMin, ScrollLimit(*w));
  ApplyScroll(*w);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  Window* w = BarWindow(hwnd, bar);
  if (!w || !minPos || !maxPos) return FALSE;
  *minPos = w->scrollMin;
  *maxPos = w->scrollMax;
  return TRUE;
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL) {
  if (!OnUiThread()) {
    if (!info) return 0;
    SCROLLINFO copy = *info;
    return static_cast<int>(
        pfq::RunOnUi([=] { return static_cast<LRESULT>(SetScrollInfo(hwnd, bar, &copy, TRUE)); }, true));
  }
  Window* w = BarWindow(hwnd, bar);
  if (!w || !info) return 0;
  if (info->fMask & SIF_RANGE) {
    w->scrollMin = info->nMin;
    w->scrollMax = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) w->scrollPage = static_cast<int>(std::min<UINT>(info->nPage, 0x7FFFFFFF));
  if (info->fMask & SIF_POS) w->scrollPos = info->nPos;
  w->scrollPos = std::clamp(w->scrollPos, w->scrollMin, ScrollLimit(*w));
  ApplyScroll(*w);
  return w->scrollPos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  Window* w = BarWindow(hwnd, bar);
  if (!w || !info) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = w->scrollMin;
    info->nMax = w->scrollMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(w->scrollPage);
  if (info->fMask & SIF_POS) info->nPos = w->scrollPos;
  if (info->fMask & SIF_TRACKPOS) {
    auto* sb = static_cast<QScrollBar*>(w->scrollBar.data());
    info->nTrackPos = sb ? sb->sliderPosition() : w->scrollPos;
  }
  return TRUE;
}
