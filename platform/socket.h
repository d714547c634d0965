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

#include "platform/types.h"

using SOCKET = int;
inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

// The error of the last socket call of this thread (errno values).
int WSAGetLastError();
inline constexpr int WSAEWOULDBLOCK = EWOULDBLOCK;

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

// A manual-reset event handle of platform/system.h that can be bound to a socket.
HANDLE WSACreateEvent();
BOOL WSACloseEvent(HANDLE event);
// Binds the event to the socket for the events (FD_READ, FD_CLOSE, FD_ACCEPT);
// 0 or SOCKET_ERROR.
int WSAEventSelect(SOCKET s, HANDLE event, long events);
// The events that happened since the last call (read pending, peer closed),
// and resets the event. 0 or SOCKET_ERROR.
int WSAEnumNetworkEvents(SOCKET s, HANDLE event, WSANETWORKEVENTS* events);
// Shuts the socket down, drains what is still pending and closes it. 0 or SOCKET_ERROR.
int closesocket(SOCKET s);
