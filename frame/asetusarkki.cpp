#include "frame/asetusarkki.h"

std::int16_t asetussivu = 0;

// The sheet and its pages are not built yet: nothing is shown and nothing saved.
int Nayta_Asetusarvot(HWND) { return 1; }
