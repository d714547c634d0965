#include "racedata/kisatiedosto.h"

// Race files, emptying and sport set-up are not built yet.
int Avaa_Kisatiedosto(HWND, const char*) { return 0; }
int Poista_Kaikki_Kilpailijat(int) { return 0; }
int Alusta_Sarja_Lajille(Sarja*, int) { return 0; }
