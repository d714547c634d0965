// FEIG/OBID reply frames as a reader sends them, for the tests of the reader
// code and its monitor.
#pragma once
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "devices/porttitesti.h"
#include "transponders/feig.h"

using Tavut = std::vector<unsigned char>;

// A reply: STX, length, address 0, command, status, data, CRC.
inline Tavut Kehys(unsigned char komento, unsigned char tila, const Tavut& data) {
  Tavut k = {0x02, 0x00, 0x00, 0x00, komento, tila};
  k.insert(k.end(), data.begin(), data.end());
  k.resize(k.size() + 2);
  const std::size_t n = k.size();
  k[1] = static_cast<unsigned char>(n >> 8);
  k[2] = static_cast<unsigned char>(n);
  const std::uint16_t crc = Laske_Feig_Crc(k.data(), static_cast<int>(n - 2));
  k[n - 2] = static_cast<unsigned char>(crc);
  k[n - 1] = static_cast<unsigned char>(crc >> 8);
  return k;
}

inline Tavut operator+(Tavut a, const Tavut& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Tavut Kaksi(int luku) { return {static_cast<unsigned char>(luku >> 8), static_cast<unsigned char>(luku)}; }
// hour, minute, ms of the minute
inline Tavut Aika(int h, int m, int ms) {
  return Tavut{static_cast<unsigned char>(h), static_cast<unsigned char>(m)} + Kaksi(ms);
}

inline std::string Tekstina(const unsigned char* t, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(t), n);
}
inline std::string Tekstina(const Tavut& t) { return Tekstina(t.data(), t.size()); }

// A port whose socket is one end of a pair; the test holds the other end.
class Feigporttitesti : public Porttitesti {
 protected:
  explicit Feigporttitesti(int portti) : Porttitesti(portti) {}
  void TearDown() override {
    if (vastapaa_ >= 0) ::close(vastapaa_);
    vastapaa_ = -1;
    Porttitesti::TearDown();
  }
  void Sokettipari() {
    int s[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s), 0);
    Laite().soketti = s[0];
    vastapaa_ = s[1];
  }
  // What the port has sent to the other end so far.
  std::string Lahetetyt() {
    std::string tulos;
    char pala[512];
    for (;;) {
      const ssize_t n = ::recv(vastapaa_, pala, sizeof pala, MSG_DONTWAIT);
      if (n <= 0) break;
      tulos.append(pala, static_cast<std::size_t>(n));
    }
    return tulos;
  }
  void Vastapaahan(const Tavut& t) { ASSERT_EQ(::send(vastapaa_, t.data(), t.size(), 0), static_cast<ssize_t>(t.size())); }

  int vastapaa_ = -1;
};
