// Import definitions: how the columns of a CSV or text file map onto
// competitor and class fields and how lines are matched with competitors;
// the archives of named definitions; the markers of e-mail registration files.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Columns a definition can hold.
constexpr int TUONTISARAKKEITA = 30;

// Value forms of a column (character codes).
constexpr int MUOTO_EI = ' ';           // none: seconds with decimals
constexpr int MUOTO_BINAARI = 'B';      // packed digits hhmmss
constexpr int MUOTO_ERIKSEEN = 'E';     // names in separate columns
constexpr int MUOTO_YHTEEN = 'Y';       // the whole name in one column
constexpr int MUOTO_ASCII = 'A';        // up to four digit groups
constexpr int MUOTO_DESIMAALI = 'D';    // seconds with decimals
constexpr int MUOTO_KATKAISTU = 'K';    // whole seconds

// What the import does with matched and unmatched lines.
constexpr int LISAYS_VAIN_KOHDISTUS = 0;
constexpr int LISAYS_JOS_EI_LOYDY = 1;
constexpr int LISAYS_KAIKKI = 2;
constexpr int LISAYS_VAIN_PUUTTUVAT = 3;

// A refused column: its field number was outside the field table. The
// import passes the column over; the column keeps its place.
constexpr std::int16_t TUONTIKENTTA_OHITETAAN = 48;

// The current definition (one program-wide record).
struct Tuontimaarittely {
  std::int16_t Tietonumero[TUONTISARAKKEITA];  // field number of each column; the list ends at 0 or below
  std::int32_t Kenttamuoto[TUONTISARAKKEITA];  // value form of each column; ' ' = none
  std::int32_t rivit;          // lines: physical lines of one record
  std::int32_t valit;          // spaces: above 1, a run of this many blanks delimits
  std::int32_t avain;          // Key: field number matched on (0 = none)
  std::int32_t lisaystapa;     // AddifNotFound: LISAYS_...
  std::uint8_t kaikki;         // All (export)
  std::uint8_t perusta_sarjat; // AddMissingClass
  std::uint8_t tarkista_avain; // CheckDoubles
  std::uint8_t otsikkorivi;    // Header
  std::uint8_t tarkista_sarja; // Check: class by sex and year of birth
  std::uint8_t Toistohaku;     // one line to every competitor of its key; not in the INI
  std::uint8_t lainausmerkki;  // quote, 0 = none
  std::uint8_t erotin;         // Delimiter
  char tarkkuus;               // Resolution: '=', '>', '?', '@'
};
extern Tuontimaarittely tuontimaarittely;

// The value forms, {code, name}, ended by a code of 0.
struct Kenttamuoto {
  int koodi;
  const char* nimi;
};
extern const Kenttamuoto kenttamuodot[];

// Reads the current definition from the section (reset first); the 0-based
// column of the class-and-bib field (98), or -1 when there is none. A field
// number outside the field table is refused: a message, and the column is
// passed over (TUONTIKENTTA_OHITETAAN). Also starts a new import's once-only
// reports of unknown fields.
int Lue_Tuontimaarittely(const char* ini_polku, const char* osio);
// Writes the current definition, replacing the whole section (the caller
// writes the section's other keys, such as Kansio, again). 0.
int Tallenna_Tuontimaarittely(const char* ini_polku, const char* osio);

// The spreadsheet letters of the 1-based column ("A".."Z", "AA".."AD") and a
// NUL into a buffer of at least 3 bytes; the length.
int Sarakkeen_Kirjaimet(int sarake, char* kirjaimet);
// Lists the definition's columns as "letters; description" in the list box
// (item data = field number); half the number of rows, rounded down.
int Listaa_Tuontikentat(HWND ikkuna, int lista);
// Lists the value forms in the combo box (item data = code) and selects the
// one of the code (the first when none); the number of forms.
int Tayta_Kenttamuodot(HWND yhdistelma, int koodi);
// The value fields that another file can give, item data the field number;
// selects the first. 17.
int Tayta_Tuotavat_Arvokentat(HWND yhdistelma);
// The descriptions of the competitor fields (kind 1 below 120; with the flag
// also the computed columns 200..239) in the list box, item data the field
// number; the number listed.
int Tayta_Kenttanimet(HWND ikkuna, int lista, int laskennalliset);

// Shows the first `rivit` lines of the file in the list box under a ruler
// that letters the columns of the first line, with notes on the encoding
// and the delimiter (a control-character delimiter is shown as ';').
// `merkkileveys` is the pixels of a character (at least 6). The number of
// file lines shown; -1 when the file cannot be read.
int Esikatsele_Tuontitiedosto(HWND ikkuna, int lista, const char* polku, int rivit, char erotin, int merkkileveys);

// Named definitions ("omatexcelmallit") and HTML layouts ("omatHTMLmallit"):
// [kind] of Vantra.ini maps a name to its archive file; the archive's section
// of the name is an import definition when it has Key and not HTMLReunus.
// Lists the names of the kind whose archive section is still there;
// (added << 16) | examined. The list box gets LB_RESETCONTENT-like `tyhjennys`
// and `lisays` messages (as a list box's).
int Listaa_Omat_Mallit(HWND ikkuna, int lista, const char* laji, const char* ini_polku, UINT tyhjennys,
                       UINT lisays);
// Takes every section of the archive of the kind into the list and into
// [kind] of Vantra.ini; the number added. Shows the counts.
int Tuo_Omat_Mallit(HWND ikkuna, int lista, const char* laji, const char* arkisto, UINT lisays);

// One marker of an e-mail registration file: the caller gives the key, the
// reader the marker text as a heap copy that the caller frees.
struct Sahkopostikentta {
  const char* avain;
  char* merkki;
};
struct Sahkopostimaarittely {
  int maara;
  unsigned char erotin;
  unsigned char lainausmerkki;
  Sahkopostikentta kentat[4];
};

// Reads the markers of [Email] under the entries' keys, then quote (hex,
// default 22) and delimiter (hex, default 3A); 0, or minus the markers that
// were missing (each shown) or could not be stored.
int Lue_Sahkopostimaarittely(const char* ini_polku, Sahkopostimaarittely* maarittely);
