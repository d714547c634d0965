// The virtual-class file ".ESR" beside the race file: memberships of
// combined classes.
#pragma once
#include <cstdint>
#include <vector>

// Writes the memberships, rewriting the file through a temporary one. The
// number of lines written; -1 when nobody has a membership (an old file is
// removed) or when the file cannot be written (an old file stays as it was;
// the operator is told).
int Kirjoita_Lisasarjatiedosto(const char* kisatiedosto);
// Restores the memberships; the number of lines taken (0 without a file).
// Lines of a class or bib the race does not have are skipped.
int Lue_Lisasarjatiedosto(const char* kisatiedosto);
// Reads the file beside another race's file just merged into this race: a
// line reaches only the slots in `karsinat` (the records merged), so this
// race's own competitor of the same class and bib keeps its memberships.
int Lue_Yhdistetyn_Kisan_Lisasarjat(const char* kisatiedosto, const std::vector<std::int16_t>& karsinat);
// Sets the competitor's memberships from a comma-separated list of class
// codes (field 25): out of every combined class first, then into each listed
// one. The number of classes it was added to.
int Aseta_Kilpailijan_Lisasarjat(int karsina, const char* teksti);
