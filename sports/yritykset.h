// Track-and-field attempts kept in the competitor record's tail.
#pragma once
#include <cstdint>

// Room for the attempt results of one competitor.
constexpr int YRITYKSIA_ENINTAAN = 8;

// Copies the competitor's attempt results into the array (room for
// YRITYKSIA_ENINTAAN), best first; the number copied.
int Lajittele_Yritykset(int karsina, std::int32_t* tulokset);
// The jumps made or failed at the bar height (passes not counted).
int Yritykset_Korkeudella(int karsina, std::int32_t korkeus);
// The failed jumps over all heights.
int Epaonnistuneet_Yritykset(int karsina);
// Clears all attempt words of the competitor: 8 in the result events, 16 in
// the vertical jumps, 0 (nothing done) in other events.
int Tyhjenna_Yritykset(int karsina);
