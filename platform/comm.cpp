// Serial communication on termios. What termios has no place for (the DTR,
// RTS and DSR controls, the time-outs, the line state of a device without
// modem lines) is kept per handle here.
#include "platform/comm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/handles_internal.h"
#include "platform/system.h"

namespace {

BOOL Fail(int code) {
  SetLastError(static_cast<DWORD>(code));
  return FALSE;
}

struct PortState {
  std::mutex mutex;
  COMMTIMEOUTS timeouts{};
  BYTE dtrControl = DTR_CONTROL_ENABLE;
  BYTE rtsControl = RTS_CONTROL_ENABLE;
  BYTE dsrSensitivity = 0;
  BYTE outxDsrFlow = 0;
  // Linux raises both lines on open; these stand for a device without lines.
  bool rts = true;
  bool dtr = true;
  // A pseudo-terminal keeps 8 bits without parity whatever it is told; the
  // frame asked for is kept here and reported back.
  bool frameKept = false;
  BYTE byteSize = 8;
  BYTE parity = NOPARITY;
  // The line changes made through this layer, oldest first, as the
  // EscapeCommFunction codes; the oldest dropped past the bound.
  std::deque<DWORD> lineChanges;
};
constexpr std::size_t LINE_CHANGES_KEPT = 256;

struct StateEntry {
  std::weak_ptr<void> owner;  // the handle's object: expires once the handle is closed and no read holds it
  std::shared_ptr<PortState> state;
};

struct StateTable {
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, StateEntry> entries;
};

// Never destroyed: reader threads may still read while the process ends.
StateTable& States() {
  static StateTable* table = new StateTable;
  return *table;
}

// An open terminal handle with its state; fd -1 (last error set) otherwise.
struct Port {
  int fd = -1;
  int cancel = -1;  // signalled by CancelIoEx: a waiting read ends
  std::shared_ptr<void> keep;
  std::shared_ptr<PortState> state;
};

// A plain file gives no state, or with terminalOnly fails with ENOTTY.
Port OpenPort(HANDLE handle, bool terminalOnly = true) {
  Port port;
  port.fd = pfinternal::FileDescriptor(handle, &port.keep);
  if (port.fd < 0) return port;
  // A terminal whose other side went away answers EIO, and is still one.
  if (!::isatty(port.fd) && errno != EIO) {
    if (terminalOnly) {
      SetLastError(ENOTTY);
      port.fd = -1;
    }
    return port;
  }
  StateTable& t = States();
  std::lock_guard<std::mutex> lock(t.mutex);
  const auto key = reinterpret_cast<std::uintptr_t>(handle);
  auto it = t.entries.find(key);
  if (it != t.entries.end() && !it->second.owner.expired()) {
    port.state = it->second.state;
    return port;
  }
  // Closed handles leave their entries behind; drop them before adding one.
  for (auto e = t.entries.begin(); e != t.entries.end();) {
    if (e->second.owner.expired()) e = t.entries.erase(e);
    else ++e;
  }
  port.state = std::make_shared<PortState>();
  int lines = 0;
  if (::ioctl(port.fd, TIOCMGET, &lines) == 0) {
    port.state->rts = (lines & TIOCM_RTS) != 0;
    port.state->dtr = (lines & TIOCM_DTR) != 0;
  }
  t.entries[key] = StateEntry{port.keep, port.state};
  return port;
}

struct Speed {
  DWORD baud;
  speed_t code;
};
constexpr Speed SPEEDS[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

bool SpeedCode(DWORD baud, speed_t* code) {
  for (const Speed& s : SPEEDS) {
    if (s.baud == baud) {
      *code = s.code;
      return true;
    }
  }
  return false;
}

DWORD BaudOf(speed_t code) {
  for (const Speed& s : SPEEDS) {
    if (s.code == code) return s.baud;
  }
  return 0;
}

constexpr tcflag_t CHARACTER_BITS = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;

// A device without modem lines (a pseudo-terminal) refuses the request; the
// line then exists only as its kept state.
bool NoModemLines(int error) { return error == ENOTTY || error == EINVAL || error == ENOTSUP; }

bool HasModemLines(int fd) {
  int bits = 0;
  return ::ioctl(fd, TIOCMGET, &bits) == 0 || !NoModemLines(errno);
}

// Everything but the character size and parity as asked.
bool SameButFrame(const termios& now, const termios& asked) {
  return now.c_iflag == asked.c_iflag && now.c_oflag == asked.c_oflag && now.c_lflag == asked.c_lflag &&
         ((now.c_cflag ^ asked.c_cflag) & ~(CSIZE | PARENB)) == 0 && now.c_cc[VMIN] == asked.c_cc[VMIN] &&
         now.c_cc[VTIME] == asked.c_cc[VTIME];
}

BOOL SetLine(const Port& port, int line, bool on) {
  int bits = line;
  if (::ioctl(port.fd, on ? TIOCMBIS : TIOCMBIC, &bits) != 0 && !NoModemLines(errno)) return Fail(errno);
  std::lock_guard<std::mutex> lock(port.state->mutex);
  if (line == TIOCM_RTS) port.state->rts = on;
  else port.state->dtr = on;
  auto& changes = port.state->lineChanges;
  if (changes.size() >= LINE_CHANGES_KEPT) changes.pop_front();
  changes.push_back(line == TIOCM_RTS ? (on ? SETRTS : CLRRTS) : (on ? SETDTR : CLRDTR));
  return TRUE;
}

using Clock = std::chrono::steady_clock;

int PollMs(Clock::duration left) {
  if (left <= Clock::duration::zero()) return 0;
  // Rounded up: a poll that wakes early would end the read a millisecond short.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

// Reads what is there now without waiting; -1 with errno on an error, and on
// a hang-up with nothing left (EIO, as a terminal whose other side went away).
ssize_t ReadReady(int fd, char* buffer, std::size_t count, short revents) {
  if (!(revents & POLLIN)) {
    errno = (revents & POLLNVAL) ? EBADF : EIO;
    return -1;
  }
  for (;;) {
    const ssize_t n = ::read(fd, buffer, count);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 && (revents & POLLHUP)) {
      errno = EIO;
      return -1;
    }
    return n;
  }
}

BOOL ReadSerial(const Port& port, char* buffer, DWORD count, DWORD* read) {
  COMMTIMEOUTS t;
  {
    std::lock_guard<std::mutex> lock(port.state->mutex);
    t = port.state->timeouts;
  }
  const auto start = Clock::now();
  bool total = false;
  Clock::time_point deadline{};
  bool interval = t.ReadIntervalTimeout != 0;
  bool firstByteOnly = false;  // return as soon as anything came
  if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0) {
    total = true;
    deadline = start;
    interval = false;
  } else if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD &&
             t.ReadTotalTimeoutConstant != 0 && t.ReadTotalTimeoutConstant != MAXDWORD) {
    total = true;
    deadline = start + std::chrono::milliseconds(t.ReadTotalTimeoutConstant);
    interval = false;
    firstByteOnly = true;
  } else if (t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0) {
    total = true;
    const std::uint64_t ms =
        std::uint64_t{t.ReadTotalTimeoutMultiplier} * count + t.ReadTotalTimeoutConstant;
    deadline = start + std::chrono::milliseconds(ms);
  }
  DWORD got = 0;
  while (got < count) {
    int wait = -1;
    const auto now = Clock::now();
    if (total) wait = PollMs(deadline - now);
    if (interval && got > 0) {
      const int gap = t.ReadIntervalTimeout > INT_MAX ? INT_MAX : static_cast<int>(t.ReadIntervalTimeout);
      if (wait < 0 || gap < wait) wait = gap;
    }
    pollfd p[2] = {{port.fd, POLLIN, 0}, {port.cancel, POLLIN, 0}};
    const int ready = ::poll(p, port.cancel >= 0 ? 2 : 1, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      *read = got;
      return Fail(errno);
    }
    if (ready == 0) break;  // a time-out: what came is the result
    if (port.cancel >= 0 && (p[1].revents & POLLIN)) {
      std::uint64_t cancels;
      [[maybe_unused]] const ssize_t r = ::read(port.cancel, &cancels, sizeof cancels);
      *read = got;
      // As with an error: what came is handed over.
      if (got > 0) return TRUE;
      return Fail(ERROR_OPERATION_ABORTED);
    }
    const ssize_t n = ReadReady(port.fd, buffer + got, count - got, p[0].revents);
    if (n < 0) {
      const int error = errno;
      *read = got;
      // The bytes that came before the error are handed over; the next read fails.
      if (got > 0) return TRUE;
      return Fail(error);
    }
    got += static_cast<DWORD>(n);
    if (firstByteOnly && got > 0) break;
  }
  *read = got;
  return TRUE;
}

}  // namespace

