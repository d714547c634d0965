// Punch history: the controls punched by the competitors.
#pragma once
#include <cstdint>

// The place of the elapsed time at the control within the class (1 + the
// number who reached it sooner).
int Rastiajan_Sija(int sarja, std::int32_t kulunut, int rasti);
