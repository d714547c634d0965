// A class ranked by the time over a stretch of the course, from a start
// point (the start or a split point) to an end point (a split point or the
// finish), written as a split-time list printed or into an HTML page.
#pragma once
#include <cstdint>

// " Väliaikakohta 0.0 km - Maali": the stretch's title for the class
// heading; the distances in kilometres, the finish (999 999) as "Maali".
// The text needs 64 bytes. Returns its length.
int Etapin_Otsikko(char* teksti, std::int32_t alku, std::int32_t loppu);

// Computes each competitor's time over the stretch (from the start time
// when alku is the start, else from its passing at alku; to its passing at
// loppu, or to its finish when loppu is the finish), ranks the class and
// writes it: tuloste is TULOSTIN (-1) for the print sink, else an open HTML
// output file. A competitor without a passing at either end is left out.
// Returns the number of competitors written, -1 when the work lists cannot
// be had.
int Tulosta_Valin_Ajat(int tuloste, int sarja, std::int32_t alku, std::int32_t loppu);
