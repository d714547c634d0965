// The toolbar control: a row of picture buttons at the top of its parent,
// with tooltips asked from the parent. Drawing through GetDC lands on a
// transparent layer over the buttons (the program paints lights there).
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include "platform/gdi.h"
#include "platform/qt_internal.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/toolbar.h"

namespace {

using pfq::Window;

// ---- Image lists -----------------------------------------------------------------
struct ImageList {
  int cx = 0;
  std::vector<QImage> images;
};
// The number in a HIMAGELIST is a key of this map, not an address, so a destroyed list's handle
// finds nothing.
std::map<std::uintptr_t, ImageList> imageLists;
std::uintptr_t nextImageList = 0;

// The pointer stays good while other lists come and go, as map nodes do not move; erasing this
// list ends it.
ImageList* ListOf(HIMAGELIST list) {
  auto it = imageLists.find(reinterpret_cast<std::uintptr_t>(list));
  return it == imageLists.end() ? nullptr : &it->second;
}

// ---- Toolbar ------------------------------------------------------------------------
constexpr int kPad = 7;         // button face around the picture
constexpr int kPictureHeight = 16;
constexpr int kTop = 2;

// Holds the buttons and turns mouse events into WM_COMMAND for the parent. ToolbarProc changes the
// public fields directly and must call update() or Dock() itself afterwards.
class Toolbar : public QWidget {
 public:
  Toolbar(HWND h, QWidget* parent) : QWidget(parent), h_(h) {
    // Only the parent sees its own resize; the filter passes it to Dock, which keeps the bar as
    // wide as the parent.
    if (parent) parent->installEventFilter(this);
    // Without tracking, Qt reports moves only while a mouse button is held, and the hover edge
    // would not follow the pointer.
    setMouseTracking(true);
    // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  int PictureWidth() const {
    // Looked up on each call: with no list, or one destroyed since, the buttons fall back to a
    // width for 16-pixel pictures.
    ImageList* l = ListOf(images);
    return l && l->cx > 0 ? l->cx : 16;
  }
  // 16 + 7 - 1 gives 22 pixels, and the bar with its margins is 26 high.
  int ButtonHeight() const { return kPictureHeight + kPad - 1; }
  int BarHeight() const { return ButtonHeight() + 2 * kTop; }

  // Buttons side by side from the left edge; a separator is as wide as its iBitmap.
  QRect ButtonRect(std::size_t i) const {
    // The left edge is the sum of the widths before it. With 16-pixel pictures, a button (23) and
    // a default separator (8) put the third entry at x = 31. An index past the end gives an empty
    // rectangle.
    int x = 0;
    for (std::size_t k = 0; k < i && k < buttons.size(); ++k) x += Width(buttons[k]);
    return QRect(x, kTop, i < buttons.size() ? Width(buttons[i]) : 0, ButtonHeight());
  }
  int At(const QPoint& p) const {
    // Separators are passed over, so a point on one gives -1 just like a point outside the
    // buttons.
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (!(buttons[i].fsStyle & TBSTYLE_SEP) && ButtonRect(i).contains(p)) return static_cast<int>(i);
    return -1;
  }

  void Dock() {
    QWidget* p = parentWidget();
    // WM_SIZE also leads here, so a size message that arrives during setGeometry stops at this
    // flag instead of docking again.
    if (!p || docking_) return;
    docking_ = true;
    QRect want(0, 0, p->width(), BarHeight());
    if (geometry() != want) setGeometry(want);
    raise();
    docking_ = false;
    // Called even when the geometry was already right, so that a layer not yet made is made now.
    SyncLayer();
  }

