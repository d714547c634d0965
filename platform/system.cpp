// Threads, events, critical sections, time, the last error and files on the
// C library and the C++ thread support.
#include "platform/system.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/codepage.h"
#include "platform/handles_internal.h"
#include "platform/serial.h"
#include "platform/socket.h"
#include "platform/socket_events.h"

// ---- Last error ----------------------------------------------------------------

namespace {
// One value per thread, so a failure in one thread can't overwrite the code another is about to
// read.
thread_local DWORD t_lastError = 0;

// Call this before any clean-up such as close(), which may change errno.
void SetErrno() { t_lastError = static_cast<DWORD>(errno); }
// Returns FALSE so that a failing function can record its code and leave in one statement.
BOOL Fail(int code) {
  t_lastError = static_cast<DWORD>(code);
  return FALSE;
}
}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

// Gives the system's message for an errno value, converted to code page 1252 and stripped of
// trailing line ends and spaces. A code that has no errno name gets a generic text with its
// number.
std::string SystemErrorText(DWORD code) {
  const int err = static_cast<int>(code);
  // Codes above the int range are sorted out first, since they would turn negative in the cast;
  // the short-circuit keeps them from the name lookup.
  if (code > 0x7FFFFFFF || strerrorname_np(err) == nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "Tuntematon virhe %u", static_cast<unsigned>(code));
    return text;
  }
  char buffer[256];
  // The text is in the locale's encoding, UTF-8 or plain ASCII.
  const char* text = strerror_r(err, buffer, sizeof buffer);
  std::string result = pfcp::Utf8ToCp1252(text ? text : "");
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) result.pop_back();
  return result;
}

// ---- Handles: threads and events ------------------------------------------------------
// Handles are numbers looked up in a table, so a stale or foreign handle is
// refused instead of touching freed memory. One lock and one condition
// variable serve every wait; signals are rare enough for that. A wait that
// includes an event bound to a socket polls the sockets and an event fd of
// its own thread instead, which every signal wakes.

