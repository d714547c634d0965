// The schedule print, the race statistics line of the season file and the
// point followers of the video-wall and board tools.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Sarja;

// Classes whose code begins with "XX" are kept out of the schedule and the
// statistics.
bool Piilotettu_Sarja(const Sarja& s);

// Prints the schedule of the classes in use (those whose code begins with
// "XX" left out) on the print sink: the page header, the two heading lines
// and one line per class with start place, code, first start, competitor
// count, bib range and interval. `rivi` is the caller's line buffer of at
// least 151 bytes. Ends the page with the advertisement and returns its line
// count.
int Tulosta_Aikataulu(char* rivi);

// Appends the race's statistics line (race id; date; name; competitors;
// with a result; DNS; competitors of normal, relay team and leg classes) to
// the file. A ';' or control character in the race id or name becomes a
// blank so that the line keeps its columns. 1, or -1 when the file could not
// be opened or written.
int Kirjaa_Kilpailun_Tilasto(const char* polku);

// Fills the combo box with the class's competitors that have not yet passed
// the time point (1..n split point or lap, 4000 the finish): their time at
// the point before (or the start time) at the follow precision, the bib and
// the name, the slot as item data. Selects the first item and returns its
// item data; -1 when nobody is listed.
int Tayta_Pisteelle_Tulevat(std::uint16_t sarja, std::uint16_t piste, HWND lista);
