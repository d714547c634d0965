#include "timing/aikarivitiedosto.h"

// The backup of the time list is not built yet.
int Talleta_Aikarivit(const char*) { return 0; }
int Lue_Aikarivit(const char*) { return 0; }
