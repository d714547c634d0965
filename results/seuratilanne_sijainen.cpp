// Stand-in of the team-results printout until it is built: prints nothing.
#include "results/seuratilanne.h"

int Tulosta_Joukkuetulokset(char*, std::uint16_t, std::int16_t*) { return 0; }
