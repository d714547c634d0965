// Columns and lines of the start-type printed lists (start lists, entries,
// payment summary, club list, gates and queues, pair lists, own layout).
#pragma once
#include <cstdint>

// The page header with the kind's title, then the column headings of the
// kind. `rivi` is the caller's 150-column line buffer. The stop flag of the
// lists: always false. (Not built yet: the page header only.)
bool Lahtolistan_Sarakeotsikot(int tuloste, char* rivi, std::uint8_t laji);
// The line of one competitor of the kind with the time and bib given; a
// negative competitor is a start slot with only the time and the bib. 0.
int Tulosta_Lahtolistarivi(int tuloste, std::uint8_t laji, std::int16_t kilpailija, std::int32_t aika,
                           std::int16_t numero);
