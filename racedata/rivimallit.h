// Line layouts: which columns a line of a list or page shows and how each looks.
// Each layout is a section of the settings file (keys Field_1..Field_30 and the
// page keys of the HTML outputs).
#pragma once
#include <cstdint>

#include "platform/types.h"

// At most this many columns; the slot after the last one holds field -1.
inline constexpr int RIVIMALLIN_SARAKKEITA = 30;

// Option bits of a column (Rivimalli::Sarake::optiot).
inline constexpr std::uint8_t SARAKEOPTIO_SIJA = 0x01;  // the position (Hyrox: the workout time)
inline constexpr std::uint8_t SARAKEOPTIO_SIJA_JA_ERO = 0x02;  // position and gap in one field
inline constexpr std::uint8_t SARAKEOPTIO_SIJA_ALLE = 0x04;  // the position below the time
inline constexpr std::uint8_t SARAKEOPTIO_ERO = 0x08;  // gap to the leader (Hyrox: penalty count)
inline constexpr std::uint8_t SARAKEOPTIO_ERO_ALLE = 0x10;  // the gap below
inline constexpr std::uint8_t SARAKEOPTIO_EDELLISESTA = 0x20;  // from the previous point, not from the start
inline constexpr std::uint8_t SARAKEOPTIO_KELLONAIKA = 0x40;  // as a time of day
inline constexpr std::uint8_t SARAKEOPTIO_EI_AIKAA = 0x80;  // the time itself not shown

// A line layout: a header and the column slots.
struct Rivimalli {
  int laji = 0;        // the layout kind code while the layout dialog edits it
  int sarakkeita;      // columns read, 0..30
  int nykyinen = 0;    // the column a field dialog edits
  int reunus = 0;      // HTMLReunus: table border width, 0 = no lines
  char osio[32] = {};  // the settings section read from
  char taulukon_leveys[16] = {};  // HTMLLeveys, e.g. a pixel count; empty = not set
  // The flags (bit 0 enimet .. bit 4 meta).
  std::uint8_t enimet : 1 = 0;               // stage names in headings
  std::uint8_t tabit : 1 = 0;                // TABIT: columns joined by TABs in order, positions unused
  std::uint8_t sarjansarakeotsikot : 1 = 0;  // each class has its own heading row (board: headings shown)
  std::uint8_t sarjahaku : 1 = 0;            // new form of the class list
  std::uint8_t meta : 1 = 0;                 // the section has a Meta text (set when saved)
  struct Sarake {
    short kentta;           // field number (1..119, 200..239), -1 = empty slot
    char merkit[2];         // 'x' = zero shown empty; 'x' = empty shown as "-"; '_' otherwise
    short sijainti = 0;     // text form: 1-based start position; HTML: grid column 1..16 of a team section
    short leveys = 0;       // text form: characters kept (0 = own length); HTML: percent; stream: order number
    char otsikko[40] = {};  // own heading; empty = the field's label
    short osuus = 0;        // 1 = the value of the leg's athlete, not of the relay team
    short kierroksia = 0;   // lap-time columns: only this many laps, 0 = all
    short rivi = 1;         // grid row 1..9 of a team section
    char luokka[33] = {};   // CSS class of the cell, no blanks
    char tasaus = '_';      // 'L', 'M', 'R', 'A' (into the previous cell), '_' = not set
    char lihavoitu = 0;     // 'B' = bold where the writer honours it
    std::uint8_t optiot = 0;  // SARAKEOPTIO_ bits
  } sarake[RIVIMALLIN_SARAKKEITA + 1];
};

// The sort keys of the free list and of the stream output: three field
// numbers each, negative = descending, 0 = no key.
extern short vapaan_rivin_jarjestys[3];
extern short streamin_jarjestys[3];

// Controls of the layout dialogs that hold the page keys of a section.
inline constexpr int RIVIMALLI_REUNUS = 1496;          // HTMLReunus
inline constexpr int RIVIMALLI_LEVEYS = 1999;          // HTMLLeveys
inline constexpr int RIVIMALLI_SARJAOTSIKOT = 1665;    // Sarjansarakeotsikot
inline constexpr int RIVIMALLI_SARJAHAKU = 1666;       // Sarjahaku
inline constexpr int RIVIMALLI_TABIT = 1413;           // TABIT
inline constexpr int RIVIMALLI_FONTTI = 1373;          // HTMLFont
inline constexpr int RIVIMALLI_SARJAN_ALATUNNISTE = 1556;  // HTMLClassFooter
inline constexpr int RIVIMALLI_ALATUNNISTE = 1554;     // HTMLFooter
inline constexpr int RIVIMALLI_YLATUNNISTE = 1523;     // HTMLHeader
inline constexpr int RIVIMALLI_TYYLI = 1497;           // HTMLTyyli
inline constexpr int RIVIMALLI_META = 1498;            // Meta

// Reads the section of the settings file `polku` into the layout and returns
// the column count (0 when the section has no Field_1). A faulty field number
// is reported in a message box and leaves an empty slot that still counts.
// With a dialog, its list box `lista` gets the description of each column
// read (item data = slot index); with `tayta` also the page-key controls.
// The sections "Vapaa_rivi" and "Stream_rivi" also set their sort keys from
// the program's settings file.
int Lue_Rivimalli(const char* osio, const char* polku, Rivimalli* malli, HWND dialogi = nullptr, int lista = 0,
                  int tayta = 0);
// Writes the layout's columns in the HTML form and the page keys taken from
// the dialog's controls into the layout's section of `polku`.
void Tallenna_HTML_Rivimalli(HWND dialogi, Rivimalli* malli, const char* polku);
// The built-in layouts of the registration-status list (4 columns) and of the
// relay standings page (7 columns); with a dialog, the descriptions go to its
// list box (item data 0, 1, ...). The column count is returned, not stored.
int Oletusmalli_Ilmolista(Rivimalli* malli, HWND dialogi, int lista);
int Oletusmalli_Osuustilanne(HWND dialogi, int lista, Rivimalli* malli);
// The built-in layout of a results list that has no columns of its own (the
// online lists until the operator sets theirs): rank, name, club, result and
// gap, 5 columns; otherwise as the two above.
int Oletusmalli_Tulokset(Rivimalli* malli, HWND dialogi, int lista);
