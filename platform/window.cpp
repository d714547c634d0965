// Windows and the message loop on top of Qt.
//
// Every window is a record in a registry keyed by a handle number that is
// never reused. Windows of the program's own classes get the layer's widget
// (ClientArea) that turns Qt events into messages: input is posted into the
// one program queue, paint/size/activate/close are sent at once. The queue is
// drained by GetMessage/PeekMessage; a posted message also wakes the UI thread
// through a Qt event, so that toolkit modal loops (message boxes, menus)
// dispatch the queue as Windows' modal loops do.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>
#include <thread>
#include <unistd.h>
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/qt_internal.h"
#include "platform/system.h"

namespace {

using pfq::Window;
using pfq::WindowClass;

// A handle is a number dressed as a pointer. It must go through pfq::Find and is not to be
// dereferenced.
HWND ToHwnd(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }
std::uintptr_t Num(const void* h) { return reinterpret_cast<std::uintptr_t>(h); }

std::string Lower(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Milliseconds cut to 32 bits, so the count wraps after about 49.7 days. Differences taken in
// unsigned arithmetic stay right across the wrap.
DWORD Now() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// ---- Registry ---------------------------------------------------------------------

std::mutex regMutex;  // guards the map against lookups from other threads
// Ordered by handle, and handles only grow, so walking it goes from the oldest window to the
// newest. ModalFocus and FindChild depend on that order.
std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
std::uintptr_t nextHandle = 0x10000;
// Forgotten windows are freed only when no procedure can be using them.
std::vector<std::unique_ptr<Window>> graveyard;

std::map<std::string, std::unique_ptr<WindowClass>> classes;  // by lower-case name
// Lower-case names of the classes the layer itself registered; UnregisterClass refuses these.
std::set<std::string> builtinClasses;
ATOM nextAtom = 0xC000;

// Set together with initialised in PlatformInit. Until then OnUiThread says true to every thread.
std::thread::id uiThread;
bool initialised = false;

// ---- Queue ------------------------------------------------------------------------

struct Posted {
  MSG msg{};
  // Set for keys, characters, mouse and hot keys. Only such a message brings its own key state
  // along when it is taken.
  bool input = false;
  int mods = 0;
  // The text a key press typed, kept so that TranslateMessage can use what the keyboard layout
  // gave instead of guessing from the key.
  std::string chars;
};

// Either fn or the message fields are used; fn goes first. Both threads hold the task through a
// shared_ptr, so it lives until the slower one is done. Its own mutex guards result and done.
struct SentTask {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::function<LRESULT()> fn;  // work of another thread to run on the UI thread
  LRESULT result = 0;
  bool done = false;
  std::mutex m;
  std::condition_variable cv;
};

// When both locks are needed this one comes before regMutex: PostMessage looks the window up while
// holding it. Taking them the other way round could deadlock.
std::mutex queueMutex;  // guards queue, sends, quit
std::deque<Posted> queue;
std::deque<std::shared_ptr<SentTask>> sends;
std::set<HWND> closing;                     // windows being destroyed: posts to them are refused
std::map<UINT, PostedRelease> releases;     // per message kind, for posts never delivered
// Quitting is a flag and not a queued message, so WM_QUIT comes out only after the queue has no
// more matching messages.
bool quitPending = false;
int quitCode = 0;
// True while a wake event is on its way, so that a burst of posts costs one toolkit event.
std::atomic<bool> wakePending{false};
// Null until PlatformInit. Messages posted before that stay in the queue and wake nobody.
QObject* waker = nullptr;
const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x5a1);

// The message being processed: its key state at input time.
struct Current {
  bool valid = false;
  MSG msg{};
  int mods = 0;
  std::string chars;
} current;
// Time of the message last taken from the queue, which GetMessageTime reports.
DWORD lastMessageTime = 0;
// Keys whose press has been taken from the queue and whose release has not. It follows the
// messages the program has seen, not the keyboard at this instant.
std::set<UINT> keysDown;

// Depth of window procedure calls, and the depths at which our own loops
// (GetMessage, PeekMessage, ProcessEvents) run toolkit events.
int procDepth = 0;
// A stack, because a window procedure run by one loop may start a loop of its own.
std::vector<int> loopDepths;

// Must live exactly as long as the call that runs toolkit events. Leaving the scope takes the
// depth off again, also when several are nested.
struct LoopMarker {
  LoopMarker() { loopDepths.push_back(procDepth); }
  ~LoopMarker() { loopDepths.pop_back(); }
};
// Tells our own loops from toolkit ones. GetMessage at depth 0 notes 0, and an event it delivers
// still sees 0: true. If a window procedure at depth 1 opens a message box, the events there see 1
// against the noted 0: false, and the Waker dispatches the queue itself.
bool InsideOurLoop() { return !loopDepths.empty() && loopDepths.back() == procDepth; }

std::map<UINT, int> defCounts;

// ---- Timers and hot keys ----------------------------------------------------------

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  TIMERPROC proc;
  std::unique_ptr<QTimer> qt;
  // A WM_TIMER of this timer is in the queue and not yet taken. Take clears it, and until then
  // further ticks are dropped.
  bool pending = false;
};
// Keyed by window number and timer id, with 0 for timers that have no window. The entry owns its
// QTimer, so erasing it also stops the ticking.
std::map<std::pair<std::uintptr_t, UINT_PTR>, Timer> timers;
UINT_PTR nextThreadTimer = 0x7000;

struct HotKey {
  HWND hwnd;
  int id;
  UINT mods;
  UINT vk;
  // Asked with the window the key was pressed in. False lets the key go on to that window as an
  // ordinary key; null means no such limit.
  bool (*acts)(HWND window) = nullptr;
};
std::vector<HotKey> hotKeys;

// ---- Dropped files -----------------------------------------------------------------

std::map<std::uintptr_t, std::vector<std::string>> drops;
std::uintptr_t nextDrop = 0x30000;

// -------------------------------------------------------------------------------------

void Wake() {
  if (!waker) return;
  // Only the call that turns the flag from false to true posts an event. postEvent may be called
  // from any thread, so workers can wake the UI thread this way.
  if (!wakePending.exchange(true)) QCoreApplication::postEvent(waker, new QEvent(kWakeEvent));
}

// Puts the message in without asking whether the window exists; PostMessage makes that check and
// does its own queueing.
void Push(Posted p) {
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.push_back(std::move(p));
  }
  Wake();
}

// The time, cursor position and modifiers are stored now, when the input happens. The program may
// take the message much later, when all three have changed.
void PushInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int mods, std::string chars) {
  Posted p;
  p.msg.hwnd = hwnd;
  p.msg.message = msg;
  p.msg.wParam = wParam;
  p.msg.lParam = lParam;
  p.msg.time = Now();
  QPoint c = QCursor::pos();
  p.msg.pt = POINT{c.x(), c.y()};
  p.input = true;
  p.mods = mods;
  p.chars = std::move(chars);
  Push(std::move(p));
}

// Climbs from child to parent and gives up at the first window without WS_CHILD, so an owned popup
// does not count as part of its owner.
bool IsChildOf(HWND child, HWND parent) {
  for (Window* w = pfq::Find(child); w && w->parent; w = pfq::Find(w->parent)) {
    if (!(w->style & WS_CHILD)) return false;
    if (w->parent == parent) return true;
  }
  return false;
}

// The handle -1 asks for messages that belong to no window, null for those of any, and another
// handle also takes in its child windows. A range of 0 to 0 means no limit on the kind.
bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
  if (hwnd == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) {
    if (m.hwnd) return false;
  } else if (hwnd && m.hwnd != hwnd && !IsChildOf(m.hwnd, hwnd)) {
    return false;
  }
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

bool IsKeyMessage(UINT m) {
  return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP || m == WM_CHAR || m == WM_SYSCHAR;
}

// The control a running modal dialog gives the focus to: the newest open one
// (the toolkit may not have activated it yet). Else the toolkit's focus.
QWidget* ModalFocus() {
  // Newest handle first, so with nested dialogs the innermost one is found. Dialogs that have
  // ended, are hidden or are disabled are passed over.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const Window& w = *it->second;
    if (!w.isDialog || !w.modal || w.ended || !w.widget || !w.widget->isVisible() || !w.widget->isEnabled()) continue;
    // If the dialog has no focus widget the answer is null, not the toolkit's focus, which could
    // lie in a window the dialog blocks.
    return w.widget->focusWidget() ? w.widget->focusWidget() : nullptr;
  }
  return QApplication::focusWidget();
}

// The system hands a key to the window that has the focus when the key is
// taken, not when it was typed: keys typed ahead of a modal dialog reach the
// dialog's control, not the owner the dialog disabled. True when the key went
// to the focus widget (or, a character, was dropped).
bool HandKeyToFocus(const Posted& p) {
  if (!p.input || !IsKeyMessage(p.msg.message) || IsWindowEnabled(p.msg.hwnd)) return false;
  // IsWindowEnabled is also false for a window that is gone; such a key is left alone.
  if (!pfq::Find(p.msg.hwnd)) return false;
  // The widget may be deleted by the events sent below, so it is watched through a QPointer and
  // tested between them.
  QPointer<QWidget> focus = ModalFocus();
  if (!focus || !focus->isEnabled() || pfq::WindowOfWidget(focus) == p.msg.hwnd) return false;
  const UINT m = p.msg.message;
  // The character of a key the disabled window took before it was disabled.
  if (m == WM_CHAR || m == WM_SYSCHAR) return true;
  // Here the way from Key is walked backwards: virtual key to toolkit key. The keypad flag has to
  // come along, or a keypad digit would turn into the one on the main row.
  bool keypad = false;
  const int key = pfq::QtKeyOf(static_cast<UINT>(p.msg.wParam), &keypad);
  if (!key) return false;
  auto mods = Qt::KeyboardModifiers::fromInt(p.mods);
  if (keypad) mods |= Qt::KeypadModifier;
  const bool down = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
  const QString text = down ? pfq::ToQt(p.chars) : QString();
  if (down) {
    // The toolkit asks the focus widget this before each key press, and a control may claim the
    // key by it. A press made by hand needs the same question first.
    QKeyEvent check(QEvent::ShortcutOverride, key, mods, text);
    QCoreApplication::sendEvent(focus, &check);
    if (!focus) return true;
  }
  // Bit 30 of lParam says that the key was already down, which makes a press an automatic repeat:
  // 0x40000001 is one, 0x00000001 is not.
  QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, text, (p.msg.lParam >> 30 & 1) && down);
  QCoreApplication::sendEvent(focus, &e);
  return true;
}

