// Press text of the results of chosen classes.
#pragma once
#include <cstdint>

// Writes the press text of the classes (ended by -1) to the print sink (-1)
// or an open output file; the competitors written plus one per class, -1
// when out of memory. Not built yet: writes nothing and returns 0.
int Kirjoita_Lehdistotulokset(int tuloste, const std::int16_t* sarjat);
// Asks for a text file and writes the press text of the overall results of
// the listed heat finals (ended by a value below 1); the number of athlete
// rows taken.
int Kirjoita_Erien_Lehdistotulokset(const std::int16_t* sarjat);
