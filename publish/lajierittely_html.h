// Extra HTML rows under a result row that show what a total is made of: the
// breakdown over the part classes of a total class and a team's members.
#pragma once
#include <cstdint>

struct Rivimalli;

// Part classes the HTML breakdown looks at.
constexpr int LAJIERITTELYN_OSIA_HTML = 16;

// The breakdown of the competitor's total in class `sarja`: rows begun as the
// competitor's with row number `rivi`; each cell of an Info, Name or Club
// column takes the next part class (its code, or a skating distance, and the
// athlete's value there), every other cell is empty. A layout without such a
// column gets one row of empty cells. `sarakkeita` is not used. The rows
// written; 0 when the class has no part classes.
int Kirjoita_Lajierittely_HTML(int tiedosto, int kilpailija, int sarja, const Rivimalli* malli, int sarakkeita,
                               int rivi);
// The member rows of a team record, at most the team class's Legs (relay)
// or Teamsize, 0 all. The sum of the member-row writer's results; -1 when
// no memory can be had, -2 when the team has no members.
int Kirjoita_Joukkueen_Jasenet_HTML(int tiedosto, std::int16_t joukkue, const Rivimalli* malli, int rivi,
                                    int sarakkeita);
