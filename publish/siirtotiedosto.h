// The transfer file: one delimited line per competitor of the chosen classes,
// in result order, in the columns of the current import definition
// (racedata/tuontimaarittely.h), so that another system, or this one through
// the competitor import, can read it back.
#pragma once
#include <cstddef>
#include <cstdint>

// Room for any transfer line: every column at its longest value, quoted, with
// each character doubled.
constexpr std::size_t SIIRTORIVIN_KOKO = 8192;

// Writes the competitors of the classes (indexes ended by the first value of
// 0 or below) to the file through a temporary file: in each class from the
// first in result order that has a final outcome to the end of the list, and
// with the definition's `All` then the others, each competitor once. Each
// line ends in the print line end. The number of lines; -1 when the file
// could not be written (an old file of that name stays as it was).
int Kirjoita_Siirtotiedosto(const std::int16_t* sarjalista, const char* polku);

// One transfer line of the competitor of the slot, without its line end, at
// the precision code, into a buffer of `koko` bytes (cut there, always
// terminated). A text column is quoted when the definition has a quote
// character, a quote inside it doubled; in a column without quotes the
// delimiter and the quote become blanks; control characters always do. The
// length, or -1 for a slot without a competitor.
int Muotoile_Siirtorivi(int karsina, char* rivi, std::size_t koko, char tarkkuus);
