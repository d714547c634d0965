/*
 * Gives tests the far end of a serial line, a TCP connection or a UDP datagram, all within this
 * machine. The pseudo-terminal and the TCP class share one poll-driven read loop but write
 * separately, because only a socket send can be told not to raise SIGPIPE. A Tcp_Laite listens
 * from its constructor on, yet reading and writing give nothing until Hyvaksy has taken a
 * connection. A failed set-up leaves descriptors at -1, which later methods check. The port
 * finders bind a port and close it again, so the number is known to be free only at that moment.
 */
#include "support/laitesimulaattori.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>

namespace {

bool Kirjoita_Kaikki(int fd, const std::string& tavut) {
  // Counts the bytes already taken, since write may accept only part of them: after 3 of 10, the
  // next call offers the last 7.
  std::size_t tehty = 0;
  while (tehty < tavut.size()) {
    const ssize_t n = ::write(fd, tavut.data() + tehty, tavut.size() - tehty);
    if (n < 0) {
      if (errno == EINTR) continue;
      // On a non-blocking descriptor a full buffer is no failure: wait up to a second for room,
      // then offer the rest again.
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 1000);
        continue;
      }
      return false;
    }
    tehty += static_cast<std::size_t>(n);
  }
  return true;
}

std::string Lue_Kaikki(int fd, int odota_ms) {
  std::string tulos;
  // Only the first wait lasts odota_ms; after each chunk it becomes 100 ms. With odota_ms 2000 and
  // a single short write, the call returns about 100 ms after the bytes came, not after two
  // seconds.
  int odotus = odota_ms;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // A timeout, a poll error or a hang-up with nothing left to read ends the loop; what was
    // gathered before it is still returned.
    if (::poll(&p, 1, odotus) <= 0 || !(p.revents & POLLIN)) break;
    char tavut[4096];
    const ssize_t n = ::read(fd, tavut, sizeof tavut);
    if (n <= 0) break;
    tulos.append(tavut, static_cast<std::size_t>(n));
    odotus = 100;  // more of the same write
  }
  return tulos;
}

}  // namespace

