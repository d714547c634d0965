// ALGE and ATU-X parsers: not built yet.
#include "devices/alge_atux.h"

#include "devices/lukijat.h"

int Kasittele_Atux_Sanoma(int portti, int pituus) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Atux_Sanoma", portti, pituus);
  return 0;
}

int Kasittele_TdC8001_Rivi(int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_TdC8001_Rivi", portti, -1);
  return 0;
}

int Kasittele_Timy_Rivi(int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Timy_Rivi", portti, -1);
  return 0;
}
