// Printed start lists of chosen classes.
#pragma once
#include <cstdint>

// Prints the start lists of the classes (ended by 0xFFFF) in the copies with
// the start-list model; with kilpailijoita the list holds competitors. 0.
// Not built yet: prints nothing.
int Tulosta_Lahtolistat(const std::uint16_t* sarjalista, int kopiot, int malli, int kilpailijoita);
