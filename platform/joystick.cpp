// Joysticks on the Linux joystick devices: each capture has a reader thread
// that waits on the device and on a stop event, and posts button presses.
#include "platform/joystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/window.h"

namespace {

constexpr UINT JOYSTICKS = 2;
constexpr UINT MESSAGE_BUTTONS = 4;  // the button messages know buttons 1..4
constexpr UINT PERIOD_MIN = 10;
constexpr UINT PERIOD_MAX = 1000;
constexpr WORD CENTRE = 0x7FFF;

const char* const DEFAULT_PATHS[JOYSTICKS] = {"/dev/input/js0", "/dev/input/js1"};

struct Capture {
  std::thread reader;
  int stop = -1;  // eventfd: written once to end the reader
  std::atomic<DWORD> buttons{0};
};

void Stop(Capture& c) {
  if (!c.reader.joinable()) return;
  const std::uint64_t one = 1;
  // An eventfd write of 8 bytes cannot fail short of a closed descriptor.
  [[maybe_unused]] const ssize_t n = write(c.stop, &one, sizeof one);
  c.reader.join();
  close(c.stop);
  c.stop = -1;
  c.buttons = 0;
}

struct Joysticks {
  std::mutex mutex;
  std::string paths[JOYSTICKS];
  Capture captures[JOYSTICKS];
  // At exit no reader may outlive the windows it posts to.
  ~Joysticks() {
    for (Capture& c : captures) Stop(c);
  }
};

// Made at first use, after the window system's own state, so it goes first at exit.
Joysticks& Table() {
  static Joysticks joysticks;
  return joysticks;
}

std::string PathOf(Joysticks& t, UINT id) { return t.paths[id].empty() ? DEFAULT_PATHS[id] : t.paths[id]; }

int OpenDevice(const std::string& path) { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

// The driver's -32767..32767 as 0..65534, centred at CENTRE.
WORD AxisPosition(short value) { return static_cast<WORD>(std::max(value + 32767, 0)); }

struct ReaderArgs {
  HWND hwnd;
  UINT message;
  std::string path;
  int device;
  int stop;
  int period;
  std::atomic<DWORD>* buttons;
};

// One event: the state kept, a press of buttons 1..4 posted. False when the
// window is gone.
bool Handle(const js_event& e, const ReaderArgs& a, WORD& x, WORD& y) {
  const unsigned type = e.type & ~JS_EVENT_INIT;
  if (type == JS_EVENT_AXIS) {
    if (e.number == 0) x = AxisPosition(e.value);
    if (e.number == 1) y = AxisPosition(e.value);
    return true;
  }
  if (type != JS_EVENT_BUTTON || e.number >= MESSAGE_BUTTONS) return true;
  const DWORD bit = 1u << e.number;
  const DWORD now = e.value ? (a.buttons->load() | bit) : (a.buttons->load() & ~bit);
  a.buttons->store(now);
  // The driver's opening report of the state is no press.
  if (e.value == 0 || (e.type & JS_EVENT_INIT)) return true;
  return PostMessage(a.hwnd, a.message, (JOY_BUTTON1CHG << e.number) | now, MAKELPARAM(x, y)) != FALSE;
}

void Read(ReaderArgs a) {
  int device = a.device;
  // A record split between two reads waits here for its end.
  unsigned char bytes[64 * sizeof(js_event)];
  std::size_t carried = 0;
  WORD x = CENTRE, y = CENTRE;
  for (;;) {
    pollfd fds[2] = {{a.stop, POLLIN, 0}, {device, POLLIN, 0}};
    const int n = poll(fds, device >= 0 ? 2 : 1, device >= 0 ? -1 : a.period);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (fds[0].revents & POLLIN)) break;
    if (device < 0) {
      device = OpenDevice(a.path);
      carried = 0;
      continue;
    }
    if (fds[1].revents == 0) continue;
    const ssize_t got = read(device, bytes + carried, sizeof bytes - carried);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got <= 0) {
      // Unplugged, or the writer of a FIFO closed: wait for it to come back.
      close(device);
      device = OpenDevice(a.path);
      carried = 0;
      continue;
    }
    const std::size_t total = carried + static_cast<std::size_t>(got);
    std::size_t at = 0;
    bool window = true;
    for (; window && total - at >= sizeof(js_event); at += sizeof(js_event)) {
      js_event e;
      std::memcpy(&e, bytes + at, sizeof e);
      window = Handle(e, a, x, y);
    }
    if (!window) break;
    carried = total - at;
    std::memmove(bytes, bytes + at, carried);
  }
  if (device >= 0) close(device);
}

}  // namespace

