#include "racedata/lisenssiasetukset.h"

#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"

// The register layout is not built yet: a line is the competitor's name.
int Lue_Lisenssirekisterin_Asetukset(const char*) { return 1; }

int Muotoile_Lisenssirivi(char* rivi, const Kilpailija* kilpailija, const char*) {
  if (rivi == nullptr) return 0;
  int pituus = 0;
  if (kilpailija != nullptr) pituus = Kentta_Tekstiksi(rivi, kilpailija->Name, sizeof kilpailija->Name);
  rivi[pituus] = '\0';
  return pituus;
}
