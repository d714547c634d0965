// Club standings of a class. (Not built yet: prints nothing.)
#pragma once
#include <cstdint>

// The club standings of the class from its ranked slot list (ended by a
// negative entry) to the output file, or the print sink with -1.
void Tulosta_Seuratilanne(int tuloste, std::uint16_t sarja, const std::int16_t* lista);

struct Rivimalli;
// The club standings of the class as HTML table rows by the layout (an
// optional leading position layout, the span of the rows). (Not built yet:
// writes nothing.)
void Kirjoita_Seuratilanne_HTML(int tiedosto, int sarja, const std::int16_t* lista, const Rivimalli* malli,
                                int sijamalli, int sarakkeita);

// The team-results printout of a team class: each team with its member rows,
// the teams outside the competition and the incomplete ones in groups of their
// own. `rivi` is the caller's list line buffer, `lista` has room for every
// slot + 2. The number of team lines printed (with the warning lines).
// (Not built yet: prints nothing and returns 0.)
int Tulosta_Joukkuetulokset(char* rivi, std::uint16_t sarja, std::int16_t* lista);
