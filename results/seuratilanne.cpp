#include "results/seuratilanne.h"

void Tulosta_Seuratilanne(int, std::uint16_t, const std::int16_t*) {}
