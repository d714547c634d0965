// The splits rows of an HTML result table under a competitor's own row:
// texts under the layout's name, club and rank columns, the other cells
// empty, padded with empty cells up to the table's columns.
#pragma once

struct Rivimalli;

// One row per split point and one for the finish: the leg with its place
// and speed, the time from the start with its place and speed, the
// distance. The rows written (points + 1); 0 without 1 to 47 split points.
int Kirjoita_Valiajat_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita, int rivi);
// The split times while the points were passed, two to a row. Returns 0.
int Kirjoita_Tiivis_Valiaikarivi_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita, int rivi);
// The splits rows without places; without split points only the finish
// row. The rows written.
int Kirjoita_Omat_Valiajat_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita, int rivi);
