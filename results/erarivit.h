// The lines of one athlete's overall heat-result row.
#pragma once
#include <cstdint>

#include "results/kokonaistulokset.h"

// Prints the row `rivi` of `rivit` (athlete `urheilija`, listed in class
// `sarja`) with the position (below 1: the status text instead). `erat` is
// indexed by heat level: a level 1..6 whose entry is below 1 is not shown.
// The number of comments held back for the warnings block.
int Tulosta_Erakokonaisrivi(std::int16_t sija, std::uint16_t rivi, std::int16_t urheilija, std::int16_t sarja,
                            const Kokonaistulosrivi* rivit, const std::int16_t* erat, char tarkkuus);
