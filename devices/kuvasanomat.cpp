// Photo-finish and video stream messages: not built yet.
#include "devices/kuvasanomat.h"

#include "devices/lukijat.h"

int Kasittele_Cedevision_Sanoma(char* teksti, int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Cedevision_Sanoma", portti, teksti, pituus);
  return 0;
}

int Kasittele_Lynx_Rivi(int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Lynx_Rivi", portti, pituus);
  return 0;
}

int Kehysta_Optinet_Virta(int portti, const char* tavut, int n, int) {
  Kirjaa_Rakentamaton_Sanoma("Kehysta_Optinet_Virta", portti, tavut, n);
  return 0;
}
