// Printed result lists through the print sink (page headers: results/sivuotsikot.h).
#pragma once
#include <cstdint>

// [Tulostus] Rivimalli and HISTORIA: the printed row model and the history
// setting of result lists. (Read with the printing settings, not built yet.)
extern int tulostuksen_rivimalli;
extern int tulostuksen_historia;

// Prints one class's result list of the ranked competitors; the lines
// printed. (Not built yet: prints nothing.)
int Tulosta_Sarjan_Tulokset(int sarja, const std::int16_t* lista, int maara, int rivimalli, int historia);
