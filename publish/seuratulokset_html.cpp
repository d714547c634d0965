// The results summary of a group of clubs as an HTML page.
#include "publish/seuratulokset_html.h"

// Stand-in until its builder replaces it.
int Kirjoita_Seurojen_Tulokset_HTML(const std::int16_t*, int, const char*, int, const std::int16_t*, int) { return 0; }
