#include "transponders/tunnisteet.h"

int Lue_Tunnisterekisteri(HWND, const char*) { return 0; }
// No register is loaded yet, so no tag has a bib.
int Etsi_Tunnisteen_Numero(const char*) { return -1; }
