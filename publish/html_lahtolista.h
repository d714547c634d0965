// The HTML start list of chosen classes into an open output file.
#pragma once
#include <cstdint>
#include <cstdio>

// Writes the start list of the classes (ended by -1) into the file. 0.
// Not built yet: writes nothing.
int Kirjoita_Lahtolista_HTML(std::FILE* tiedosto, int tapa, const std::int16_t* sarjalista, int a, int b, int c);
