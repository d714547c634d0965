// For the tests of the network roles over real sockets on 127.0.0.1: the
// main window that collects the messages handed to it, the wait that handles
// posted messages, and the timing PC's end of a connection.
#pragma once
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "racedata/saieilmoitus.h"
#include "network/lahetys.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "support/kirjaava_ikkuna.h"
#include "support/linkin_vastapuoli.h"
#include "support/odotus.h"

namespace verkkotesti {

// The texts of WM_VERKKOSANOMA received by the test's main window, in order.
// A test clears it in its set-up.
inline std::vector<std::string> saadut;

// The test's main window: records what it gets, keeps the texts of
// WM_VERKKOSANOMA and shows the boxes worker threads hand over.
inline LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  if (viesti == WM_VERKKOSANOMA) {
    char* lohko = reinterpret_cast<char*>(lParam);
    saadut.emplace_back(lohko);
    Vapauta_Muisti(nullptr, lohko);
    return 0;
  }
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// One block as the peer read it.
using Lohko = Linkin_Lohko;

// A timing PC's end of a connection: it frames its own blocks and reads the
// program's.
class Vastapuoli {
 public:
  Vastapuoli() = default;
  // Connects to a listener on 127.0.0.1; check Auki.
  explicit Vastapuoli(int portti) {
    Ota(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (s_ < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(portti));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) Sulje();
  }
  ~Vastapuoli() { Sulje(); }
  Vastapuoli(const Vastapuoli&) = delete;
  Vastapuoli& operator=(const Vastapuoli&) = delete;

  bool Auki() const { return s_ >= 0; }
  void Sulje() {
    if (s_ >= 0) ::close(s_);
    s_ = -1;
  }
  bool Kirjoita(const std::string& tavut) {
    return ::send(s_, tavut.data(), tavut.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(tavut.size());
  }
  // One block without an acknowledgement request.
  bool Laheta(const std::string& runko, int jarjestys = 0) {
    char otsake[16];
    std::snprintf(otsake, sizeof otsake, "%04d %05d", static_cast<int>(runko.size()), jarjestys);
    return Kirjoita(otsake + runko);
  }
  // Exactly n bytes; fewer when the peer closed or nothing came.
  std::string Lue(std::size_t n) {
    std::string tulos(n, '\0');
    std::size_t luettu = 0;
    while (luettu < n) {
      const ssize_t k = ::recv(s_, tulos.data() + luettu, n - luettu, 0);
      if (k <= 0) break;
      luettu += static_cast<std::size_t>(k);
    }
    tulos.resize(luettu);
    return tulos;
  }
  // One framed block: header and body.
  Lohko Lue_Lohko() {
    Lohko l;
    l.otsake = Lue(10);
    if (l.otsake.size() == 10) l.runko = Lue(static_cast<std::size_t>(std::atoi(l.otsake.substr(0, 4).c_str())));
    return l;
  }
  // True when the peer closed the connection (an orderly end, no bytes).
  bool Suljettu() {
    char c;
    return ::recv(s_, &c, 1, 0) == 0;
  }

 protected:
  // The connection this end now has (a socket accepted by the test).
  void Ota(int s) {
    Sulje();
    s_ = s;
    if (s_ < 0) return;
    timeval raja{10, 0};  // a guard against a hang only
    ::setsockopt(s_, SOL_SOCKET, SO_RCVTIMEO, &raja, sizeof raja);
  }

 private:
  int s_ = -1;
};

}  // namespace verkkotesti
