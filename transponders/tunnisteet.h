// Tag readers and the tag-to-bib table.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/types.h"

// ---- The tag-to-bib table ---------------------------------------------------------
// A CSV file pairs the sticker number printed on a chip with the code the
// reader reports: "number;code" per line, further fields ignored. Codes are
// kept in the form a tag field gives back, so that a reader's code, packed and
// unpacked the same way, finds its row. The table is replaced whole: reader
// threads may look codes up while it is reloaded.

// The box of both windows that carry the option: the file's path.
constexpr int TUNNISTETIEDOSTON_POLKU = 1198;

// Reads the file into the table in place of the one loaded. Messages are
// captioned with the path. The rows loaded; 0 when nothing was loaded (no
// file, an empty file, a rejected line), -1 when the table was not built (no
// memory, a code twice). After 0 or -1 there is no table.
int Lue_Tunnistetiedosto(HWND ikkuna, const char* polku);
// "CSV-tiedoston valinta": asks for a file (starting from the window's box
// 1198 or [Tunnisteet] Kansio) and loads it; when rows were loaded the path
// goes to [Tunnisteet] Kansio and the box. The load result, 0 when cancelled.
int Valitse_Tunnistetiedosto(HWND ikkuna);
// The sticker number paired with the tag text (case ignored), -1 when the
// text is not in the table or no table is loaded. Any thread.
int Etsi_Tunnisteen_Numero(const char* tunniste);
// The rows in the table; 0 without one.
int Tunnisteita_Taulussa();
// Frees the table; lookups then find nothing.
void Vapauta_Tunnisterekisteri();

// For tests: called between the two readings of the file; empty when not used.
extern std::function<void()> tunnistetiedosto_luettu_kerran;
