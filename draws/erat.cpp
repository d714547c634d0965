/*
 * Picks no lucky losers: returns 0 and puts the end mark first in a usable list.
 */
#include "draws/erat.h"

#include "racedata/yhteiset.h"
#include "platform/prompt.h"
#include "racedata/kilpailija.h"

int Valitse_Lucky_Looserit(std::uint16_t, std::uint16_t, std::int16_t* lista, std::int32_t enintaan) {
  if (lista != nullptr && enintaan > 0) lista[0] = -1;
  return 0;
}
