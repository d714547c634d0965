// Overall results of heat competitions on paper, and the class checks, level
// headings and row order that their HTML page and press text share.
#pragma once
#include <cstdint>
#include <vector>

#include "results/kokonaistulokset.h"

struct Sarja;

// Counters by heat level filled by the collection (16; 1 or more: the level was run).
inline constexpr int ERATASOJEN_LASKUREITA = 16;

// The heading of heat level 1..6 from the label section; "" for other levels.
// Valid until the thread's next label lookup.
const char* Eratason_Otsikko(int taso);

// The checks of a chosen class before its overall results: an unfinished
// class is reported ("Ei tulosteta") and left out; a class that is not
// heat-form, or with `finaali` one that is not a final, is asked about
// ("Ohitetaanko?") and left out on Yes. True when the class is listed.
bool Erasarja_Listataan(int sarja, bool finaali);

// Disciplines whose rows take the pair-sprint order (sprints, formula, pair
// sprint, XCX).
bool Erat_Parijarjestykseen(const Sarja& s);

// Collects the overall rows of the class's heat competition and sorts them
// in overall order. `tasot` gets the level counters. The row count; -1 when
// the rows could not be had.
int Keraa_Jarjestetyt_Erien_Tulokset(int sarja, std::vector<Kokonaistulosrivi>& rivit,
                                     std::int16_t (&tasot)[ERATASOJEN_LASKUREITA]);

// The competitor the row is ranked by: its record at the lowest level 1..6
// it ran, else the row's athlete.
int Erarivin_Kilpailija(const Kokonaistulosrivi& rivi);
// The competitor takes a position: a result, not disqualified, not outside.
bool Erarivi_Sijoittuu(int karsina);

// The precision of the overall results of a class: its own, else the results
// precision on paper or the printing precision in HTML.
char Eratulosten_Tarkkuus(const Sarja& s, bool html);

// Prints the overall results of the listed final classes (ended by 0 or
// below). The number of athlete rows handled.
int Tulosta_Eratulokset(const std::int16_t* sarjalista);
// A new sheet with the column headings of the class: the general layout and
// that of the formula discipline.
void Tulosta_Eratulosten_Otsikko(std::int16_t sarja, const std::int16_t* tasot);
void Tulosta_Eratulosten_Otsikko_Formula(std::int16_t sarja, const std::int16_t* tasot);
