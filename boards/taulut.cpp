/*
 * Defines the shared board records and picks a layout by tila; 11 and 22 get layout 0.
 */
#include "boards/taulut.h"

Tulostaulu videotaulu = {};
Tulostaulu valotaulu = {};

HWND ohjauspoyta = nullptr;

const Sivumalli& Sivun_Malli(const Tulostaulu& taulu) {
  return taulu.sivumallit[taulu.tila < SIVUMALLEJA ? taulu.tila : 0];
}