namespace {

enum class Kind { Thread, Event, File };

// One record serves all three kinds, and a field that doesn't apply keeps its default. The mutable
// state is read and written under the table's lock. fd is the exception: it is set before the
// object is registered and not changed afterwards, so WriteFile can use it without the lock.
struct Object {
  explicit Object(Kind k) : kind(k) {}
  // Runs when the last shared reference goes, which may be later than CloseHandle if a write or a
  // wait still holds one.
  ~Object() {
    if (fd >= 0) ::close(fd);
    if (cancelFd >= 0) ::close(cancelFd);
  }
  Kind kind;
  int fd = -1;  // files: closed with the last reference
  int cancelFd = -1;  // files: signalled by CancelIoEx, made when first asked
  bool signalled = false;
  bool manualReset = true;       // events; a thread stays signalled once ended
  DWORD exitCode = STILL_ACTIVE;  // threads
  int socket = -1;                // events bound to a socket (WSAEventSelect)
  // Mask of FD_ flags, 0 while no socket is bound.
  long socketEvents = 0;
};

// The mutex guards all the other members and the state of the objects in the map. Lookups hand out
// shared references, so an object outlives its entry for as long as somebody uses it.
struct HandleTable {
  std::mutex mutex;
  std::condition_variable changed;
  std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> objects;
  // Starts above zero so that no handle equals the null pointer returned on failure.
  std::uintptr_t next = 0x10000;
  std::vector<int> pollers;  // event fds of the threads now in a socket wait
};

// Caller holds the lock: every signal also reaches the socket waits.
void WakePollers(HandleTable& t) {
  // An event fd takes writes of exactly eight bytes, which are added to its counter.
  const std::uint64_t one = 1;
  for (int fd : t.pollers) {
    // The result can be ignored: a write refused because the counter is full means the fd is
    // already readable, and the poll wakes anyway.
    [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
  }
}

// The event fd this thread's socket waits are woken through; -1 when none can be made.
struct PollWaker {
  int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  ~PollWaker() {
    if (fd >= 0) ::close(fd);
  }
};
thread_local PollWaker t_waker;

// Never destroyed: detached threads may still signal while the process ends.
HandleTable& Table() {
  static HandleTable* table = new HandleTable;
  return *table;
}

// Caller holds the lock.
std::shared_ptr<Object> Lookup(HandleTable& t, HANDLE h) {
  // The returned reference stays valid after the lock is released, even if the handle is closed in
  // between.
  auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(h));
  return it == t.objects.end() ? nullptr : it->second;
}

// Caller holds the lock. Numbers rise by 4 and aren't handed out again after a close: the first
// handle is 0x10000, the next 0x10004. That is what makes a stale handle fail the lookup.
HANDLE Register(HandleTable& t, std::shared_ptr<Object> object) {
  const std::uintptr_t value = t.next;
  t.next += 4;
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

// Counts from 1 because 0 in t_threadId means that the thread has no number yet.
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

}  // namespace

// The object is registered before the thread starts, and the thread's lambda holds its own
// reference, so the handle may be closed while the thread runs. The new thread may already be
// running, or even finished, when *threadId is written here; it should get its number from
// GetCurrentThreadId instead.
HANDLE CreateThread(void*, std::size_t, LPTHREAD_START_ROUTINE start, void* param, DWORD, DWORD* threadId) {
  if (!start) {
    SetLastError(EINVAL);
    return nullptr;
  }
  auto object = std::make_shared<Object>(Kind::Thread);
  const DWORD id = g_nextThreadId.fetch_add(1);
  HandleTable& t = Table();
  HANDLE handle;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    handle = Register(t, object);
  }
  try {
    std::thread([object, start, param, id] {
      t_threadId = id;
      const DWORD code = start(param);
      HandleTable& table = Table();
      {
        std::lock_guard<std::mutex> lock(table.mutex);
        // The exit code is stored before the signal and under the same lock, so whoever sees the
        // thread as ended also reads its final code.
        object->exitCode = code;
        object->signalled = true;
        WakePollers(table);
      }
      // Both ways of waiting must be told: WakePollers reaches the threads in poll(), this one
      // those on the condition variable.
      table.changed.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    std::lock_guard<std::mutex> lock(t.mutex);
    // No thread was started, so the entry made above is taken out again.
    t.objects.erase(reinterpret_cast<std::uintptr_t>(handle));
    SetLastError(e.code().value() ? static_cast<DWORD>(e.code().value()) : EAGAIN);
    return nullptr;
  }
  if (threadId) *threadId = id;
  return handle;
}

DWORD GetCurrentThreadId() {
  // Threads not started through CreateThread, the main thread among them, get their number on the
  // first call and keep it.
  if (t_threadId == 0) t_threadId = g_nextThreadId.fetch_add(1);
  return t_threadId;
}

// Gives STILL_ACTIVE while the thread runs. A thread that returns that same value can't be told
// from a running one here; waiting on the handle can.
BOOL GetExitCodeThread(HANDLE thread, DWORD* code) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto object = Lookup(t, thread);
  // An unknown handle gives EBADF, while a handle of another kind or a null code pointer gives
  // EINVAL.
  if (!object || object->kind != Kind::Thread || !code) return Fail(object ? EINVAL : EBADF);
  *code = object->exitCode;
  return TRUE;
}

// The name is ignored, so two calls with the same name make two separate events.
HANDLE CreateEvent(void*, BOOL manualReset, BOOL initialState, const char*) {
  auto object = std::make_shared<Object>(Kind::Event);
  object->manualReset = manualReset != FALSE;
  object->signalled = initialState != FALSE;
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return Register(t, std::move(object));
}

namespace {
// Sets the flag under the lock and wakes all waiters, which then check for themselves. With an
// auto-reset event the first waiter to get the lock clears the flag, and the others go back to
// waiting.
BOOL SetEventState(HANDLE event, bool state) {
  HandleTable& t = Table();
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    auto object = Lookup(t, event);
    if (!object) return Fail(EBADF);
    if (object->kind != Kind::Event) return Fail(EINVAL);
    object->signalled = state;
    if (state) WakePollers(t);
  }
  if (state) t.changed.notify_all();
  return TRUE;
}
}  // namespace