// Takes (or looks at) the first queued message that matches. UI thread.
bool Take(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
  Posted p;
  bool more = false;
  // Goes round again when a key was handed to a dialog's control: that message is used up, and the
  // caller still wants one of its own.
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(queueMutex);
      auto it = std::find_if(queue.begin(), queue.end(), [&](const Posted& q) { return Matches(q.msg, hwnd, lo, hi); });
      if (it == queue.end()) return false;
      // Copied out, since the lock is let go before the key is handed on, and what runs then may
      // change the queue.
      p = *it;
      if (remove) it = queue.erase(it);
      more = !queue.empty();
    }
    // A mere look does not redirect: the message is still queued and would otherwise reach the
    // control twice.
    if (!remove || !HandKeyToFocus(p)) break;
  }
  if (out) *out = p.msg;
  if (!remove) return true;
  // From here until the next message GetKeyState answers with this one's modifiers. A message that
  // is not input clears the flag, and the toolkit's present state answers instead.
  current.valid = p.input;
  current.msg = p.msg;
  current.mods = p.mods;
  current.chars = p.chars;
  lastMessageTime = p.msg.time;
  if (p.input) {
    if (p.msg.message == WM_KEYDOWN || p.msg.message == WM_SYSKEYDOWN) keysDown.insert(static_cast<UINT>(p.msg.wParam));
    if (p.msg.message == WM_KEYUP || p.msg.message == WM_SYSKEYUP) keysDown.erase(static_cast<UINT>(p.msg.wParam));
  }
  if (p.msg.message == WM_TIMER) {
    auto t = timers.find({Num(p.msg.hwnd), static_cast<UINT_PTR>(p.msg.wParam)});
    // The timer may queue its next WM_TIMER from now on, even while this one is still being
    // handled.
    if (t != timers.end()) t->second.pending = false;
  }
  // Whatever loop runs next (ours or a toolkit modal loop) must see the rest.
  if (more) Wake();
  return true;
}

// Gives WM_QUIT once: taking it clears the flag, and the loop goes on normally if it is run again.
bool TakeQuit(MSG* out) {
  std::lock_guard<std::mutex> lock(queueMutex);
  if (!quitPending) return false;
  quitPending = false;
  *out = MSG{};
  out->message = WM_QUIT;
  out->wParam = static_cast<WPARAM>(quitCode);
  out->time = Now();
  return true;
}

// A window's queued messages dropped; what they carry freed by their kind's
// release, outside the lock so a release may post.
void Purge(HWND hwnd) {
  std::vector<std::pair<PostedRelease, MSG>> vapautettavat;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    // Collecting and erasing happen under one lock, so no message is erased without its release
    // having been noted.
    for (const Posted& p : queue) {
      if (p.msg.hwnd != hwnd) continue;
      auto r = releases.find(p.msg.message);
      if (r != releases.end()) vapautettavat.emplace_back(r->second, p.msg);
    }
    queue.erase(std::remove_if(queue.begin(), queue.end(), [hwnd](const Posted& p) { return p.msg.hwnd == hwnd; }),
                queue.end());
  }
  for (const auto& [vapauta, msg] : vapautettavat) vapauta(msg);
}

// Turns the newest queued message of a kind for a window into another kind.
bool ReplaceQueued(HWND hwnd, UINT from, UINT to) {
  std::lock_guard<std::mutex> lock(queueMutex);
  // Searched from the back, because the press belonging to a double click is the latest one.
  // Position, keys and place in the queue stay as they were.
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
    if (it->msg.hwnd == hwnd && it->msg.message == from) {
      it->msg.message = to;
      return true;
    }
  }
  return false;
}

// Messages sent from other threads run here, on the UI thread.
void RunSentMessages() {
  for (;;) {
    // One task at a time, with the lock let go before it runs: the procedure may post or send
    // messages, which take the same lock.
    std::shared_ptr<SentTask> t;
    {
      std::lock_guard<std::mutex> lock(queueMutex);
      if (sends.empty()) return;
      t = sends.front();
      sends.pop_front();
    }
    // If the window has gone meanwhile the result is 0, but the task is still marked done, or its
    // sender would wait for ever.
    LRESULT r = 0;
    if (t->fn)
      r = t->fn();
    else if (Window* w = pfq::Find(t->hwnd))
      r = pfq::CallProc(*w, t->msg, t->wParam, t->lParam);
    {
      std::lock_guard<std::mutex> lock(t->m);
      t->result = r;
      t->done = true;
    }
    t->cv.notify_all();
  }
}

// Hands work to the UI thread; waits for its result when asked.
LRESULT QueueSent(const std::shared_ptr<SentTask>& t, bool wait) {
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    sends.push_back(t);
  }
  // A dedicated wake: the pending flag may belong to a wake already consumed.
  if (waker) QCoreApplication::postEvent(waker, new QEvent(kWakeEvent));
  if (!wait) return 0;
  // Must not be reached on the UI thread, which is the one that runs the tasks and would then wait
  // for itself. RunOnUi and SendMessage test for that before they come here.
  std::unique_lock<std::mutex> lock(t->m);
  t->cv.wait(lock, [&] { return t->done; });
  return t->result;
}

void FreeGraveyard() {
  // A procedure further up the stack may still hold a reference to a forgotten Window, so nothing
  // is freed until the last one has returned.
  if (procDepth == 0) graveyard.clear();
}

// Deletes widgets of destroyed windows at the outermost level, where none of
// their event handlers can be running.
void FlushDeletes() {
  if (procDepth != 0) return;
  // Asks for the deferred deletions explicitly, so they happen here and do not wait for the
  // toolkit to return to an outer loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FreeGraveyard();
}

class Waker : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != kWakeEvent) return QObject::event(e);
    // Cleared before the work, not after: a message pushed while the tasks run then posts a new
    // wake and is not overlooked.
    wakePending = false;
    RunSentMessages();
    // A toolkit modal loop (message box, popup menu) runs inside a window
    // procedure: it dispatches what is queued, as a modal loop does on Windows.
    if (!InsideOurLoop()) pfq::DispatchQueued(1000);
    return true;
  }
};

// ---- Widgets ------------------------------------------------------------------------

struct EventGuard {
  // Widget events of a window that is being destroyed send nothing.
  static Window* Live(HWND h) {
    Window* w = pfq::Find(h);
    return (w && !w->destroying) ? w : nullptr;
  }
};

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM k = 0;
  if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
  if (mods & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

// Each coordinate keeps its low 16 bits, so -5 travels as 0xFFFB. A reader has to widen the half
// as a signed short to get -5 back.
LPARAM PointParam(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Keys that give a key-down message but no character. Used twice: to drop text the toolkit may
// report for them, and to keep TranslateMessage from making one up.
bool NoCharKey(UINT vk) {
  return vk == VK_DELETE || vk == VK_INSERT || (vk >= VK_PRIOR && vk <= VK_DOWN) || (vk >= VK_F1 && vk <= VK_F12) ||
         vk == VK_PAUSE || vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
}

QColor ClassBackground(const Window& w) {
  // A dialog's surface, below a menu bar too, is in the dialog's own colour
  // until its procedure draws there, as without one.
  if (w.isDialog && w.widget && !(w.cls && w.cls->background)) return w.widget->palette().color(QPalette::Window);
  // White stands when the class has no brush or the brush yields no colour.
  QColor c(Qt::white);
  if (w.cls && w.cls->background) pfq::BrushColour(w.cls->background, &c);
  return c;
}

// Keeps the backing image at the client size; old content stays at the top left.
void SyncBacking(Window& w, QSize size) {
  // A negative size becomes an empty image. An unchanged size returns before anything is
  // allocated, so the drawn content stays.
  if (size.width() < 0 || size.height() < 0) size = QSize(0, 0);
  if (w.backing.size() == size) return;
  QImage img(size, QImage::Format_RGB32);
  // The whole new image gets the background first; the old picture is then laid over it, so only
  // the added strips show plain colour.
  img.fill(ClassBackground(w));
  if (!w.backing.isNull() && !size.isEmpty()) {
    QPainter p(&img);
    p.drawImage(0, 0, w.backing);
  }
  w.backing = img;
}

// The client area of the program's own windows.
class ClientArea : public QWidget {
 public:
  ClientArea(HWND h, QWidget* parent) : QWidget(parent), h_(h) {
    // Takes focus by click as well as by Tab, without which the window would get no keys.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking the toolkit reports moves only while a button is held, and WM_MOUSEMOVE
    // would be missing the rest of the time.
    setMouseTracking(true);
    // The toolkit no longer clears the widget before painting, so paintEvent has to cover every
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  bool event(QEvent* e) override {
    // Tab is a key of the window, not the toolkit's focus move.
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        // Sent straight to the key handler, because QWidget::event would use the key to move the
        // focus before the handler saw it.
        keyPressEvent(k);
        return true;
      }
    }
    // A window held by a modal dialog takes no mouse input of its own, but
    // a window that holds the mouse gets it even over that window, as the
    // system's capture has it; with no holder that can take it, nothing.
    if (!isEnabled() && pfq::MouseHolderOf(h_)) {
      switch (e->type()) {
        case QEvent::MouseButtonPress: mousePressEvent(static_cast<QMouseEvent*>(e)); return true;
        case QEvent::MouseButtonRelease: mouseReleaseEvent(static_cast<QMouseEvent*>(e)); return true;
        case QEvent::MouseMove: mouseMoveEvent(static_cast<QMouseEvent*>(e)); return true;
        default: break;
      }
    }
    return QWidget::event(e);
  }
  void paintEvent(QPaintEvent* e) override {
    Window* w = EventGuard::Live(h_);
    if (!w) return;
    // A paint that arrives while the procedure is handling WM_PAINT sends no second one and just
    // shows the backing image as it is.
    if (!w->painting) {
      w->painting = true;
      w->paintRect = e->rect();
      SendMessage(h_, WM_PAINT, 0, 0);
      // Looked up again, since the procedure may have destroyed the window and the old pointer
      // must not be trusted after the call.
      w = pfq::Find(h_);
      if (!w) return;
      w->painting = false;
    }
    QPainter p(this);
    p.drawImage(0, 0, w->backing);
    // Covers what lies outside the image when the widget is larger, as nothing else would paint
    // there.
    if (w->backing.width() < width() || w->backing.height() < height()) {
      QRegion rest = QRegion(rect()) - QRegion(QRect(QPoint(0, 0), w->backing.size()));
      for (const QRect& r : rest) p.fillRect(r, ClassBackground(*w));
    }
  }
  void resizeEvent(QResizeEvent*) override {
    Window* w = pfq::Find(h_);
    if (!w) return;
    // Comes before WM_SIZE, so that a procedure that draws in answer to it already has an image of
    // the new size.
    SyncBacking(*w, size());
    if (w->destroying) return;
    WPARAM kind = SIZE_RESTORED;
    // The state is that of the top-level window, so a child's WM_SIZE also says maximized when its
    // main window is.
    Qt::WindowStates st = window()->windowState();
    if (st & Qt::WindowMinimized)
      kind = SIZE_MINIMIZED;
    else if (st & Qt::WindowMaximized)
      kind = SIZE_MAXIMIZED;
    SendMessage(h_, WM_SIZE, kind, PointParam(width(), height()));
  }
  void keyPressEvent(QKeyEvent* e) override { Key(e, true); }
  void keyReleaseEvent(QKeyEvent* e) override {
    // A held key makes the toolkit report repeated releases. They are dropped, and the program
    // sees one WM_KEYUP when the key really comes up.
    if (e->isAutoRepeat()) return;
    Key(e, false);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Other buttons give 0, which Mouse ignores.
    UINT m = e->button() == Qt::RightButton  ? UINT{WM_RBUTTONDOWN}
             : e->button() == Qt::LeftButton ? UINT{WM_LBUTTONDOWN}
                                             : 0u;
    Mouse(e, m);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    UINT m = e->button() == Qt::RightButton  ? UINT{WM_RBUTTONUP}
             : e->button() == Qt::LeftButton ? UINT{WM_LBUTTONUP}
                                             : 0u;
    Mouse(e, m);
  }
  // The toolkit reports the second press and then the double click; the
  // window gets WM_xBUTTONDBLCLK in place of that press only with CS_DBLCLKS.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    Window* w = EventGuard::Live(h_);
    if (!w || !w->cls || !(w->cls->style & CS_DBLCLKS)) return;
    UINT down = e->button() == Qt::LeftButton    ? UINT{WM_LBUTTONDOWN}
                : e->button() == Qt::RightButton ? UINT{WM_RBUTTONDOWN}
                                                 : 0u;
    if (!down) return;
    UINT dbl = down == WM_LBUTTONDOWN ? UINT{WM_LBUTTONDBLCLK} : UINT{WM_RBUTTONDBLCLK};
    // If the second press is still queued it becomes the double click in place. If the program has
    // already taken it, the double click is posted as a message of its own.
    if (!ReplaceQueued(h_, down, dbl)) Mouse(e, dbl);
    e->accept();
  }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, WM_MOUSEMOVE); }
  void wheelEvent(QWheelEvent* e) override {
    if (!EventGuard::Live(h_)) return;
    QPoint g = e->globalPosition().toPoint();
    // The turn is signed and sits in the high word: -120 is stored as 0xFF88.
    auto delta = static_cast<WORD>(static_cast<short>(e->angleDelta().y()));
    // The position is in screen coordinates, unlike that of the other mouse messages, which is in
    // the client area's.
    pfq::PostInput(h_, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(MouseKeys(e->buttons(), e->modifiers())), delta),
                   PointParam(g.x(), g.y()));
    e->accept();
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (!EventGuard::Live(h_)) return;
    // A menu asked for by key has no mouse position. Both halves are then 0xFFFF, that is -1, -1,
    // and the procedure picks the place.
    LPARAM where = e->reason() == QContextMenuEvent::Keyboard ? MAKELPARAM(0xFFFF, 0xFFFF)
                                                              : PointParam(e->globalPos().x(), e->globalPos().y());
    SendMessage(h_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h_), where);
    e->accept();
  }
  void focusInEvent(QFocusEvent*) override {
    // wParam is 0: the window that loses the focus is not passed on, nor is the one that gains it
    // in WM_KILLFOCUS.
    if (EventGuard::Live(h_)) SendMessage(h_, WM_SETFOCUS, 0, 0);
  }
  void focusOutEvent(QFocusEvent*) override {
    if (EventGuard::Live(h_)) SendMessage(h_, WM_KILLFOCUS, 0, 0);
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    Window* w = EventGuard::Live(h_);
    if (w && w->acceptsFiles && e->mimeData() && e->mimeData()->hasUrls()) e->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* e) override {
    Window* w = EventGuard::Live(h_);
    if (w && w->acceptsFiles && e->mimeData() && e->mimeData()->hasUrls()) e->acceptProposedAction();
  }
  void dropEvent(QDropEvent* e) override {
    Window* w = EventGuard::Live(h_);
    if (w && w->acceptsFiles && pfq::PostDroppedFiles(h_, e->mimeData())) e->acceptProposedAction();
  }

 private:
  // Turns a toolkit key into a virtual key, the lParam bits and the typed text, and queues them.
  // Nothing reaches the procedure from here directly, except for Enter and Esc on a dialog, which
  // are handled at once.
  void Key(QKeyEvent* e, bool down) {
    Window* live = EventGuard::Live(h_);
    if (!live) return;
    UINT vk = pfq::VirtualKeyOf(e->key(), e->modifiers() & Qt::KeypadModifier);
    // Enter and Esc on a dialog's own surface are its OK and Cancel.
    if (live->isDialog && (vk == VK_RETURN || vk == VK_ESCAPE) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // Only the press acts, but the release is accepted as well, so it does not wander on to a
      // parent widget.
      if (down) {
        MSG m{h_, WM_KEYDOWN, vk, 1, 0, {}};
        IsDialogMessage(h_, &m);
      }
      e->accept();
      return;
    }
    std::string chars = pfq::FromQt(e->text());
    if (vk == 0) {
      if (chars.empty()) return;
      vk = 0xDF;  // a character key of the layout with no code of its own
    }
    bool alt = e->modifiers() & Qt::AltModifier;
    // Ctrl with Alt (AltGr) is an ordinary key press, as on the system's own windows.
    bool sys = (alt && !(e->modifiers() & Qt::ControlModifier)) || vk == VK_F10;
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Bit 0 is a repeat count of 1, bit 29 says Alt is down, bit 30 that the key was down before
    // and bit 31 that it is a release. A plain release is thus 0xC0000001, and a repeated press
    // 0x40000001.
    LPARAM lp = 1;
    if (alt) lp |= 1 << 29;
    if (!down) lp |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    if (down && e->isAutoRepeat()) lp |= LPARAM{1} << 30;
    // Releases and keys such as arrows or F1 carry no text, whatever the toolkit reports.
    if (NoCharKey(vk) || !down) chars.clear();
    // Ctrl with a letter types its control character, whatever the layout reports.
    if (down && (e->modifiers() & Qt::ControlModifier) && !alt && vk >= 'A' && vk <= 'Z')
      chars.assign(1, static_cast<char>(vk - 'A' + 1));
    pfq::PostKey(h_, msg, vk, lp, static_cast<int>(e->modifiers()), chars);
    e->accept();
  }
  void Mouse(QMouseEvent* e, UINT msg) {
    if (!msg || !EventGuard::Live(h_)) return;
    // Both positions go along: the local one for this window, the global one in case another
    // window holds the mouse and needs it in its own coordinates.
    pfq::PostMouse(h_, msg, MouseKeys(e->buttons(), e->modifiers()), e->position().toPoint(),
                   e->globalPosition().toPoint());
    e->accept();
  }
  HWND h_;
};

