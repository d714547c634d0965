#include "publish/html_rivit.h"

#include <cstdio>

#include "racedata/tulostiedosto.h"

// The HTML output is not built yet: rows are marked by parity only.
int Kirjoita_Rivin_Alku_HTML(int tiedosto, int rivi, int /*kilpailija*/) {
  char rivi_teksti[80];
  const int n = std::snprintf(rivi_teksti, sizeof rivi_teksti, "<tr class='%s'>", (rivi & 1) ? "PARITON" : "PARILLINEN");
  return Kirjoita_Tiedostoon_Utf8(tiedosto, rivi_teksti, n) ? 0 : -1;
}
