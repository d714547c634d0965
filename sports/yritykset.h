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

// The points of a result by the class's formula (national table or combined
// events); 0 when it earns none.
int Tuloksen_Pisteet(int karsina, int sarja, std::int32_t tulos);

// Records attempt n (1..the class's attempt count, at most 8) of a jump or
// throw: the result in cm (0..65535), the mark (MERKKI_...) and the wind in
// m/s (kept in whole tenths). The last attempt of the class with a mark sets
// "Yritykset täynnä"; an attempt recorded empty clears its slot. Rounds
// becomes the last attempt made, the points follow the best, and the change
// counter rises. The best valid result after it (the caller stores it as the
// result); -1 and nothing changed for another event or values that do not fit.
int Kirjaa_Yritys(int karsina, int n, int tulos, int merkki, double tuuli);
// True when one of the first three characters of the text is an attempt mark
// ("-", ".", "=", "0", "O", "o", "X", "x").
bool On_Yritysmerkki(const char* teksti);
// Sets the three marks at the bar height (1..1023 cm) from the first three
// characters of the text: "-", "." or "=" passed, "0", "O" or "o" cleared,
// "X" or "x" a miss, anything else no mark. A height not tried yet becomes
// the newest word (the oldest drops out of a full record). 0; -1 for a
// competitor outside the bar events or a height that does not fit.
int Aseta_Korkeusyritykset_Tekstista(int karsina, int korkeus, const char* teksti);
// Removes the bar height: the older words move up and the last becomes 0.
// Its former index; -1 when it is not among the filled words, -2 when all 16
// are filled without it.
int Poista_Korkeus(int karsina, int korkeus);
// The misses in a row counted back from the latest bar attempt: a clearance
// stops the count, passes neither count nor stop it; the count stops after a
// height word once it is above 2.
int Perakkaiset_Virheyritykset(int karsina);
