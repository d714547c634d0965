// Points of track-and-field results: the national points whose coefficients
// the user keeps in [SUL_LAJIT] of the program INI file, and the
// combined-events points of the table built into the program.
//
// Results are in the program's units: centimetres for jumps and throws,
// milliseconds for runs. Callers take a value below 1 as "no points".
#pragma once
#include <cstdint>

// National points of a result of the class's event (its ClassTrack): the
// points; 0 when the power of the formula is not positive; -1 when the event
// has no usable key, its B or C is 0, the base of the power is not positive or
// there is no result.
std::int32_t Laske_SUL_Pisteet(int sarja, std::int32_t tulos);

// Finds the event's key in the NUL-separated key list of [SUL_LAJIT] (ended
// by a second NUL): a key equal to the name, otherwise the first key that
// begins with it (both ignoring case; `pituus` characters of `laji`). Fills
// the coefficient cache from its value. 1 when read, 0 when the value is
// shorter than 16 characters or has fewer than five fields, -1 when no key
// matches. The cache keeps its contents unless 1 is returned.
int Lue_SUL_Kertoimet(const char* avaimet, const char* laji, int pituus);

// Combined-events points of the competitor's result: the points; -11 when no
// row of the table matches the event and sex; -1 when the row's A is 0; -2
// when its C is 0; -3 when the difference in the formula is not positive
// (also for no result).
std::int32_t Laske_IAAF_Pisteet(int karsina, int sarja, std::int32_t tulos);
