// The athlete card: a competitor's record as a property sheet.
#pragma once
#include "platform/types.h"

// Opens the card of the competitor on the page (-1 none preset) and returns
// when it is closed. (Not built yet: opens nothing, returns 0.)
int Avaa_Urheilijakortti(HWND omistaja, int karsina, int sivu, int valinta);
