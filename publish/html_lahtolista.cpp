/*
 * Both start-list writers ignore their arguments and report 0 rows.
 */
#include "publish/html_lahtolista.h"

int Kirjoita_Lahtolista_HTML(int*, int, const std::int16_t*, const char*, int, const std::int16_t*) { return 0; }

int Kirjoita_Html_Lahtolistat(int*, int, const std::int16_t*) { return 0; }
