// The split-time file ".VAJ" beside the race file (its path is
// Valiaikatiedoston_Polku in racedata/kisatiedosto.h): split points, shooting
// places and every competitor's time records, one fixed-column text line each.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/system.h"

// The file could not be written; an old file of that name stays as it was.
constexpr int VALIAIKATIEDOSTO_EI_ONNISTUNUT = -2;

// Writes the file through a temporary file that replaces the old one only
// when wholly written. The number of lines written; -1 when there was nothing
// to write (an old file is deleted); VALIAIKATIEDOSTO_EI_ONNISTUNUT.
int Kirjoita_Valiaikatiedosto(const char* kisatiedosto);
// Reads the file beside the race file, which was of the given version (0 also
// for a race merged in), and applies every line; the number of lines that
// named a class, point or competitor. 0 when there is no file.
int Lue_Valiaikatiedosto(const char* kisatiedosto, int versio);
// Reads the file beside another race's file just merged into this race: a
// competitor line reaches only the slots in `karsinat` (the records merged,
// found by class, bib and leg as above), a class line only the classes whose
// entry in `uudet_sarjat` (by class index) is non-zero. This race's own
// records, split points and tag list stay as they were. The number of lines
// applied; 0 when there is no file.
int Lue_Yhdistetyn_Kisan_Valiajat(const char* kisatiedosto, const std::vector<std::int16_t>& karsinat,
                                  const std::vector<char>& uudet_sarjat);

// A line whose distance text is no distance (two decimal separators), or a
// split point at the finish or beyond: nothing of the line is applied.
constexpr int VALIAIKARIVI_MATKA_EI_KELPAA = -3;

// One competitor line: the competitor's slot, or -1 when the line names none,
// or VALIAIKARIVI_MATKA_EI_KELPAA.
int Lue_Valiaikarivi(int sarja, char* rivi, int pituus);
// One split-point line: 0, or -1 for a class below 1, a point that cannot be
// had or a line without a channel (the point then stays without one), or
// VALIAIKARIVI_MATKA_EI_KELPAA.
int Lue_Pisterivi(int sarja, char* rivi, int pituus);
