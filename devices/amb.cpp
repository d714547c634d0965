// MyLaps AMB: not built yet.
#include "devices/amb.h"

#include "devices/lukijat.h"

int Kasittele_AMB_Rivi(int portti, int pituus) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_AMB_Rivi", portti, pituus);
  return 0;
}
