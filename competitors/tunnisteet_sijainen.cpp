// Stand-ins while the tag register and the entry by tags are built.
#include "competitors/tunnisterekisteri.h"
INT_PTR DlgTagiIlmo(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
long Etsi_Tunnisteen_Lisenssi(const char*) { return -1; }
int Keraa_Tunnisteet(HWND) { return -1; }
int Paivita_Tunnistetiedosto(HWND) { return -1; }
