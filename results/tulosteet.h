// Printed result lists through the print sink (page headers: results/sivuotsikot.h).
#pragma once
#include <cstdint>
#include "results/sarjan_tulosteet.h"

// [Tulostus] Rivimalli and HISTORIA: the printed row model and the history
// setting of result lists. (Read with the printing settings, not built yet.)
extern int tulostuksen_rivimalli;
extern int tulostuksen_historia;
