// Extended printouts of chosen classes.
#pragma once
#include <cstdint>

// Prints the relay line-ups of the class from its team list (indexes ended by
// a negative value) to the print sink (-1); the list entries handled.
// Not built yet: prints nothing and returns 0.
int Tulosta_Viestikokoonpanot(int tuloste, std::int16_t sarja, const std::int16_t* joukkueet);
