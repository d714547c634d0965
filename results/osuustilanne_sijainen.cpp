// Stand-in of the relay standings after a leg until they are built: prints nothing.
#include "results/osuustilanne.h"

int Tulosta_Osuustilanne(std::uint16_t, const std::int16_t*, std::int16_t) { return 0; }
