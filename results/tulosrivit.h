// Columns and lines of the result-type printed lists (kinds 21 to 40 and 60:
// results, two-line results, split and lap lists, relay and team lists,
// moose-skiing lists, point accumulations, check lists, rankings and point
// standings, statistics exports). A line is 150 columns of text at fixed
// places; the output is the print sink (TULOSTIN) or an output file's handle.
#pragma once
#include <cstdint>

struct Sarja;

// The ratio shown on the calculation line of the point accumulation (kind
// 30). No computation sets it yet, so it prints as 0.000.
extern double laskennan_suhdeluku;

// The precision of a class's times in lists and pages, printed and HTML
// alike: the class's own, else the print precision [Maali] Tulostustarkkuus.
char Sarjan_Tulostustarkkuus(const Sarja& s);

// The page header with the kind's title (kind 60: none), then the column
// heading line(s) of the kind and, unless [Tulostus] HTMLKehys is set, an
// empty line. An unknown kind gets an empty heading line after the message
// box "Sivunotsikko" / "Puuttuu". `rivi` is the caller's 150-column line
// buffer. The stop flag of the lists: always false.
bool Tuloslistan_Sarakeotsikot(int tuloste, char* rivi, std::uint8_t laji);

// Writes the line(s) of one competitor of the class with the given result
// (time or points x 100, by the kind) and rank; on the printer a page that
// is full first gets a new page with the kind's headings. A competitor
// outside the slots in use gets an empty line. A rank above 32767 counts as
// negative (the calculation line of kinds 30 and 35). Returns 1.
int Tulosta_Kilpailijan_Tulosrivi(int tuloste, char* rivi, std::uint8_t laji, std::int16_t sarja,
                                  std::int16_t kilpailija, std::uint32_t tulos, std::uint16_t sija);

// Builds one line of the kind into `rivi` (150 columns, no end mark)
// without writing it. muunnelma: 0 to 2, the line of a kind with several
// (two-line results, moose skiing, the calculation line of kind 30). Kinds
// outside 20 to 38 and a competitor outside the slots give an empty line.
// Returns the length up to the last visible character.
int Muodosta_Tuloslistan_Rivi(std::int16_t sarja, std::int16_t kilpailija, char* rivi, std::uint32_t tulos,
                              std::int16_t sija, std::uint8_t laji, int muunnelma);
