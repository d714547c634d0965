#include "publish/osallistujat.h"

int Kirjoita_Osallistujayhteenveto(int, int, const Tilastolaskuri*, int, int, int, int) { return 9; }
int Kirjoita_Kommenttirivi_HTML(int, int, int, int, int) { return 0; }
