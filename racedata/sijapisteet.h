// Placing points of the ranked competitors of a complete class.
#pragma once
#include <cstdint>

// Gives the ranked competitors of a complete class (a list of slots in
// result order ended by -1; null: the class is ranked here) their placing
// points by the class's points scale. The total of the placing points given.
float Laske_Sijapisteet(int sarja, const std::int16_t* lista);
