#include "racedata/vertailut.h"

#include <cstdint>

#include "racedata/kilpailija.h"

// The sort keys are not built yet: this is the least its callers need.

int Vertaa_Sarjajarjestys(const void* a, const void* b) {
  const int x = *static_cast<const std::int16_t*>(a);
  const int y = *static_cast<const std::int16_t*>(b);
  if (x < 0 || y < 0) return (x < 0) - (y < 0);
  return sarjat[x].Seqno - sarjat[y].Seqno;
}
