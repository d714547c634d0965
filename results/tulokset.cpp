#include "results/tulokset.h"

// Being built.
int Laske_Sarjan_Tulokset(int) { return 0; }
int Laske_Kilpailijan_Tulos(int, int) { return 0; }
int Laske_Yksilon_Tulos(int, int) { return 0; }
std::int32_t Paivita_Tulos_Ja_Sijat(int) { return 0; }
std::int32_t Juokseva_Aika(int, int, std::int32_t) { return 0; }
int Nollaa_Tulos(int karsina) { return karsina; }

// Result printing is not built yet: nothing is printed.
int Tulosta_Tuloslistat(const std::int16_t*, int) { return 0; }

// Result order is not built yet: the list keeps the order it was given.
int Jarjesta_Tulosjarjestykseen(int, std::int16_t*, int maara, int) { return maara; }
