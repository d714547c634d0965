// Result status codes, code/name tables, class identifiers for outside
// systems, and file paths with another name or extension (every companion
// file of the race file is named so).
#pragma once
#include <cstdint>

#include "platform/system.h"

struct Kilpailija;

// A row of a code/name table; a table ends with a row whose code is negative.
struct Koodinimi {
  std::int16_t koodi;
  const char* nimi;
};

// The competitor's three-letter status ("ULK", "CSP", "RAL", "LPD", "QLF",
// "DNS", "NPS", "DSQ", "DNF" or " - ") and a NUL; returns 3. A slot without a
// record gives " - ".
int Tila_Tekstiksi(int karsina, char* teksti);
// The same of a record that need not be in the table (null gives " - ").
int Tietueen_Tila_Tekstiksi(const Kilpailija* kilpailija, char* teksti);
// Sets the rank to 0 and the status bits that the code's third letter names
// (DNF, RAL, LAP, CSP, DSQ, DNS/NPS, either case; "QLF", "LPD" and "ULK" set
// nothing); returns 0.
int Tila_Koodista(Kilpailija* kilpailija, const char* koodi);

// Copies the name of the code's row; its length, or -1 and an empty text.
int Koodin_Teksti_Taulukosta(const Koodinimi* taulu, char* teksti, int koodi);
// The code of the first row whose name begins with the text (case-insensitive);
// -1 when none. An empty text matches the first row.
int Tekstin_Koodi_Taulukosta(const Koodinimi* taulu, const char* teksti);

// "<race year>_<race id>_<class code>" and a NUL; returns the length.
int Muodosta_Sarjan_Tunniste(int sarja, char* teksti);

// Rebuilds the path with another file name and/or extension (null keeps the
// old one; the extension includes its point). The output holds MAX_PATH + 1
// characters. Returns 0, or -1 when the path had no extension (the output is
// still made). Without a file name, or when the result would not fit, the
// output is empty and the result -1. Folders are split at PATH_SEPARATOR.
int Vaihda_Polun_Nimi_Paate(const char* polku, char* ulos, const char* uusi_nimi, const char* uusi_paate);

// True for a byte kept in a file name made of race data or a peer's text:
// letters (also the accented ones of the code page), digits, '-', '_' and a
// blank; anything else (separators, points, wildcards) is to be replaced.
bool Kelpaa_Tiedostonimeen(unsigned char c);
// Replaces in place every byte that Kelpaa_Tiedostonimeen refuses with '_'.
void Tiedostonimeksi(char* teksti);
// Muodosta_Sarjan_Tunniste reduced to characters safe in a file name: the
// name of the class's own page.
int Muodosta_Sarjan_Tiedostotunniste(int sarja, char* teksti);
