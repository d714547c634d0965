// The status bar control: a child docked at the bottom of its parent's client
// area, split into parts that each hold a text.
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/qt_internal.h"

namespace {

using pfq::Window;

// Pixels between a part's frame and its text, and the padding above and below the text in
// BarHeight.
constexpr int kBorder = 3;

// The widget keeps the parts and paints them, while StatusProc turns window messages into changes
// of the public fields followed by update(). parts, texts and styles run in parallel and must keep
// equal lengths, with at least one entry, because paintEvent indexes all three by the parts count
// and the WM_ text messages use texts[0] unchecked. Position and size are the widget's own
// concern: whatever moves or resizes it ends in Dock().
class StatusBar : public QWidget {
 public:
  // Starts with a single part that reaches the right end, so text can be set before SB_SETPARTS
  // arrives. The filter on the parent is how the bar learns of the parent's resizes.
  StatusBar(HWND h, QWidget* parent) : QWidget(parent), h_(h) {
    parts.push_back(-1);
    texts.resize(1);
    styles.resize(1, 0);
    if (parent) parent->installEventFilter(this);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // A font height of 16 gives 16 + 6 + 2 = 24 pixels. The result changes with the font, so a font
  // change must be followed by Dock().
  int BarHeight() const { return QFontMetrics(font()).height() + 2 * kBorder + 2; }

  void Dock() {
    QWidget* p = parentWidget();
    if (!p || docking_) return;
    // setGeometry can deliver resize and move events at once, and both handlers call Dock() again;
    // the flag ends that recursion.
    docking_ = true;
    QRect want(0, p->height() - BarHeight(), p->width(), BarHeight());
    if (geometry() != want) setGeometry(want);
    raise();
    docking_ = false;
  }

  // The rectangle of a part in the bar.
  QRect PartRect(std::size_t i) const {
    // A part begins where the previous one ends. With edges 100, 200, -1 and a width of 300, part
    // 1 spans 100 to 200 and part 2 spans 200 to 300. A part after a -1 edge starts at the bar's
    // width and so comes out empty, as does one whose left edge lies beyond a narrowed bar.
    int left = i == 0 ? 0 : std::max(0, parts[i - 1] < 0 ? width() : parts[i - 1]);
    int right = parts[i] < 0 ? width() : std::min(parts[i], width());
    return QRect(left, 0, std::max(0, right - left), height());
  }

  std::vector<int> parts;  // right edges, -1 = to the end
  std::vector<std::string> texts;
  std::vector<WPARAM> styles;
  // CLR_DEFAULT is resolved to the palette's window colour at each paint, so a palette change
  // shows without a new message.
  COLORREF background = CLR_DEFAULT;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == parentWidget() && e->type() == QEvent::Resize) Dock();
    // Returning false lets the parent still receive its own event.
    return false;
  }
  void resizeEvent(QResizeEvent*) override { Dock(); }
  void moveEvent(QMoveEvent*) override { Dock(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QColor bg = background == CLR_DEFAULT ? palette().color(QPalette::Window) : pfq::ToQColor(background);
    p.fillRect(rect(), bg);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // Leaves two pixels free above and to the right, so neighbouring frames don't touch: a part
      // 100 wide gets a frame of 98.
      QRect r = PartRect(i).adjusted(0, 2, -2, 0);
      if (r.width() <= 0) continue;
      WPARAM style = styles[i];
      if (!(style & SBT_NOBORDERS)) {
        // A raised part has its light edges at the top and left; a sunken one swaps the two
        // colours.
        bool raised = style & SBT_POPOUT;
        QColor dark = bg.darker(160), light = bg.lighter(160);
        p.setPen(raised ? light : dark);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(raised ? dark : light);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
      }
      p.setPen(palette().color(QPalette::WindowText));
      QRect textRect = r.adjusted(kBorder + 1, 1, -kBorder, -1);
      // Keeps long text inside its own frame. Clipping is switched off again at the end of the
      // pass, or the next part's frame would be cut away.
      p.setClipRect(r.adjusted(1, 1, -1, -1));
      // Tabs centre and right-align the rest of the text, as the control does.
      std::string text = texts[i];
      std::string segment[3];
      int k = 0;
      for (char c : text) {
        // "a\tb\tc" splits into a, b and c for left, centre and right. After two tabs k stays at
        // 2, so a further tab remains in the right-hand text.
        if (c == '\t' && k < 2)
          ++k;
        else
          segment[k].push_back(c);
      }
      p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, pfq::ToQt(segment[0]));
      if (!segment[1].empty()) p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, pfq::ToQt(segment[1]));
      if (!segment[2].empty()) p.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, pfq::ToQt(segment[2]));
      p.setClipping(false);
    }
  }

 private:
  HWND h_;
  bool docking_ = false;
};