UINT joyGetNumDevs() {
  Joysticks& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  UINT n = 0;
  for (UINT id = 0; id < JOYSTICKS; ++id) {
    struct stat s;
    if (stat(PathOf(t, id).c_str(), &s) == 0) ++n;
  }
  return n;
}

MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info) {
  if (id >= JOYSTICKS || info == nullptr) return JOYERR_PARMS;
  Joysticks& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  const int device = OpenDevice(PathOf(t, id));
  if (device < 0) return JOYERR_UNPLUGGED;
  close(device);
  const DWORD size = info->dwSize;
  const DWORD flags = info->dwFlags;
  *info = JOYINFOEX{};
  info->dwSize = size;
  info->dwFlags = flags;
  info->dwXpos = info->dwYpos = info->dwZpos = CENTRE;
  info->dwButtons = t.captures[id].buttons.load();
  info->dwButtonNumber = static_cast<DWORD>(std::popcount(info->dwButtons));
  return JOYERR_NOERROR;
}

MMRESULT joyGetDevCaps(UINT_PTR id, JOYCAPS* caps, UINT size) {
  if (id >= JOYSTICKS || caps == nullptr || size < sizeof(JOYCAPS)) return JOYERR_PARMS;
  Joysticks& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  const std::string path = PathOf(t, static_cast<UINT>(id));
  const int device = OpenDevice(path);
  if (device < 0) return JOYERR_UNPLUGGED;
  *caps = JOYCAPS{};
  if (ioctl(device, JSIOCGNAME(sizeof caps->szPname), caps->szPname) < 0) {
    // Not a joystick driver (a FIFO in the tests): the device's file name.
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::strncpy(caps->szPname, name.c_str(), sizeof caps->szPname - 1);
  }
  caps->szPname[sizeof caps->szPname - 1] = '\0';
  unsigned char count = 0;
  if (ioctl(device, JSIOCGBUTTONS, &count) == 0) caps->wNumButtons = count;
  count = 0;
  if (ioctl(device, JSIOCGAXES, &count) == 0) caps->wNumAxes = count;
  close(device);
  caps->wXmax = caps->wYmax = caps->wZmax = 0xFFFF;
  caps->wPeriodMin = PERIOD_MIN;
  caps->wPeriodMax = PERIOD_MAX;
  caps->wMaxButtons = 32;
  caps->wMaxAxes = 6;
  return JOYERR_NOERROR;
}

MMRESULT joySetCapture(HWND hwnd, UINT id, UINT period, BOOL) {
  if (id >= JOYSTICKS || !IsWindow(hwnd)) return JOYERR_PARMS;
  Joysticks& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Capture& c = t.captures[id];
  if (c.reader.joinable()) return JOYERR_NOCANDO;
  const std::string path = PathOf(t, id);
  const int device = OpenDevice(path);
  if (device < 0) return JOYERR_UNPLUGGED;
  const int stop = eventfd(0, EFD_CLOEXEC);
  if (stop < 0) {
    close(device);
    return JOYERR_NOCANDO;
  }
  c.buttons = 0;
  const ReaderArgs args{hwnd, id == JOYSTICKID1 ? MM_JOY1BUTTONDOWN : MM_JOY2BUTTONDOWN, path, device, stop,
                        static_cast<int>(std::clamp(period, PERIOD_MIN, PERIOD_MAX)), &c.buttons};
  try {
    c.reader = std::thread(Read, args);
  } catch (const std::system_error&) {
    close(device);
    close(stop);
    return JOYERR_NOCANDO;
  }
  c.stop = stop;
  return JOYERR_NOERROR;
}

MMRESULT joyReleaseCapture(UINT id) {
  if (id >= JOYSTICKS) return JOYERR_PARMS;
  Joysticks& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Stop(t.captures[id]);
  return JOYERR_NOERROR;
}

MMRESULT joyConfigChanged(DWORD) { return JOYERR_NOERROR; }

BOOL SetJoystickPath(UINT id, const char* path) {
  if (id >= JOYSTICKS) return FALSE;
  Joysticks& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.paths[id] = path != nullptr ? path : "";
  return TRUE;
}

std::string JoystickPath(UINT id) {
  if (id >= JOYSTICKS) return {};
  Joysticks& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return PathOf(t, id);
}
