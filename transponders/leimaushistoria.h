// Punch history: the controls punched by the competitors.
#pragma once
#include <cstdint>

// The place of the elapsed time at the control within the class (1 + the
// number who reached it sooner).
int Rastiajan_Sija(int sarja, std::int32_t kulunut, int rasti);
// The place of the leg to the control within the class (1 + the number whose
// leg to it was shorter).
int Rastivalin_Sija(int sarja, std::int32_t vali, int rasti);

// Hands the two places to the control split rows of printed lists; at start-up.
void Rekisteroi_Leimaushistorian_Sijat();