Pseudopaate::Pseudopaate() {
  char nimi[PATH_MAX] = {};
  if (::openpty(&laite_, &ohjelma_, nimi, nullptr, nullptr) != 0) {
    // With both ends at -1, Auki is false, the methods fail at once and the destructor closes
    // nothing.
    laite_ = ohjelma_ = -1;
    return;
  }
  // Both ends are made raw, as the terminal layer would otherwise echo bytes, translate line ends
  // and hold input back until a newline.
  termios t{};
  ::tcgetattr(laite_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(laite_, TCSANOW, &t);
  ::tcgetattr(ohjelma_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(ohjelma_, TCSANOW, &t);
  ::fcntl(laite_, F_SETFD, FD_CLOEXEC);
  ::fcntl(ohjelma_, F_SETFD, FD_CLOEXEC);
  polku_ = nimi;
}

Pseudopaate::~Pseudopaate() {
  if (ohjelma_ >= 0) ::close(ohjelma_);
  if (laite_ >= 0) ::close(laite_);
}

bool Pseudopaate::Kirjoita(const std::string& tavut) { return laite_ >= 0 && Kirjoita_Kaikki(laite_, tavut); }

std::string Pseudopaate::Lue(int odota_ms) { return laite_ < 0 ? std::string() : Lue_Kaikki(laite_, odota_ms); }

bool Pseudopaate::Asetukset(termios* t) const { return ohjelma_ >= 0 && ::tcgetattr(ohjelma_, t) == 0; }

Tcp_Laite::Tcp_Laite() {
  kuuntelija_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (kuuntelija_ < 0) return;
  int yksi = 1;
  ::setsockopt(kuuntelija_, SOL_SOCKET, SO_REUSEADDR, &yksi, sizeof yksi);
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free one; getsockname below reads the number back, so tests
  // running in parallel do not collide.
  osoite.sin_port = 0;
  socklen_t pituus = sizeof osoite;
  if (::bind(kuuntelija_, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) != 0 || ::listen(kuuntelija_, 4) != 0 ||
      ::getsockname(kuuntelija_, reinterpret_cast<sockaddr*>(&osoite), &pituus) != 0) {
    ::close(kuuntelija_);
    kuuntelija_ = -1;
    return;
  }
  portti_ = ntohs(osoite.sin_port);
}

Tcp_Laite::~Tcp_Laite() {
  Sulje_Yhteys();
  if (kuuntelija_ >= 0) ::close(kuuntelija_);
}

bool Tcp_Laite::Hyvaksy(int odota_ms) {
  if (kuuntelija_ < 0) return false;
  pollfd p{kuuntelija_, POLLIN, 0};
  if (::poll(&p, 1, odota_ms) <= 0) return false;
  yhteys_ = ::accept4(kuuntelija_, nullptr, nullptr, SOCK_CLOEXEC);
  return yhteys_ >= 0;
}

bool Tcp_Laite::Kirjoita(const std::string& tavut) {
  if (yhteys_ < 0) return false;
  std::size_t tehty = 0;
  while (tehty < tavut.size()) {
    // MSG_NOSIGNAL turns sending to a closed peer into an ordinary error and a false result;
    // SIGPIPE would by default end the whole test process.
    const ssize_t n = ::send(yhteys_, tavut.data() + tehty, tavut.size() - tehty, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    tehty += static_cast<std::size_t>(n);
  }
  return true;
}

std::string Tcp_Laite::Lue(int odota_ms) { return yhteys_ < 0 ? std::string() : Lue_Kaikki(yhteys_, odota_ms); }

void Tcp_Laite::Sulje_Yhteys() {
  if (yhteys_ >= 0) ::close(yhteys_);
  // The -1 lets this be called again, as the destructor does, without closing a descriptor number
  // that has since been given to something else.
  yhteys_ = -1;
}

bool Laheta_Udp(int portti, const std::string& tavut) {
  const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  osoite.sin_port = htons(static_cast<std::uint16_t>(portti));
  const ssize_t n =
      ::sendto(s, tavut.data(), tavut.size(), 0, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite);
  ::close(s);
  return n == static_cast<ssize_t>(tavut.size());
}

namespace {

// Binds the port to see that it is free now; 0 for the kernel's choice.
int Sido_Portti(int tyyppi, int portti) {
  const int s = ::socket(AF_INET, tyyppi | SOCK_CLOEXEC, 0);
  if (s < 0) return 0;
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  osoite.sin_port = htons(static_cast<std::uint16_t>(portti));
  socklen_t pituus = sizeof osoite;
  // Stays 0 when the port is taken, which callers can tell from success because a bound port is
  // never 0.
  int tulos = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&osoite), &pituus) == 0)
    tulos = ntohs(osoite.sin_port);
  ::close(s);
  return tulos;
}

// The first port the kernel hands out to outgoing connections and to bind(0).
int Lyhytaikaisten_Alku() {
  std::ifstream alue("/proc/sys/net/ipv4/ip_local_port_range");
  int alku = 0;
  // An unreadable file falls back to 32768, the usual start of the range on Linux.
  return alue >> alku ? alku : 32768;
}

// A port below the kernel's ephemeral range: between being found free here and
// bound by the program under test, a port of that range may be taken by any
// outgoing connection of the tests running in parallel.
int Vapaa_Portti(int tyyppi) {
  // The generator is shared by all callers in the process, and drawing changes its state, so the
  // draws are made under the lock. The random seed makes parallel test processes try different
  // ports.
  static std::mutex lukko;
  static std::mt19937 arpa{std::random_device{}()};
  // With a range starting at 32768 the draws cover 10000 to 32767; the cap keeps the upper limit
  // at 65535 or below.
  const int ylaraja = std::min(Lyhytaikaisten_Alku(), 65536) - 1;
  constexpr int alaraja = 10000;
  // When the range starts so low that hardly any ports are left under it, drawing is skipped.
  if (ylaraja > alaraja + 1000) {
    std::lock_guard<std::mutex> lukittu(lukko);
    std::uniform_int_distribution<int> jakauma(alaraja, ylaraja);
    for (int yritys = 0; yritys < 200; ++yritys) {
      const int portti = Sido_Portti(tyyppi, jakauma(arpa));
      if (portti != 0) return portti;
    }
  }
  // Also reached after 200 taken ports. The kernel's choice may lie in the ephemeral range, and 0
  // here means that no port was found at all.
  return Sido_Portti(tyyppi, 0);
}

}  // namespace

int Vapaa_Udp_Portti() { return Vapaa_Portti(SOCK_DGRAM); }

int Vapaa_Tcp_Portti() { return Vapaa_Portti(SOCK_STREAM); }

Suljettu_Tcp_Portti::Suljettu_Tcp_Portti() {
  soketti_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (soketti_ < 0) return;
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t pituus = sizeof osoite;
  if (::bind(soketti_, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) == 0 &&
      ::getsockname(soketti_, reinterpret_cast<sockaddr*>(&osoite), &pituus) == 0)
    portti_ = ntohs(osoite.sin_port);
}

Suljettu_Tcp_Portti::~Suljettu_Tcp_Portti() {
  if (soketti_ >= 0) ::close(soketti_);
}