BOOL GetCommState(HANDLE handle, DCB* dcb) {
  const Port port = OpenPort(handle);
  if (port.fd < 0) return FALSE;
  if (!dcb) return Fail(EINVAL);
  termios tio{};
  if (::tcgetattr(port.fd, &tio) != 0) return Fail(errno);
  DCB d{};
  d.DCBlength = sizeof(DCB);
  d.BaudRate = BaudOf(::cfgetospeed(&tio));
  switch (tio.c_cflag & CSIZE) {
    case CS5: d.ByteSize = 5; break;
    case CS6: d.ByteSize = 6; break;
    case CS7: d.ByteSize = 7; break;
    default: d.ByteSize = 8; break;
  }
  if (!(tio.c_cflag & PARENB)) d.Parity = NOPARITY;
  else if (tio.c_cflag & CMSPAR) d.Parity = (tio.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
  else d.Parity = (tio.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
  d.fOutxCtsFlow = (tio.c_cflag & CRTSCTS) ? 1 : 0;
  {
    std::lock_guard<std::mutex> lock(port.state->mutex);
    if (port.state->frameKept) {
      d.ByteSize = port.state->byteSize;
      d.Parity = port.state->parity;
    }
    if (!(tio.c_cflag & CSTOPB)) d.StopBits = ONESTOPBIT;
    else d.StopBits = d.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS;
    d.fDtrControl = port.state->dtrControl;
    d.fRtsControl = port.state->rtsControl;
    d.fDsrSensitivity = port.state->dsrSensitivity;
    d.fOutxDsrFlow = port.state->outxDsrFlow;
  }
  *dcb = d;
  return TRUE;
}

BOOL GetCommConfig(HANDLE handle, COMMCONFIG* config, DWORD* size) {
  if (!size) return Fail(EINVAL);
  if (!config || *size < sizeof(COMMCONFIG)) {
    *size = sizeof(COMMCONFIG);
    return Fail(ENOBUFS);
  }
  DCB dcb;
  if (!GetCommState(handle, &dcb)) return FALSE;
  config->dwSize = sizeof(COMMCONFIG);
  config->wVersion = 1;
  config->dcb = dcb;
  *size = sizeof(COMMCONFIG);
  return TRUE;
}

BOOL SetCommState(HANDLE handle, const DCB* dcb) {
  const Port port = OpenPort(handle);
  if (port.fd < 0) return FALSE;
  if (!dcb) return Fail(EINVAL);
  speed_t speed;
  if (!SpeedCode(dcb->BaudRate, &speed)) return Fail(EINVAL);
  if (dcb->ByteSize < 5 || dcb->ByteSize > 8 || dcb->Parity > SPACEPARITY || dcb->StopBits > TWOSTOPBITS)
    return Fail(EINVAL);
  // One and a half stop bits go only with 5 data bits, two only with more.
  if ((dcb->StopBits == ONE5STOPBITS) != (dcb->ByteSize == 5) && dcb->StopBits != ONESTOPBIT) return Fail(EINVAL);
  if (dcb->fDtrControl > DTR_CONTROL_HANDSHAKE || dcb->fRtsControl > RTS_CONTROL_HANDSHAKE) return Fail(EINVAL);

  termios old{};
  if (::tcgetattr(port.fd, &old) != 0) return Fail(errno);
  termios tio = old;
  ::cfmakeraw(&tio);
  tio.c_cflag &= ~CHARACTER_BITS;
  tio.c_cflag |= CLOCAL | CREAD;
  static constexpr tcflag_t SIZES[] = {CS5, CS6, CS7, CS8};
  tio.c_cflag |= SIZES[dcb->ByteSize - 5];
  switch (dcb->Parity) {
    case ODDPARITY: tio.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: tio.c_cflag |= PARENB; break;
    case MARKPARITY: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SPACEPARITY: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (dcb->StopBits != ONESTOPBIT) tio.c_cflag |= CSTOPB;
  if (dcb->fOutxCtsFlow) tio.c_cflag |= CRTSCTS;
  // Reads wait in poll(), never in read().
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, speed);
  ::cfsetospeed(&tio, speed);
  // The C library looks at a pseudo-terminal afterwards and calls the frame
  // it kept an error (EINVAL) when nothing else changed; what took is looked
  // at below instead.
  const bool refused = ::tcsetattr(port.fd, TCSANOW, &tio) != 0;
  if (refused && errno != EINVAL) return Fail(errno);
  // tcsetattr succeeds when any part took: a driver that dropped a setting
  // fails here as an unsupported one would.
  termios now{};
  if (::tcgetattr(port.fd, &now) != 0) return Fail(errno);
  const tcflag_t dropped = (now.c_cflag ^ tio.c_cflag) & CHARACTER_BITS;
  const bool frameKept = dropped != 0 && (dropped & ~(CSIZE | PARENB)) == 0 && !HasModemLines(port.fd);
  if ((dropped != 0 && !frameKept) || (refused && !(frameKept && SameButFrame(now, tio))) ||
      ::cfgetospeed(&now) != speed) {
    ::tcsetattr(port.fd, TCSANOW, &old);
    return Fail(EINVAL);
  }
  {
    std::lock_guard<std::mutex> lock(port.state->mutex);
    port.state->frameKept = frameKept;
    port.state->byteSize = dcb->ByteSize;
    port.state->parity = dcb->Parity;
    port.state->dtrControl = dcb->fDtrControl;
    port.state->rtsControl = dcb->fRtsControl;
    port.state->dsrSensitivity = dcb->fDsrSensitivity;
    port.state->outxDsrFlow = dcb->fOutxDsrFlow;
  }
  // Enabled and disabled controls set the line; handshake leaves it to the driver.
  if (dcb->fDtrControl != DTR_CONTROL_HANDSHAKE && !SetLine(port, TIOCM_DTR, dcb->fDtrControl == DTR_CONTROL_ENABLE))
    return FALSE;
  if (dcb->fRtsControl != RTS_CONTROL_HANDSHAKE && !SetLine(port, TIOCM_RTS, dcb->fRtsControl == RTS_CONTROL_ENABLE))
    return FALSE;
  return TRUE;
}

BOOL GetCommTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) {
  const Port port = OpenPort(handle);
  if (port.fd < 0) return FALSE;
  if (!timeouts) return Fail(EINVAL);
  std::lock_guard<std::mutex> lock(port.state->mutex);
  *timeouts = port.state->timeouts;
  return TRUE;
}

BOOL SetCommTimeouts(HANDLE handle, const COMMTIMEOUTS* timeouts) {
  const Port port = OpenPort(handle);
  if (port.fd < 0) return FALSE;
  if (!timeouts) return Fail(EINVAL);
  // Interval MAXDWORD with multiplier and constant both MAXDWORD is refused, as it is there.
  if (timeouts->ReadIntervalTimeout == MAXDWORD && timeouts->ReadTotalTimeoutMultiplier == MAXDWORD &&
      timeouts->ReadTotalTimeoutConstant == MAXDWORD)
    return Fail(EINVAL);
  std::lock_guard<std::mutex> lock(port.state->mutex);
  port.state->timeouts = *timeouts;
  return TRUE;
}

BOOL EscapeCommFunction(HANDLE handle, DWORD function) {
  const Port port = OpenPort(handle);
  if (port.fd < 0) return FALSE;
  switch (function) {
    case SETRTS: return SetLine(port, TIOCM_RTS, true);
    case CLRRTS: return SetLine(port, TIOCM_RTS, false);
    case SETDTR: return SetLine(port, TIOCM_DTR, true);
    case CLRDTR: return SetLine(port, TIOCM_DTR, false);
    default: return Fail(EINVAL);
  }
}

BOOL GetCommOutputLines(HANDLE handle, DWORD* lines) {
  const Port port = OpenPort(handle);
  if (port.fd < 0) return FALSE;
  if (!lines) return Fail(EINVAL);
  int bits = 0;
  if (::ioctl(port.fd, TIOCMGET, &bits) == 0) {
    *lines = ((bits & TIOCM_RTS) ? COMM_RTS_ON : 0) | ((bits & TIOCM_DTR) ? COMM_DTR_ON : 0);
    return TRUE;
  }
  if (!NoModemLines(errno)) return Fail(errno);
  std::lock_guard<std::mutex> lock(port.state->mutex);
  *lines = (port.state->rts ? COMM_RTS_ON : 0) | (port.state->dtr ? COMM_DTR_ON : 0);
  return TRUE;
}

BOOL GetCommLineChanges(HANDLE handle, DWORD* changes, DWORD count, DWORD* total) {
  const Port port = OpenPort(handle);
  if (port.fd < 0) return FALSE;
  if (!total || (count > 0 && !changes)) return Fail(EINVAL);
  std::lock_guard<std::mutex> lock(port.state->mutex);
  const auto& kept = port.state->lineChanges;
  *total = static_cast<DWORD>(kept.size());
  for (DWORD i = 0; i < count && i < kept.size(); ++i) changes[i] = kept[i];
  return TRUE;
}

BOOL PurgeComm(HANDLE handle, DWORD flags) {
  const Port port = OpenPort(handle);
  if (port.fd < 0) return FALSE;
  if (flags & ~(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR)) return Fail(EINVAL);
  const bool input = flags & (PURGE_RXABORT | PURGE_RXCLEAR);
  const bool output = flags & (PURGE_TXABORT | PURGE_TXCLEAR);
  if (!input && !output) return TRUE;
  const int queue = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
  if (::tcflush(port.fd, queue) != 0) return Fail(errno);
  return TRUE;
}

long long pfinternal::SerialWriteTimeout(HANDLE file, DWORD count) {
  const Port port = OpenPort(file);
  if (port.fd < 0 || !port.state) return -1;
  std::lock_guard<std::mutex> lock(port.state->mutex);
  const COMMTIMEOUTS& t = port.state->timeouts;
  if (t.WriteTotalTimeoutMultiplier == 0 && t.WriteTotalTimeoutConstant == 0) return -1;
  return static_cast<long long>(std::uint64_t{t.WriteTotalTimeoutMultiplier} * count + t.WriteTotalTimeoutConstant);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, void*) {
  DWORD none = 0;
  if (!read) read = &none;
  *read = 0;
  Port port = OpenPort(file, false);
  if (port.fd < 0) return FALSE;
  if (count > 0 && !buffer) return Fail(EINVAL);
  if (count == 0) return TRUE;
  char* p = static_cast<char*>(buffer);
  if (port.state) {
    port.cancel = pfinternal::CancelDescriptor(file);
    return ReadSerial(port, p, count, read);
  }
  // Anything else reads as read() does: fewer bytes at a file's end, 0 after it.
  for (;;) {
    const ssize_t n = ::read(port.fd, p, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(errno);
    *read = static_cast<DWORD>(n);
    return TRUE;
  }
}
