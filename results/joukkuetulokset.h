// Team totals of club and team classes, and an athlete's total over part classes.
#pragma once
#include <cstdint>

// The team's total from its members; tyolista has room for every slot in
// use + 2. The number of member positions visited.
int Laske_Joukkueen_Tulos(int karsina, std::int16_t* tyolista);
// The athlete's total over the part classes of the total class with class
// id `luokka`; the number of part results used.
int Laske_Urheilijan_Kokonaistulos(int karsina, std::uint16_t luokka);
