#include "results/kokonaistulokset.h"

// Stand-in until the rows of heat competitions are collected: no rows.
int Keraa_Erien_Tulokset(std::int16_t, int kapasiteetti, Kokonaistulosrivi* rivit, std::int16_t* tasot) {
  if (tasot != nullptr)
    for (int i = 0; i < KOKONAISTULOSKIERROKSIA; ++i) tasot[i] = 0;
  if (rivit != nullptr && kapasiteetti > 0) rivit[0].urheilija = -1;
  return 0;
}
