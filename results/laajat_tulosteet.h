// Extended printouts of chosen classes.
#pragma once
#include <cstdint>

// Prints the relay line-ups of the class from its team list (indexes ended by
// a negative value): per team its line with the start time, then the runners
// of its legs in leg order up to the first leg without one. Members per team
// are the class's legs, in pair-sprint classes its pair-sprint member count.
// Output -1 is the print sink. The number of teams printed; 0 for a class
// without legs or teams, or when the class header stopped the list.
int Tulosta_Viestikokoonpanot(int tuloste, std::int16_t sarja, const std::int16_t* joukkueet);
