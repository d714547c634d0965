// Stand-ins while the club collections are built.
#include "competitors/seurat.h"
int Seurojen_Edustajat(std::int16_t* lista) { lista[0] = -1; return 0; }
int Seurojen_Edustajat_Sarjoista(std::int16_t* lista, const unsigned char*, int, int, int) { lista[0] = -1; return 0; }
int Keraa_Seuran_Kilpailijat(std::int16_t* lista, const char*, int) { lista[0] = -1; return 0; }
int Keraa_Seuran_Kilpailijat_Sarjoista(std::int16_t* lista, const char*, const unsigned char*, int, int) { lista[0] = -1; return 0; }
int Kaikki_Kilpailijat_Seurajarjestyksessa(std::int16_t* lista) { lista[0] = -1; return 0; }
