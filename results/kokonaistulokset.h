// Overall results of a heat competition: one row per athlete (or pair-sprint
// team) with the athlete's record in every round, and the class of overall
// results built from them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "racedata/vertailut.h"

// Rounds by heat level: 0 (unused), 1 qualification .. 6 final, 7 (unused).
inline constexpr int KOKONAISTULOSKIERROKSIA = 8;

#pragma pack(push, 1)
// One round of a row; a round the athlete did not run has result 86 400 001,
// position 9999 and slot -1.
struct Erakierros {
  std::uint32_t Flags;      // status word of the athlete's record in the round
  std::int32_t Totaltime;   // its result
  std::int16_t Rank;        // its position
  std::int16_t karsina;     // its competitor slot
};
struct Kokonaistulosrivi {
  std::uint32_t fiskoodi;   // the FIS code read as a number
  std::uint32_t varattu;
  Erakierros kierros[KOKONAISTULOSKIERROKSIA];
  std::int16_t finaali;     // Heat of the final run; 9999 none
  std::int16_t urheilija;   // slot of the first record found; -1 ends the array
  std::int16_t varattu2;
  std::int16_t sarja;       // the athlete's class first in race order
};
#pragma pack(pop)
static_assert(sizeof(Erakierros) == 12);
static_assert(sizeof(Kokonaistulosrivi) == ERAKOKONAISRIVI_KOKO);
static_assert(offsetof(Kokonaistulosrivi, kierros) == 8 && offsetof(Kokonaistulosrivi, finaali) == 104 &&
              offsetof(Kokonaistulosrivi, urheilija) == 106 && offsetof(Kokonaistulosrivi, sarja) == 110);

// Collects the rows of the heat competition of `sarja` into `rivit` (room for
// `kapasiteetti` rows), counting each record seen by its heat level in
// `tasot` (8 entries, cleared first). The number of rows.
int Keraa_Erien_Tulokset(std::int16_t sarja, int kapasiteetti, Kokonaistulosrivi* rivit, std::int16_t* tasot);
// Builds or updates the class of overall results of each chosen final class
// (list ended by a value below 1). 0.
int Tee_Kokonaistulossarjat(const std::int16_t* valitut);
// Adds the pair-sprint teams of the final's team class to the overall class.
// The number of rows.
int Lisaa_Parisprintin_Kokonaistulokset(std::uint16_t kokonaissarja, std::uint16_t finaali, int kapasiteetti);
