// Test help for windows: pumping, simulated input through the same paths as
// the toolkit's events, menus, timers, hot keys, status bars and pictures.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPixmap>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <map>
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/qt_internal.h"
#include "platform/testing.h"

namespace pftest {

// Alternates between toolkit events and queued messages, since each can give rise to the other.
// One quiet round is not enough to stop: rounds that dispatch 3, 0, 2, 0 and 0 messages end after
// the fifth. The limit of 500 rounds ends the loop when handlers keep posting for ever.
void Pump() {
  int idle = 0;
  for (int round = 0; round < 500 && idle < 2; ++round) {
    pfq::ProcessEvents(false);
    QCoreApplication::sendPostedEvents();
    pfq::FlushDeletedWidgets();
    int n = pfq::DispatchQueued(10000);
    idle = n == 0 ? idle + 1 : 0;
  }
}

void PressKey(HWND hwnd, UINT vk, bool ctrl, bool shift, bool alt) {
  pfq::Window* w = pfq::Find(hwnd);
  if (!w) return;
  QWidget* target = w->client ? w->client.data() : w->widget.data();
  if (!target) return;
  // Inside a dialog the key goes to the control that has the focus.
  if (!w->client && w->widget && w->widget->focusWidget()) target = w->widget->focusWidget();
  bool keypad = false;
  int key = pfq::QtKeyOf(vk, &keypad);
  // A key without a Qt counterpart sends nothing.
  if (!key) return;
  Qt::KeyboardModifiers m;
  if (ctrl) m |= Qt::ControlModifier;
  if (shift) m |= Qt::ShiftModifier;
  if (alt) m |= Qt::AltModifier;
  if (keypad) m |= Qt::KeypadModifier;
  // Ctrl counts as control only without Alt, because Ctrl+Alt is AltGr, which types characters on
  // many keyboards.
  char c = pfq::CharOfKey(vk, shift, ctrl && !alt);
  QString text = c ? pfq::ToQt(std::string(1, c)) : QString();
  // Only the modifiers of this press are held, whatever the last message had.
  pfq::HoldModifiers(static_cast<int>(m & ~Qt::KeypadModifier), false);
  // A hot key or key handler may destroy the target, as when Escape closes a dialog. The guard
  // then turns null and the remaining events are dropped.
  QPointer<QWidget> guard(target);
  // As the window system delivers a key: the shortcut check first (where hot
  // keys are taken), then the press and the release.
  QKeyEvent check(QEvent::ShortcutOverride, key, m, text);
  QCoreApplication::sendEvent(target, &check);
  if (!guard) return;
  QKeyEvent press(QEvent::KeyPress, key, m, text);
  QCoreApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, key, m, text);
  QCoreApplication::sendEvent(guard.data(), &release);
  // The operator lets go of Ctrl, Shift and Alt too: nothing after this key
  // (a click, the next test) finds them held.
  if (ctrl || shift || alt) pfq::HoldModifiers(0, true);
}

