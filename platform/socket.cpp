// Sockets: stand-in definitions until the waiting layer is in.
#include "platform/socket.h"

#include <unistd.h>

#include <cerrno>

#include "platform/system.h"

int WSAGetLastError() { return errno; }
HANDLE WSACreateEvent() { return CreateEvent(nullptr, TRUE, FALSE, nullptr); }
BOOL WSACloseEvent(HANDLE event) { return CloseHandle(event); }
int WSAEventSelect(SOCKET, HANDLE, long) { errno = ENOSYS; return SOCKET_ERROR; }
int WSAEnumNetworkEvents(SOCKET, HANDLE, WSANETWORKEVENTS* events) {
  if (events) *events = {};
  errno = ENOSYS;
  return SOCKET_ERROR;
}
int closesocket(SOCKET s) { return ::close(s); }
