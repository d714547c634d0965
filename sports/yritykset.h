// Track-and-field attempts kept in the competitor record's tail.
#pragma once
#include <cstdint>

// YRITYKSIA_ENINTAAN: room for the attempt results of one competitor.
#include "racedata/tuloslaskenta.h"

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
// Records the mark (0..3) of attempt 1..3 at the bar height (1..1023 cm) of a
// vertical jumper: a height not tried yet becomes the newest word. The best
// cleared height after it; -1 for an attempt that cannot be recorded or a
// competitor outside the high jump and pole vault.
// (Until the scoring of vertical jumps is built, the least a received
// attempt needs.)
int Kirjaa_Korkeusyritys(int karsina, int korkeus, int yritys, int merkki);
