#include "transponders/lukijasanomat.h"

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"

// ---- Not built yet -------------------------------------------------------------

int Kasittele_ECB_Rivi(char* rivi, int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_ECB_Rivi", portti, rivi, pituus);
  return 0;
}

int Kasittele_RaceResult_Dekooderi_Rivi(int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_RaceResult_Dekooderi_Rivi", portti, pituus);
  return 0;
}

int Kasittele_RaceResult_Box_Vastaus(int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_RaceResult_Box_Vastaus", portti, pituus);
  return 0;
}

int Kasittele_Trident_Rivi(int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Trident_Rivi", portti, pituus);
  return 0;
}

int Kasittele_Feibot_Sanoma(int portti, int pituus) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Feibot_Sanoma", portti, pituus);
  return 0;
}
