#include "results/tulokset.h"

// Placing points and result printing are not built yet: these are the least
// their callers need. No points are given and nothing is printed.

int Laske_Sijapisteet(int, const std::int16_t*) { return 0; }

int Tulosta_Tuloslistat(const std::int16_t*, int) { return 0; }

// The result computation is not built yet: results stay as stored.
int Laske_Kilpailijan_Tulos(int, int) { return 0; }

// Result order is not built yet: the list keeps the order it was given.
int Jarjesta_Tulosjarjestykseen(int, std::int16_t*, int maara, int) { return maara; }
