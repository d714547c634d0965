#include "sports/hirvenhiihto.h"

// Moose-skiing scoring is not built yet: nothing is recomputed.
int Laske_Sarjan_Hirvenhiihtopisteet(int, int) { return 0; }
