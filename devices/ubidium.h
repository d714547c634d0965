// The race|result decoder client library.
#pragma once
#include "platform/types.h"

// 1 when the client library can be used, else 0. The library is not
// supported on this platform yet: 0.
int Tarkista_Ubidium_Kirjasto(HWND omistaja, int lista);