BOOL SetEvent(HANDLE event) { return SetEventState(event, true); }
BOOL ResetEvent(HANDLE event) { return SetEventState(event, false); }

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) {
  return WaitForMultipleObjects(1, &handle, FALSE, timeoutMs);
}

// Repeats one cycle under the lock: check the objects, then sleep until something changes. It
// sleeps on the condition variable if no socket has to be watched, otherwise in poll(). Both give
// up the lock while asleep, so the state must be checked afresh after waking. The handles are
// resolved once at the start, and closing one during the wait doesn't end the wait.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs) {
  if (count == 0 || !handles) {
    SetLastError(EINVAL);
    return WAIT_FAILED;
  }
  HandleTable& t = Table();
  std::unique_lock<std::mutex> lock(t.mutex);
  std::vector<std::shared_ptr<Object>> objects;
  objects.reserve(count);
  for (DWORD i = 0; i < count; ++i) {
    auto object = Lookup(t, handles[i]);
    if (!object) {
      SetLastError(EBADF);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  // Taking an auto-reset event resets it; threads stay signalled.
  auto take = [](Object& o) {
    // Clears just the stored flag. An event bound to a socket counts as signalled again for as
    // long as the socket still reports what it was bound for.
    if (o.kind == Kind::Event && !o.manualReset) o.signalled = false;
  };
  // An event bound to a socket is also signalled while the socket has what it was bound for.
  auto signalled = [](const Object& o) {
    if (o.signalled) return true;
    return o.kind == Kind::Event && o.socket >= 0 && pfsocket::SocketEventsNow(o.socket, o.socketEvents, nullptr) != 0;
  };
  auto ready = [&]() -> DWORD {
    // Waiting for all needs two passes: nothing is taken until each object is signalled. If A is
    // signalled and B isn't, A keeps its signal for other waiters.
    if (waitAll) {
      for (auto& o : objects) {
        if (!signalled(*o)) return WAIT_TIMEOUT;
      }
      for (auto& o : objects) take(*o);
      return WAIT_OBJECT_0;
    }
    // The lowest index wins when several are signalled, and only that one is taken.
    for (DWORD i = 0; i < count; ++i) {
      if (signalled(*objects[i])) {
        take(*objects[i]);
        return WAIT_OBJECT_0 + i;
      }
    }
    return WAIT_TIMEOUT;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<pollfd> fds;
  for (;;) {
    // Checked before any sleep, so a timeout of 0 still collects a signal that is already there.
    const DWORD result = ready();
    if (result != WAIT_TIMEOUT) return result;
    // Rebuilt on each round because bindings may have changed while the lock was released.
    fds.clear();
    for (auto& o : objects) {
      if (o->kind != Kind::Event || o->socket < 0) continue;
      short mask = 0;
      if (o->socketEvents & (FD_READ | FD_ACCEPT)) mask |= POLLIN;
      if (o->socketEvents & FD_CLOSE) mask |= POLLRDHUP;
      if (mask != 0) fds.push_back(pollfd{o->socket, mask, 0});
    }
    if (fds.empty()) {
      if (timeoutMs == INFINITE) {
        t.changed.wait(lock);
      } else if (t.changed.wait_until(lock, deadline) == std::cv_status::timeout) {
        // A signal may have arrived together with the timeout, so the state is checked a last
        // time.
        return ready();
      }
      continue;
    }
    int remaining = -1;
    if (timeoutMs != INFINITE) {
      // Rounded up, so 0.4 ms left waits 1 ms rather than ending the wait early.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return WAIT_TIMEOUT;
      remaining = static_cast<int>(left.count());
    }
    const int waker = t_waker.fd;
    if (waker < 0) {
      SetLastError(EMFILE);
      return WAIT_FAILED;
    }
    fds.push_back(pollfd{waker, POLLIN, 0});
    // Registered under the lock that the ready check held: a signal after it wakes the poll.
    t.pollers.push_back(waker);
    // The lock must be free during the poll, or no other thread could set an event or close a
    // handle.
    lock.unlock();
    const int n = ::poll(fds.data(), fds.size(), remaining);
    // Saved at once, since taking the lock and the calls after it may change errno.
    const int error = errno;
    lock.lock();
    t.pollers.erase(std::find(t.pollers.begin(), t.pollers.end(), waker));
    std::uint64_t drained;
    // Resets the counter to 0, otherwise the next poll would return at once. The fd is
    // non-blocking, so this doesn't hang when something else ended the poll.
    [[maybe_unused]] const ssize_t r = ::read(waker, &drained, sizeof drained);
    // An interrupted poll is no failure: the loop checks again and works out the remaining time
    // from the fixed deadline.
    if (n < 0 && error != EINTR) {
      SetLastError(static_cast<DWORD>(error));
      return WAIT_FAILED;
    }
    // A socket closed under the wait (not through closesocket) would wake it for ever.
    for (std::size_t i = 0; n > 0 && i + 1 < fds.size(); ++i) {
      // The loop stops one short of the end because the last entry is the waker, not a socket.
      if (fds[i].revents & POLLNVAL) {
        SetLastError(EBADF);
        return WAIT_FAILED;
      }
    }
  }
}

// Binds the event to a socket, or unbinds it when the socket is negative or the mask is 0. A new
// binding replaces the old one, so an event follows one socket at a time. Returns false for a
// handle that isn't an event.
bool pfsocket::BindEvent(HANDLE event, int socket, long events) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto object = Lookup(t, event);
  if (!object || object->kind != Kind::Event) return false;
  const bool bound = socket >= 0 && events != 0;
  object->socket = bound ? socket : -1;
  object->socketEvents = bound ? events : 0;
  // A wait in progress takes the new binding.
  WakePollers(t);
  return true;
}

// Either pointer may be null. An event with no binding gives socket -1 and mask 0 and still
// returns true.
bool pfsocket::BoundSocket(HANDLE event, int* socket, long* events) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto object = Lookup(t, event);
  if (!object || object->kind != Kind::Event) return false;
  if (socket) *socket = object->socket;
  if (events) *events = object->socketEvents;
  return true;
}

