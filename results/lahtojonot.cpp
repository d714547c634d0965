#include "results/lahtojonot.h"

int Tulosta_Lahtojonot(int) { return 0; }

int Tulosta_Portin_Lahtolista(int, int) { return 0; }
