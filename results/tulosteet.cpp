#include "results/tulosteet.h"

int tulostuksen_rivimalli = 0;
int tulostuksen_historia = 0;

int Tulosta_Sarjan_Tulokset(int, const std::int16_t*, int, int, int) { return 0; }
