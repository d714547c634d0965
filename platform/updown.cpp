// The up-down control over two arrow buttons stacked in a widget.
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>
#include "platform/qt_internal.h"
#include "platform/updown.h"
#include "platform/window.h"

namespace {

using pfq::Window;

class UpDown : public QWidget {
 public:
  explicit UpDown(QWidget* parent) : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
      // Without focus of their own, the arrows leave the keyboard where it was, for instance in
      // the buddy. Auto-repeat emits clicked again while an arrow is held, and each one runs a
      // whole Step.
      b->setFocusPolicy(Qt::NoFocus);
      b->setAutoRepeat(true);
      // Ignored size hints let the layout squeeze or stretch both arrows to whatever size the
      // control has.
      b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
      box->addWidget(b);
    }
  }
  QToolButton* up;
  QToolButton* down;
  // low may be greater than high, and starts so. The up arrow moves towards high, so with 100 and
  // 0 it counts down.
  int low = 100, high = 0, pos = 0;
  HWND buddy = nullptr;
};

UpDown* UpDownOf(HWND h) { return pfq::WidgetOf<UpDown>(h); }

// std::clamp needs its bounds in order, so a reversed range goes through these two first.
int Lowest(const UpDown* u) { return std::min(u->low, u->high); }
int Highest(const UpDown* u) { return std::max(u->low, u->high); }

void ShowInBuddy(HWND h, const UpDown* u) {
  Window* w = pfq::Find(h);
  // The buddy is kept as a bare handle and may be gone by now, so it is checked at each use.
  if (!w || !(w->style & UDS_SETBUDDYINT) || !u->buddy || !IsWindow(u->buddy)) return;
  SetWindowText(u->buddy, std::to_string(u->pos).c_str());
}

// One press of an arrow: asked of the parent first, then taken within the
// range (or round it with UDS_WRAP); the parent hears the position anyway.
void Step(HWND h, bool towardsMaximum) {
  UpDown* u = UpDownOf(h);
  Window* w = pfq::Find(h);
  if (!u || !w) return;
  int delta = towardsMaximum ? 1 : -1;
  if (u->high < u->low) delta = -delta;
  NMUPDOWN info{};
  info.hdr.hwndFrom = h;
  info.hdr.idFrom = static_cast<UINT_PTR>(w->ctrlId);
  info.hdr.code = UDN_DELTAPOS;
  info.iPos = u->pos;
  info.iDelta = delta;
  const HWND parent = w->parent;
  // The parent answers before SendMessage returns: nonzero cancels the step, and otherwise iDelta
  // is read back, so a handler may change its size or direction.
  if (parent && SendMessage(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info)) != 0) delta = 0;
  else delta = info.iDelta;
  // The parent's handler may have destroyed or rebuilt the control.
  if (!(u = UpDownOf(h)) || !(w = pfq::Find(h))) return;
  if (delta != 0) {
    // Widened so that a step past the largest int is seen as out of range instead of overflowing.
    long long next = static_cast<long long>(u->pos) + delta;
    if (next < Lowest(u) || next > Highest(u)) {
      // Wrapping lands on the opposite end and drops the excess: in 0 to 10, a step of 5 from 9
      // gives 0, not 3. Without UDS_WRAP such a step is not taken at all, so 9 stays 9.
      if (w->style & UDS_WRAP) next = next < Lowest(u) ? Highest(u) : Lowest(u);
      else next = u->pos;
    }
    if (next != u->pos) {
      u->pos = static_cast<int>(next);
      ShowInBuddy(h, u);
    }
  }
  if (parent && IsWindow(parent))
    SendMessage(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(u->pos)), reinterpret_cast<LPARAM>(h));
}

LRESULT UpDownProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  UpDown* u = UpDownOf(h);
  if (!u) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case UDM_SETRANGE32:
      u->low = static_cast<int>(wParam);
      u->high = static_cast<int>(lParam);
      // A position outside the new range moves to the nearer end: 50 becomes 10 when the range is
      // set to 0 and 10.
      u->pos = std::clamp(u->pos, Lowest(u), Highest(u));
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = u->low;
      if (lParam) *reinterpret_cast<int*>(lParam) = u->high;
      return 0;
    case UDM_SETPOS32: {
      const int old = u->pos;
      // Unlike a step, a position out of range is clamped, not refused. The caller gets the
      // previous position back.
      u->pos = std::clamp(static_cast<int>(lParam), Lowest(u), Highest(u));
      ShowInBuddy(h, u);
      return old;
    }
    case UDM_GETPOS32:
      return u->pos;
    case UDM_SETBUDDY: {
      HWND old = u->buddy;
      u->buddy = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(u->buddy);
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

QWidget* MakeUpDown(Window& w, QWidget* parent) {
  auto* u = new UpDown(parent);
  // The lambdas keep the handle, not the Window or the widget, and Step looks both up anew on each
  // click.
  const HWND h = w.handle;
  QObject::connect(u->up, &QToolButton::clicked, u, [h] { Step(h, true); });
  QObject::connect(u->down, &QToolButton::clicked, u, [h] { Step(h, false); });
  // The buddy is the control made just before this one.
  if ((w.style & UDS_AUTOBUDDY) && w.parent) {
    // The loop runs to its end, so the last child other than this control becomes the buddy.
    for (HWND s : pfq::Children(w.parent))
      if (s != h) u->buddy = s;
  }
  return u;
}

}  // namespace

namespace pfq {

void RegisterUpDownClass() { RegisterBuiltinClass(UPDOWN_CLASS, UpDownProc, MakeUpDown); }

}  // namespace pfq

namespace pftest {

void ClickUpDown(HWND upDown, bool up) {
  UpDown* u = UpDownOf(upDown);
  if (!u) return;
  QToolButton* b = up ? u->up : u->down;
  pfq::SendMouseClick(b, b->rect().center(), Qt::NoModifier, false);
}

}  // namespace pftest
