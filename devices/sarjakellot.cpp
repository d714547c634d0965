// Other serial timers: not built yet.
#include "devices/sarjakellot.h"

#include "devices/lukijat.h"

int Kasittele_Regnly_Rivi(int portti, int pituus) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Regnly_Rivi", portti, pituus);
  return 0;
}

int Kasittele_Powertime_Rivi(int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Powertime_Rivi", portti, -1);
  return 0;
}

int Kasittele_Rei2_Rivi(int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Rei2_Rivi", portti, -1);
  return 0;
}