// Counts the threads now inside the poll of WaitForMultipleObjects; waits on the condition
// variable aren't included.
int SocketWaiters() {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return static_cast<int>(t.pollers.size());
}

// Unbinds each event that still names this socket. Descriptor numbers are reused by the system, so
// a binding left behind could come to watch an unrelated descriptor opened later. The waits are
// woken to rebuild their poll lists.
void pfsocket::ForgetSocket(int socket) {
  if (socket < 0) return;
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  bool found = false;
  for (auto& [value, object] : t.objects) {
    if (object->kind == Kind::Event && object->socket == socket) {
      object->socket = -1;
      object->socketEvents = 0;
      found = true;
    }
  }
  if (found) WakePollers(t);
}

// Removes the handle at once, but the object lives until its last reference goes. The local
// reference is declared outside the locked block so that its destructor runs after the unlock.
BOOL CloseHandle(HANDLE handle) {
  // Released outside the lock: closing a device may wait for its output to drain.
  std::shared_ptr<Object> object;
  {
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == t.objects.end()) return Fail(EBADF);
    // A running thread keeps its object alive and runs on, detached.
    object = std::move(it->second);
    t.objects.erase(it);
  }
  return TRUE;
}

// ---- Files and devices as handles ------------------------------------------------------

HANDLE CreateFile(const char* path, DWORD access, DWORD shareMode, void*, DWORD disposition, DWORD, HANDLE) {
  // Opens existing files and nothing else; any other disposition is refused with EINVAL. Failure
  // returns INVALID_HANDLE_VALUE, not null as CreateThread does.
  if (!path || disposition != OPEN_EXISTING) {
    SetLastError(EINVAL);
    return INVALID_HANDLE_VALUE;
  }
  // A COM port name opens the port's device.
  const std::string device = SerialPortPath(path);
  path = device.c_str();
  // Access without either of the two generic flags opens the file for reading.
  int mode = O_RDONLY;
  if ((access & GENERIC_READ) && (access & GENERIC_WRITE)) mode = O_RDWR;
  else if (access & GENERIC_WRITE) mode = O_WRONLY;
  // O_NOCTTY keeps a serial device from becoming the controlling terminal of the process.
  const int fd = ::open(path, mode | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    SetErrno();
    return INVALID_HANDLE_VALUE;
  }
  // No sharing is carried out for terminal devices alone, by asking the driver to refuse further
  // opens. For ordinary files shareMode has no effect.
  if (shareMode == 0 && ::isatty(fd) && ::ioctl(fd, TIOCEXCL) != 0) {
    SetErrno();
    ::close(fd);
    return INVALID_HANDLE_VALUE;
  }
  auto object = std::make_shared<Object>(Kind::File);
  object->fd = fd;
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return Register(t, std::move(object));
}

