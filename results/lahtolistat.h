// Printed start lists of chosen classes.
#pragma once
#include <cstdint>

// Prints the start lists of the classes (ended by 0xFFFF) in the copies with
// the start-list kind (0: Startlistmodel); with kilpailijoita the list holds
// the competitors of one class instead. The number of lines printed.
// Not built yet: prints nothing and returns 0.
int Tulosta_Lahtolistat(const std::uint16_t* lista, int kopiot, std::uint8_t laji, int kilpailijoita);