// The height of the window's menu bar as it shows; 0 when it has none.
int MenuBarHeight(const Window& w, int width) {
  auto* bar = static_cast<QMenuBar*>(w.menuBar.data());
  // isHidden and not isVisible: a bar in a window that has not been shown yet is not visible, but
  // must be counted in the layout.
  if (!bar || bar->isHidden()) return 0;
  int hb = bar->heightForWidth(width);
  // A layout that cannot tell a height for a width gives none above 0; the bar's preferred height
  // is used then.
  return hb > 0 ? hb : bar->sizeHint().height();
}

// A popup without WS_CAPTION has no caption: nor does the window system draw one.
bool Captionless(DWORD style) { return (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION; }

// Menu bar on top, client area, vertical scroll bar on the right, inside the
// outer widget of the window.
void LayoutParts(Window& w, QWidget& outer) {
  // With 800 by 600 outside, a menu bar of 24 and a scroll bar 16 wide, the client area is 784 by
  // 576 at 0, 24. Sizes are held at 0 or more for windows smaller than their parts.
  int width = outer.width(), height = outer.height();
  int top = MenuBarHeight(w, width);
  if (QWidget* bar = w.menuBar.data(); bar && top > 0) bar->setGeometry(0, 0, width, top);
  int sbw = 0;
  if (QWidget* sb = w.scrollBar.data()) {
    sbw = outer.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sb);
    sb->setGeometry(width - sbw, top, sbw, std::max(0, height - top));
  }
  if (QWidget* c = w.client.data()) {
    c->setGeometry(0, top, std::max(0, width - sbw), std::max(0, height - top));
    // A hidden widget gets its resize event only when it is shown. The image is sized here, so
    // drawing before that has somewhere to go.
    SyncBacking(w, c->size());
  }
}

// The outer widget of top-level windows and of children with a scroll bar.
class Frame : public QWidget {
 public:
  Frame(HWND h, QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f), h_(h) {}
  void Layout() {
    if (Window* w = pfq::Find(h_)) LayoutParts(*w, *this);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Layout(); }
  void moveEvent(QMoveEvent*) override {
    // Only top-level windows report WM_MOVE; the frame of a scrolling child moves silently.
    if (!isWindow() || !EventGuard::Live(h_)) return;
    Window* w = pfq::Find(h_);
    // The position sent is the client area's corner on the screen, not the frame's.
    QPoint p = w->client ? w->client->mapToGlobal(QPoint(0, 0)) : pos();
    SendMessage(h_, WM_MOVE, 0, PointParam(p.x(), p.y()));
  }
  bool event(QEvent* e) override {
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) && EventGuard::Live(h_)) {
      bool active = e->type() == QEvent::WindowActivate;
      WORD minimized = (windowState() & Qt::WindowMinimized) ? 1 : 0;
      LRESULT r = SendMessage(h_, WM_ACTIVATE, MAKEWPARAM(active ? WA_ACTIVE : WA_INACTIVE, minimized), 0);
      (void)r;
      // Fetched anew, as WM_ACTIVATE may have ended the window. The client area gets the focus
      // only when nothing has it, so a focus the procedure has just set is kept.
      Window* w = pfq::Find(h_);
      if (active && w && w->client && !focusWidget()) w->client->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QWidget::event(e);
  }
  void closeEvent(QCloseEvent* e) override {
    // The toolkit must not close the window by itself: the procedure decides, and may refuse by
    // not passing WM_CLOSE on to DefWindowProc.
    e->ignore();
    if (EventGuard::Live(h_)) SendMessage(h_, WM_CLOSE, 0, 0);
  }

 private:
  HWND h_;
};

void LayoutOf(Window& w) {
  // Windows of the program's classes have a Frame. A dialog's outer widget is another type and
  // needs laying out only once it has been given a client area. Other windows have no parts to
  // place.
  if (auto* f = dynamic_cast<Frame*>(w.widget.data()))
    f->Layout();
  else if (w.isDialog && w.client && w.widget)
    LayoutParts(w, *w.widget);
}

// ---- Timers --------------------------------------------------------------------------

void TimerExpired(HWND hwnd, UINT_PTR id) {
  auto it = timers.find({Num(hwnd), id});
  // Also reached through FireTimerNow, so a timer fired by hand keeps to the same rule.
  if (it == timers.end() || it->second.pending) return;  // Windows keeps one WM_TIMER per timer
  it->second.pending = true;
  Posted p;
  p.msg.hwnd = hwnd;
  p.msg.message = WM_TIMER;
  p.msg.wParam = id;
  // The callback travels in lParam. DispatchMessage calls it when it is not 0, else the window's
  // procedure gets the message.
  p.msg.lParam = static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(it->second.proc));
  p.msg.time = Now();
  Push(std::move(p));
}

void KillTimersOf(HWND hwnd) {
  // Stops the ticking only. WM_TIMER messages already queued are taken out by Purge, which
  // DestroyWindow calls later.
  for (auto it = timers.begin(); it != timers.end();) {
    if (it->second.hwnd == hwnd)
      it = timers.erase(it);
    else
      ++it;
  }
}

// ---- Hot keys -------------------------------------------------------------------------

void UnregisterHotKeysOf(HWND hwnd) {
  hotKeys.erase(std::remove_if(hotKeys.begin(), hotKeys.end(), [hwnd](const HotKey& k) { return k.hwnd == hwnd; }),
                hotKeys.end());
}

UINT HotKeyModifiers(Qt::KeyboardModifiers m) {
  UINT r = 0;
  if (m & Qt::AltModifier) r |= MOD_ALT;
  if (m & Qt::ControlModifier) r |= MOD_CONTROL;
  if (m & Qt::ShiftModifier) r |= MOD_SHIFT;
  return r;
}

