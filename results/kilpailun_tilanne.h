// The race status table: one line per class with its first start, entrants,
// results and the count of each status, then the totals of the race.
#pragma once

#include "platform/types.h"

// With a dialog, adds the lines (columns split by TABs) to its list box
// `lista`; without one, prints the table on the print sink. Classes whose
// code begins with "XX" and crew and virtual classes are left out. Also
// counts the free competitor slots anew into `poistettuja` and puts a relay
// class whose type does not match its leg number right (a team class with a
// leg number becomes a leg class, a leg class without one a team class),
// counted and shared as a class change. Returns the number of class lines.
int Kilpailun_Tilanne(HWND dialogi, int lista);
