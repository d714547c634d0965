// Event breakdown and part-race rows under a competitor's line in printed
// result lists. (Not built yet: they print nothing and return 0.)
#pragma once
#include <cstdint>

// The distance or event breakdown of a team or total class; the lines written.
int Tulosta_Lajierittely(int tuloste, std::int16_t kilpailija, std::uint16_t sarja);
// The part races of a series; the lines written, 0 without a loaded series.
int Tulosta_Osakilpailut(int tuloste, std::int16_t kilpailija);
