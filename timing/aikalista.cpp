#include "timing/aikalista.h"

#include "racedata/kilpailija.h"

int Laske_Kilpailijan_Aikarivit(int /*karsina*/) { return 0; }

int Onko_Sarjalla_Aikarivi(int sarja) {
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && k->ClassID == sarja && Laske_Kilpailijan_Aikarivit(i) > 0) return 1;
  }
  return 0;
}
