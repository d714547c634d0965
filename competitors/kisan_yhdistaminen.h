// Merging another race file of the current version into the race that is
// open: its classes missing here are created, its competitors added into the
// classes of the same code, and their split times read from its split-time
// file.
#pragma once

#include "platform/types.h"

// Merges the race file at the path into this race, after asking whether an
// athlete found in both races is added again. 0 when the merge ran (the
// counts are shown); -1 the file cannot be opened or is of another version;
// -2 it has at least as many classes as the class table holds; -3 no
// classes; -4 damaged, or more competitor slots than this table has; -5 no
// memory; -6 a class could not be created. The race is unchanged after every
// failure but -6, which keeps the classes created before it. Every failure
// of the file is told to the operator over the window.
int Yhdista_Toinen_Kisa(HWND ikkuna, const char* polku);
