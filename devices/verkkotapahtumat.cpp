#include "devices/verkkotapahtumat.h"

#include "devices/lukijat.h"

int Kasittele_Trackbox_Sanoma(const char* teksti, int pituus) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Trackbox_Sanoma", -1, teksti, pituus);
  return 0;
}

int Kasittele_Pilvi_Sanoma(int portti, const char* teksti, int pituus) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Pilvi_Sanoma", portti, teksti, pituus);
  return 0;
}
