// The operator's own HTML table of chosen competitors (layout OmaHTML).
#pragma once
#include <cstdint>

// Writes a page with a table of the competitors of the list (ended by a
// negative entry; the first one's class gives the column headings) by the
// layout [OmaHTML] into the open output file, which the caller closes: 1.
// Without layout columns the file is closed here and "Ei määritetty
// tietosarakkeita" shown: 0.
int Kirjoita_Oma_HTML_lista(int tiedosto, const std::int16_t* kilpailijat);