const HotKey* MatchHotKey(UINT mods, UINT vk) {
  // Only the low four bits are compared. MOD_NOREPEAT lies outside them, so a key registered with
  // it still matches a plain press.
  for (const HotKey& k : hotKeys)
    if ((k.mods & 0xF) == (mods & 0xF) && k.vk == vk) return &k;
  return nullptr;
}

void PostHotKey(const HotKey& k) {
  // A key registered without a window goes into the queue with a null handle. One whose window is
  // being destroyed is dropped.
  if (k.hwnd && !EventGuard::Live(k.hwnd)) return;
  pfq::PostInput(k.hwnd, WM_HOTKEY, static_cast<WPARAM>(k.id),
                 MAKELPARAM(static_cast<WORD>(k.mods & 0xF), static_cast<WORD>(k.vk)));
}

// Hot keys are taken from the key events of every window of the program
// before anything else sees them: also while a modal dialog runs or the
// owning window is disabled, when a QShortcut would stay silent.
class HotKeyFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    QEvent::Type t = e->type();
    // One keystroke passes here up to three times: as a question about shortcuts, as a press and
    // as a release. Only the press posts WM_HOTKEY.
    if (t != QEvent::ShortcutOverride && t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
    if (hotKeys.empty()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    UINT vk = pfq::VirtualKeyOf(k->key(), k->modifiers() & Qt::KeypadModifier);
    const HotKey* hot = vk ? MatchHotKey(HotKeyModifiers(k->modifiers()), vk) : nullptr;
    if (!hot) return false;
    if (hot->acts) {
      auto* w = qobject_cast<QWidget*>(o);
      // Asked anew for each of the three events. A refusal leaves the event to the window, as if
      // the key were not registered.
      if (!hot->acts(w ? pfq::WindowOfWidget(w->window()) : nullptr)) return false;
    }
    if (t == QEvent::ShortcutOverride) {
      e->accept();  // no toolkit shortcut (nor the menu bar) takes it
      return true;
    }
    // Repeats under MOD_NOREPEAT post nothing but are still swallowed, so a held hot key does not
    // start typing into the focus widget.
    if (t == QEvent::KeyPress && !(k->isAutoRepeat() && (hot->mods & MOD_NOREPEAT))) PostHotKey(*hot);
    return true;
  }
};

// ---- Faults ---------------------------------------------------------------------------

FaultHandler faultHandler = nullptr;
int faultExitCode = 0;
// Set by the first fault. A second one, raised inside the handler itself, skips the handler and
// ends the process at once.
std::atomic<int> inFault{0};

void OnFault(int sig) {
  if (inFault.exchange(1) == 0 && faultHandler) faultHandler(sig);
  // _exit runs no exit handlers or static destructors, which could not be relied on after a fault.
  _exit(faultExitCode);
}

}  // namespace

// =======================================================================================
namespace pfq {

// The UI thread reads without the lock, which holds as long as that thread alone changes the map.
// For another thread the lock covers the lookup and not the use of the pointer afterwards, so
// there the answer serves to tell whether the window exists.
Window* Find(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (!OnUiThread()) {
    std::lock_guard<std::mutex> lock(regMutex);
    auto it = windows.find(Num(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
  }
  auto it = windows.find(Num(hwnd));
  return it == windows.end() ? nullptr : it->second.get();
}

// The record is reachable by its handle before it has a class or a widget; CreateWindowEx fills
// those in. The map owns it through a pointer, so the reference stays good when other windows are
// added.
Window& NewWindow() {
  auto w = std::make_unique<Window>();
  Window& ref = *w;
  std::lock_guard<std::mutex> lock(regMutex);
  nextHandle += 4;
  ref.handle = ToHwnd(nextHandle);
  windows.emplace(nextHandle, std::move(w));
  return ref;
}

// Makes the handle unknown first and hides the widget after that, so events caused by hiding find
// no window to send to. The widget goes through deleteLater, since one of its own handlers may be
// running, and the record waits in the graveyard.
void Forget(HWND hwnd) {
  std::unique_ptr<Window> w;
  {
    std::lock_guard<std::mutex> lock(regMutex);
    auto it = windows.find(Num(hwnd));
    if (it == windows.end()) return;
    w = std::move(it->second);
    windows.erase(it);
  }
  if (QWidget* widget = w->widget.data()) {
    widget->hide();
    widget->deleteLater();
  } else if (QWidget* client = w->client.data()) {
    client->hide();
    client->deleteLater();
  }
  graveyard.push_back(std::move(w));
}

// Takes in every window with this parent, owned popups too and not just WS_CHILD ones. The result
// is a separate list, so DestroyWindow can remove windows while going through it.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> r;
  if (!parent) return r;
  for (auto& [n, w] : windows)
    if (w->parent == parent) r.push_back(ToHwnd(n));
  return r;
}

// Only real children count, as an owned window keeps no control id. If two share an id the older
// one is found.
HWND FindChild(HWND parent, int ctrlId) {
  for (auto& [n, w] : windows)
    if (w->parent == parent && (w->style & WS_CHILD) && w->ctrlId == ctrlId) return ToHwnd(n);
  return nullptr;
}

// Either the outer widget or the client area leads to the window; for a plain child both are the
// same widget.
HWND HandleOfWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  for (auto& [n, w] : windows)
    if (w->widget.data() == widget || w->client.data() == widget) return ToHwnd(n);
  return nullptr;
}

// Climbs to the nearest ancestor that belongs to a window, so an inner part of a toolkit control
// gives the control's handle.
HWND WindowOfWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (HWND h = HandleOfWidget(widget)) return h;
  return nullptr;
}

// Controls without a separate client area use their outer widget, so coordinates and drawing work
// for both kinds.
QWidget* ClientWidget(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  return w->client ? w->client.data() : w->widget.data();
}

// Names are matched without case. A class given by number instead of name is not found.
const WindowClass* FindClass(const char* name) {
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  auto it = classes.find(Lower(name));
  return it == classes.end() ? nullptr : it->second.get();
}

// Replaces a class of the same name without asking, unlike RegisterClassEx. The factory makes the
// toolkit control that CreateWindowEx uses in place of a ClientArea.
void RegisterBuiltinClass(const char* name, WNDPROC proc, WidgetFactory factory) {
  std::string key = Lower(name);
  auto cls = std::make_unique<WindowClass>();
  cls->name = name;
  cls->proc = proc;
  cls->factory = std::move(factory);
  classes[key] = std::move(cls);
  builtinClasses.insert(key);
}

// Every procedure call of the layer raises procDepth for its duration. That keeps widgets and
// records from being freed under it and lets InsideOurLoop see toolkit loops opened inside it.
LRESULT CallProc(Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND h = w.handle;
  WNDPROC proc = w.proc;
  ++procDepth;
  // A class without a procedure gets the default handling.
  LRESULT r = proc ? proc(h, msg, wParam, lParam) : DefWindowProc(h, msg, wParam, lParam);
  --procDepth;
  return r;
}

// Takes the modifiers held at this moment. PostKey carries those of the key event instead.
void PostInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  PushInput(hwnd, msg, wParam, lParam, static_cast<int>(QGuiApplication::keyboardModifiers()), {});
}

HWND MouseHolderOf(HWND hwnd) {
  HWND holder = GetCapture();
  // A holder out of sight or taking no input (a modal dialog over it) must
  // not swallow the mouse of the windows the operator can use.
  return holder && holder != hwnd && IsWindowVisible(holder) && IsWindowEnabled(holder) ? holder : nullptr;
}

// The holder gets the event in its own client coordinates, worked out from the screen position. If
// that fails the message stays with the window under the mouse.
void PostMouse(HWND hwnd, UINT msg, WPARAM keys, QPoint local, QPoint global) {
  HWND target = hwnd;
  if (HWND holder = MouseHolderOf(hwnd)) {
    POINT p{global.x(), global.y()};
    if (ScreenToClient(holder, &p)) {
      target = holder;
      local = QPoint(p.x, p.y);
    }
  }
  PostInput(target, msg, keys, PointParam(local.x(), local.y()));
}

void PostKey(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int qtModifiers, const std::string& chars) {
  PushInput(hwnd, msg, wParam, lParam, qtModifiers, chars);
}

// If msg is the message just taken, its stored modifiers are exact. It is recognised by its
// fields, since the caller holds a copy. For a made-up message the state is put together from
// GetKeyState.
int KeyModifiersOf(const MSG* msg) {
  if (msg && current.valid && current.msg.hwnd == msg->hwnd && current.msg.message == msg->message &&
      current.msg.wParam == msg->wParam && current.msg.lParam == msg->lParam && current.msg.time == msg->time)
    return current.mods;
  int m = 0;
  if (GetKeyState(VK_SHIFT) < 0) m |= Qt::ShiftModifier;
  if (GetKeyState(VK_CONTROL) < 0) m |= Qt::ControlModifier;
  if (GetKeyState(VK_MENU) < 0) m |= Qt::AltModifier;
  return m;
}

void HoldModifiers(int qtModifiers, bool afterQueued) {
  // The toolkit takes its modifier state from the key presses it delivers; a
  // press of no key to a widget never shown changes nothing else.
  static QPointer<QWidget> keyboard;
  if (!keyboard) keyboard = new QWidget;
  QKeyEvent state(QEvent::KeyPress, Qt::Key_unknown, Qt::KeyboardModifiers::fromInt(qtModifiers));
  QCoreApplication::sendEvent(keyboard.data(), &state);
  // Otherwise the message being handled would go on answering GetKeyState with its own modifiers.
  current.valid = false;
  if (!afterQueued) return;
  // Taken after them, this drops the state of the last of them in turn.
  Posted p;
  // Not marked as input, so taking it clears current once more, after the messages already queued
  // have each set it.
  p.msg.message = WM_NULL;
  p.msg.time = Now();
  Push(std::move(p));
}

void ProcessEvents(bool wait) {
  RunSentMessages();
  // A wake event handled in here must not dispatch the queue: this is one of our loops, and its
  // caller takes the messages itself.
  LoopMarker marker;
  bool queued;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    queued = !queue.empty() || quitPending || !sends.empty();
  }
  // Waits only when nothing is ready. The wake of a queued message may already have been used up,
  // and waiting would then sleep over it.
  QCoreApplication::processEvents(wait && !queued ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  RunSentMessages();
}

// The limit keeps a procedure that posts to itself from holding the loop for ever; Take wakes
// again when more is left. WM_QUIT is not touched here and stays for the outer GetMessage.
int DispatchQueued(int max) {
  int n = 0;
  MSG m;
  while (n < max && Take(&m, nullptr, 0, 0, true)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
    ++n;
  }
  return n;
}

void FlushDeletedWidgets() { FlushDeletes(); }

// With wait false the work runs after this call has returned, so the function must own what it
// uses and not refer to the caller's locals.
LRESULT RunOnUi(std::function<LRESULT()> fn, bool wait) {
  if (OnUiThread()) return fn();
  auto t = std::make_shared<SentTask>();
  t->fn = std::move(fn);
  return QueueSent(t, wait);
}

// ---- Keys ------------------------------------------------------------------------------

