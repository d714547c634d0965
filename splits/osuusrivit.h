// One relay team's row in the standings after a leg: the team with its
// place and time through the leg, and the member who ran that leg.
#pragma once
#include <cstdint>

// Room a text row needs: 80 columns and a NUL.
inline constexpr int OSUUSRIVIN_LEVEYS = 80;

// The text row of the team (its record slot) after leg osuus into rivi
// (OSUUSRIVIN_LEVEYS + 1 bytes): place "%3d", the team's name (its club when
// the name is shorter than 2 characters) from column 5, its time through the
// leg ending at column 35, the leg member's class code at 37, name at 45,
// result ending at 73 and class place "%d." at 75. Times at the result
// precision. Returns the length up to the last visible character (the row is
// ended there); 0, and an empty row, when the team or its member of that leg
// cannot be found.
int Osuusrivi_Tekstina(int sarja, char* rivi, int joukkue, std::int32_t aika, int sija, int osuus);
