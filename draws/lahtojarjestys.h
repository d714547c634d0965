// Start orders of the classes.
#pragma once
#include <cstdint>

// The start time (ms of day) that the bib has in the class's start order.
std::int32_t Lahtoaika_Numerolle(int numero, int sarja, int jarjestysnumero, int lippu);