UINT VirtualKeyOf(int key, bool keypad) {
  // The keypad is looked at first, because the toolkit gives its 5 the same key as the main row's
  // and tells them apart by the modifier alone. Keypad keys not listed here, Enter for one, go on
  // to the common table.
  if (keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
    switch (key) {
      case Qt::Key_Asterisk: return VK_MULTIPLY;
      case Qt::Key_Plus: return VK_ADD;
      case Qt::Key_Minus: return VK_SUBTRACT;
      case Qt::Key_Period:
      case Qt::Key_Comma: return VK_DECIMAL;
      case Qt::Key_Slash: return VK_DIVIDE;
      default: break;
    }
  }
  // The toolkit's codes for letters and digits are the characters' own, and so are the virtual
  // keys, so no table is needed.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>(key);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 0xBF;
    // The Nordic letters share codes with the punctuation that sits on those keys elsewhere: Ö
    // here, Å with the right bracket and Ä with the quotes.
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
    case Qt::Key_Odiaeresis: return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
    case Qt::Key_Aring: return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
    case Qt::Key_Adiaeresis: return 0xDE;
    // A shifted digit arrives as its symbol. These take it back to the digit's key in the US
    // arrangement, so Shift+1 has the same code as 1.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
  }
}

// Not an exact inverse of VirtualKeyOf, as several keys share a code: keypad Enter comes back as
// Return, and Ä by way of 0xDE as an apostrophe. 0 means that the toolkit has no key for the code.
int QtKeyOf(UINT vk, bool* keypad) {
  if (keypad) *keypad = false;
  auto pad = [keypad](int key) {
    if (keypad) *keypad = true;
    return key;
  };
  // Letters and digits are outside the keypad; only what goes through pad sets the flag.
  if (vk >= 'A' && vk <= 'Z') return static_cast<int>(vk);
  if (vk >= '0' && vk <= '9') return static_cast<int>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return pad(Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0));
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  switch (vk) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_SPACE: return Qt::Key_Space;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_PAUSE: return Qt::Key_Pause;
    case VK_OEM_PLUS: return Qt::Key_Equal;
    case VK_OEM_COMMA: return Qt::Key_Comma;
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_OEM_PERIOD: return Qt::Key_Period;
    case VK_MULTIPLY: return pad(Qt::Key_Asterisk);
    case VK_ADD: return pad(Qt::Key_Plus);
    case VK_SUBTRACT: return pad(Qt::Key_Minus);
    case VK_DECIMAL: return pad(Qt::Key_Period);
    case VK_DIVIDE: return pad(Qt::Key_Slash);
    case 0xBA: return Qt::Key_Semicolon;
    case 0xBF: return Qt::Key_Slash;
    case 0xC0: return Qt::Key_QuoteLeft;
    case 0xDB: return Qt::Key_BracketLeft;
    case 0xDC: return Qt::Key_Backslash;
    case 0xDD: return Qt::Key_BracketRight;
    case 0xDE: return Qt::Key_Apostrophe;
    default: return 0;
  }
}

// Stands in for the keyboard layout, in the US arrangement, when a key message carries no text of
// its own. NUL means that the key types nothing.
char CharOfKey(UINT vk, bool shift, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with A to Z gives 1 to 26, and Shift makes no difference to it.
    if (ctrl) return static_cast<char>(vk - 'A' + 1);
    return static_cast<char>(shift ? vk : vk - 'A' + 'a');
  }
  if (ctrl) return vk == VK_RETURN ? '\n' : vk == VK_BACK ? 0x7F : '\0';
  // The text lists the shifted symbols from 0 to 9: Shift with 2 takes index 2, the at sign.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char>('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case 0xBA: return shift ? ':' : ';';
    case 0xBF: return shift ? '?' : '/';
    case 0xC0: return shift ? '~' : '`';
    case 0xDB: return shift ? '{' : '[';
    case 0xDC: return shift ? '|' : '\\';
    case 0xDD: return shift ? '}' : ']';
    case 0xDE: return shift ? '"' : '\'';
    default: return '\0';
  }
}

// Either result pointer may be null. RegisterHotKey passes null for both just to ask whether the
// combination is taken.
bool FindHotKey(UINT modifiers, UINT vk, HWND* hwnd, int* id) {
  for (const HotKey& k : hotKeys) {
    if ((k.mods & 0xF) == (modifiers & 0xF) && k.vk == vk) {
      if (hwnd) *hwnd = k.hwnd;
      if (id) *id = k.id;
      return true;
    }
  }
  return false;
}

// Posts the same WM_HOTKEY as a real press would, but without asking the key's acts limit.
bool ActivateHotKey(UINT modifiers, UINT vk) {
  const HotKey* k = MatchHotKey(modifiers, vk);
  if (!k) return false;
  PostHotKey(*k);
  return true;
}

bool HotKeyExists(HWND hwnd, int id) {
  return std::any_of(hotKeys.begin(), hotKeys.end(), [&](const HotKey& k) { return k.hwnd == hwnd && k.id == id; });
}

// True says that the timer exists, not that a new message was queued: with one still waiting
// nothing is added.
bool FireTimerNow(HWND hwnd, UINT_PTR id) {
  if (!TimerExists(hwnd, id)) return false;
  TimerExpired(hwnd, id);
  return true;
}

bool TimerExists(HWND hwnd, UINT_PTR id) { return timers.count({Num(hwnd), id}) != 0; }

UINT TimerInterval(HWND hwnd, UINT_PTR id) {
  auto it = timers.find({Num(hwnd), id});
  if (it == timers.end() || !it->second.qt) return 0;
  return static_cast<UINT>(it->second.qt->interval());
}

int DefWindowProcCount(UINT msg) {
  auto it = defCounts.find(msg);
  return it == defCounts.end() ? 0 : it->second;
}

void ResetDefWindowProcCount() { defCounts.clear(); }

// The list stays until DragFinish is called with the handle, so whoever handles WM_DROPFILES has
// to end with that.
HDROP NewDrop(const std::vector<std::string>& paths) {
  nextDrop += 4;
  drops[nextDrop] = paths;
  return reinterpret_cast<HDROP>(nextDrop);
}

bool PostDroppedFiles(HWND hwnd, const QMimeData* mime) {
  if (!mime) return false;
  std::vector<std::string> paths;
  // Web addresses and other links without a local file are left out. If nothing remains, no
  // message is sent and the drop is not accepted.
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) paths.push_back(FromQt(url.toLocalFile()));
  if (paths.empty()) return false;
  PostInput(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(NewDrop(paths)), 0);
  return true;
}

void LayoutWindow(HWND hwnd) {
  if (Window* w = Find(hwnd)) LayoutOf(*w);
}

// Gives what the window system adds around the widget, so outer and inner rectangles can be turned
// into each other. With a frame of 4 and a caption of 30 the margins are 4 on three sides and 34
// on top. Children are drawn without any.
QMargins NonClientFrame(DWORD style, DWORD exStyle, bool child) {
  if (child) return {};
  // An overlapped window always has a caption; a popup only with WS_CAPTION.
  if (!(style & WS_POPUP)) style |= WS_CAPTION;
  int frame = 0;
  if (style & WS_THICKFRAME)
    frame = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    frame = GetSystemMetrics(SM_CXBORDER);
  // WS_CAPTION is made of more than one bit, so all of them are tested; a bare border shares one
  // of the bits.
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
  return QMargins(frame, frame + caption, frame, frame);
}

QRect OuterRect(const Window& w) {
  const QWidget* widget = w.widget.data();
  if (!widget) return {};
  if (!widget->isWindow()) return widget->geometry();
  // A top-level widget's geometry is without the window system's frame.
  return widget->geometry().marginsAdded(NonClientFrame(w.style, w.exStyle, false));
}

// The reverse of OuterRect: a window placed at a rectangle reports the same one back, unless its
// size had to be raised to at least 1 by 1.
void PlaceWindow(Window& w, const QRect& outer) {
  QWidget* widget = w.widget.data();
  if (!widget) return;
  if (!widget->isWindow()) {
    widget->setGeometry(outer.x(), outer.y(), std::max(outer.width(), 0), std::max(outer.height(), 0));
  } else {
    QRect inner = outer.marginsRemoved(NonClientFrame(w.style, w.exStyle, false));
    inner.setSize(inner.size().expandedTo(QSize(1, 1)));
    // A fixed size keeps the operator from resizing, not the program.
    if (widget->minimumSize() == widget->maximumSize() && widget->size() != inner.size())
      widget->setFixedSize(inner.size());
    // setGeometry, unlike move, never counts the window system's frame in.
    widget->setGeometry(inner);
  }
  // Setting the geometry can send WM_SIZE and WM_MOVE, and a procedure may destroy its window
  // there, hence the new lookup by handle.
  if (Window* again = Find(w.handle)) LayoutOf(*again);
}

void AddDialogFrameParts(HWND hwnd) {
  Window* w = Find(hwnd);
  // For top-level dialogs that have no client area yet. A second call finds one and changes
  // nothing.
  if (!w || !w->isDialog || !w->widget || w->client || (w->style & WS_CHILD)) return;
  QWidget* outer = w->widget.data();
  auto* client = new ClientArea(hwnd, outer);
  w->client = client;
  auto* bar = new QMenuBar(outer);
  bar->setNativeMenuBar(false);
  bar->hide();
  w->menuBar = bar;
  if (w->style & WS_VSCROLL) AddScrollBar(*w, outer);
  if (w->menu) AttachMenuBar(hwnd);
  // The template's size is the client area's: the menu bar comes on top of it.
  if (const int hb = MenuBarHeight(*w, outer->width()); hb > 0) {
    const QSize size = outer->size() + QSize(0, hb);
    // Equal limits mean a dialog of fixed size. A plain resize would be held to the old limits, so
    // they have to move along.
    if (outer->minimumSize() == outer->maximumSize())
      outer->setFixedSize(size);
    else
      outer->resize(size);
  }
  LayoutOf(*w);
  // A widget added to a parent that is already visible stays hidden until it is shown explicitly.
  client->show();
}

}  // namespace pfq

// =======================================================================================
// Start-up

namespace {

// The toolkit's own texts (file dialogs, stock buttons, edit menus) in Finnish
// like the rest of the program. Without the catalogue they stay in English.
// Dates and sizes the toolkit shows (a file dialog's columns) follow too.
void LoadToolkitTranslations() {
  QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The application owns the translator as its parent and it has to live on after installing. It
  // is deleted at once when the catalogue did not load.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_fi"), folder))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace

// Has to run first, on the thread that is to own the windows: that thread becomes the UI thread,
// and window creation finds the control classes only after they are registered at the end. Later
// calls do nothing.
void PlatformInit(int argc, char** argv) {
  if (initialised) return;
  // QApplication keeps a reference to the count and the pointers to the arguments, so what is
  // passed must outlive this call.
  static int appArgc = 0;
  static char defaultName[] = "vantra";
  static char* defaultArgv[] = {defaultName, nullptr};
  appArgc = argc;
  if (!argv || argc <= 0) {
    appArgc = 1;
    argv = defaultArgv;
  }
  if (!QApplication::instance()) new QApplication(appArgc, argv);
  // Closing a window must not end the program by itself; that is left to PostQuitMessage.
  QApplication::setQuitOnLastWindowClosed(false);
  LoadToolkitTranslations();
  // Before initialised, since OnUiThread reads uiThread as soon as that flag is set.
  uiThread = std::this_thread::get_id();
  initialised = true;
  waker = new Waker;
  // Installed on the application, the filter sees events before the widget they are meant for.
  QCoreApplication::instance()->installEventFilter(new HotKeyFilter);
  pfq::RegisterStatusBarClass();
  pfq::RegisterControlClasses();
  pfq::RegisterListViewClass();
  pfq::RegisterTreeViewClass();
  pfq::RegisterToolbarClass();
  pfq::RegisterProgressBarClass();
  pfq::RegisterUpDownClass();
  pfq::RegisterScrollBarClass();
}

bool PlatformIsInitialised() { return initialised; }

// One fixed number for whatever name is asked. It serves as a mark to compare with and leads to no
// data.
HINSTANCE GetModuleHandle(const char*) { return reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000}); }

