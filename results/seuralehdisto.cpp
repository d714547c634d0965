// The press text of a group of clubs and its number texts.
#include "results/seuratulokset.h"

// Stand-ins until their builder replaces them.
int Tulosta_Seurojen_Lehdistotulokset(const std::int16_t*, int, const std::int16_t*) { return 0; }
int Kirjoita_Aikaero_Tekstiin(char* teksti, std::int32_t, std::int32_t, int) {
  teksti[0] = 0;
  return 0;
}
int Luku_Tekstiksi_Ilman_Nollia(char* teksti, float) {
  teksti[0] = 0;
  return 0;
}
