// The printed result list of a relay class.
#pragma once
#include <cstdint>

// The result list of a relay or pair-sprint team class on the print sink:
// heading, team rows, then the groups outside the race and not yet
// finished; the lines printed. (Not built yet: the class heading and the
// team line (list kind 26) of each listed team record, nothing more.)
int Tulosta_Viestisarjan_Tulokset(int sarja, const std::int16_t* lista);