bool OnUiThread() { return !initialised || std::this_thread::get_id() == uiThread; }

// ---- Classes ------------------------------------------------------------------------

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName) {
    SetLastError(EINVAL);
    return 0;
  }
  // Names differ only by more than case: Foo is refused when foo exists, and so is the name of a
  // built-in control.
  std::string key = Lower(wc->lpszClassName);
  if (classes.count(key)) {
    SetLastError(EEXIST);
    return 0;
  }
  auto cls = std::make_unique<WindowClass>();
  cls->name = wc->lpszClassName;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  cls->inst = wc->hInstance;
  // A menu given by number is kept as text, 101 as "#101", and turned back when a window of the
  // class is made.
  if (wc->lpszMenuName) {
    if (IS_INTRESOURCE(wc->lpszMenuName))
      cls->menuName = "#" + std::to_string(reinterpret_cast<std::uintptr_t>(wc->lpszMenuName));
    else
      cls->menuName = wc->lpszMenuName;
  }
  cls->background = wc->hbrBackground;
  classes[key] = std::move(cls);
  return ++nextAtom;
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  WNDCLASSEX ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return RegisterClassEx(&ex);
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  if (!className || IS_INTRESOURCE(className)) return FALSE;
  std::string key = Lower(className);
  auto it = classes.find(key);
  if (it == classes.end() || builtinClasses.count(key)) return FALSE;
  // Windows point straight at the class record, so it must not go while one of them is left.
  for (auto& [n, w] : windows)
    if (w->cls == it->second.get()) return FALSE;  // still in use
  classes.erase(it);
  return TRUE;
}

// ---- Windows ---------------------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE inst, void* param) {
  if (!OnUiThread()) return nullptr;
  const WindowClass* cls = pfq::FindClass(className);
  if (!cls) {
    SetLastError(ENOENT);
    return nullptr;
  }
  bool child = style & WS_CHILD;
  if (child && !pfq::Find(parent)) {
    SetLastError(EINVAL);
    return nullptr;
  }
  // A parent that no longer exists is an error for a child, checked above; any other window is
  // just made without an owner.
  if (parent && !pfq::Find(parent)) parent = nullptr;

  // In the registry from here on, so the events the widget causes while it is built already find
  // the window.
  Window& w = pfq::NewWindow();
  HWND h = w.handle;
  w.cls = cls;
  w.proc = cls->proc;
  w.parent = parent;
  w.style = style;
  w.exStyle = exStyle;
  w.text = title ? title : "";
  // For a child the menu argument carries the control's id. For other windows a menu passed in
  // goes before the class's own.
  if (child) {
    w.ctrlId = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
  } else if (menu) {
    w.menu = menu;
  } else if (!cls->menuName.empty()) {
    const std::string& name = cls->menuName;
    if (name[0] == '#')
      w.menu = LoadMenu(cls->inst, MAKEINTRESOURCE(std::atoi(name.c_str() + 1)));
    else
      w.menu = LoadMenu(cls->inst, name.c_str());
  }

  // The default place and size; a default x or width makes y or height default too.
  if (x == CW_USEDEFAULT) {
    x = child ? 0 : 60;
    y = x;
  }
  if (y == CW_USEDEFAULT) y = child ? 0 : 60;
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : 800;
    height = child ? 0 : 600;
  }
  if (height == CW_USEDEFAULT) height = child ? 0 : 600;
  // Done after the defaults, as CW_USEDEFAULT is itself a special value and must be recognised
  // first.
  width = std::max(width, 0);
  height = std::max(height, 0);

  QWidget* parentClient = parent ? pfq::ClientWidget(parent) : nullptr;
  // Built-in controls make their own widget. Everything below this branch is for the program's
  // classes.
  if (cls->factory) {
    QWidget* widget = cls->factory(w, child ? parentClient : nullptr);
    w.widget = widget;
    if (widget) {
      if (!child && Captionless(style)) widget->setWindowFlag(Qt::FramelessWindowHint, true);
      if (child || (width > 0 && height > 0)) {
        pfq::PlaceWindow(w, QRect(x, y, width, height));
      } else {
        // No size given: the widget keeps its own, its client corner where the outer one says.
        const QMargins nc = pfq::NonClientFrame(style, exStyle, false);
        widget->setGeometry(QRect(QPoint(x + nc.left(), y + nc.top()), widget->size()));
      }
      if (child && !(style & WS_VISIBLE)) widget->hide();
    }
  } else {
    // A plain child is a single widget, both outer and client. Top-level windows and scrolling
    // children need an outer one to hold the menu or scroll bar beside the client area.
    bool framed = !child || (style & WS_VSCROLL);
    if (framed) {
      QWidget* qtParent = child ? parentClient : nullptr;
      Qt::WindowFlags flags = child ? Qt::Widget : Qt::Window;
      if (!child && Captionless(style)) flags |= Qt::FramelessWindowHint;
      if (!child) {
        Window* owner = pfq::Find(parent);
        // Parented to the owner's top-level widget, so the toolkit keeps the window with its owner
        // and deletes it along with it.
        if (owner && owner->widget) qtParent = owner->widget->window();
      }
      auto* frame = new Frame(h, qtParent, flags);
      w.widget = frame;
      w.client = new ClientArea(h, frame);
      if (!child) {
        auto* bar = new QMenuBar(frame);
        bar->setNativeMenuBar(false);
        bar->hide();
        w.menuBar = bar;
      }
      if (style & WS_VSCROLL) pfq::AddScrollBar(w, frame);
      frame->setWindowTitle(pfq::ToQt(w.text));
      pfq::PlaceWindow(w, QRect(x, y, width, height));
      if (w.menu) pfq::AttachMenuBar(h);
      // Laid out once more after placing, since attaching the menu may have given the bar its
      // height.
      frame->Layout();
      if (child && !(style & WS_VISIBLE)) frame->hide();
    } else {
      auto* client = new ClientArea(h, parentClient);
      w.widget = client;
      w.client = client;
      client->setGeometry(x, y, width, height);
      SyncBacking(w, client->size());
      if (!(style & WS_VISIBLE)) client->hide();
    }
  }
  if (w.widget && (style & WS_DISABLED)) w.widget->setEnabled(false);

  // Carries the place and size after the defaults were filled in, so the procedure does not meet
  // CW_USEDEFAULT here.
  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hInstance = inst;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cy = height;
  cs.cx = width;
  cs.y = y;
  cs.x = x;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = title;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  LRESULT r = SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  // The procedure may have destroyed its own window while handling WM_CREATE; the reference w must
  // not be used after this point.
  if (!pfq::Find(h)) return nullptr;
  if (r == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  // Shown only after WM_CREATE, so the first WM_PAINT finds the data the procedure sets up there.
  if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
  return h;
}

// The order matters: no new posts, then WM_DESTROY while the children still exist, then the
// children, timers, hot keys and menu, then the queued messages, and last the record.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = pfq::Find(hwnd);
  if (!w || !OnUiThread()) return FALSE;
  // A second call from inside WM_DESTROY reports success and leaves the work to the first.
  if (w->destroying) return TRUE;
  w->destroying = true;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    // From now on PostMessage refuses this window, so nothing can be queued after Purge has
    // emptied its part.
    closing.insert(hwnd);
  }
  if (w->widget) w->widget->hide();
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  for (HWND c : pfq::Children(hwnd)) DestroyWindow(c);
  KillTimersOf(hwnd);
  UnregisterHotKeysOf(hwnd);
  pfq::DestroyWindowMenu(hwnd);
  Purge(hwnd);
  pfq::Forget(hwnd);
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    // The mark can go now: the handle is no longer in the registry, and PostMessage refuses it on
    // that ground.
    closing.erase(hwnd);
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return pfq::Find(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = pfq::Find(hwnd);
  if (!w) return FALSE;
  // The toolkit counts a widget as visible only when its parents are too, so a shown control in a
  // hidden window gives FALSE.
  return w->widget ? (w->widget->isVisible() ? TRUE : FALSE) : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = pfq::Find(hwnd);
  if (!w || !w->widget) return FALSE;
  // A control is disabled here also when the window around it is. HandKeyToFocus relies on this
  // for the children of a window a dialog has disabled.
  return w->widget->isEnabled() ? TRUE : FALSE;
}

// Returns whether the window was visible before, not whether showing it worked. From another
// thread the call is run on the UI thread and waited for.
BOOL ShowWindow(HWND hwnd, int cmd) {
  if (!OnUiThread())
    return static_cast<BOOL>(pfq::RunOnUi([=] { return static_cast<LRESULT>(ShowWindow(hwnd, cmd)); }, true));
  Window* w = pfq::Find(hwnd);
  if (!w || !w->widget) return FALSE;
  QWidget* widget = w->widget.data();
  BOOL was = widget->isVisible() ? TRUE : FALSE;
  // Showing a dialog tells its focus control that the focus came by Tab, and an
  // edit then selects all its text: the next key would replace what the
  // program put there. The selection stays as the program left it.
  QPointer<QLineEdit> edit = was ? nullptr : qobject_cast<QLineEdit*>(widget->focusWidget());
  const int selStart = edit ? edit->selectionStart() : -1;
  const int selLength = edit ? edit->selectionLength() : 0;
  const int cursor = edit ? edit->cursorPosition() : 0;
  switch (cmd) {
    case SW_HIDE:
      widget->hide();
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
      return was;
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: widget->showMinimized(); break;
    case SW_RESTORE: widget->showNormal(); break;
    default: widget->show(); break;
  }
  // Put back only if showing changed it. Without an earlier selection the text is deselected and
  // the cursor returned to its place.
  if (edit && (edit->selectionStart() != selStart || edit->selectionLength() != selLength)) {
    if (selStart < 0) {
      edit->deselect();
      edit->setCursorPosition(cursor);
    } else if (cursor == selStart) {
      // A negative length selects backwards and leaves the cursor at the start. Start 2, length 3
      // and cursor 2 become setSelection(5, -3): the same three characters with the cursor at 2
      // again.
      edit->setSelection(selStart + selLength, -selLength);
    } else {
      edit->setSelection(selStart, selLength);
    }
  }
  // Showing sends WM_SIZE and the like, after which the window may be gone.
  w = pfq::Find(hwnd);
  if (!w) return was;
  w->style |= WS_VISIBLE;
  // Only a top-level window that is not being minimized is raised and made active. A control that
  // is shown takes nothing from the others.
  if (w->widget && w->widget->isWindow() && cmd != SW_SHOWMINIMIZED && cmd != SW_MINIMIZE) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->widget->raise();  // no stacking there
    w->widget->activateWindow();
    if (w->client && !w->widget->focusWidget()) w->client->setFocus(Qt::ActiveWindowFocusReason);
  }
  return was;
}

