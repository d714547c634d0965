// The class property sheet: the pages that edit one class or the race header.
#pragma once
#include <cstdint>

// The class open in the class property sheet (0 = the header), -1 none.
extern std::int16_t ominaisuusarkin_sarja;
