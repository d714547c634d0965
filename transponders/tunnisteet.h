// Tag readers and the tag-to-bib register.
#pragma once
#include "platform/types.h"

// Loads the tag-to-bib register; the number of rows read (below 2 = unusable).
int Lue_Tunnisterekisteri(HWND ikkuna, const char* polku);
// The bib that the tag-to-bib register gives the tag text, or -1 when the
// tag is not in it.
int Etsi_Tunnisteen_Numero(const char* tunniste);
