// The overall results of heat competitions as one HTML page.
#pragma once
#include <cstdint>

// Asks for a file and writes the overall results of the listed final classes
// (ended by a value below 1) as one page; 0 when cancelled or when the layout
// has no columns.
int Kirjoita_Eratulokset_HTML(const std::int16_t* sarjat);
