// The video wall's display window and the painters of its time-row boxes
// (lap and split times as a row of columns inside one box).
//
// Not built yet: the display window, and the painters draw nothing; only
// their names, the two steering values and the calls from the wall drawing
// exist.
#pragma once
#include <cstdint>

#include "boards/videoseinat.h"
#include "platform/types.h"

// Chosen split distances (m, 999999 the finish) and their count; 0 = all points.
constexpr int VALITUT_MATKAT_ENINTAAN = 49;
extern std::int32_t Valitut_matkat[VALITUT_MATKAT_ENINTAAN];
extern int valittuja_matkoja;
// Columns of a time-row box, one value for all walls.
extern int sarakkeita;

// The box drawn at (x, y), the top-left corner of the box in the row, for
// the competitor of the class at the frame's precision. 0, -1 when the work
// array for the lap times cannot be had.
int Piirra_Kierrosajat(HDC dc, int x, int y, int kilpailija, int sarja, const Boxi* boksi, char tarkkuus);
int Piirra_Kierrosaikataulu(HDC dc, int x, int y, int kilpailija, int sarja, const Boxi* boksi, char tarkkuus);
int Piirra_Valiajat(HDC dc, int x, int y, int kilpailija, int sarja, const Boxi* boksi, char tarkkuus);
