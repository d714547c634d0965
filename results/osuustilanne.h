// Relay standings after a leg.
#pragma once
#include <cstdint>

// Prints the standings of the relay class's teams (team records ended by a
// negative entry) after leg n on the print sink; the number of teams listed,
// 0 when nothing was printed. (Not built yet: prints nothing and returns 0.)
int Tulosta_Osuustilanne(std::uint16_t sarja, const std::int16_t* lista, std::int16_t osuus);
