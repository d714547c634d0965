#include "classes/sarjataulukko.h"

#include "racedata/kilpailija.h"

int Paivita_Sarjan_Numeroalue(int sarja) {
  // For now only the count: the bib range and start span come later.
  if (kilpailijat == nullptr) return 0;
  int maara = 0;
  for (int i = 0; i < Maximi && kilpailijat[i] != nullptr; ++i) {
    if (kilpailijat[i]->ClassID == sarja) ++maara;
  }
  return maara;
}
