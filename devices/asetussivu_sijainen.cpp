// Stand-in for the settings pages: opens nothing and changes nothing.
// Removed when the pages land.
#include "devices/laiteasetussivut.h"

int Avaa_Laitteen_Asetussivu(HWND, int) { return 0; }
