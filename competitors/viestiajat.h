// Times of relay legs: a time of a relay team's member is a changeover that
// ends one leg and starts the next. Both operations run on the user-interface
// thread; called from another thread (a reader accepting a tag at once) the
// whole call is handed over to it as the intake hands its work
// (Luovuta_Kayttoliittymalle) and its result is waited for; a wait that ends
// early gives 0 and the call still runs in its turn.
#pragma once
#include <cstdint>

struct Ruutuaika;

// A finish that came with the bib or tag of a team's record or runner
// (karsina) of `sarja` (the team class or a leg class). Finds the leg the
// time ends; when that is not the competitor's own leg the operator chooses
// (No also gives the time-list row to the runner of the found leg). Ends the
// leg, gives the team its finish (the anchor) or its changeover split, starts
// the next leg and, with [Oletus] Viestintunnistekierto, moves the tags on.
// `valo`: the indicator light to set red on failure (-1 none).
// TLAJI_MAALIAIKA, TLAJI_VANHA_MAALIAIKA_PAREMPI (the same changeover again),
// TLAJI_EI_URHEILIJAA or TLAJI_KAYTTAJAN_TOIMENPIDE (Cancel).
int Kirjaa_Osuuden_Maaliaika(int karsina, std::int32_t aika, int sarja, int valo, Ruutuaika* rivi);
// A changeover of the team as a whole (any record of the team, the team
// class): the first open leg ends, the next starts; asks nothing.
// TLAJI_VALIAIKA, TLAJI_VANHA_MAALIAIKA_PAREMPI or TLAJI_EI_URHEILIJAA.
int Kirjaa_Vaihtoaika(int karsina, std::int32_t aika, int sarja);
// The team record's changeover split at the relay distance `matka`: set to
// the time, or with a time below 1 removed (the removal sent while records
// are shared); either way announced with the split point's index `piste`.
void Uusi_Vaihtoaika(int joukkue, std::int32_t matka, std::int32_t aika, int piste);