void DragMouse(HWND hwnd, int fromX, int fromY, int toX, int toY) {
  pfq::Window* w = pfq::Find(hwnd);
  if (!w) return;
  QPointer<QWidget> surface = w->client ? w->client : w->widget;
  if (!surface) return;
  const QPoint from(fromX, fromY), to(toX, toY);
  // childAt gives null where no child lies under the point; the surface itself is pressed then.
  QWidget* at = surface->childAt(from);
  if (!at) at = surface;
  // The widget pressed keeps the mouse until the release, as with a real grab.
  QPointer<QWidget> grab(at);
  // Points come in the surface's coordinates and are mapped to the grabbed widget for each event
  // anew, as handling the one before may have moved it. If either widget is gone, the rest of the
  // drag is skipped.
  const auto Send = [&](QEvent::Type type, const QPoint& p, Qt::MouseButton button, Qt::MouseButtons held) {
    if (!grab || !surface) return;
    const QPoint local = grab->mapFrom(surface.data(), p);
    QMouseEvent e(type, local, grab->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(grab.data(), &e);
  };
  Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // A move names no button of its own, only the one held. The release is the reverse: it names the
  // left button, which no longer counts as held.
  Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void DropFiles(HWND hwnd, const std::vector<std::string>& paths) {
  pfq::Window* w = pfq::Find(hwnd);
  if (!w) return;
  QWidget* target = w->client ? w->client.data() : w->widget.data();
  if (!target) return;
  QMimeData mime;
  QList<QUrl> urls;
  for (const std::string& p : paths) urls.append(QUrl::fromLocalFile(pfq::ToQt(p)));
  mime.setUrls(urls);
  QPointF at(target->width() / 2.0, target->height() / 2.0);
  // Dropped at the middle of the widget. The event is passed on through QObject, where event() is
  // public; QWidget declares it protected.
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  // Straight to the widget: the application only routes drops while a drag
  // of the window system is in progress.
  if (target->acceptDrops()) static_cast<QObject*>(target)->event(&drop);
}

void ChooseMenuItem(HWND hwnd, UINT id) { pfq::TriggerMenuCommand(hwnd, id); }

void HoverMenuPopup(HWND hwnd, int position) { pfq::MenuBarPopupHovered(hwnd, position); }

void HoverMenuItem(HWND hwnd, UINT id) {
  HMENU menu;
  int position;
  // menu and position start without a value, so they are used only when the search succeeds.
  if (pfq::FindMenuCommand(hwnd, id, &menu, &position)) pfq::MenuItemHovered(menu, position);
}

void CloseMenu(HWND hwnd) { pfq::MenuClosed(hwnd); }

void FireTimer(HWND hwnd, UINT_PTR id) { pfq::FireTimerNow(hwnd, id); }

bool ClickScrollBar(HWND hwnd, WORD code) {
  pfq::Window* w = pfq::Find(hwnd);
  auto* sb = w ? qobject_cast<QScrollBar*>(w->scrollBar.data()) : nullptr;
  if (!sb) return false;
  QAbstractSlider::SliderAction action;
  // Only these six codes stand for a click; others, such as a thumb position, give false and move
  // nothing.
  switch (code) {
    case SB_LINEUP: action = QAbstractSlider::SliderSingleStepSub; break;
    case SB_LINEDOWN: action = QAbstractSlider::SliderSingleStepAdd; break;
    case SB_PAGEUP: action = QAbstractSlider::SliderPageStepSub; break;
    case SB_PAGEDOWN: action = QAbstractSlider::SliderPageStepAdd; break;
    case SB_TOP: action = QAbstractSlider::SliderToMinimum; break;
    case SB_BOTTOM: action = QAbstractSlider::SliderToMaximum; break;
    default: return false;
  }
  // Moves the bar by its own single or page step, kept within its range, and emits actionTriggered
  // as a mouse click does. At the minimum, SB_LINEUP leaves the value alone but still emits the
  // signal.
  sb->triggerAction(action);
  return true;
}

bool TimerRunning(HWND hwnd, UINT_PTR id) { return pfq::TimerExists(hwnd, id); }

UINT TimerPeriod(HWND hwnd, UINT_PTR id) { return pfq::TimerInterval(hwnd, id); }

bool HotKeyRegistered(HWND hwnd, int id) { return pfq::HotKeyExists(hwnd, id); }

std::string StatusText(HWND statusBar, int part) {
  if (!IsWindow(statusBar)) return {};
  // The reply has the length in its low word and the drawing style in the high word, so 0x01000005
  // means five characters.
  LRESULT length =
      LOWORD(static_cast<std::uint64_t>(SendMessage(statusBar, SB_GETTEXTLENGTH, static_cast<WPARAM>(part), 0)));
  // One byte more than the text, for the NUL that SB_GETTEXT writes: "Ready" needs 6. The resize
  // below cuts it off again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(statusBar, SB_GETTEXT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string SavePicture(HWND hwnd, const std::string& name) {
  pfq::Window* w = pfq::Find(hwnd);
  if (!w || !w->widget) return {};
  QWidget* widget = w->widget.data();
  // A widget that has never been shown may not have its final style and font yet; polishing
  // applies them before the picture is drawn.
  widget->ensurePolished();
  return pfq::SavePictureFile(widget->grab().toImage(), name);
}

int DefWindowProcCalls(UINT msg) { return pfq::DefWindowProcCount(msg); }

void ResetDefWindowProcCalls() { pfq::ResetDefWindowProcCount(); }

COLORREF BackingPixel(HWND hwnd, int x, int y) {
  pfq::Window* w = pfq::Find(hwnd);
  // valid() is false for an image without pixels as well as for a point outside it. The value
  // returned is no RGB colour, as a COLORREF's top byte is zero for those.
  if (!w || !w->backing.valid(x, y)) return 0xFFFFFFFF;
  return pfq::FromQColor(QColor(w->backing.pixel(x, y)));
}

COLORREF ShownPixel(HWND hwnd, int x, int y) {
  pfq::Window* w = pfq::Find(hwnd);
  if (!w || !w->widget) return 0xFFFFFFFF;
  w->widget->ensurePolished();
  // The whole window is drawn again for each call. To check an area, ShownInk and ShownPixelsOf
  // draw it only once.
  const QImage shown = w->widget->grab().toImage();
  if (!shown.valid(x, y)) return 0xFFFFFFFF;
  return pfq::FromQColor(QColor(shown.pixel(x, y)));
}

// How many pixels of each colour the window shows inside the rectangle; false
// for an empty rectangle or no window.
static bool ShownColours(HWND hwnd, const RECT& area, std::map<QRgb, int>& counts, int& total) {
  pfq::Window* w = pfq::Find(hwnd);
  if (!w || !w->widget) return false;
  w->widget->ensurePolished();
  const QImage shown = w->widget->grab().toImage();
  // A RECT's right and bottom lie just outside it, while a QRect made from two points includes
  // both, hence the -1. {0, 0, 10, 5} covers x 0 to 9 and y 0 to 4, 50 pixels. The & cuts off what
  // lies outside the window.
  const QRect part = QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)) & shown.rect();
  if (part.isEmpty()) return false;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) ++counts[shown.pixel(x, y)];
  // Taken after the cut, so it equals the sum of the counts.
  total = part.width() * part.height();
  return true;
}

