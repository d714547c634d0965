// Keeping the licence register up to date from the races.
#include "competitors/lisenssipaivitys.h"

// Stand-ins until their builder replaces them: nothing is collected or merged.
int Keraa_Lisenssin_Haltijat(HWND) { return -1; }
int Paivita_Lisenssitiedosto(HWND) { return -1; }
