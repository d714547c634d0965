// Sockets as the program uses them: POSIX sockets (SOCKET is a descriptor)
// with the waiting of the original system: an event bound to a socket
// (WSAEventSelect) is signalled while the socket has data or was closed, so a
// reader waits on {shutdown event, socket event} with WaitForMultipleObjects.
#pragma once
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdint>

#include "platform/types.h"

using SOCKET = int;
inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

// The error of the last socket call of this thread (errno values).
int WSAGetLastError();
void WSASetLastError(int error);
inline constexpr int WSAEWOULDBLOCK = EWOULDBLOCK;
inline constexpr int WSAENOTSOCK = ENOTSOCK;
inline constexpr int WSAECONNRESET = ECONNRESET;

inline constexpr long FD_READ = 1 << 0;
inline constexpr long FD_WRITE = 1 << 1;
inline constexpr long FD_OOB = 1 << 2;
inline constexpr long FD_ACCEPT = 1 << 3;
inline constexpr long FD_CONNECT = 1 << 4;
inline constexpr long FD_CLOSE = 1 << 5;
inline constexpr int FD_READ_BIT = 0;
inline constexpr int FD_CLOSE_BIT = 5;
inline constexpr int FD_MAX_EVENTS = 10;

struct WSANETWORKEVENTS {
  long lNetworkEvents;
  int iErrorCode[FD_MAX_EVENTS];
};

// A manual-reset event handle of platform/system.h that can be bound to a
// socket; SetEvent, ResetEvent and the waits of system.h work on it.
HANDLE WSACreateEvent();
BOOL WSACloseEvent(HANDLE event);
BOOL WSASetEvent(HANDLE event);
BOOL WSAResetEvent(HANDLE event);
// Binds the event to the socket for the events (FD_READ, FD_CLOSE, FD_ACCEPT;
// 0 unbinds): the event is then signalled while the socket has data, was
// closed by the peer or has a connection to accept, so a wait on
// {shutdown event, socket event} returns for either. The socket stops
// blocking, as with the original. 0 or SOCKET_ERROR.
int WSAEventSelect(SOCKET s, HANDLE event, long events);
// What the socket has now among the bound events: FD_READ while bytes are
// pending, FD_CLOSE when the peer closed (both when both; iErrorCode of
// FD_CLOSE 0 for an orderly end, else the error), FD_ACCEPT on a listening
// socket; resets the event. 0 or SOCKET_ERROR.
int WSAEnumNetworkEvents(SOCKET s, HANDLE event, WSANETWORKEVENTS* events);
// Shuts the socket down both ways, drains what is still pending (so the peer
// sees an orderly end) and closes it; events bound to it are unbound.
// 0 or SOCKET_ERROR.
int closesocket(SOCKET s);
// Threads now blocked in a wait that watches sockets; for tests that must
// know another thread waits.
int SocketWaiters();

// Bytes that a recv would get now without waiting (0: none); SOCKET_ERROR for
// a bad socket.
int SocketBytesWaiting(SOCKET s);

// Window notices of a socket: while it has data (FD_READ) or was closed by the
// peer (FD_CLOSE), the message is posted to the window (wParam the socket,
// lParam WSAMAKESELECTREPLY(event, error)). A read notice comes once; the next
// one after the socket was read while that notice was handled, or after the
// next WSAAsyncSelect, which looks at the socket afresh. A close notice comes
// once, after the data pending before it was read. Events 0 stops the notices,
// and so does closesocket. Any thread; the socket stops blocking.
// 0 or SOCKET_ERROR.
int WSAAsyncSelect(SOCKET s, HWND window, UINT message, long events);
inline constexpr LPARAM WSAMAKESELECTREPLY(long event, int error) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(event) & 0xFFFF) |
                             ((static_cast<std::uint32_t>(error) & 0xFFFF) << 16));
}
inline constexpr WORD WSAGETSELECTEVENT(LPARAM l) { return LOWORD(static_cast<std::uint64_t>(l)); }
inline constexpr WORD WSAGETSELECTERROR(LPARAM l) { return HIWORD(static_cast<std::uint64_t>(l)); }
