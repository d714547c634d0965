#include "publish/eratulokset_html.h"

// Writes nothing yet.
int Kirjoita_Eratulokset_HTML(const std::int16_t*) { return 0; }
