// The entry lists as HTML pages, written through a line layout.
#pragma once
#include "platform/types.h"

// The entries of the race as an HTML page by the layout of the settings
// section `osio`: variant 0 by bib, 1 by club, 2 by class, 3 by country or
// district code. Returns 0.
int Kirjoita_Ilmoittautumistilanne_Html(HWND omistaja, int variantti, const char* osio);
