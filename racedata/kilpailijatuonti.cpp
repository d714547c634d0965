#include "racedata/kilpailijatuonti.h"

// Not built yet: the import engine comes with the import definitions.
int Tuo_Kilpailijat_Tiedostosta(HWND, const char*, HWND, int) { return 0; }
