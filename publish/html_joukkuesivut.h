// Team, relay and pair result pages: one HTML page of the chosen classes
// whose results are team results, in one of three forms sharing one page
// skeleton (page head, table, class rows, team rows, summaries, page end).
#pragma once
#include <cstdint>

// Team and relay classes by the single layout OmaHTML: each team's result
// row followed by its leg rows. Class list ended by a value of 0 or below.
// The team rows written, -1 when a work list cannot be had.
int Kirjoita_Joukkuekisat_HTML(int* tiedosto, int listalaji, const std::int16_t* sarjalista);

// Team and relay classes by the two-section layouts Joukkuetulos_rivi and
// Viejatulos_rivi: a team grid beside member rows. 0, or -2 / -3 when a
// work list cannot be had.
int Kirjoita_Joukkuetulokset_HTML(int* tiedosto, int listalaji, const std::int16_t* sarjalista);

// The start-list page of team line-ups with club logos: relay classes show
// their legs, team-total classes and athletics relays their team size, by
// the two-section layouts Joukkue_rivi and Vieja_rivi; other classes of the
// list (ended by 0 or a negative entry) are passed over. Each class written
// is marked drawn. The number of teams listed; 0 after the message for a
// layout without columns; -2 / -3 when a work list cannot be had.
int Kirjoita_Joukkuekokoonpanot_HTML(int* tiedosto, int listalaji, const std::int16_t* sarjalista);

// Pair and group classes by PariHTML and UrheHTML. The pair rows written,
// -1 when a work list cannot be had.
int Kirjoita_Paritulokset_HTML(int* tiedosto, const std::int16_t* sarjalista);

// The list kind of the pair page.
inline constexpr int LISTALAJI_PARIT = 41;
