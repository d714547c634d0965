#include "timing/aikarivin_teksti.h"

#include <algorithm>
#include <cstring>

#include "racedata/sarjavalinnat.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_piirto.h"

int Tee_Aikarivin_Teksti(const Ruutuaika* rivi, char* teksti) {
  char rivin_alku[AIKARIVIN_TEKSTI] = "";
  Muotoile_Aikarivin_Alku(rivi, rivin_alku);
  int n = std::min(static_cast<int>(std::strlen(rivin_alku)), AIKARIVIN_TULOSTE);
  std::memcpy(teksti, rivin_alku, static_cast<std::size_t>(n));
  if ((rivi->liput & RIVI_KAYTOSSA) && rivi->kilpailija >= 0) {
    char kilpailija[AIKARIVIN_TEKSTI] = "";
    const int m = Kilpailijan_Lyhyt_Rivi(rivi->kilpailija, kilpailija);
    if (m > 0 && n < AIKARIVIN_TULOSTE) {
      teksti[n++] = ' ';
      const int mahtuu = std::min(m, AIKARIVIN_TULOSTE - n);
      std::memcpy(teksti + n, kilpailija, static_cast<std::size_t>(mahtuu));
      n += mahtuu;
    }
  }
  // Control characters would upset the printer; the line ends at its last character.
  int pituus = 0;
  for (int i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(teksti[i]) < 32) teksti[i] = ' ';
    if (teksti[i] != ' ') pituus = i + 1;
  }
  teksti[pituus] = '\0';
  return pituus;
}
