#include "results/eratulokset.h"

// Prints nothing yet.
int Tulosta_Eratulokset(const std::int16_t*) { return 0; }
