// The YR9700 and YR8700 readers: not built yet, but for the checksum.
#include "devices/invelion.h"

#include "devices/lukijat.h"

unsigned char Invelion_Tarkiste(const unsigned char* tavut, int n) {
  unsigned summa = 0;
  for (int i = 0; i < n; ++i) summa += tavut[i];
  return static_cast<unsigned char>(0x100 - (summa & 0xFF));
}

int Kasittele_YR9700_Tavut(int portti, const char* tavut, int n, int) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_YR9700_Tavut", portti, tavut, n);
  return 0;
}

int Kasittele_YR8700_Tavut(int portti, const char* tavut, int n, int) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_YR8700_Tavut", portti, tavut, n);
  return 0;
}

int Kysy_YR9700_Tageja(int, int, int valitsin) { return valitsin; }

int Kysy_YR8700_Tageja(int, int, int valitsin) { return valitsin == 0 ? 1 : 0; }
