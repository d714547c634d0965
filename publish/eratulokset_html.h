// The overall results of heat competitions as one HTML page: a table per
// class (or one shared by consecutive classes of the same width) laid out by
// the line layout "Sprint_HTML", a column group per heat level run.
#pragma once
#include <cstdint>

struct Rivimalli;

// Field number of the layout column that stands for the heat levels.
inline constexpr int ERATULOS_KENTTA_TASOT = 210;

// The number of table columns of the class: the layout's own columns (an
// appended column 'A' adds none) and, in the level column, per run level
// (tasot: counters by heat level) the value with its own place and gap
// cells, repeated for each part class of a level made of parts.
int Laske_Erasarakkeet(const Rivimalli* malli, int sarja, const std::int16_t* tasot);

// The class title row and the column heading row of the class's table; the
// title comes from the class of the first level (ensimmainen). numeroidut:
// the parts of a level are headed "Veto 1", "Veto 2" ... and "Yht." instead
// of their class codes. Return the column count.
int Kirjoita_Eratulosten_Otsikko_HTML(int tiedosto, int ensimmainen, int sarja, const Rivimalli* malli,
                                      const std::int16_t* tasot, int sarakkeita, int numeroidut);
// The same for formula classes: the class name and "Kokonaistulokset" as the
// title; the column count is computed here.
int Kirjoita_Eratulosten_Otsikko_HTML_Formula(int tiedosto, int sarja, const Rivimalli* malli,
                                              const std::int16_t* tasot, int numeroidut);

// Asks for the file and writes the overall results of the chosen final
// classes (list ended by a value below 1). The number of athlete rows
// written; 0 when the file was not chosen, when it could not be made or
// written (told in a box), or when the layout has no columns.
int Kirjoita_Eratulokset_HTML(const std::int16_t* valitut);
