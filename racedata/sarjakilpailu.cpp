#include "racedata/sarjakilpailu.h"

// The series dialog that keeps these is not built yet: the defaults stand.
int sarjakisan_tyyppi = 0;
int sarjakisan_isot = 1;
int sarjakisan_pistejako = 1;
int sarjakisan_tuplat = 0;

int Sijapisteet_100_50(int sija) {
  if (sija < 1 || sija > 50) return 0;
  if (sija <= 6) return 105 - 5 * sija;
  if (sija <= 10) return 93 - 3 * sija;
  if (sija <= 30) return 82 - 2 * sija;
  return 51 - sija;
}

int Sijapisteet_100_30(int sija) {
  static constexpr int alku[] = {100, 80, 60, 50, 45, 40, 36, 32, 29};
  if (sija < 1 || sija > 30) return 0;
  if (sija <= 9) return alku[sija - 1];
  if (sija <= 14) return 46 - 2 * sija;
  return 31 - sija;
}

int Sijapisteet_60_30(int sija) {
  static constexpr int alku[] = {60, 55, 50, 47, 44, 41, 39, 37, 35};
  if (sija < 1) return 0;
  if (sija <= 9) return alku[sija - 1];
  if (sija <= 20) return 53 - 2 * sija;
  if (sija <= 30) return 32 - sija;
  return 1;
}
