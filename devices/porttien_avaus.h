// Opening and closing device ports: a serial port, a TCP or UDP connection, a
// web service or the race|result library; each opener takes the port's light,
// creates the events its reader waits on, starts the model's reader thread
// and waits until the reader runs. Openers, stopping and closing run on the
// user-interface thread; a serial reader closes its own port when it ends.
#pragma once
#include "platform/system.h"
#include "platform/types.h"

// 0; -1 models 459 and 462, or the COM port did not open; -2 no memory or no
// shutdown event; -3 the reader was not running after its start (the port is
// closed again and "Serial port open fails" shown).
int Avaa_Sarjaportti(int malli, int portti, int com);
// The device address is in the port (osoite). 0; -2 no shutdown or socket
// event; -3 no memory for the buffer; -7 no connection, or the reader did not
// start (the port is cleaned up).
int Avaa_TCP_Portti(int malli, int portti, int porttinumero);
// A web service (459, 463, 477) at the port's address (osoite) and the port
// number: the port's HTTP session (made once and kept over closings), its
// connection, the shutdown event and the light, then the model's polling
// thread, waited for until it runs (state 10). 0; -1 the session, or the
// connection to a service that does not answer (the port stays negative);
// -2 no shutdown event; -7 not a web-service model (the port untouched), or
// the thread did not run (the port is cleaned up).
int Avaa_Nettipalveluportti(int malli, int portti, int porttinumero);
// 0, or -7 when the library refused the connection; -1 when the reader did
// not get to listening (its request failed: the port is closed).
int Avaa_Ubidium_Portti(int malli, int portti, int porttinumero);
// Frees the port's buffer, releases its light, closes its socket or serial
// handle, its socket event and its shutdown event; state -1. Called by the
// user interface, and by a serial reader for its own port as it ends. A
// reader still running is stopped first and waited for (at most
// LUKIJAN_LOPETUKSEN_RAJA_MS: a serial reader sees the shutdown event when its
// read ends, after the model's longest read time-out); 0, or -1 when it did
// not end (the port is then left to it).
constexpr DWORD LUKIJAN_LOPETUKSEN_RAJA_MS = 3000;
int Sulje_Portti(int portti);
// Stops the port as the user interface does: the shutdown event set (the
// state 0 for a reader that stops by its state), the reader waited for at
// most raja_ms, then the port closed. 0, or -1 when the reader did not end.
int Pysayta_Portti(int portti, DWORD raja_ms = LUKIJAN_LOPETUKSEN_RAJA_MS);
// Waits at most raja_ms for the reader thread that an opener started for the
// port to end: 1 ended (or had), 0 no such thread, -1 still running.
int Odota_Lukijan_Loppu(int portti, DWORD raja_ms);

// For tests: the reader started for every port that gets one, instead of the
// model's; null puts the models' readers back.
void Aseta_Testilukija(LPTHREAD_START_ROUTINE lukija);
