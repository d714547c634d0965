#include "racedata/asetukset_muut.h"

#include "racedata/ajat.h"
#include "racedata/paivamaarat.h"

bool Kanava_Listassa(const char* lista, char kanava, int pituus) {
  if (static_cast<unsigned char>(kanava) < 33 || pituus < 1 || !lista) return false;
  for (int i = 0; i < pituus; ++i) {
    if (static_cast<unsigned char>(lista[i]) < 33) return false;
    if (lista[i] == kanava) return true;
  }
  return false;
}
