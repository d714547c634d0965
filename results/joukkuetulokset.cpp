#include "results/joukkuetulokset.h"

// Being built.
int Laske_Joukkueen_Tulos(int, std::int16_t*) { return 0; }
int Laske_Urheilijan_Kokonaistulos(int, std::uint16_t) { return 0; }
