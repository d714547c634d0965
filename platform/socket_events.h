// Between the handle table (system.cpp) and the sockets (socket.cpp): an event
// handle bound to a socket, which the waits of system.cpp watch with poll().
#pragma once
#include "platform/types.h"

namespace pfsocket {

// Binds the event to the socket for the FD_ events (socket -1 or events 0
// unbinds it). False when the handle is not an event.
bool BindEvent(HANDLE event, int socket, long events);
// The socket and events bound to the event (-1 and 0 when none). False when
// the handle is not an event.
bool BoundSocket(HANDLE event, int* socket, long* events);
// Unbinds every event bound to the socket, which is being closed.
void ForgetSocket(int socket);
// The events (FD_READ, FD_CLOSE, FD_ACCEPT among the wanted ones) the socket
// has now, without waiting; the error of a failed connection into *error.
long SocketEventsNow(int socket, long wanted, int* error);

}  // namespace pfsocket
