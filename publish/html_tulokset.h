// HTML result lists: the text form of a printed list inside the page frame
// (one <pre> block per class) and the table rows of one competitor, a team
// member and the rows of a pair or group class by a line layout.
#pragma once
#include <cstdint>

struct Rivimalli;

// Extra-row kinds ([Tulostus] HISTORIA): the row written after each
// competitor's row. 60 = none.
inline constexpr int LISARIVI_EI_MITAAN = 60;

// The whole page of the listed classes (ended by a value of 0 or below) in
// the text form of the printed list kind, with the extra rows of lisarivi.
// *tiedosto is the open output file; in the frameset variant it becomes the
// list-frame file, which the caller closes. The number of competitors
// listed, or -2 when no member list can be had.
int Kirjoita_Tulokset_HTML(int* tiedosto, const std::int16_t* sarjalista, int listalaji, int lisarivi);

// The extra row of kind lisarivi ([Tulostus] HISTORIA) under a competitor's
// line of the text form, into the open file (or the print sink); kinds 8 and
// 9 end with an empty line. osuudet: the legs of a relay line-up,
// parijasenet the members of a team-sprint team, leveys the line width. The
// rows the row's writer reports.
int Kirjoita_Tekstin_Lisarivi(int tiedosto, int kilpailija, int sarja, int lisarivi, int osuudet, int parijasenet,
                              int leveys);

// One competitor's result row by the layout with the place, the result
// value and its time point (MAALIPISTE the finish), times at the class's
// precision as in the printed lines (Sarjan_Tulostustarkkuus), then the comment row
// over sarakkeita columns and the extra row of [Tulostus] HISTORIA. rivi
// gives the row's parity. The number of extra rows written, -1 for a
// competitor that is not there.
int Kirjoita_Tulosrivi_HTML(int tiedosto, int kilpailija, int sarja, int sija, const Rivimalli* malli,
                            int sarakkeita, int lihavoitu, int rivi, std::int32_t tulos, int aikapiste);

// A team member's row under its team: the name, rank, wind and the
// multi-valued columns only (every other column empty in a class of type
// 14), then the member's comment row. 0, -1 for a member that is not there.
int Kirjoita_Jasenrivi_HTML(int tiedosto, int jasen, int sarja, int sija, const Rivimalli* malli, int sarakkeita,
                            int lihavoitu, int rivi);

// The rows of a pair or group class: each member of each ranked row at the
// row's place (equal results share the place: 1, 2, 2, 4), the leading
// member in bold. The rows written, -1 when no memory can be had.
int Kirjoita_Paririvit_HTML(int tiedosto, int sarja, const Rivimalli* malli, int sarakkeita);
