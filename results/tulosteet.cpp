#include "results/tulosteet.h"

int tulostuksen_rivimalli = 0;
int tulostuksen_historia = 0;
