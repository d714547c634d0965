#include "results/seuratilanne.h"

void Tulosta_Seuratilanne(int, std::uint16_t, const std::int16_t*) {}

// Not built yet: the club standings as table rows write nothing.
void Kirjoita_Seuratilanne_HTML(int, int, const std::int16_t*, const Rivimalli*, int, int) {}
