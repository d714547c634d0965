// Stage result lists: a class ranked by the time between two timing points,
// sorted, placed and written as a printed list or a section of an HTML page.
#pragma once
#include <cstdint>

// Marks the end of an index list.
constexpr std::uint16_t LISTAN_LOPPU = 0xFFFF;

// The reference of the difference column of split-time lines (list kind 24):
// the start point of the list and the best time of it, set by
// Tulosta_Vaihetulokset before its lines are written.
extern std::int32_t valiaikalistan_matka;
extern std::int32_t valiaikalistan_vertailuaika;

// Sorts the first n indexes by their keys, ascending, moving the keys with
// them. Equal keys keep no particular order.
void Lajittele_Avaimittain(int n, std::uint16_t* indeksit, std::int32_t* avaimet);

// Sorts as above and gives positions: a key below 1 gets 0; the others are
// ranked among themselves, equal keys sharing a position. Returns the
// smallest key of at least 1, 0 when there is none.
std::int32_t Lajittele_Ja_Sijoita(std::uint16_t* indeksit, int n, std::int32_t* avaimet, std::uint16_t* sijat);

// Writes the class's stage list of the sorted and placed lists (indexes
// ended by LISTAN_LOPPU): the class heading with the heading text, then a
// split-time line (kind 24) for each competitor with a time. tuloste is
// TULOSTIN (-1) for the print sink, else an HTML file written as a page
// section. Returns the number of lines written; 0 when the class has no
// competitors.
int Tulosta_Vaihetulokset(int tuloste, std::int16_t sarja, const std::uint16_t* indeksit, std::int32_t alkupiste,
                          const char* otsikko, const std::int32_t* avaimet, const std::uint16_t* sijat);
