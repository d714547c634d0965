// Relay teams from a delimited text file: one team a line, with its class,
// number, name, nation, entry fee and each leg's runner and finish time.
// The current import definition gives the delimiter, Header, lines and
// spaces; its column list is not used.
#pragma once
#include "platform/types.h"

// Reads the file into the race. A line's fields, split at the delimiter, at
// TAB and at "    a" (an empty field is missing):
//   1 class code, 2 team number (below 1: a new one), 3 team name and club,
//   4 suffix of the name, 5 nation, 6 entry fee, then for each leg the
//   runner's name and the leg's finish time, counted from the team's start.
// A missing class is made a relay class of (fields - 5) / 2 legs with its leg
// classes; record 0 stays as it was. A class code that names no class, or
// a class that takes no teams, passes the line over. A leg after a missing or later time, or with a negative
// one, gets no finish and no result; a time of 0 is none. The team gets its
// result from the last leg only. Cut
// lines, passed-over lines and legs without a result are noted in the report
// list (nullptr: none).
// The number of lines read, the header included; -1 when the file is missing
// ("Tiedosto puuttuu/ei löydy"), a line has 21 fields or more, or a team
// cannot be composed.
int Tuo_Viestijoukkueet_Tiedostosta(HWND ikkuna, const char* polku, HWND raporttilista, int = 0);
