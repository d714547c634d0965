#include "publish/sarakearvot.h"

#include <cstdio>

#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"

// The formatter is not built yet: the few fields the comment rows show.
int Muotoile_Kentan_Arvo(int kentta, char* puskuri, int kilpailija, int sarja, int /*tarkkuus*/, char /*merkki1*/,
                         char /*merkki2*/) {
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return 0;
  int n = 0;
  switch (kentta) {
    case 97:
      n = std::snprintf(puskuri, 8, "%d", static_cast<int>(k->Bib));
      break;
    case 98:
      if (sarja > 0 && Sarja_Kelpaa(sarja)) n = Sarjakoodin_Teksti(puskuri, sarjat[sarja].Class);
      break;
    case 99:
      n = Kentta_Tekstiksi(puskuri, k->Name, sizeof k->Name);
      break;
    case 102:
      n = Kentta_Tekstiksi(puskuri, k->Clubname, sizeof k->Clubname);
      break;
    default:
      break;
  }
  puskuri[n] = '\0';
  return n;
}