// Writes until all bytes are out, an error occurs or the time for a terminal device is up.
// *written is set on failure too, so the caller knows how much of the data went out.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written, void*) {
  if (written) *written = 0;
  std::shared_ptr<Object> object;
  {
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    object = Lookup(t, file);
  }
  // The reference keeps the descriptor open while writing, even if the handle is closed meanwhile.
  if (!object || object->kind != Kind::File) return Fail(EBADF);
  if (count > 0 && !buffer) return Fail(EINVAL);
  const char* p = static_cast<const char*>(buffer);
  // A line held by flow control would hold a plain write for ever.
  const long long limit = ::isatty(object->fd) ? pfinternal::SerialWriteTimeout(file, count) : -1;
  // One deadline covers the whole buffer, so slow progress in small pieces doesn't extend it. A
  // negative limit means no timeout, and the poll below is skipped.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit < 0 ? 0 : limit);
  DWORD done = 0;
  while (done < count) {
    if (limit >= 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // An expired deadline still polls once with 0 ms, so a device that is ready can take more
      // data.
      const long long ms = left.count() < 0 ? 0 : left.count();
      pollfd ready{object->fd, POLLOUT, 0};
      const int r = ::poll(&ready, 1, ms > INT_MAX ? INT_MAX : static_cast<int>(ms));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        if (written) *written = done;
        return Fail(r == 0 ? static_cast<int>(ERROR_TIMEOUT) : errno);
      }
    }
    const ssize_t n = ::write(object->fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetErrno();
      if (written) *written = done;
      return FALSE;
    }
    // A write may take less than was asked: 100 bytes with 60 accepted leave 40 for the next
    // round.
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return TRUE;
}

namespace {
// The file object of the handle, or null with EBADF. Caller holds the lock.
std::shared_ptr<Object> LookupFile(HandleTable& t, HANDLE file) {
  auto object = Lookup(t, file);
  if (object && object->kind == Kind::File) return object;
  SetLastError(EBADF);
  return nullptr;
}
}  // namespace

// Makes the event fd on the first request and returns the same one afterwards, so the side that
// waits on it and the side that cancels share it. The object owns it, and callers must not close
// it.
int pfinternal::CancelDescriptor(HANDLE file) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto object = LookupFile(t, file);
  if (!object) return -1;
  if (object->cancelFd < 0) object->cancelFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (object->cancelFd < 0) SetErrno();
  return object->cancelFd;
}

// Raises the counter of the cancel fd, which stays readable until somebody reads it. A cancel that
// comes before the other side starts to wait is therefore not lost.
BOOL CancelIoEx(HANDLE file, void*) {
  const int fd = pfinternal::CancelDescriptor(file);
  if (fd < 0) return FALSE;
  const std::uint64_t one = 1;
  if (::write(fd, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) return Fail(errno);
  return TRUE;
}

// With keep set, the descriptor stays open for as long as the caller holds that reference, even
// past CloseHandle. Without it, the number is good just until the handle is closed.
int pfinternal::FileDescriptor(HANDLE file, std::shared_ptr<void>* keep) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto object = LookupFile(t, file);
  if (!object) return -1;
  if (keep) *keep = object;
  return object->fd;
}

// ---- Critical sections ---------------------------------------------------------------

