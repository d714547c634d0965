#include "results/lahtolistat.h"

int Tulosta_Lahtolistat(const std::uint16_t*, int, int, int) { return 0; }
