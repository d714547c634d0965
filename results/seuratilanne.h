// Club standings of a class. (Not built yet: prints nothing.)
#pragma once
#include <cstdint>

// The club standings of the class from its ranked slot list (ended by a
// negative entry) to the output file, or the print sink with -1.
void Tulosta_Seuratilanne(int tuloste, std::uint16_t sarja, const std::int16_t* lista);