int ShownInk(HWND hwnd, const RECT& area) {
  std::map<QRgb, int> counts;
  int total = 0;
  if (!ShownColours(hwnd, area, counts, total)) return -1;
  // The commonest colour counts as the background, so the caller need not know it. Of 100 pixels
  // with 90 white, 7 black and 3 grey, the result is 10.
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  return total - most;
}

int ShownPixelsOf(HWND hwnd, const RECT& area, COLORREF colour) {
  std::map<QRgb, int> counts;
  int total = 0;
  if (!ShownColours(hwnd, area, counts, total)) return -1;
  int n = 0;
  // Added up over the whole map because pixel values that differ only in alpha can give the same
  // COLORREF.
  for (const auto& [shown, count] : counts)
    if (pfq::FromQColor(QColor(shown)) == colour) n += count;
  return n;
}

// Goes by way of screen coordinates, which both windows share. With the window's corner at (110,
// 220) on the screen and the client area of other starting at (100, 200), the result starts at
// (10, 20).
RECT RectIn(HWND hwnd, HWND other) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  POINT a{r.left, r.top};
  POINT b{r.right, r.bottom};
  ScreenToClient(other, &a);
  ScreenToClient(other, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

}  // namespace pftest

std::string pfq::SavePictureFile(const QImage& picture, const std::string& name) {
  const char* env = std::getenv("VANTRA_PICTURES");
  QString folder = env && *env ? QString::fromLocal8Bit(env) : QDir::currentPath();
  // Makes missing parent folders too, and succeeds when the folder is already there.
  if (!QDir().mkpath(folder)) return {};
  QString file = pfq::ToQt(name);
  // "main" becomes "main.png", while "Main.PNG" is kept as it is.
  if (!file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) file += QStringLiteral(".png");
  QString path = QDir(folder).filePath(file);
  // An empty path tells the caller that nothing was saved. A widget without any size gives a null
  // picture and ends here; an existing file of the same name is overwritten.
  if (picture.isNull() || !picture.save(path, "PNG")) return {};
  return pfq::FromQt(path);
}
