#include "competitors/viestiajat.h"

#include "devices/tapahtumalajit.h"
#include "racedata/kilpailija.h"
#include "timing/lahto_maali.h"

// The relay teams are not built yet: a leg's finish is set like any finish,
// and a changeover is only the split that was already recorded.
int Kirjaa_Osuuden_Maaliaika(int karsina, std::int32_t aika, int, int, Ruutuaika*) {
  if (Kilpailija_Paikassa(karsina) == nullptr) return TLAJI_EI_URHEILIJAA;
  Aseta_Maaliaika(karsina, aika, 1, 1);
  return TLAJI_MAALIAIKA;
}

int Kirjaa_Vaihtoaika(int karsina, std::int32_t, int) {
  return Kilpailija_Paikassa(karsina) == nullptr ? TLAJI_EI_URHEILIJAA : TLAJI_VALIAIKA;
}
