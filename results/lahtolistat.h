// Printed start lists of chosen classes.
#pragma once
#include <cstdint>

// Prints the start lists of the classes (ended by 0xFFFF) in the copies with
// the start-list kind (0: Startlistmodel); with kilpailijoita the list holds
// the competitors of one class instead. The number of lines printed.
// Not built yet: prints nothing and returns 0.
int Tulosta_Lahtolistat(const std::uint16_t* lista, int kopiot, std::uint8_t laji, int kilpailijoita);

// One class's start list from the ordered list (count entries at most, ended
// by a negative entry) to the print sink (-1) or an open output file; start
// place '*' lists every start place. Marks the class's start list printed.
// The number of competitor lines.
int Tulosta_Sarjan_Lahtolista(int tuloste, std::uint8_t laji, std::int16_t sarja, const std::int16_t* lista,
                              char lahtopaikka, std::int32_t maara);