  // The layer that GetDC draws into keeps what it holds when the bar resizes.
  void SyncLayer() {
    Window* w = pfq::Find(h_);
    if (!w || w->backing.size() == size()) return;
    // At least 1 by 1, because a QImage with an empty size is null and cannot be painted on.
    QImage layer(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the buttons must show through wherever nothing was
    // drawn.
    layer.fill(Qt::transparent);
    if (!w->backing.isNull()) {
      QPainter p(&layer);
      // The old drawing stays at the top left: a wider bar gains transparent space, a narrower one
      // cuts it off.
      p.drawImage(0, 0, w->backing);
    }
    w->backing = layer;
  }

  // The tooltip of a button as the parent gives it; empty without one.
  std::string Tip(int index) {
    Window* w = pfq::Find(h_);
    if (!w || !(w->style & TBSTYLE_TOOLTIPS) || index < 0 || index >= static_cast<int>(buttons.size())) return {};
    if (buttons[static_cast<std::size_t>(index)].fsStyle & TBSTYLE_SEP) return {};
    // Zeroed, so a parent that does not answer leaves lpszText null and szText empty, which ends
    // as no tooltip.
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = h_;
    info.hdr.idFrom = static_cast<UINT_PTR>(buttons[static_cast<std::size_t>(index)].idCommand);
    info.hdr.code = TTN_GETDISPINFO;
    // SendMessage returns after the parent has handled the notice, so info can live on the stack
    // and is read right below.
    SendMessage(w->parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    // The length is bounded because a parent may fill all 80 characters and leave no terminator.
    if (!info.lpszText) return std::string(info.szText, strnlen(info.szText, sizeof info.szText));
    auto n = reinterpret_cast<std::uintptr_t>(info.lpszText);
    // A value that fits in 16 bits is a string number made by MAKEINTRESOURCE, not an address, and
    // must not be read as text.
    if (n <= 0xFFFF) {
      char text[256];
      LoadString(info.hinst, static_cast<UINT>(n), text, sizeof text);
      return text;
    }
    return info.lpszText;
  }

  // The position here is the index used by the TB_ messages, by pressed and by hot.
  std::vector<TBBUTTON> buttons;
  // Just the handle: the bar neither copies the list nor destroys it.
  HIMAGELIST images = nullptr;
  // Set by TB_BUTTONSTRUCTSIZE; TB_ADDBUTTONS refuses rows while it differs from our own TBBUTTON.
  UINT structSize = sizeof(TBBUTTON);
  // Index of the button held down, -1 for none; hot is the same for the one under the pointer.
  int pressed = -1;
  int hot = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == parentWidget() && e->type() == QEvent::Resize) Dock();
    // False lets the parent go on to handle its own event.
    return false;
  }
  void resizeEvent(QResizeEvent*) override { SyncLayer(); }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(e);
      std::string tip = Tip(At(help->pos()));
      if (tip.empty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), pfq::ToQt(tip), this);
      return true;
    }
    return QWidget::event(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    int i = At(e->position().toPoint());
    // Repaints when the pointer crosses into another button, not on each pixel moved.
    if (i != hot) {
      hot = i;
      update();
    }
  }
  void leaveEvent(QEvent*) override {
    hot = -1;
    update();
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    pressed = At(e->position().toPoint());
    update();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    int i = At(e->position().toPoint());
    int was = pressed;
    pressed = -1;
    update();
    // A click counts when press and release hit the same button, so sliding off cancels it. A
    // disabled button still sinks under the mouse, but stops here without a command.
    if (i < 0 || i != was || !(buttons[static_cast<std::size_t>(i)].fsState & TBSTATE_ENABLED)) return;
    Window* w = pfq::Find(h_);
    if (!w) return;
    // The command takes the low word and BN_CLICKED the high one, so an idCommand of 65537 would
    // arrive as 1.
    WPARAM id = static_cast<WORD>(buttons[static_cast<std::size_t>(i)].idCommand);
    SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(h_));
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QColor face = pfq::ToQColor(GetSysColor(COLOR_BTNFACE));
    p.fillRect(rect(), face);
    ImageList* l = ListOf(images);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const TBBUTTON& b = buttons[i];
      QRect r = ButtonRect(i);
      if (b.fsStyle & TBSTYLE_SEP) continue;
      // Raised buttons (the bar is not flat), sunken while pressed.
      bool down = static_cast<int>(i) == pressed;
      // The button under the pointer differs from the others by a pure white light edge.
      QColor light = static_cast<int>(i) == hot ? Qt::white : face.lighter(115);
      // Top and left take the light colour, bottom and right the dark one; swapping the two makes
      // the button look sunken.
      p.setPen(down ? face.darker(160) : light);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(down ? light : face.darker(160));
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
      // An iBitmap outside the list leaves the button's face and edges without a picture.
      if (l && b.iBitmap >= 0 && b.iBitmap < static_cast<int>(l->images.size())) {
        const QImage& img = l->images[static_cast<std::size_t>(b.iBitmap)];
        // Centred: a picture of 16 in a button of 23 starts 3 pixels in.
        QPoint at(r.left() + (r.width() - img.width()) / 2, r.top() + (r.height() - img.height()) / 2);
        if (!(b.fsState & TBSTATE_ENABLED)) p.setOpacity(0.4);
        p.drawImage(at, img);
        // Set back, or a disabled button would fade the ones drawn after it.
        p.setOpacity(1.0);
      }
    }
    // Drawn last so that what the program painted through GetDC lies over the buttons.
    if (Window* w = pfq::Find(h_); w && !w->backing.isNull()) p.drawImage(0, 0, w->backing);
  }

 private:
  int Width(const TBBUTTON& b) const {
    if (b.fsStyle & TBSTYLE_SEP) return b.iBitmap > 0 ? b.iBitmap : 8;
    return PictureWidth() + kPad;
  }

  HWND h_;
  bool docking_ = false;
};

