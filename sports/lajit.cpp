#include "sports/lajit.h"

void Tyhjenna_Ampumaradat() {}
int Lue_Oikeat_Arviot(HWND, bool) { return 0; }
