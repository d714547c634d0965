// The HuTag reader library of our own (see the header for the wire protocol).
#include "devices/hutag_kirjasto/hutag_kirjasto.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

// Drives a tag reader over a serial terminal device. Opening a port sets the line raw and puts its
// descriptor in a small table; the caller's handle stands for the slot. An inventory looks the
// descriptor up, writes one request and gathers the answer against a single deadline, and closing
// empties the slot. The path table and the descriptor table share one mutex, which is not held
// during an inventory's reads and writes, so a slow reader does not hold up other ports. A device
// path is looked up only on opening, so it must be set before that.
#define VIENTI extern "C" __attribute__((visibility("default")))

namespace {

constexpr int PORTTEJA = 8;

std::mutex lukko;
std::map<int, std::string> polut;  // set device paths by COM number
// -1 marks a free slot. A handle is the index plus one, so 0 is never a valid handle.
int portit[PORTTEJA] = {-1, -1, -1, -1, -1, -1, -1, -1};

std::string Polku(int com) {
  {
    std::lock_guard<std::mutex> l(lukko);
    auto it = polut.find(com);
    // The string is copied while the lock is still held, so a later change of the path cannot
    // touch the result.
    if (it != polut.end()) return it->second;
  }
  char polku[32];
  // COM 3 gives /dev/ttyS2.
  std::snprintf(polku, sizeof polku, "/dev/ttyS%d", com - 1);
  return polku;
}

speed_t Nopeus(unsigned char koodi) {
  switch (koodi) {
    case 0: return B9600;
    case 1: return B19200;
    case 2: return B38400;
    case 3: return B57600;
    default: return B115200;
  }
}

int Portin_Tiedosto(int kahva) {
  std::lock_guard<std::mutex> l(lukko);
  return kahva >= 1 && kahva <= PORTTEJA ? portit[kahva - 1] : -1;
}

bool Kirjoita(int fd, const unsigned char* tavut, std::size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, tavut, n);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes; the rest goes out on the next round.
    tavut += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

// The bytes the answer still needs, read until the time is up; false when
// they did not all come. A broken line waits out the time too, so a caller
// that asks again at once does not spin.
bool Lue(int fd, unsigned char* tavut, std::size_t n, std::chrono::steady_clock::time_point loppu) {
  while (n > 0) {
    // Worked out anew each round, so bytes that trickle in cannot stretch the deadline. Less than
    // a whole millisecond left counts as none.
    const auto jaljella =
        std::chrono::duration_cast<std::chrono::milliseconds>(loppu - std::chrono::steady_clock::now()).count();
    if (jaljella <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int valmis = ::poll(&p, 1, static_cast<int>(jaljella));
    if (valmis < 0 && errno == EINTR) continue;
    if (valmis <= 0) return false;
    const ssize_t k = (p.revents & POLLIN) ? ::read(fd, tavut, n) : -1;
    if (k <= 0) {
      if (k < 0 && errno == EINTR) continue;
      ::usleep(static_cast<useconds_t>(jaljella) * 1000);
      return false;
    }
    tavut += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

}  // namespace

VIENTI void SetComPortPath(int com, const char* polku) {
  std::lock_guard<std::mutex> l(lukko);
  if (!polku || !*polku) polut.erase(com);
  else polut[com] = polku;
}

VIENTI int OpenComPort(int com, unsigned char* osoite, unsigned char nopeuskoodi, int* kahva) {
  if (!osoite || !kahva || com < 1 || com > 255) return HUTAG_PORTTI_EI_AUKEA;
  const std::string polku = Polku(com);
  const int fd = ::open(polku.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return HUTAG_PORTTI_EI_AUKEA;
  termios t{};
  // Unshared, as the port is on Windows.
  if (!::isatty(fd) || ::ioctl(fd, TIOCEXCL) != 0 || ::tcgetattr(fd, &t) != 0) {
    ::close(fd);
    return HUTAG_PORTTI_EI_AUKEA;
  }
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, Nopeus(nopeuskoodi));
  ::cfsetospeed(&t, Nopeus(nopeuskoodi));
  // CLOCAL ignores the modem control lines, and CREAD turns the receiver on.
  t.c_cflag |= CLOCAL | CREAD;
  ::tcsetattr(fd, TCSANOW, &t);
  ::tcflush(fd, TCIOFLUSH);
  std::lock_guard<std::mutex> l(lukko);
  for (int i = 0; i < PORTTEJA; ++i) {
    if (portit[i] < 0) {
      portit[i] = fd;
      *kahva = i + 1;
      return 0;
    }
  }
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
  return HUTAG_PORTTEJA_LIIKAA;
}

VIENTI int Inventory_G2(unsigned char* osoite, unsigned char, unsigned char, unsigned char, unsigned char* tiedot,
                        int* pituus, int* maara, int kahva) {
  // Zeroed before any check, so every failure below leaves both counts at 0.
  if (pituus) *pituus = 0;
  if (maara) *maara = 0;
  const int fd = Portin_Tiedosto(kahva);
  if (fd < 0 || !osoite || !tiedot || !pituus || !maara) return HUTAG_EI_VASTAUSTA;
  // Taken before the request is written: sending, skipping stray bytes, header and data all share
  // this one time limit.
  const auto loppu = std::chrono::steady_clock::now() + std::chrono::milliseconds(HUTAG_VASTAUKSEN_ODOTUS_MS);
  const unsigned char kysely[3] = {HUTAG_ALKU, HUTAG_INVENTAARIO, *osoite};
  if (!Kirjoita(fd, kysely, sizeof kysely)) {
    ::usleep(HUTAG_VASTAUKSEN_ODOTUS_MS * 1000);
    return HUTAG_EI_VASTAUSTA;
  }
  unsigned char tavu = 0;
  do {
    if (!Lue(fd, &tavu, 1, loppu)) return HUTAG_EI_VASTAUSTA;
  } while (tavu != HUTAG_ALKU);
  unsigned char otsake[5];
  if (!Lue(fd, otsake, sizeof otsake, loppu)) return HUTAG_EI_VASTAUSTA;
  // High byte first: 0x01 and 0x04 give 260. A length of 0 is valid, as the read below then
  // succeeds at once.
  const int n = (otsake[3] << 8) | otsake[4];
  // The two bytes can say up to 65535, so this check keeps the read inside the caller's buffer.
  if (n > HUTAG_TIEDOT_ENINTAAN) {
    ::tcflush(fd, TCIFLUSH);
    return HUTAG_EI_VASTAUSTA;
  }
  if (!Lue(fd, tiedot, static_cast<std::size_t>(n), loppu)) return HUTAG_EI_VASTAUSTA;
  *pituus = n;
  *maara = otsake[2];
  return otsake[1];
}

VIENTI int CloseSpecComPort(int kahva) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> l(lukko);
    if (kahva >= 1 && kahva <= PORTTEJA) {
      fd = portit[kahva - 1];
      // Emptied under the lock before the descriptor is closed, so a second close of the same
      // handle finds -1 and cannot close a descriptor number reused since.
      portit[kahva - 1] = -1;
    }
  }
  if (fd < 0) return HUTAG_PORTTI_EI_AUKEA;
  // Others may open the port again while the pseudo-terminal pair lives on.
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
  return 0;
}
