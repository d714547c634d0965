// Sockets of the network services: connecting to a peer, closing a socket
// and showing socket and web-session errors.
#pragma once
#include <cstdint>

#include "platform/socket.h"
#include "platform/types.h"

// A TCP connection to the IPv4 address (network order) and port; waits at
// most YHDISTAMISEN_RAJA_MS for the peer. The socket, or -1 (the address -1,
// no socket, or no connection: then the system's text is shown under
// "MakeConnection").
constexpr int YHDISTAMISEN_RAJA_MS = 5000;
SOCKET MakeConnection(std::uint32_t osoite, int portti);
// Connects the TCP socket as MakeConnection does, without a box, waiting at
// most raja_ms; the socket keeps its blocking mode. 0 or the error code
// (ETIMEDOUT when the limit passed); the caller closes a failed socket.
int Yhdista_Rajatusti(SOCKET s, std::uint32_t osoite, int portti, int raja_ms);
// Shuts the socket down both ways, drains and closes it; -1, which the caller
// stores as the socket. A failed close is shown under "closesocket".
SOCKET Sulje_Soketti(HWND omistaja, SOCKET soketti);
// The system's text of a socket error code in an information box. 0.
int Nayta_Virhekoodin_Teksti(HWND omistaja, int koodi, const char* otsikko);
// A failed call of the HTTP library: "call; the library's text; device/
// action:place; code:N" under "Internet Error Message, continue anyhow?".
// 1 to stop (No, or a code without a text), 0 to go on. On a worker thread
// the box is shown by the main window and 1 is returned.
int InternetErrorOut(HWND omistaja, DWORD virhe, const char* moduuli, const char* kutsu, const char* paikka);
