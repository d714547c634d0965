// Printed relay results: the list of one relay class, and the line of one
// leg in the leg-time list of a relay team.
#pragma once
#include <cstddef>
#include <cstdint>

#include "racedata/viestijoukkueet.h"

// The result list of a relay or team-sprint class on the print sink: the
// class heading ("Viesti"), the teams with a final result and their leg
// rows, the teams outside the competition, the teams still without a
// result, the status groups and the held-back comments. `lista` is the
// class's ranked member list ended by a negative entry. The number of
// members; -1 when the class could not be begun on the page.
int Tulosta_Viestisarjan_Tulokset(int sarja, const std::int16_t* lista);

// The leg's line of the team's leg rows (row 0 the team) into teksti (koko
// bytes, cut to fit): leg ("YT" for the team), start (" YL" in a mass start),
// finish, leg time (blank when negative), credit, total, penalty count and
// penalty time, separated by TABs. Its length.
int Tee_Osuusrivi(char* teksti, std::size_t koko, int osuus, const Joukkueen_Osuus* rivit, char tarkkuus);
