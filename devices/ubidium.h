// The race|result decoder client library.
#pragma once
#include "platform/types.h"

// 1 when the client library can be used, else 0. The library is not
// supported on this platform yet: 0.
int Tarkista_Ubidium_Kirjasto(HWND omistaja, int lista);
// Opens a library connection for the port: the connection index, negative
// on failure. Not built yet: -1.
int Avaa_Ubidium_Yhteys(int portti);
// The port's reader thread; the parameter points to the port index. Not
// built yet: ends at once with the port in state -3.
DWORD Lue_Ubidium_Ohituksia_saie(void* portti);
