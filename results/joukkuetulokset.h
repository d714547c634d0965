// Team totals of club and team classes (kind 1), and an athlete's total over
// the part classes of a total class (kind 2). Both sum by the class's summing
// code: results, points, placing points, result points or the spread.
#pragma once
#include <cstdint>

// One part result of an athlete's total; an empty row holds class and slot -1.
struct Osatulosrivi {
  std::int32_t Tulos;
  float Pisteet;
  std::int16_t Sarja;
  std::int16_t Karsina;
};
// Rows of an athlete's total.
constexpr int OSATULOKSIA_ENINTAAN = 32;

// The team record's total from the members that share its team key; the
// work list has room for every slot in use + 2. The number of member
// positions visited.
int Laske_Joukkueen_Tulos(int karsina, std::int16_t* tyolista);
// Computes every team of the team class, lists them in result order ended
// by -1 (room for every slot + 2) and places them; *suurin gets the largest
// member count. The number of teams, -1 when no memory (nothing changed).
int Laske_Sarjan_Joukkuetulokset(int sarja, std::int16_t* lista, int* suurin);
// The athlete's total over the part classes of the total class with class
// id `luokka`; the number of part results used (at most Teamsize and 32).
int Laske_Urheilijan_Kokonaistulos(int karsina, std::uint16_t luokka);
// Computes the listed competitors (ended by a negative entry) of a total
// class, ends the list with -1 and places it; the count, -2 when the class
// is not of kind 2.
int Laske_Osakilpailuiden_Tulokset(int sarja, std::int16_t* lista);
// The spread in ms of n results, taken from the slot list when one is given,
// else from the rows; a negative slot ends them early.
std::int32_t Laske_Tulosten_Hajonta(int n, const Osatulosrivi* rivit, const std::int16_t* lista);
