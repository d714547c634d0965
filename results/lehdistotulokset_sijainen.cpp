#include "results/lehdistotulokset.h"

// Writes nothing yet.
int Kirjoita_Erien_Lehdistotulokset(const std::int16_t*) { return 0; }