namespace {
// Recursive, so the thread that owns a section may enter it again; it must leave as many times as
// it entered.
struct SectionImpl {
  std::recursive_mutex mutex;
  // Threads blocked in EnterCriticalSection, as Win32's LockCount tells.
  std::atomic<int> waiters{0};
};
// Stops the process on a section that isn't initialised or was deleted, rather than going on
// without a lock.
SectionImpl& Impl(CRITICAL_SECTION* cs) {
  if (!cs || !cs->impl) {
    std::fputs("critical section used before InitializeCriticalSection\n", stderr);
    std::abort();
  }
  return *static_cast<SectionImpl*>(cs->impl);
}
}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION* cs) { cs->impl = new SectionImpl; }
// No thread may own or wait for the section now. The null pointer makes a later use stop in
// Impl(), and a second delete does nothing.
void DeleteCriticalSection(CRITICAL_SECTION* cs) {
  delete static_cast<SectionImpl*>(cs->impl);
  cs->impl = nullptr;
}
void EnterCriticalSection(CRITICAL_SECTION* cs) {
  SectionImpl& s = Impl(cs);
  // A free section, or one this thread already owns, is entered here without being counted, so
  // waiters shows just the threads that found it taken.
  if (s.mutex.try_lock()) return;
  ++s.waiters;
  s.mutex.lock();
  --s.waiters;
}
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) { return Impl(cs).mutex.try_lock() ? TRUE : FALSE; }
void LeaveCriticalSection(CRITICAL_SECTION* cs) { Impl(cs).mutex.unlock(); }
int CriticalSectionWaiters(CRITICAL_SECTION* cs) { return Impl(cs).waiters.load(); }

// ---- Time --------------------------------------------------------------------------

namespace {
// Per thread: a hook replaces Sleep in the thread that set it and leaves the others alone. Null
// restores the normal sleep.
thread_local SleepHook sleep_hook = nullptr;
}

void SetThreadSleepHook(SleepHook hook) { sleep_hook = hook; }

void Sleep(DWORD ms) {
  if (sleep_hook != nullptr) {
    sleep_hook(ms);
  } else if (ms == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

// Uses the steady clock, so setting the system time doesn't disturb measured intervals.
std::uint64_t GetTickCount64() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Keeps the low 32 bits, which wrap to 0 after about 49.7 days. Unsigned subtraction of two
// readings still gives the right interval across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

namespace {
void FillTime(SYSTEMTIME* st, bool local) {
  timespec now{};
  // Seconds and milliseconds come from a single reading; two readings could straddle a second and
  // disagree.
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  if (local) {
    localtime_r(&now.tv_sec, &tm);
  } else {
    gmtime_r(&now.tv_sec, &tm);
  }
  // tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
  st->wYear = static_cast<WORD>(tm.tm_year + 1900);
  st->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st->wDay = static_cast<WORD>(tm.tm_mday);
  st->wHour = static_cast<WORD>(tm.tm_hour);
  st->wMinute = static_cast<WORD>(tm.tm_min);
  // A leap second is shown as the last second of the minute.
  st->wSecond = static_cast<WORD>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
  st->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}
}  // namespace

void GetLocalTime(SYSTEMTIME* st) { FillTime(st, true); }
void GetSystemTime(SYSTEMTIME* st) { FillTime(st, false); }

// ---- Files and folders -------------------------------------------------------------

DWORD GetCurrentDirectory(DWORD size, char* buffer) {
  std::vector<char> path(512);
  while (!getcwd(path.data(), path.size())) {
    if (errno != ERANGE) {
      SetErrno();
      return 0;
    }
    // ERANGE means the path didn't fit, so the buffer is doubled and the call repeated.
    path.resize(path.size() * 2);
  }
  const std::size_t length = std::strlen(path.data());
  if (!buffer || length + 1 > size) return static_cast<DWORD>(length + 1);
  std::memcpy(buffer, path.data(), length + 1);
  return static_cast<DWORD>(length);
}

BOOL SetCurrentDirectory(const char* path) {
  if (!path) return Fail(EINVAL);
  if (chdir(path) != 0) {
    SetErrno();
    return FALSE;
  }
  return TRUE;
}

// Puts exactly one separator at the joint: with '/' as separator, "a/" and "/b" give "a/b". The
// root folder "/" shrinks to nothing and gets its separator back, giving "/b". An empty folder
// returns the name unchanged.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::size_t end = folder.size();
  while (end > 0 && folder[end - 1] == PATH_SEPARATOR) --end;
  std::size_t begin = 0;
  while (begin < name.size() && name[begin] == PATH_SEPARATOR) ++begin;
  std::string result = folder.substr(0, end);
  result += PATH_SEPARATOR;
  result.append(name, begin, std::string::npos);
  return result;
}

// Tries a real open, so the answer covers permissions as well as existence. It holds for this
// moment only; a later open can still fail.
bool FileReadable(const char* path) {
  if (!path || !*path) {
    SetLastError(ENOENT);
    return false;
  }
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetErrno();
    return false;
  }
  struct stat st {};
  // Opening a folder for reading succeeds, so folders have to be recognised separately.
  const bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  close(fd);
  if (folder) {
    SetLastError(EISDIR);
    return false;
  }
  return true;
}

