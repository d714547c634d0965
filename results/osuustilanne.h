// Relay standings after a leg: each listed team's summed leg results
// through the leg, ordered and placed, printed as a list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "racedata/vertailut.h"

// One team's standing (the 18-byte rows of Vertaa_Tilannerivit).
#pragma pack(push, 1)
struct Osuustilannerivi {
  std::int32_t summa;   // Totaltime of the runners of legs 1..n with a final result
  std::int32_t toinen;  // the second sort value: 0
  std::int32_t matka;   // the Distance of the classes of the runners counted
  std::uint16_t tila;   // status order: 1 result, 3 DNF/CSP, 4 DSQ, 5 DNS, 6 NPS, 2 outside, 0 other
  std::int16_t joukkue; // the team record's slot
  std::uint16_t sarja;
};
#pragma pack(pop)
static_assert(sizeof(Osuustilannerivi) == TILANNERIVI_KOKO);
static_assert(offsetof(Osuustilannerivi, matka) == 8 && offsetof(Osuustilannerivi, tila) == 12 &&
              offsetof(Osuustilannerivi, joukkue) == 14 && offsetof(Osuustilannerivi, sarja) == 16);

// The sorted rows of the teams (slots) of the class after leg `osuus` of its
// `osuuksia`. False when a team's runners cannot be gathered (not exactly
// one record for the team and each leg).
bool Kokoa_Osuustilanne(int sarja, const std::vector<std::int16_t>& joukkueet, int osuus, int osuuksia,
                        std::vector<Osuustilannerivi>* rivit);
// The places of the sorted rows: rows equal by status, distance and times
// share a place, the next one takes its position (1, 1, 3).
std::vector<int> Osuustilanteen_Sijat(const std::vector<Osuustilannerivi>& rivit);

// Prints the class's standings after leg `osuus` from its teams (slots ended
// by a negative entry) to the print sink: teams without a summed time are
// left out. The number of teams listed; 0 when nothing was printed (more
// than 20 legs, a leg outside 1..legs, an empty list, a team that cannot be
// gathered).
int Tulosta_Osuustilanne(std::uint16_t sarja, const std::int16_t* joukkueet, std::int16_t osuus);
