// Stand-in for the start-list line writer until it is built: the time from
// column 0 (cut after 8 characters), " %3d" of the bib at 30 and the name at 36.
#include <cstdio>
#include <cstring>

#include "classes/kommentit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "results/lahtolistarivit.h"
#include "results/sivuotsikot.h"

int Tulosta_Lahtolistarivi(int tuloste, std::uint8_t, std::int16_t kilpailija, std::int32_t aika,
                           std::int16_t numero) {
  char rivi[LISTARIVIN_LEVEYS + 1];
  std::memset(rivi, ' ', LISTARIVIN_LEVEYS);
  rivi[LISTARIVIN_LEVEYS] = 0;
  char teksti[40];
  if (aika > 0) Sijoita_Listariville(rivi, 0, teksti, Aika_Tekstiksi(teksti, 9, aika, '='));
  std::snprintf(teksti, sizeof teksti, " %3d", numero);
  Sijoita_Listariville(rivi, 30, teksti, static_cast<int>(std::strlen(teksti)));
  if (const Kilpailija* k = Kilpailija_Paikassa(kilpailija)) {
    Sijoita_Listariville(rivi, 36, k->Name, static_cast<int>(strnlen(k->Name, sizeof k->Name)));
  }
  Tulosta_Listarivi(tuloste, rivi);
  return 0;
}
