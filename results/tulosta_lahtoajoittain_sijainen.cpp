// Until the start-time run lands: prints nothing.
#include "results/lahtolistat.h"

int Tulosta_Lahtoajoittain(std::int32_t, std::int32_t, char) { return 0; }
