// The latest group or sprint start given in the start windows. The start
// windows are not built yet: nothing sets these, so there is no group start.
#pragma once
#include <cstdint>

// Time of day (ms) of the latest group start; 0 or below: none.
extern std::int32_t ryhmalahdon_aika;
// The starters of that start (competitor slots) and their count.
extern std::int16_t* ryhman_lahtijat;
extern int ryhman_koko;
