// Columns and lines of the start-type printed lists (start lists, entries,
// payment summary, club list, gates and queues, pair lists, own layout).
#pragma once
#include <cstdint>

struct Kilpailija;

// The page header with the kind's title, then the column headings of the
// kind and, unless [Tulostus] HTMLKehys is set, an empty line. An unknown kind
// gets an empty heading line after the message box "Sivunotsikko" /
// "Puuttuu". Gate headings that do not fit whole into the line are left out.
// `rivi` is the caller's 150-column line buffer. The stop flag of the lists:
// always false.
bool Lahtolistan_Sarakeotsikot(int tuloste, char* rivi, std::uint8_t laji);

// Writes the line(s) of one competitor (a slot in use) with the given time
// and bib; on the printer a full page first gets a new page with the kind's
// headings. A negative competitor writes a start-slot line of the time and
// the bib only. Returns 0.
int Tulosta_Lahtolistarivi(int tuloste, std::uint8_t laji, std::int16_t kilpailija, std::int32_t aika,
                           std::int16_t bib);

// The text of a start-list extra column (selector 0 to 7; `kumpi` 1 or 2
// picks the tag of selector 0) into `teksti` (32 bytes, NUL-terminated); its
// length, 0 for another selector.
int Lahtolistan_Lisasarakkeen_Teksti(const Kilpailija& k, int valitsin, char* teksti, int kumpi);
