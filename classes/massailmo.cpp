#include "classes/massailmo.h"

// Stand-ins while the mass entry is built.
INT_PTR DlgMassailmo(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
int Lisaa_Massailmoittautuja(HWND, int, int, const char*, const char*) { return -1; }
