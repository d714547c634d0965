// One relay team's HTML row in the standings after a leg, by a line layout.
#pragma once
#include <cstdint>

struct Rivimalli;

// The place given to a team that has no place in the standings.
inline constexpr int OSUUSRIVI_EI_SIJAA = -777;

// The row of the team (its record slot) after leg osuus into the output
// file: a cell per layout column, of the leg's runner where the column is a
// member column, else of the team (time `aika` through the leg, place `sija`,
// OSUUSRIVI_EI_SIJAA none; its gap to `karkiaika`). Race data is escaped.
// Returns the bytes written after the row's opening tag (2 for a layout
// without columns); 0, with nothing written, when the team or its runner of
// that leg cannot be found.
int Kirjoita_Joukkueen_Osuusrivi(int tiedosto, int sarja, int joukkue, std::int32_t aika, int sija, int osuus,
                                 const Rivimalli* malli, std::int32_t karkiaika);
