#include "results/laajat_tulosteet.h"

int Tulosta_Viestikokoonpanot(int, std::int16_t, const std::int16_t*) { return 0; }
