#include "sports/hirvenhiihto.h"

#include <cmath>

#include "racedata/kilpailija.h"

// Moose-skiing scoring is not built yet: nothing is recomputed.
int Laske_Sarjan_Hirvenhiihtopisteet(int, int) { return 0; }

// Not built yet either: the points stay as they were entered.
float Laske_Hirvenhiihtajan_Pisteet(int karsina) {
  if (karsina < 0) return -1.0f;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || std::isnan(k->Points)) return 0.0f;
  return k->Points;
}
