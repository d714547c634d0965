#include "transponders/leimaushistoria.h"

// The punch history is not built yet: a control time has no place.
int Rastiajan_Sija(int, std::int32_t, int) { return 0; }
