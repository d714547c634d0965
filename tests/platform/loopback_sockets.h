// TCP sockets of a test on 127.0.0.1: the peers of the sockets under test.
#pragma once
#include <unistd.h>

#include <cstdint>

#include "platform/socket.h"

// A listening TCP socket on 127.0.0.1 at a free port.
inline SOCKET Listener(int* port) {
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return INVALID_SOCKET;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 4) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
    ::close(s);
    return INVALID_SOCKET;
  }
  *port = ntohs(a.sin_port);
  return s;
}

// A socket connected to the listener at port; INVALID_SOCKET when refused.
inline SOCKET Connect(int port) {
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  if (s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(s);
    return INVALID_SOCKET;
  }
  return s;
}