// From another thread this just asks for the repaint and returns FALSE without waiting.
BOOL UpdateWindow(HWND hwnd) {
  if (!OnUiThread())
    return static_cast<BOOL>(pfq::RunOnUi([=] { return static_cast<LRESULT>(UpdateWindow(hwnd)); }, false));
  Window* w = pfq::Find(hwnd);
  if (!w) return FALSE;
  QWidget* target = w->client ? w->client.data() : w->widget.data();
  // repaint paints before it returns, so WM_PAINT has been handled by then. It is left out while
  // the window is already painting, where it would call itself.
  if (target && target->isVisible() && !w->painting) target->repaint();
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!OnUiThread())
    return static_cast<BOOL>(pfq::RunOnUi([=] { return static_cast<LRESULT>(EnableWindow(hwnd, enable)); }, true));
  Window* w = pfq::Find(hwnd);
  if (!w || !w->widget) return FALSE;
  // The result tells whether the window was disabled before the call, so a caller can restore that
  // state.
  BOOL wasDisabled = w->widget->isEnabled() ? FALSE : TRUE;
  w->widget->setEnabled(enable != FALSE);
  if (enable)
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  else
    w->style |= WS_DISABLED;
  return wasDisabled;
}

// Returns the window that had the focus before, also when hwnd does not exist and nothing changes.
HWND SetFocus(HWND hwnd) {
  HWND previous = GetFocus();
  Window* w = pfq::Find(hwnd);
  if (!w) return previous;
  QWidget* target = w->client ? w->client.data() : w->widget.data();
  if (target) target->setFocus(Qt::OtherFocusReason);
  return previous;
}

HWND GetFocus() { return pfq::WindowOfWidget(QApplication::focusWidget()); }

HWND GetActiveWindow() { return pfq::WindowOfWidget(QApplication::activeWindow()); }

HWND SetActiveWindow(HWND hwnd) {
  HWND previous = GetActiveWindow();
  Window* w = pfq::Find(hwnd);
  if (w && w->widget) w->widget->window()->activateWindow();
  return previous;
}

HWND GetParent(HWND hwnd) {
  Window* w = pfq::Find(hwnd);
  return w ? w->parent : nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = pfq::Find(hwnd);
  return w ? w->ctrlId : 0;
}

// Goes through WM_SETTEXT, so a control with its own procedure can show the text its own way. A
// null text is sent as an empty one.
BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!pfq::Find(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

// The buffer is ended first, so it holds an empty text even when the window does not exist or its
// procedure writes nothing.
int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (!pfq::Find(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!pfq::Find(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

int GetClassName(HWND hwnd, char* buffer, int size) {
  Window* w = pfq::Find(hwnd);
  if (!w || !w->cls || !buffer || size <= 0) return 0;
  // One byte is kept for the NUL; a longer class name is cut and the shorter length returned.
  int n = std::min(static_cast<int>(w->cls->name.size()), size - 1);
  std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = pfq::Find(hwnd);
  if (!w || !rect) return FALSE;
  QWidget* c = w->client ? w->client.data() : w->widget.data();
  QSize s = c ? c->size() : QSize(0, 0);
  *rect = RECT{0, 0, s.width(), s.height()};
  return TRUE;
}

// The outer rectangle: caption, frame and menu bar included; a child's in
// screen coordinates too.
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = pfq::Find(hwnd);
  if (!w || !rect || !w->widget) return FALSE;
  QWidget* widget = w->widget.data();
  // A RECT ends one past the last pixel, while QRect's right() is the last pixel itself. The far
  // edges are therefore made from left plus width and top plus height.
  QRect r = pfq::OuterRect(*w);
  if (!widget->isWindow()) r.moveTopLeft(widget->mapToGlobal(QPoint(0, 0)));
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

// Both take the outer rectangle that GetWindowRect gives (a child's in its
// parent's client coordinates).
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  if (!OnUiThread())
    return static_cast<BOOL>(
        pfq::RunOnUi([=] { return static_cast<LRESULT>(MoveWindow(hwnd, x, y, width, height, TRUE)); }, true));
  Window* w = pfq::Find(hwnd);
  if (!w || !w->widget) return FALSE;
  pfq::PlaceWindow(*w, QRect(x, y, width, height));
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  if (!OnUiThread())
    return static_cast<BOOL>(
        pfq::RunOnUi([=] { return static_cast<LRESULT>(SetWindowPos(hwnd, nullptr, x, y, cx, cy, flags)); }, true));
  Window* w = pfq::Find(hwnd);
  if (!w || !w->widget) return FALSE;
  // Starts from where the window is, so a flag that leaves out moving or sizing keeps that half.
  // With both left out the window is not placed at all. The stacking argument is ignored.
  QRect outer = pfq::OuterRect(*w);
  if (!(flags & SWP_NOMOVE)) outer.moveTopLeft(QPoint(x, y));
  if (!(flags & SWP_NOSIZE)) outer.setSize(QSize(cx, cy));
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) pfq::PlaceWindow(*w, outer);
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!OnUiThread()) {
    // Workers may ask for a repaint; it happens on the UI thread.
    if (hwnd && !pfq::Find(hwnd)) return FALSE;
    bool whole = rect == nullptr;
    // The rectangle is copied, because the caller does not wait and its own may be gone when the
    // UI thread gets to it.
    RECT r = rect ? *rect : RECT{};
    pfq::RunOnUi([=] { return static_cast<LRESULT>(InvalidateRect(hwnd, whole ? nullptr : &r, erase)); }, false);
    return TRUE;
  }
  // A null handle means every window of the program, each as a whole.
  if (!hwnd) {
    for (auto& [n, w] : windows) InvalidateRect(ToHwnd(n), nullptr, erase);
    return TRUE;
  }
  Window* w = pfq::Find(hwnd);
  if (!w) return FALSE;
  if (erase) w->needErase = true;
  // Some windows keep a picture of their own and are told which part is out of date; null stands
  // for all of it.
  if (w->invalidated) {
    const QRect part = rect ? QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top) : QRect();
    w->invalidated(rect ? &part : nullptr);
  }
  QWidget* target = w->client ? w->client.data() : w->widget.data();
  if (!target) return TRUE;
  // update only notes the area. The toolkit joins several requests and paints later, so WM_PAINT
  // does not come from inside this call.
  if (rect)
    target->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
  else
    target->update();
  return TRUE;
}

// The two dialog slots answer only for dialogs and give 0 for other windows, as an unknown index
// does.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = pfq::Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_USERDATA: return w->userData;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_ID: return w->ctrlId;
    case DWLP_MSGRESULT: return w->isDialog ? w->msgResult : 0;
    case DWLP_USER: return w->isDialog ? w->dlgUser : 0;
    default: return 0;
  }
}

// Fewer values can be set than read: the style and the id give 0 here and stay as they are. Since
// 0 may also be the old value, the result does not tell failure apart.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = pfq::Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      break;
    case DWLP_MSGRESULT:
      if (!w->isDialog) return 0;
      old = w->msgResult;
      w->msgResult = value;
      break;
    case DWLP_USER:
      if (!w->isDialog) return 0;
      old = w->dlgUser;
      w->dlgUser = value;
      break;
    default: return 0;
  }
  return old;
}

HMENU GetMenu(HWND hwnd) {
  Window* w = pfq::Find(hwnd);
  return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = pfq::Find(hwnd);
  // Only windows that were built with a menu bar can take a menu. That leaves out children and
  // dialogs without the added frame parts.
  if (!w || (w->style & WS_CHILD) || !w->menuBar) return FALSE;
  if (menu && !IsMenu(menu)) return FALSE;
  w->menu = menu;
  pfq::AttachMenuBar(hwnd);
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  Window* w = pfq::Find(hwnd);
  if (!w || !w->menuBar) return FALSE;
  pfq::AttachMenuBar(hwnd);
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
  QWidget* c = pfq::ClientWidget(hwnd);
  if (!c || !pt) return FALSE;
  QPoint p = c->mapToGlobal(QPoint(pt->x, pt->y));
  *pt = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL GetCursorPos(POINT* pt) {
  if (!pt) return FALSE;
  QPoint p = QCursor::pos();
  *pt = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  return TRUE;
}

namespace {
// May outlive its window. Readers go through IsWindow, and since handles are not reused an old one
// cannot come to mean a new window.
HWND captureWindow = nullptr;
}

// Only notes the holder and does not grab the mouse from the toolkit. PostMouse and ClientArea do
// the redirecting, within the program's own windows.
HWND SetCapture(HWND hwnd) {
  HWND previous = IsWindow(captureWindow) ? captureWindow : nullptr;
  captureWindow = hwnd;
  return previous;
}

BOOL ReleaseCapture() {
  captureWindow = nullptr;
  return TRUE;
}

HWND GetCapture() { return IsWindow(captureWindow) ? captureWindow : nullptr; }

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
  QWidget* c = pfq::ClientWidget(hwnd);
  if (!c || !pt) return FALSE;
  QPoint p = c->mapFromGlobal(QPoint(pt->x, pt->y));
  *pt = POINT{p.x(), p.y()};
  return TRUE;
}

int GetSystemMetrics(int index) {
  QScreen* screen = QGuiApplication::primaryScreen();
  switch (index) {
    // Without a screen, as in a run with no display, a size of 1024 by 768 is reported.
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 1024;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION: return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CYMENU: {
      // Measured once from a throwaway bar with one menu and then kept, as building one at each
      // call would be slow.
      static int height = [] {
        QMenuBar bar;
        bar.setNativeMenuBar(false);
        bar.addMenu(QStringLiteral("M"));
        return bar.sizeHint().height();
      }();
      return height;
    }
    default: return 0;
  }
}

// ---- Messages -------------------------------------------------------------------------

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Counted before the lookup, so calls for a window that is gone are counted too.
  // pfq::DefWindowProcCount reads it.
  ++defCounts[msg];
  Window* w = pfq::Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    // Draws nothing: paintEvent then shows the backing image as the window last left it.
    case WM_PAINT: w->paintRect = QRect(); return 0;
    case WM_ERASEBKGND: {
      QColor c;
      // 0 tells the caller that the background was not erased, because the class has no brush or
      // the brush no colour.
      if (!w->cls || !w->cls->background || !pfq::BrushColour(w->cls->background, &c)) return 0;
      if (!w->backing.isNull()) {
        QPainter p(&w->backing);
        // During a paint only the part to be repainted is filled; outside one, the whole image is.
        QRect r = w->paintRect.isValid() ? w->paintRect : w->backing.rect();
        p.fillRect(r, c);
      }
      return 1;
    }
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      w->text = text ? text : "";
      if (w->widget && w->widget->isWindow()) w->widget->setWindowTitle(pfq::ToQt(w->text));
      return TRUE;
    }
    case WM_GETTEXT: {
      char* out = reinterpret_cast<char*>(lParam);
      if (!out || wParam == 0) return 0;
      // The size counts the NUL: with room for 5, "Hello" becomes "Hell" and the result is 4.
      std::size_t n = std::min<std::size_t>(w->text.size(), static_cast<std::size_t>(wParam) - 1);
      std::memcpy(out, w->text.data(), n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wParam);
      if (w->widget) w->widget->setFont(pfq::FontOf(w->font));
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      // Children pass these on to their parent.
      if ((w->style & WS_CHILD) && w->parent) return SendMessage(w->parent, msg, wParam, lParam);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are not part of its code and are masked away first.
      if ((wParam & 0xFFF0) == 0xF060) SendMessage(hwnd, WM_CLOSE, 0, 0);  // SC_CLOSE
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    default: return 0;
  }
}

