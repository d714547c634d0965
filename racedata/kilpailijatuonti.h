// The competitor import engine: lines of a CSV or text file into the race by
// the current import definition. Not built yet: only what the file commands
// of the main menu call.
#pragma once
#include "platform/types.h"

// Reads the file into the race; not negative when it was read, -1 missing,
// -3 not readable as text. Not built yet: nothing is read and the result is 0.
int Tuo_Kilpailijat_Tiedostosta(HWND ikkuna, const char* polku, HWND raporttilista, int merkkileveys);
