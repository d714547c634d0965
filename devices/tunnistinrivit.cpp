// Tag readers' lines and text messages: not built yet.
#include "devices/tunnistinrivit.h"

#include "devices/lukijat.h"

int Kasittele_uRTime_Sanoma(char* sanoma, int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_uRTime_Sanoma", portti, sanoma, pituus);
  return 0;
}

int Kasittele_Elite_Sanoma(char* sanoma, int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Elite_Sanoma", portti, sanoma, pituus);
  return 0;
}
