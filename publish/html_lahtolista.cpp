#include "publish/html_lahtolista.h"

int Kirjoita_Lahtolista_HTML(std::FILE*, int, const std::int16_t*, int, int, int) { return 0; }
