// The HTML member rows of a team in a team total ranked by points: the rows
// under the team's row of a result table.
#pragma once

struct Rivimalli;

// The members of the team record with placing points or result points, in
// rank order and at most [Pisteet] kpl of one class (counted per call), each
// as a row of the layout's cells: placing points, bib, name, club, the class
// code in the rank column and the result with the rank, the time points or
// the penalty breakdown; then empty cells up to sarakkeita and the member's
// comment row. lihavoitu and otsikko go to the cell writers, rivi to the row
// starts and the comment rows. The comment rows written; -1 without memory
// for the member list (nothing written).
int Kirjoita_Joukkueen_Pistejasenet_HTML(int tiedosto, int joukkue, int lihavoitu, int otsikko, const Rivimalli* malli,
                                         int sarakkeita, int rivi);
