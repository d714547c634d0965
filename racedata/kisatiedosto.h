// Opening a race file, emptying the race and setting up a class for a sport.
#pragma once
#include "platform/types.h"

struct Sarja;

// Reads a race file into the emptied race tables; the number of competitor records taken in, or negative.
int Avaa_Kisatiedosto(HWND ikkuna, const char* polku);
// Empties the race (0: the classes are cleared too).
int Poista_Kaikki_Kilpailijat(int sarjat_sailyvat);
// Resets a class's (or the header's) sport-dependent settings for a sport.
int Alusta_Sarja_Lajille(Sarja* sarja, int laji);
