#include "results/lajierittely.h"

int Tulosta_Lajierittely(int, std::int16_t, std::uint16_t) { return 0; }
int Tulosta_Osakilpailut(int, std::int16_t) { return 0; }
