#include "timing/uudet_aikarivit.h"

// The time list's new rows are not built yet: a row is only counted.
int laiteaikarivit_lisatty = 0;

int Lisaa_Laiteaika_Riviin(int, std::int32_t, char, int, const char*, int, std::int32_t) {
  ++laiteaikarivit_lisatty;
  return 0;
}
