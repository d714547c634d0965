// Track-and-field attempts kept in the competitor record's tail.
#pragma once
#include <cstdint>

// YRITYKSIA_ENINTAAN: room for the attempt results of one competitor.
#include "racedata/tuloslaskenta.h"

// No competitor found by the turn-order queries.
constexpr int EI_KILPAILIJAA = 0xFFFF;

// Copies the values of all the class's attempts (marked or not) into the
// array (room for YRITYKSIA_ENINTAAN), largest first; the number copied.
// Only attempt 1 when the class has fewer than 2 attempts; 0 outside the
// jumps and throws. The ranking compares two lists place by place.
int Lajittele_Yritykset(int karsina, std::int32_t* tulokset);
// The jumps made at the bar height: misses and clearances, passes not
// counted; 0 when the height is not among the athlete's.
int Yritykset_Korkeudella(int karsina, std::int32_t korkeus);
// The misses over all bar heights.
int Epaonnistuneet_Yritykset(int karsina);
// Clears all attempt words of the competitor: 8 in the result events, 16 in
// the vertical jumps, 0 (nothing done) in other events.
int Tyhjenna_Yritykset(int karsina);
// Records attempt 1..3 at the bar height (1..1023 cm) with a mark (1..3) as
// the jumper takes it: a height other than the newest becomes the newest word
// (the oldest dropping out of a full record). 0 when recorded; 4 when the
// jumper is out already; 1, 2 or 3 when the height was settled at that
// attempt (3: attempt 3 is marked); 11, 12 or 13 when another attempt is due
// (10 + the one due), nothing changed. A miss that makes three in a row sets
// "Yritykset täynnä", a clearance puts the height in Totaltime. -1 for a
// competitor outside the bar events or values that do not fit.
int Kirjaa_Korkeusyritys(int karsina, int korkeus, int yritys, int merkki);
// Sets the mark (0..3) of attempt 1..3 at the bar height (1..1023 cm) as
// another PC has it, whatever was there: a height not tried yet becomes the
// newest word. A miss that makes three in a row sets "Yritykset täynnä".
// The best cleared height after it; -1 for values that do not fit or a
// competitor outside the bar events.
int Aseta_Korkeusyritys(int karsina, int korkeus, int yritys, int merkki);
// The jumper's state at the bar height in the low 16 bits and the misses in
// a row in the high 16 bits: 1 attempt 1 due (no heights, a height above the
// newest or not among them), 2 attempt 2 due, 3 attempt 3 due, 4 cleared, 6
// passed, 7 three misses there; 4 alone when out, 5 alone when all 16 words
// are filled without the height. -1 outside the bar events.
int Korkeuden_Tilanne(int karsina, int korkeus);
// By the latest mark at the height: 1 or 2 after a miss at attempt 1 or 2,
// -1 after a miss at attempt 3, 4 after a pass or a clearance; 0 with no
// marks or a height not among the athlete's.
int Korkeuden_Virheyritykset(int karsina, int korkeus);
// The number (1-based) of the first of the class's attempts without a mark;
// the attempt count when all are marked; 0 when the count is 0 or outside
// the jumps and throws.
int Seuraava_Yritysnumero(int karsina);
// The athlete of the class first in turn n: the lowest Lane among those
// still in (no "Yritykset täynnä", no "Ei lopputulosta") whose next attempt
// is at most n, equal lanes to the lower slot. EI_KILPAILIJAA when none.
int Hae_Seuraava_Suorittaja(int sarja, int n);
// The athlete after the given one in turn n: of those still in with a higher
// Lane, the first in slot order whose next attempt is below n at once, else
// the lowest lane whose next attempt is n (any when n < 1), equal lanes to
// the later slot. EI_KILPAILIJAA when none.
int Hae_Seuraava_Vuorossa(int karsina, int n);
// The next jumper at the bar height among those still in: the smallest
// Korkeuden_Virheyritykset, then the lower Lane, then the lower slot. A
// jumper with three misses there has no turn. EI_KILPAILIJAA when none or
// when everyone left has settled the height.
int Hae_Seuraava_Hyppaaja(int sarja, int korkeus);
// The athlete still in with the fewest misses at the height (a settled height
// counts 4; three misses there only while nobody else is found), equal
// values to the lower Lane and on equal lanes to the later slot.
// EI_KILPAILIJAA when none.
int Vahiten_Virheita_Korkeudella(int sarja, int korkeus);
// The athlete after the given one in a track heat: the lowest Lane (below
// 255) at least the given one's among the others without "Ei lopputulosta";
// else the lowest lane below it whatever the status; else the given one.
int Hae_Seuraava_Jarjestyksessa(int sarja, int karsina);

// The points of a result by the class's formula (national table or combined
// events); 0 when it earns none.
int Tuloksen_Pisteet(int karsina, int sarja, std::int32_t tulos);

// Records attempt n (1..the class's attempt count, at most 8) of a jump or
// throw: the result in cm (0..65535), the mark (MERKKI_...) and the wind in
// m/s (kept in whole tenths, -819.2..819.1). The last attempt of the class with a mark sets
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