Toolbar* BarOf(HWND h) {
  return pfq::WidgetOf<Toolbar>(h);
}

// The message side of the bar. Indexes and pointers from the caller are checked before use and a
// bad one gives FALSE; a handle without a Toolbar behind it goes to DefWindowProc.
LRESULT ToolbarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Toolbar* bar = BarOf(h);
  if (!bar) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE: bar->Dock(); return 0;
    case TB_BUTTONSTRUCTSIZE: bar->structSize = static_cast<UINT>(wParam); return 0;
    case TB_ADDBUTTONS: {
      const auto* rows = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!rows || wParam > 1000 || bar->structSize != sizeof(TBBUTTON)) return FALSE;
      // Copied behind the buttons already there, so the caller's array may go after the call.
      bar->buttons.insert(bar->buttons.end(), rows, rows + wParam);
      bar->update();
      return TRUE;
    }
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(bar->buttons.size());
    case TB_GETBUTTON: {
      auto* out = reinterpret_cast<TBBUTTON*>(lParam);
      if (!out || wParam >= bar->buttons.size()) return FALSE;
      *out = bar->buttons[wParam];
      return TRUE;
    }
    case TB_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || wParam >= bar->buttons.size()) return FALSE;
      // RECT's right and bottom lie one past the last pixel, hence left plus width. The first
      // button with 16-pixel pictures gives 0, 2, 23, 24.
      QRect r = bar->ButtonRect(wParam);
      *out = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
      return TRUE;
    }
    case TB_SETIMAGELIST: {
      // The previous list goes back to the caller still alive.
      HIMAGELIST old = bar->images;
      bar->images = reinterpret_cast<HIMAGELIST>(lParam);
      bar->Dock();
      bar->update();
      return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(bar->images);
    case TB_AUTOSIZE: bar->Dock(); return 0;
    case WM_SIZE: bar->Dock(); return 0;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

QWidget* MakeToolbar(Window& w, QWidget* parent) {
  auto* bar = new Toolbar(w.handle, parent);
  bar->Dock();
  return bar;
}

}  // namespace

HIMAGELIST ImageList_LoadImage(HINSTANCE, const char* name, int cx, int, COLORREF, UINT type, UINT flags) {
  if (!name || type != IMAGE_BITMAP || cx <= 0) {
    SetLastError(EINVAL);
    return nullptr;
  }
  // A bitmap that the program has not registered gives a list of the width
  // (the buttons' size) without pictures.
  ImageList l;
  l.cx = cx;
  const QImage strip = pfq::BitmapStrip(name, flags & LR_LOADMAP3DCOLORS);
  // Cuts whole pictures from left to right: a strip 50 wide with cx 16 gives three, and the last 2
  // pixels are dropped.
  for (int x = 0; x + cx <= strip.width(); x += cx) l.images.push_back(strip.copy(x, 0, cx, strip.height()));
  // Counted up before use, so the first handle is 8 and none equals null.
  nextImageList += 8;
  imageLists[nextImageList] = std::move(l);
  return reinterpret_cast<HIMAGELIST>(nextImageList);
}

BOOL ImageList_Destroy(HIMAGELIST list) { return imageLists.erase(reinterpret_cast<std::uintptr_t>(list)) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST list) {
  ImageList* l = ListOf(list);
  return l ? static_cast<int>(l->images.size()) : 0;
}

namespace pfq {

void RegisterToolbarClass() { RegisterBuiltinClass(TOOLBARCLASSNAME, ToolbarProc, MakeToolbar); }

}  // namespace pfq

namespace pftest {

std::string ToolbarTip(HWND toolbar, int index) {
  Toolbar* bar = BarOf(toolbar);
  return bar ? bar->Tip(index) : std::string();
}

void ClickToolbarButton(HWND toolbar, int index) {
  Toolbar* bar = BarOf(toolbar);
  if (!bar || index < 0 || index >= static_cast<int>(bar->buttons.size())) return;
  // The centre of the button's rectangle, so At finds the same index for press and release; on a
  // separator it finds -1 and no command goes out.
  QPointF at = QRectF(bar->ButtonRect(static_cast<std::size_t>(index))).center();
  QPointF global = bar->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // Sent, not posted: the parent has handled the command by the time this function returns.
  QCoreApplication::sendEvent(bar, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &release);
}

COLORREF ImageListPixel(HIMAGELIST list, int image, int x, int y) {
  ImageList* l = ListOf(list);
  if (!l || image < 0 || image >= static_cast<int>(l->images.size())) return CLR_NONE;
  const QImage& picture = l->images[static_cast<std::size_t>(image)];
  // A point outside the picture gives CLR_NONE, as an unknown list or index does.
  if (!picture.valid(x, y)) return CLR_NONE;
  return pfq::FromQColor(picture.pixelColor(x, y));
}

}  // namespace pftest
