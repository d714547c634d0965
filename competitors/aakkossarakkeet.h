// Race data read from a file by column letters: one line holds one
// competitor or a whole relay team, and each column A-Z is mapped to a field.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Controls of AAKKOSSARAKKEET. The 26 rows take the ids base + 0..25.
constexpr int AAKK_TIEDOT = 6201;      // list of the fields to choose from
constexpr int AAKK_POLKU = 6202;       // the file read last
constexpr int AAKK_EROTIN = 6203;      // separator besides TAB
constexpr int AAKK_TARKISTA = 6204;    // new numbers may be added
constexpr int AAKK_UTF8 = 6205;
constexpr int AAKK_OTSIKKO = 6206;
constexpr int AAKK_SARJAT = 6207;      // missing classes may be added
constexpr int AAKK_KOKO = 6208;        // team size, 0 = single competitors
constexpr int AAKK_TILA = 6209;        // status line
constexpr int AAKK_LUE = 6210;         // "Lue tiedosto"
constexpr int AAKK_KIRJAIN = 6300;     // letter buttons
constexpr int AAKK_OSUUS = 6330;       // "Osuus" check boxes
constexpr int AAKK_ASKEL = 6360;       // step fields
constexpr int AAKK_NIMI = 6390;        // the field's description

constexpr int AAKKOSSARAKKEITA = 26;
// The field number of the column that is cleared.
constexpr int TYHJA_SARAKE = 236;

// One column: the field it holds (-1 none) and, for a relay runner's field,
// the step to the same field of the next leg (0 = a field of the line's
// competitor or team).
struct Aakkossarake {
  std::int16_t tieto = -1;
  std::int16_t askel = 0;
};

// The column map and the reader's settings.
struct Aakkossarakkeiden_Asetukset {
  Aakkossarake sarakkeet[AAKKOSSARAKKEITA];
  char erotin = ';';
  int riveja_tietueessa = 1;
  int otsikkoriveja = 1;
  bool otsikko = false;
  bool utf8 = false;            // set by the reader from the file
  bool sarjat_saa_lisata = true;
  bool numerot_saa_lisata = true;
  int joukkuesarakkeita = 0;    // counted by the dialog; informative
  int juoksijasarakkeita = 0;
};

// The map and settings of [Aakkossara] in Vantra.ini: a column with a field
// outside 1-127 and 200-239, "Tyhjä sarake" or a field of no kind is unused.
void Lue_Aakkossarakekartta(Aakkossarakkeiden_Asetukset* asetukset);
// Writes them back; an unused column's key is removed.
void Kirjoita_Aakkossarakekartta(const Aakkossarakkeiden_Asetukset& asetukset);

// Reads the file into the race: classes, competitors and relay teams found
// by class and bib, created when allowed, and every mapped field written
// (joukkueen_koko 0: single competitors). The lines read; -1 the file
// cannot be opened; -2 it ends within the header lines.
int Lue_Aakkossarakkeet(HWND dialogi, const char* polku, Aakkossarakkeiden_Asetukset* asetukset,
                        int joukkueen_koko);

// The setters of a competitor and a class field by number live with the
// record messages of the network, which registers them at start-up. Without
// them no field but the keys is written.
struct Aakkossarakkeiden_Asettimet {
  int (*kilpailijan_kentta)(int karsina, int kentta, const char* arvo, int pituus, char tarkkuus, int lisays,
                            int sarja_saa_syntya);
  int (*sarjan_kentta)(int sarja, int kentta, const char* arvo, int pituus);
};
// The table must live as long as the program; nullptr unregisters.
void Rekisteroi_Aakkossarakkeiden_Asettimet(const Aakkossarakkeiden_Asettimet* asettimet);

// AAKKOSSARAKKEET
INT_PTR DlgAakkossarakkeet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Opens AAKKOSSARAKKEET modally.
void Avaa_Aakkossarakkeet(HWND omistaja);
