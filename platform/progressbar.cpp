// The progress bar control: a range, a position and a step, drawn as a filled bar.
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include "platform/gdi.h"
#include "platform/progressbar.h"
#include "platform/qt_internal.h"

namespace {

using pfq::Window;

class ProgressBar : public QWidget {
 public:
  // The attribute tells Qt not to erase the background first, so paintEvent must cover the whole
  // widget itself.
  explicit ProgressBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
  int low = 0, high = 100, pos = 0, step = 10;

  void SetPos(int p) {
    // std::clamp needs an upper bound no smaller than the lower one; with low 50 and high 10 the
    // position becomes 50.
    pos = std::clamp(p, low, std::max(low, high));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), pfq::ToQColor(GetSysColor(COLOR_BTNFACE)));
    p.setPen(pfq::ToQColor(GetSysColor(COLOR_BTNFACE)).darker(150));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (high > low) {
      // Widened so that the product cannot overflow an int. Width 202, range 0 to 100 and position
      // 25 fill 200 * 25 / 100 = 50 pixels inside the border.
      int w = static_cast<int>(static_cast<long long>(width() - 2) * (pos - low) / (high - low));
      p.fillRect(QRect(1, 1, w, height() - 2), pfq::ToQColor(RGB(6, 176, 37)));
    }
  }
};

ProgressBar* BarOf(HWND h) {
  return pfq::WidgetOf<ProgressBar>(h);
}

LRESULT ProgressProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  ProgressBar* bar = BarOf(h);
  if (!bar) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case PBM_SETRANGE32: {
      // Only the low 16 bits of each limit fit in the result: an old high of 100000 comes back as
      // 34464.
      LRESULT old = MAKELONG(static_cast<WORD>(bar->low), static_cast<WORD>(bar->high));
      bar->low = static_cast<int>(wParam);
      bar->high = static_cast<int>(lParam);
      // Pulls the position into the new range and repaints: 80 becomes 50 when the range shrinks
      // to 0 to 50.
      bar->SetPos(bar->pos);
      return old;
    }
    case PBM_GETRANGE: return wParam ? bar->low : bar->high;
    case PBM_SETPOS: {
      int old = bar->pos;
      bar->SetPos(static_cast<int>(wParam));
      return old;
    }
    case PBM_GETPOS: return bar->pos;
    case PBM_SETSTEP: {
      int old = bar->step;
      bar->step = static_cast<int>(wParam);
      return old;
    }
    case PBM_STEPIT: {
      int old = bar->pos;
      // With range 0 to 100 and step 10, 95 leads to 105 and wraps to 5, while 90 stops at exactly
      // 100. A negative step does not wrap; SetPos holds it at low.
      int next = bar->pos + bar->step;
      // Past the end it starts over, as the control does.
      bar->SetPos(next > bar->high ? bar->low + (next - bar->high) : next);
      return old;
    }
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

QWidget* MakeProgressBar(Window&, QWidget* parent) { return new ProgressBar(parent); }

}  // namespace

namespace pfq {

// Ties the message procedure to the factory that makes the widget type BarOf asks for.
void RegisterProgressBarClass() { RegisterBuiltinClass(PROGRESS_CLASS, ProgressProc, MakeProgressBar); }

}  // namespace pfq
