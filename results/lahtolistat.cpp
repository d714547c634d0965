#include "results/lahtolistat.h"

int Tulosta_Lahtolistat(const std::uint16_t*, int, std::uint8_t, int) { return 0; }
