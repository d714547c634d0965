// The club standings of a class as rows of an HTML result table.
#pragma once
#include <cstdint>

struct Rivimalli;

// The club standings of the class (its ranked slot list, ended by a negative
// entry) as HTML table rows by the layout: a heading row, a row per group and
// with [Tulostus] Seurakisaerittely the counted members' rows. `sijamalli`
// above 0 is the span of a leading position column; `sarakkeita` the span of
// the rows. Race data in the cells is escaped. Nothing for a class without
// groups.
void Kirjoita_Seuratilanne_HTML(int tiedosto, int sarja, const std::int16_t* lista, const Rivimalli* malli,
                                int sijamalli, int sarakkeita);
