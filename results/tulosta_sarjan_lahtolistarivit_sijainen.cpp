// Until the grouped class start list lands: prints nothing.
#include "results/lahtolistat.h"

int Tulosta_Sarjan_Lahtolistarivit(int, std::uint8_t, std::int16_t, const std::int16_t*, std::int32_t) { return 0; }
