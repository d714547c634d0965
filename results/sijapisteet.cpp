#include "results/tulokset.h"

// Being built.
int Laske_Sijapisteet(int, const std::int16_t*) { return 0; }
