// Times as text and text as times.
#pragma once
#include <cstdint>

// Reads a typed time ("11.01.30,0", "1:02:03") at a precision code ('=', '>', '?', '@').
std::int32_t Lue_Aika_Tekstista(const char* teksti, char tarkkuus);
