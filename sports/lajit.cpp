#include "sports/lajit.h"

int Lue_Oikeat_Arviot(HWND, bool) { return 0; }
