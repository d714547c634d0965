#include "classes/massailmo.h"

// Stand-in while the age-class correction is built.
int Korjaa_Ikasarjat(HWND) { return 1; }
