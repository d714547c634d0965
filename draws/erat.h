// Heats: the lucky losers of a round (Not built yet: picks none), and
// competitors carried into the next round.
#pragma once
#include <cstdint>

// Picks the lucky losers of the heat class's round for the reference class
// into `lista` (at most `enintaan`, ended by -1). Their number; 0 none, -1
// when the heat class is not a skiing class.
int Valitse_Lucky_Looserit(std::uint16_t sarja, std::uint16_t era, std::int16_t* lista, std::int32_t enintaan);

// Copies the competitor into a new record of the class with the bib and lane,
// without its time records (a heat carried into the next round). The new
// slot; -1 a refused duplicate; -2 after "Lisäysvirhe". (Not built yet: the
// flags are not read and duplicates are never refused.)
int Kopioi_Kilpailija_Sarjaan(int karsina, int sarja, int rata, int lippu, int ei_kaksoiskappaleita, int lippu2,
                              int numero);
