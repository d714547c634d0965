// Serial port names and their device paths.
#include "platform/serial.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/types.h"

namespace {

constexpr int MAX_COM = 255;

// Holds only the paths set by SetSerialPortPath; a number with no entry gets the default path. The
// mutex guards each access to the map.
struct Paths {
  std::mutex mutex;
  std::map<int, std::string> set;
};

Paths& Table() {
  static Paths paths;
  return paths;
}

}  // namespace

int SerialPortNumber(const char* name) {
  if (!name) return 0;
  if (std::strncmp(name, "\\\\.\\", 4) == 0) name += 4;
  if ((name[0] != 'C' && name[0] != 'c') || (name[1] != 'O' && name[1] != 'o') || (name[2] != 'M' && name[2] != 'm'))
    return 0;
  int number = 0;
  const char* p = name + 3;
  // The first digit must be 1 to 9, so "COM", "COM0" and "COM01" give 0.
  if (*p < '1' || *p > '9') return 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    number = number * 10 + (*p - '0');
    // Tested after each digit, so a long run of digits cannot overflow: "COM256" goes 2, 25, 256
    // and stops here.
    if (number > MAX_COM) return 0;
  }
  // Windows also takes a trailing colon ("COM1:").
  if (*p == ':') ++p;
  return *p ? 0 : number;
}

std::string SerialPortPath(const char* name) {
  const int number = SerialPortNumber(name);
  if (number == 0) return name ? name : "";
  {
    Paths& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.set.find(number);
    // The string is copied out while the lock is still held, so a later change to the table cannot
    // touch it.
    if (it != t.set.end()) return it->second;
  }
  char path[32];
  // COM numbers start at 1 and ttyS numbers at 0: COM3 gives /dev/ttyS2.
  std::snprintf(path, sizeof path, "/dev/ttyS%d", number - 1);
  return path;
}

int SetSerialPortPath(int number, const char* path) {
  if (number < 1 || number > MAX_COM) return FALSE;
  Paths& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (!path || !*path)
    t.set.erase(number);
  else
    t.set[number] = path;
  return TRUE;
}

std::vector<SerialPortInfo> ListSerialPorts(int first, int last) {
  std::vector<SerialPortInfo> ports;
  if (first < 1) first = 1;
  if (last > MAX_COM) last = MAX_COM;
  for (int number = first; number <= last; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "COM%d", number);
    // Takes the table's lock only for the lookup, so the open below does not hold up other
    // threads.
    std::string path = SerialPortPath(name);
    // Without waiting for a carrier; nothing is sent, the port is closed at once.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == EACCES || errno == EBUSY || errno == EPERM) ports.push_back({number, std::move(path), true});
      continue;
    }
    bool there = ::isatty(fd) != 0;
    // Only an answered PORT_UNKNOWN drops a port; a terminal whose driver refuses TIOCGSERIAL,
    // such as a pseudo-terminal, stays listed.
    serial_struct info{};
    // The serial driver has a device node for every possible port.
    if (there && ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type == PORT_UNKNOWN) there = false;
    ::close(fd);
    if (there) ports.push_back({number, std::move(path), false});
  }
  return ports;
}
