// Points of track-and-field results: the national points table and the
// combined-events table.
#pragma once
#include <cstdint>

// National points of a result of the class's event; -1 when the event has no
// usable row.
std::int32_t Laske_SUL_Pisteet(int sarja, std::int32_t tulos);
// Combined-events points of the competitor's result; -11 when no row matches.
std::int32_t Laske_IAAF_Pisteet(int karsina, int sarja, std::int32_t tulos);
