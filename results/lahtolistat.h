// Printed start lists of chosen classes.
#pragma once
#include <cstdint>

// Prints the start lists of the classes (ended by 0xFFFF) in the copies with
// the start-list kind (0: Startlistmodel); with kilpailijoita the list holds
// the competitors of one class instead. The number of lines printed.
// Not built yet: prints nothing and returns 0.
int Tulosta_Lahtolistat(const std::uint16_t* lista, int kopiot, std::uint8_t laji, int kilpailijoita);

// The whole race in start-time order from `alku` to `loppu` (ms) for the
// start place ('*' every one); the competitors printed.
int Tulosta_Lahtoajoittain(std::int32_t alku, std::int32_t loppu, char lahtopaikka);
// The competitors by bib from the first to the last bib, free bibs shown as
// start slots at the interval (s); the competitors printed.
int Tulosta_Numeroittain(std::int32_t ensimmainen, std::int32_t viimeinen, int vali, char lahtopaikka);
// A class's start list with an empty line between draw groups and pairs;
// the competitors printed.
int Tulosta_Sarjan_Lahtolistarivit(int tuloste, std::uint8_t laji, std::int16_t sarja, const std::int16_t* lista,
                                   std::int32_t maara);
