// One relay team's row of the standings after a leg: a text line for printed
// lists and an HTML table row driven by a line layout.
#pragma once
#include <cstdint>

struct Rivimalli;

// The team's text row into `rivi` (room for 150 columns, no end mark): its
// place, name, time through the leg, then the leg's runner with its class,
// result and place; 80 columns, blank-filled. The length up to the last
// character above blank; 0 when the team cannot be gathered.
int Osuusrivi_Tekstina(int sarja, char* rivi, int joukkue, std::int32_t aika, int sija, int osuus);

// The team's HTML row by the layout to the output file, with the leader's
// time for the difference cell (sija -777 = no place). Bytes written; 0
// when the team cannot be gathered.
int Kirjoita_Joukkueen_Osuusrivi(int tiedosto, int sarja, int joukkue, std::int32_t aika, int sija, int osuus,
                                 const Rivimalli* malli, std::int32_t karkiaika);
