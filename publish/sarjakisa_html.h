// The HTML standings of a series competition: one table of the chosen
// classes, each row with a block of cells per part race, and the rows above
// the column headings that name the part races. The page's row layout is the
// settings section "sarjakisa"; a series keeps its own copy of it in an
// own-layout file named under [omatHTMLmallit].
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

struct Rivimalli;

// The settings section of the standings' row layout.
inline constexpr const char* SARJAKISAN_MALLIOSIO = "sarjakisa";

// One row per part race (its id and name, an arrow over its cells of the
// block) and the column heading row. osakisat: the race files of the part
// races in order (the ids are those read into osakisojen_tunnukset). Returns
// the table's column count.
int Kirjoita_Sarjakisan_Otsikkorivit_HTML(int tiedosto, const Rivimalli* malli,
                                          const std::vector<std::string>& osakisat);

// A series is named by an identifier of at least 4 characters: true for
// one; otherwise false after telling the operator why not.
bool Sarjakisan_Tunniste_Kelpaa(HWND dialogi, const char* tunniste);

// Copies the series' stored layout into the section "sarjakisa" when the
// series has HTMLkuvaus and [omatHTMLmallit] names a file for it. The keys
// copied; 0 when there is nothing to restore.
int Palauta_Sarjakisan_Malli(const char* tunniste);

// "&WEB-asun määritys": the layout dialog edits section "sarjakisa", which is
// then stored in the series' own-layout file. 1 stored; 0 not stored (no
// own-layout file named); -1 the identifier was refused or the file could
// not be written (reported).
int Muokkaa_Sarjakisan_Mallia(HWND dialogi, const char* tunniste);

// "&HTML yhteis-\ntuloksesta": writes the standings page of the classes
// (empty: every class in use) into a file the operator chooses. osakisat:
// the part-race files in order. The result rows written; 0 when nothing was
// written; -1 the file could not be made or written whole (reported).
int Kirjoita_Sarjakisan_HTML(HWND dialogi, const char* tunniste, const std::vector<int>& sarjat,
                             const std::vector<std::string>& osakisat);
