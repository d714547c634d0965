// Heats: the lucky losers of a round (Not built yet: picks none), and
// competitors carried into the next round.
#pragma once
#include <cstdint>

#include "draws/takaa_ajo.h"  // Kopioi_Kilpailija_Sarjaan

// Picks the lucky losers of the heat class's round for the reference class
// into `lista` (at most `enintaan`, ended by -1). Their number; 0 none, -1
// when the heat class is not a skiing class.
int Valitse_Lucky_Looserit(std::uint16_t sarja, std::uint16_t era, std::int16_t* lista, std::int32_t enintaan);

