#include "devices/ubidium.h"

int Tarkista_Ubidium_Kirjasto(HWND, int) { return 0; }