StatusBar* BarOf(HWND h) {
  return pfq::WidgetOf<StatusBar>(h);
}

// The buffer must hold text.size() + 1 bytes, since no size is passed in. The returned length
// leaves out the terminator and is the same when out is null.
LRESULT CopyOut(const std::string& text, char* out) {
  if (out) {
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
  }
  return static_cast<LRESULT>(text.size());
}

LRESULT StatusProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  StatusBar* bar = BarOf(h);
  if (!bar) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName) bar->texts[0] = cs->lpszName;
      bar->Dock();
      return 0;
    }
    case SB_SETPARTS: {
      auto count = static_cast<std::size_t>(wParam);
      const int* edges = reinterpret_cast<const int*>(lParam);
      // The limit of 256 matches the text messages, which carry the part index in one byte.
      if (count == 0 || count > 256 || !edges) return FALSE;
      bar->parts.assign(edges, edges + count);
      // Parts that remain keep their text and style, and added ones start empty with style 0. All
      // three vectors change here together.
      bar->texts.resize(count);
      bar->styles.resize(count, 0);
      bar->update();
      return TRUE;
    }
    case SB_GETPARTS: {
      int* edges = reinterpret_cast<int*>(lParam);
      if (edges)
        for (std::size_t i = 0; i < std::min<std::size_t>(wParam, bar->parts.size()); ++i) edges[i] = bar->parts[i];
      // Returns the full count even when fewer edges were copied: room for 2 with 3 parts writes
      // two edges and returns 3. A null pointer just asks for the count.
      return static_cast<LRESULT>(bar->parts.size());
    }
    case SB_SETTEXT: {
      // The low byte is the part and the next byte its style: 0x0102 means part 2 with style
      // 0x0100.
      std::size_t part = wParam & 0xFF;
      if (part >= bar->parts.size()) return FALSE;
      const char* text = reinterpret_cast<const char*>(lParam);
      bar->texts[part] = text ? text : "";
      bar->styles[part] = wParam & 0xFF00;
      bar->update();
      return TRUE;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
      std::size_t part = wParam & 0xFF;
      if (part >= bar->parts.size()) return 0;
      const std::string& text = bar->texts[part];
      LRESULT length =
          msg == SB_GETTEXT ? CopyOut(text, reinterpret_cast<char*>(lParam)) : static_cast<LRESULT>(text.size());
      // The length goes in the low word and the style in the high word, so 5 characters with style
      // 0x0200 return 0x02000005.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(length), static_cast<WORD>(bar->styles[part])));
    }
    case SB_SETBKCOLOR: {
      COLORREF old = bar->background;
      bar->background = static_cast<COLORREF>(lParam);
      bar->update();
      return static_cast<LRESULT>(old);
    }
    case WM_SETTEXT: {
      // The default handler sees the message too, but its result is dropped; the bar paints from
      // texts[0].
      DefWindowProc(h, msg, wParam, lParam);
      const char* text = reinterpret_cast<const char*>(lParam);
      bar->texts[0] = text ? text : "";
      bar->update();
      return TRUE;
    }
    case WM_GETTEXT: {
      char* out = reinterpret_cast<char*>(lParam);
      if (!out || wParam == 0) return 0;
      // wParam counts the terminator, so a size of 5 copies "Read" from "Ready". A size of 0 was
      // turned away above because subtracting 1 would wrap round.
      std::size_t n = std::min<std::size_t>(bar->texts[0].size(), static_cast<std::size_t>(wParam) - 1);
      std::memcpy(out, bar->texts[0].data(), n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(bar->texts[0].size());
    case WM_SIZE: bar->Dock(); return 0;
    case WM_SETFONT:
      // The font must be set before docking, as the new height is measured from it.
      bar->setFont(pfq::FontOf(reinterpret_cast<HFONT>(wParam)));
      bar->Dock();
      if (lParam) bar->update();
      return 0;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

QWidget* MakeStatusBar(Window& w, QWidget* parent) {
  auto* bar = new StatusBar(w.handle, parent);
  bar->Dock();
  return bar;
}

}  // namespace

namespace pfq {

void RegisterStatusBarClass() { RegisterBuiltinClass(STATUSCLASSNAME, StatusProc, MakeStatusBar); }

}  // namespace pfq
