#include "sports/yleisurheilupisteet.h"

// The points tables are not built yet: no event has a row, so no result
// earns points.
std::int32_t Laske_SUL_Pisteet(int, std::int32_t) { return -1; }
std::int32_t Laske_IAAF_Pisteet(int, int, std::int32_t) { return -11; }
