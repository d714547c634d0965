// Until the bib-range run lands: prints nothing.
#include "results/lahtolistat.h"

int Tulosta_Numeroittain(std::int32_t, std::int32_t, int, char) { return 0; }
