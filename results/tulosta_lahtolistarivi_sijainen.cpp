// Until the start-list line writer lands: the time at column 0, the bib
// right-aligned in columns 30-33 and the name from column 36.
#include <cstdio>
#include <cstring>

#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "results/lahtolistarivit.h"
#include "results/sivuotsikot.h"

int Tulosta_Lahtolistarivi(int tuloste, std::uint8_t, std::int16_t kilpailija, std::int32_t aika,
                           std::int16_t numero) {
  char rivi[LISTARIVIN_LEVEYS + 1];
  std::memset(rivi, ' ', LISTARIVIN_LEVEYS);
  rivi[LISTARIVIN_LEVEYS] = '\0';
  char teksti[40];
  const int n = Aika_Tekstiksi_Taysi(teksti, aika, '=');
  Sijoita_Listariville(rivi, 0, teksti, n);
  std::snprintf(teksti, sizeof teksti, "%4d", numero);
  Sijoita_Listariville(rivi, 30, teksti, 4);
  const Kilpailija* k = kilpailija >= 0 ? Kilpailija_Paikassa(kilpailija) : nullptr;
  if (k != nullptr) Sijoita_Listariville(rivi, 36, k->Name, static_cast<int>(strnlen(k->Name, sizeof k->Name)));
  Tulosta_Listarivi(tuloste, rivi);
  return 0;
}
