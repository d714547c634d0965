#include "competitors/urheilijakortti.h"

int Avaa_Urheilijakortti(HWND, int, int, int) { return 0; }
