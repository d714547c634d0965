// A peer PC listening on 127.0.0.1 for the tests of the outgoing links: the
// link's socket is the connected end, the test reads the framed blocks from
// the accepted end.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "network/lahetys.h"
#include "platform/socket.h"
#include "support/odotus.h"

// One block as the peer read it.
struct Linkin_Lohko {
  std::string otsake;
  std::string runko;
};

struct Linkin_Vastapuoli {
  int kuuntelu = -1;
  int yhteys = -1;  // the accepted end
  SOCKET linkki = INVALID_SOCKET;
  std::uint16_t portti = 0;  // the peer's listening port

  ~Linkin_Vastapuoli() {
    // What the links' workers still send reaches an open peer.
    Odota_Ehtoa(Lahetysjonot_Levossa, 10000, [] {});
    if (kuuntelu >= 0) ::close(kuuntelu);
    if (yhteys >= 0) ::close(yhteys);
  }
  bool Avaa() {
    kuuntelu = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in osoite{};
    osoite.sin_family = AF_INET;
    osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t koko = sizeof osoite;
    if (kuuntelu < 0 || ::bind(kuuntelu, reinterpret_cast<sockaddr*>(&osoite), koko) != 0 ||
        ::listen(kuuntelu, 1) != 0 || ::getsockname(kuuntelu, reinterpret_cast<sockaddr*>(&osoite), &koko) != 0)
      return false;
    portti = ntohs(osoite.sin_port);
    linkki = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (linkki < 0 || ::connect(linkki, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) != 0) return false;
    yhteys = ::accept4(kuuntelu, nullptr, nullptr, SOCK_CLOEXEC);
    return yhteys >= 0;
  }
  // The peer resets the connection; returns once the link's end has seen it.
  bool Katkaise() {
    linger l{1, 0};
    ::setsockopt(yhteys, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(yhteys);
    yhteys = -1;
    pollfd p{linkki, POLLIN, 0};
    return ::poll(&p, 1, 10000) == 1;
  }
  bool Lue(char* puskuri, std::size_t n) {
    for (std::size_t saatu = 0; saatu < n;) {
      // The bound only keeps a broken test from hanging.
      pollfd p{yhteys, POLLIN, 0};
      if (::poll(&p, 1, 10000) != 1) return false;
      const ssize_t k = ::recv(yhteys, puskuri + saatu, n - saatu, 0);
      if (k <= 0) return false;
      saatu += static_cast<std::size_t>(k);
    }
    return true;
  }
  // The next block; an empty header when none came.
  Linkin_Lohko Seuraava() {
    char otsake[11] = {};
    if (!Lue(otsake, 10)) return {};
    std::string runko(static_cast<std::size_t>(std::atoi(otsake)), '\0');
    if (!runko.empty() && !Lue(runko.data(), runko.size())) return {};
    return {otsake, runko};
  }
  // Bytes waiting once the links' workers have sent what they had.
  bool Odottaa() const {
    Odota_Ehtoa(Lahetysjonot_Levossa, 10000, [] {});
    char c;
    return ::recv(yhteys, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 1;
  }
};
