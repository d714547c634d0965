// The printed line of a time row.
#pragma once

struct Ruutuaika;

// Room of a printed line, without its terminator.
constexpr int AIKARIVIN_TULOSTE = 200;

// Writes the row's line (at most AIKARIVIN_TULOSTE characters and a NUL) and
// returns its length: the left part as on the screen, and for a row in use
// with a competitor each shown column, in field order, blank-padded to its
// width at its position in characters; the state comes from the competitor.
int Tee_Aikarivin_Teksti(const Ruutuaika* rivi, char* teksti);
