// Series competitions: the part-race entries of the competitors and the
// series settings that the result state reads.
#pragma once
#include <cstdint>

// One part race's entry. In a series race the competitor's list head holds
// an array of osakisojen_maara entries in part-race order.
#pragma pack(push, 1)
struct Osakisatulos {
  std::uint32_t Tulos;     // Totaltime, or trunc(Points) x 1000
  std::int16_t Sija;       // Rank; below 1 = no result
  std::uint16_t Laskettu;  // 7 when counted in the last total
};
#pragma pack(pop)
static_assert(sizeof(Osakisatulos) == 8);

// Series settings [Tyyppi]: 0 sum of times, 1 sum of points, 2 sum of
// placing points, 3 sum of results stored as points.
extern int sarjakisan_tyyppi;
// [Isot]: set, a competitor's entries go smallest value first.
extern int sarjakisan_isot;
// [Pistejako]: the placing-points table of type 2: 1 the own table of
// [Pisteet] Jako, 3 Sijapisteet_100_50, 10 Sijapisteet_100_30.
extern int sarjakisan_pistejako;
// [Tuplat]: set, the placing points count double.
extern int sarjakisan_tuplat;

// Placing points of a place by the fixed scales; 0 outside their places.
// 100-50: places 1-50; 100-30: places 1-30; 60-30: 1 beyond place 30.
int Sijapisteet_100_50(int sija);
int Sijapisteet_100_30(int sija);
int Sijapisteet_60_30(int sija);
