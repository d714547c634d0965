// Mass starts of classes.
#pragma once
#include <cstdint>

// Gives the class a mass start at the time of day (ms): the class's first
// start, then its competitors' starts. nollaa_maali clears the finish too;
// vain_lahtemattomat starts only those without a start. The number of
// competitors handled.
// Not built yet: only the class's first start is set; the competitors are
// left as they are and 0 is returned.
int Aseta_Sarjan_Yhteislahto(int sarja, std::int32_t aika, int nollaa_maali, int vain_lahtemattomat);