BOOL DeleteFile(const char* path) {
  if (!path) return Fail(EINVAL);
  if (unlink(path) != 0) {
    SetErrno();
    return FALSE;
  }
  return TRUE;
}

namespace {

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/". The result is never empty, which
// matters to JoinPath in CopyInto.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Continues after partial writes and interruptions. On failure errno still holds the cause for the
// caller.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Copies into a new file beside the target and moves that into place, so a
// failed copy never leaves a half-written target. Sets the last error.
BOOL CopyInto(const char* from, const char* to, bool failIfExists) {
  const int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetErrno();
    return FALSE;
  }
  struct stat st {};
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    // st starts zeroed, so after a failed fstat the folder test is false and errno is taken.
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    close(in);
    return Fail(err);
  }
  // The temporary file must be in the target's own folder, because link() and rename() don't work
  // across file systems.
  std::string temp = JoinPath(FolderOf(to), ".copy.XXXXXX");
  const int out = mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) {
    SetErrno();
    close(in);
    return FALSE;
  }
  int err = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) {
      err = errno;
      break;
    }
  }
  close(in);
  // mkostemp creates the file with access for its owner alone, so the source's permission bits are
  // copied over.
  if (err == 0 && fchmod(out, st.st_mode & 07777) != 0) err = errno;
  // The data is forced to disk before the name appears, so a crash shouldn't leave the target's
  // name on incomplete contents.
  if (err == 0 && fsync(out) != 0) err = errno;
  // close() can report a late write error. It runs in any case, but an earlier error takes
  // precedence.
  if (close(out) != 0 && err == 0) err = errno;
  if (err == 0) {
    if (failIfExists) {
      // link() refuses an existing name, so nothing is replaced by a race.
      if (link(temp.c_str(), to) != 0) err = errno;
      unlink(temp.c_str());
      if (err != 0) return Fail(err);
      return TRUE;
    }
    // Replaces an existing target in one step; others see either the old file or the complete new
    // one.
    if (rename(temp.c_str(), to) != 0) err = errno;
  }
  if (err != 0) {
    unlink(temp.c_str());
    return Fail(err);
  }
  return TRUE;
}

}  // namespace

BOOL CopyFile(const char* from, const char* to, BOOL failIfExists) {
  if (!from || !to) return Fail(EINVAL);
  struct stat st {};
  // An early check that saves a pointless copy; the link() in CopyInto makes the binding decision.
  // lstat also counts a symbolic link with a missing target as existing.
  if (failIfExists && lstat(to, &st) == 0) return Fail(EEXIST);
  return CopyInto(from, to, failIfExists != FALSE);
}

// Replaces an existing target, whether by rename or by copy.
BOOL MoveFile(const char* from, const char* to) {
  if (!from || !to) return Fail(EINVAL);
  if (rename(from, to) == 0) return TRUE;
  if (errno != EXDEV) {
    SetErrno();
    return FALSE;
  }
  // Another file system: copy, then remove the original.
  if (!CopyInto(from, to, false)) return FALSE;
  // If the original can't be removed, the finished copy stays, so FALSE here can mean that both
  // files exist.
  if (unlink(from) != 0) {
    SetErrno();
    return FALSE;
  }
  return TRUE;
}

// The mode 0777 is narrowed by the process umask. Parent folders aren't created, and an existing
// path fails with EEXIST.
BOOL CreateDirectory(const char* path, void*) {
  if (!path) return Fail(EINVAL);
  if (mkdir(path, 0777) != 0) {
    SetErrno();
    return FALSE;
  }
  return TRUE;
}
