#include "classes/massailmo.h"

// The correction is not built yet: it is as if no class were chosen.
int Korjaa_Ikasarjat(HWND) { return 1; }
