#include "results/viestitulokset.h"

// Being built.
int Laske_Viestin_Tulos(std::uint16_t) { return 0; }
int Siirra_Osuuden_Tila(int, int) { return 0; }
int Joukkueen_Sija_Osuudella(std::int32_t, int, int, std::int32_t* paras) {
  if (paras != nullptr) *paras = 86400001;
  return 1;
}
