// The relay standings after a leg as an HTML page: one table, a heading row
// and the standing teams of each class.
#pragma once
#include <cstdint>
#include <vector>

#include "results/osuustilanne.h"

// Writes the page of the listed teams (slots of any relay classes, ended by
// a negative entry) after leg `osuus` by the layout of the section
// Osuustilanne: classes in class order, placed teams first, then those
// without a summed time, without a place. *tiedosto may become another file
// (the page frames of [Tulostus] HTMLKehys); the caller closes what it holds.
// The rows written; 0 for a leg below 1 or when a team's runners cannot be
// gathered (the page is then closed after the rows so far); -1 when the
// layout has no columns (nothing written).
int Kirjoita_Osuustilanne_HTML(int* tiedosto, const std::int16_t* joukkueet, int osuus);

// One team's row of the page as handed to the row writer: its time (0 for
// none), place (-777 for none) and the leader time its difference is
// measured from (86 400 001, no best time, when there is none to show).
struct Osuustilanteen_HTML_Rivi {
  std::int16_t joukkue;
  std::int32_t aika;
  int sija;
  std::int32_t karkiaika;
};
// The rows of a class's sorted standings in page order: the teams with a
// summed time, placed, then those without one.
std::vector<Osuustilanteen_HTML_Rivi> Osuustilanteen_HTML_Rivit(const std::vector<Osuustilannerivi>& rivit);
