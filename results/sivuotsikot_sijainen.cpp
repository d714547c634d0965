#include <string>

#include "classes/kommentit.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"

// Stand-in until the list line with its page changes is built: the file gets
// the text and CR LF, the printout the line after a page change when full.
int Kirjoita_Listarivi(int tuloste, std::uint8_t laji, const char* teksti, int pituus) {
  std::string rivi(teksti != nullptr && pituus > 0 ? teksti : "", teksti != nullptr && pituus > 0 ? pituus : 0);
  if (tuloste != TULOSTIN) {
    rivi += "\r\n";
    Kirjoita_Teksti_Tiedostoon(tuloste, rivi.data(), rivi.size());
    return 0;
  }
  if (laji == 2) tulostusrivi = Tulosta_Puskuri(2, nullptr, 0);
  if (tulostusrivi != EI_ARKKIA && tulostusrivi > Sivu - 2) tulostusrivi = Tulosta_Puskuri(4 | 2, nullptr, 0);
  rivi.push_back('\0');
  tulostusrivi = Tulosta_Puskuri(1, rivi.data(), static_cast<int>(rivi.size()) - 1);
  return 0;
}
