// Times of relay legs.
#pragma once
#include <cstdint>

struct Ruutuaika;

// Records the finish of a relay leg (the time-list row may be null); a
// result kind (TLAJI_).
int Kirjaa_Osuuden_Maaliaika(int karsina, std::int32_t aika, int sarja, int valo, Ruutuaika* rivi);
// Records a changeover at a split point; TLAJI_VALIAIKA, TLAJI_VANHA_MAALIAIKA_PAREMPI
// or TLAJI_EI_URHEILIJAA.
int Kirjaa_Vaihtoaika(int karsina, std::int32_t aika, int sarja);
