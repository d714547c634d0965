#include "competitors/seurat.h"

#include "racedata/tekstikentat.h"

// Not built yet: the name without its blanks around it, unshortened.
int Lyhenna_Seuran_Nimi(const char* kentta, int leveys, char* teksti) {
  if (teksti == nullptr) return 0;
  teksti[0] = '\0';
  if (kentta == nullptr || leveys < 1) return 0;
  const int pituus = Kentta_Tekstiksi(teksti, kentta, leveys);
  teksti[pituus] = '\0';
  return pituus;
}