// Raises the depth like CallProc, so a procedure called through a subclass protects the windows it
// is using just the same.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  ++procDepth;
  LRESULT r = proc(hwnd, msg, wParam, lParam);
  --procDepth;
  return r;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Posted p;
  p.msg.hwnd = hwnd;
  p.msg.message = msg;
  p.msg.wParam = wParam;
  p.msg.lParam = lParam;
  p.msg.time = Now();
  {
    // Checked and queued under the lock DestroyWindow marks and purges under:
    // a post either is queued before the purge or refused.
    std::lock_guard<std::mutex> lock(queueMutex);
    // A null handle is allowed: it makes a message for the program itself that only a fitting
    // filter or a general loop takes out.
    if (hwnd && (closing.count(hwnd) > 0 || !pfq::Find(hwnd))) {
      SetLastError(EINVAL);
      return FALSE;
    }
    queue.push_back(std::move(p));
  }
  Wake();
  return TRUE;
}

// The release runs for messages dropped when their window is destroyed, and is meant for kinds
// that own memory. Null removes it.
void SetPostedMessageRelease(UINT msg, PostedRelease release) {
  std::lock_guard<std::mutex> lock(queueMutex);
  if (release)
    releases[msg] = release;
  else
    releases.erase(msg);
}

// On the UI thread this is a plain call that goes past the queue. Another thread waits until the
// UI thread next runs sent messages, so it must not hold a lock the UI thread may need before
// that.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (OnUiThread()) {
    Window* w = pfq::Find(hwnd);
    return w ? pfq::CallProc(*w, msg, wParam, lParam) : 0;
  }
  if (!pfq::Find(hwnd)) return 0;
  auto t = std::make_shared<SentTask>();
  t->hwnd = hwnd;
  t->msg = msg;
  t->wParam = wParam;
  t->lParam = lParam;
  return QueueSent(t, true);
}

void PostQuitMessage(int exitCode) {
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    quitPending = true;
    quitCode = exitCode;
  }
  Wake();
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  for (;;) {
    // Each round takes sent messages first, then posted ones and then a pending quit, and sleeps
    // only when there is none of them.
    RunSentMessages();
    if (Take(msg, hwnd, filterMin, filterMax, true)) return TRUE;
    if (TakeQuit(msg)) return FALSE;
    // Done when the queue has run dry, just before sleeping. Inside a procedure it does nothing,
    // as the depth is not 0.
    FlushDeletes();
    LoopMarker marker;
    // Sleeps until a toolkit event comes. Wake posts one for each new message, so a post from
    // another thread ends the wait too.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  RunSentMessages();
  // The caller wants only sent messages handled, and that has just been done.
  if (remove & PM_QS_SENDMESSAGE) return FALSE;
  bool take = (remove & PM_REMOVE) != 0;
  if (Take(msg, hwnd, filterMin, filterMax, take)) return TRUE;
  {
    LoopMarker marker;
    // Toolkit events may turn into messages, so one round is run without waiting and the queue is
    // looked at a second time.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  RunSentMessages();
  if (Take(msg, hwnd, filterMin, filterMax, take)) return TRUE;
  if (take && msg && TakeQuit(msg)) return TRUE;
  if (!take && msg) {
    // A mere look at a pending quit fills in the message and leaves the flag set, so the next call
    // finds it again.
    std::lock_guard<std::mutex> lock(queueMutex);
    if (quitPending) {
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->wParam = static_cast<WPARAM>(quitCode);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  std::string chars;
  // The caller's message is a copy, so it is compared field by field with the one last taken. Only
  // then does the stored text belong to it.
  bool same = current.valid && current.msg.hwnd == msg->hwnd && current.msg.message == msg->message &&
              current.msg.wParam == msg->wParam && current.msg.time == msg->time;
  int mods = pfq::KeyModifiersOf(msg);
  // The layout's own text goes first, as it alone knows letters such as ä. The US table serves
  // messages made by the program itself.
  if (same && !current.chars.empty()) {
    chars = current.chars;
  } else {
    auto vk = static_cast<UINT>(msg->wParam);
    char c = NoCharKey(vk) ? '\0'
                           : pfq::CharOfKey(vk, mods & Qt::ShiftModifier,
                                            (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier));
    if (c) chars.assign(1, c);
  }
  // TRUE says that it was a key press, not that a character was queued.
  if (chars.empty()) return TRUE;
  UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // The character comes next, before key messages already queued (the key-up).
  std::lock_guard<std::mutex> lock(queueMutex);
  // Pushed to the front from the last to the first, so they come out in order: for "ab" first b
  // goes in, then a before it.
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    Posted p;
    p.msg = *msg;
    p.msg.message = charMsg;
    // Through unsigned char, so that a letter above 127 such as 0xE4 does not become a huge
    // sign-extended value.
    p.msg.wParam = static_cast<unsigned char>(*it);
    p.input = true;
    p.mods = mods;
    queue.push_front(p);
  }
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A timer with its own callback goes past the window procedure. The window is looked up first,
  // as it may have been destroyed after the message was taken.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(static_cast<std::intptr_t>(msg->lParam));
    if (msg->hwnd && !pfq::Find(msg->hwnd)) return 0;
    // Counted as a procedure call, so a message box opened in the callback is seen as a toolkit
    // loop.
    ++procDepth;
    proc(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), Now());
    --procDepth;
    return 0;
  }
  Window* w = pfq::Find(msg->hwnd);
  if (!w) return 0;
  return pfq::CallProc(*w, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return lastMessageTime; }

// ---- Timers -------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (!OnUiThread()) return 0;
  if (hwnd && !pfq::Find(hwnd)) {
    SetLastError(EINVAL);
    return 0;
  }
  // Without a window the given id counts only if such a timer exists, which is then set again.
  // Otherwise a new id is drawn, 0x7001 the first time, and the caller has to use the returned
  // one.
  if (!hwnd && (id == 0 || !timers.count({0, id}))) id = ++nextThreadTimer;
  // Shorter intervals are raised to 10 ms.
  if (elapseMs < 10) elapseMs = 10;
  Timer& t = timers[{Num(hwnd), id}];
  t.hwnd = hwnd;
  t.id = id;
  t.proc = proc;
  // Setting an existing timer again keeps its QTimer and connection and starts it afresh with the
  // new interval and callback.
  if (!t.qt) {
    t.qt = std::make_unique<QTimer>();
    QObject::connect(t.qt.get(), &QTimer::timeout, [hwnd, id] { TimerExpired(hwnd, id); });
  }
  t.qt->start(static_cast<int>(elapseMs));
  // 0 means failure to the caller, so a window's timer with id 0 reports 1. It is still stored
  // under 0 and killed by that id.
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (!OnUiThread()) return FALSE;  // as SetTimer: the window's own thread only
  auto it = timers.find({Num(hwnd), id});
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  // A tick already queued is taken out as well, so no WM_TIMER of this timer is waiting once the
  // call returns.
  std::lock_guard<std::mutex> lock(queueMutex);
  queue.erase(std::remove_if(queue.begin(), queue.end(),
                             [&](const Posted& p) {
                               return p.msg.message == WM_TIMER && p.msg.hwnd == hwnd && p.msg.wParam == id;
                             }),
              queue.end());
  return TRUE;
}

// ---- Hot keys -----------------------------------------------------------------------------

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
  if (!OnUiThread()) return FALSE;
  Window* w = pfq::Find(hwnd);
  if (hwnd && !w) return FALSE;
  // The modifiers are compared without MOD_NOREPEAT, so the same combination cannot be registered
  // twice by varying that flag.
  if (pfq::FindHotKey(modifiers, vk, nullptr, nullptr)) {
    SetLastError(EBUSY);  // already taken, by this or another window
    return FALSE;
  }
  // A code without a toolkit key could not come out of a key event either, so such a hot key would
  // never fire and is refused.
  int key = pfq::QtKeyOf(vk, nullptr);
  if (!key) {
    SetLastError(EINVAL);
    return FALSE;
  }
  hotKeys.push_back(HotKey{hwnd, id, modifiers, vk, nullptr});
  return TRUE;
}

// Applies to a key that is already registered. Registering starts without a limit, so this has to
// come after it, and passing null lifts the limit.
BOOL LimitHotKey(HWND hwnd, int id, bool (*acts)(HWND window)) {
  for (HotKey& k : hotKeys)
    if (k.hwnd == hwnd && k.id == id) {
      k.acts = acts;
      return TRUE;
    }
  return FALSE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
  auto end =
      std::remove_if(hotKeys.begin(), hotKeys.end(), [&](const HotKey& k) { return k.hwnd == hwnd && k.id == id; });
  bool found = end != hotKeys.end();
  hotKeys.erase(end, hotKeys.end());
  return found ? TRUE : FALSE;
}

// Only the high bit is given, which makes the result negative for a key that is down. While an
// input message is handled the modifiers are those of its own moment, so a Shift let go since then
// still counts.
short GetKeyState(int vk) {
  constexpr short kDown = static_cast<short>(0x8000);
  int mods = current.valid ? current.mods : static_cast<int>(QGuiApplication::keyboardModifiers());
  switch (vk) {
    case VK_SHIFT: return (mods & Qt::ShiftModifier) ? kDown : 0;
    case VK_CONTROL: return (mods & Qt::ControlModifier) ? kDown : 0;
    case VK_MENU: return (mods & Qt::AltModifier) ? kDown : 0;
    default: return keysDown.count(static_cast<UINT>(vk)) ? kDown : 0;
  }
}

// ---- Dropped files ---------------------------------------------------------------------------

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  Window* w = pfq::Find(hwnd);
  if (!w) return;
  w->acceptsFiles = accept != FALSE;
  if (w->client) w->client->setAcceptDrops(w->acceptsFiles);
  // A dialog has no client area: the dialog itself takes the drop.
  else if (w->widget) w->widget->setAcceptDrops(w->acceptsFiles);
}

// Index 0xFFFFFFFF asks for the number of files. Without a buffer the length of the path is
// returned, to which the caller adds one for the NUL. A path too long for the buffer is cut.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  auto it = drops.find(Num(drop));
  if (it == drops.end()) return 0;
  const std::vector<std::string>& paths = it->second;
  if (index == 0xFFFFFFFF) return static_cast<UINT>(paths.size());
  if (index >= paths.size()) return 0;
  const std::string& p = paths[index];
  if (!buffer || size == 0) return static_cast<UINT>(p.size());
  std::size_t n = std::min<std::size_t>(p.size(), size - 1);
  std::memcpy(buffer, p.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

// The handle is unknown after this, and DragQueryFile gives 0 for it.
void DragFinish(HDROP drop) { drops.erase(Num(drop)); }

// ---- Faults ----------------------------------------------------------------------------------

void InstallFaultHandler(FaultHandler handler, int exitCode) {
  // Both are set before the signals are hooked up, so a fault right afterwards already finds its
  // handler and exit code.
  faultHandler = handler;
  faultExitCode = exitCode;
  // Its own stack, so that a stack overflow can still be reported.
  static std::vector<char> altStack(1 << 16);
  stack_t ss{};
  ss.ss_sp = altStack.data();
  ss.ss_size = altStack.size();
  // The system keeps the address of this stack and not a copy, which is why it is static. It holds
  // for the calling thread alone.
  sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnFault;
  sigemptyset(&sa.sa_mask);
  // Without this flag the handler would run on the stack that has just overflowed and fault again.
  sa.sa_flags = SA_ONSTACK;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &sa, nullptr);
}
