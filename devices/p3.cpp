// MyLaps P3: not built yet.
#include "devices/p3.h"

#include "devices/lukijat.h"

int Kasittele_P3_Sanoma(int portti, int pituus) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_P3_Sanoma", portti, pituus);
  return 0;
}

int Tee_P3_Aikaviesti(unsigned char*, int) { return 0; }
