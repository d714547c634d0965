#include "results/lehdistotulokset.h"

int Kirjoita_Lehdistotulokset(int, const std::int16_t*) { return 0; }
