#include "racedata/tulostus.h"

int tulostuskohde = 31;
int Sivu = 66;
int tulostusrivi = 32767;
FILE* tulostustiedosto = nullptr;
char rivinloppu[60] = "\r\n";
int rivinlopun_pituus = 2;
int tulostettuja_arkkeja = 0;
int varoitukset = 0;

// Printing is not built yet: the target stays as chosen and no printer is taken.
int Vaihda_Tulostuskohde(int kohde) {
  tulostuskohde = kohde;
  return Sivu;
}
int Palauta_Tulostuskohde() {
  tulostuskohde = 31;
  return Sivu;
}
void Nollaa_Tulostintila() {}
int Valitse_Kirjoitin(unsigned) { return 1; }
int Tulosta_Puskuri(int /*toiminto*/, char* /*teksti*/, int /*n*/) { return 32767; }
