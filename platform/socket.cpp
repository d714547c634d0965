// Sockets: the events bound to sockets are watched by the waits of
// system.cpp; here is what a socket has now, and the closing.
#include "platform/socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/socket_events.h"
#include "platform/system.h"

int WSAGetLastError() { return errno; }
void WSASetLastError(int error) { errno = error; }

HANDLE WSACreateEvent() { return CreateEvent(nullptr, TRUE, FALSE, nullptr); }

BOOL WSACloseEvent(HANDLE event) {
  if (!pfsocket::BoundSocket(event, nullptr, nullptr)) {
    errno = EBADF;
    return FALSE;
  }
  pfsocket::BindEvent(event, -1, 0);
  if (CloseHandle(event)) return TRUE;
  errno = static_cast<int>(GetLastError());
  return FALSE;
}

BOOL WSASetEvent(HANDLE event) { return SetEvent(event); }
BOOL WSAResetEvent(HANDLE event) { return ResetEvent(event); }

long pfsocket::SocketEventsNow(int socket, long wanted, int* error) {
  if (error) *error = 0;
  pollfd p{socket, POLLIN | POLLRDHUP, 0};
  if (::poll(&p, 1, 0) <= 0 || (p.revents & POLLNVAL)) return 0;
  int listening = 0;
  socklen_t size = sizeof listening;
  if (::getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening)
    return (p.revents & POLLIN) ? (wanted & FD_ACCEPT) : 0;
  int type = SOCK_STREAM;
  size = sizeof type;
  ::getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &size);
  long now = 0;
  if (type != SOCK_STREAM) {
    // A datagram is pending even when it is empty.
    if (p.revents & POLLIN) now |= FD_READ;
  } else {
    int pending = 0;
    if ((p.revents & POLLIN) && ::ioctl(socket, FIONREAD, &pending) == 0 && pending > 0) now |= FD_READ;
    if (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) {
      now |= FD_CLOSE;
      if ((p.revents & POLLERR) && error) {
        int code = 0;
        size = sizeof code;
        if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &code, &size) == 0) *error = code;
      }
    }
  }
  // Without FD_CLOSE wanted, the end is one more read (it gives 0), as poll() tells it.
  if ((now & FD_CLOSE) && !(wanted & FD_CLOSE) && (wanted & FD_READ)) now |= FD_READ;
  return now & wanted;
}

int WSAEventSelect(SOCKET s, HANDLE event, long events) {
  if (s < 0) {
    errno = ENOTSOCK;
    return SOCKET_ERROR;
  }
  int type = 0;
  socklen_t size = sizeof type;
  if (::getsockopt(s, SOL_SOCKET, SO_TYPE, &type, &size) != 0) return SOCKET_ERROR;
  // As with the original, a socket bound to an event does not block any more.
  const int flags = ::fcntl(s, F_GETFL);
  if (flags < 0 || ::fcntl(s, F_SETFL, flags | O_NONBLOCK) != 0) return SOCKET_ERROR;
  if (!pfsocket::BindEvent(event, s, events)) {
    errno = EBADF;
    return SOCKET_ERROR;
  }
  return 0;
}

int WSAEnumNetworkEvents(SOCKET s, HANDLE event, WSANETWORKEVENTS* events) {
  if (!events) {
    errno = EFAULT;
    return SOCKET_ERROR;
  }
  *events = {};
  int bound = -1;
  long wanted = 0;
  if (event) {
    if (!pfsocket::BoundSocket(event, &bound, &wanted)) {
      errno = EBADF;
      return SOCKET_ERROR;
    }
  }
  if (s < 0 || (event && bound != s)) {
    errno = ENOTSOCK;
    return SOCKET_ERROR;
  }
  int error = 0;
  events->lNetworkEvents = pfsocket::SocketEventsNow(s, wanted ? wanted : FD_READ | FD_CLOSE | FD_ACCEPT, &error);
  if (events->lNetworkEvents & FD_CLOSE) events->iErrorCode[FD_CLOSE_BIT] = error;
  if (event) ResetEvent(event);
  return 0;
}

int closesocket(SOCKET s) {
  if (s < 0) {
    errno = ENOTSOCK;
    return SOCKET_ERROR;
  }
  pfsocket::ForgetSocket(s);
  // Shut down first, so that a wait on it ends and the peer sees an orderly end;
  // unread bytes are drained, else closing would reset the connection.
  ::shutdown(s, SHUT_RDWR);
  const int flags = ::fcntl(s, F_GETFL);
  if (flags >= 0) ::fcntl(s, F_SETFL, flags | O_NONBLOCK);
  char drained[512];
  for (int i = 0; i < 256 && ::recv(s, drained, sizeof drained, 0) > 0; ++i) {
  }
  return ::close(s) == 0 ? 0 : SOCKET_ERROR;
}
