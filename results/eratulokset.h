// The printed overall results of heat competitions.
#pragma once
#include <cstdint>

// Prints the overall results of the listed final classes (ended by a value
// below 1); the number of athlete rows handled.
int Tulosta_Eratulokset(const std::int16_t* sarjat);
