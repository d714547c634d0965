#include "timing/yhteislahdot.h"

#include "racedata/kilpailija.h"

int Aseta_Sarjan_Yhteislahto(int sarja, std::int32_t aika, int, int) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  sarjat[sarja].Firststart = aika;
  return 0;
}
