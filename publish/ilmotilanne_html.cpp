#include "publish/ilmotilanne_html.h"

// Not built yet: the pages are not written.
int Kirjoita_Ilmoittautumistilanne_Html(HWND, int, const char*) { return 0; }
