#include "classes/lisasarjatiedosto.h"

#include <algorithm>
#include <string>

#include "classes/sarjataulukko.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "timing/ikkunarutiinit.h"

// Virtual-class memberships are not kept in a file yet.
int Kirjoita_Lisasarjatiedosto(const char*) { return 0; }
int Lue_Lisasarjatiedosto(const char*) { return 0; }

int Aseta_Kilpailijan_Lisasarjat(int karsina, const char* teksti) {
  if (sarjat == nullptr) return 0;
  for (int sarja = 1; sarja <= Sarjojen_Maara() && sarja < MaximiSarjat; ++sarja) {
    if (Sarja_Kaytossa(sarja) && Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI)
      Poista_Lisasarjasta(sarja, karsina);
  }
  int lisatty = 0;
  const std::string lista = teksti != nullptr ? teksti : "";
  for (std::size_t alku = 0; alku < lista.size();) {
    const std::size_t loppu = std::min(lista.find(',', alku), lista.size());
    if (loppu > alku) {
      const int sarja = Etsi_Sarja_Koodilla(lista.substr(alku, loppu - alku).c_str());
      // Classes that are not combined ones are found but refused.
      if (sarja > 0 && Lisaa_Virtuaalisarjaan(sarja, karsina) >= 0) ++lisatty;
    }
    alku = loppu + 1;
  }
  return lisatty;
}
