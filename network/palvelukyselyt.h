// Polling threads of the web-service ports: the ChronoTrack transaction
// service (model 459), the Emit timing service (463) and the cloud watch of
// our own cloud service (477). The device layer opens the port (its HTTP
// session and connection, shutdown event and light) and starts the model's
// thread with the address of the port's index.
// Not built yet: each thread marks its port running (state 10) and waits,
// asking nothing of its service, until the port's shutdown event is set or
// the state leaves 10; it then closes the port's connection and releases its
// light as the pollers do when they end.
#pragma once
#include "platform/types.h"

// A port index above 19, or a port without its connection, ends the thread
// at once. At its end a state of -2 becomes -77.
DWORD Lue_ChronoTrack_palvelua_saie(void* portti);
// As the ChronoTrack thread; at its end a state of -2 becomes 0 (the port
// stays listed and can be started again).
DWORD Lue_Emittiming_palvelua_saie(void* portti);
// The cloud-watch thread: only for a port with its HTTP session; at its end
// the port's state is -1.
DWORD Laheta_Requesteja_Vantralle(void* portti);
