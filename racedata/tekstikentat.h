// Fixed-width text fields of the race records and small text helpers.
//
// A field of width N is left-aligned, padded with blanks and has no NUL when
// full. A visible byte is one above 32 (bytes of 128 and above are visible).
// Nothing here keeps state; only Kentan_Teksti and Csv_Kentta allocate (their strings).
#pragma once
#include <string>

// Field to text: skips leading blanks and control bytes, copies up to the
// first NUL or control byte and pads the rest with blanks. The output is not
// NUL-terminated; the result is the length up to the last visible byte.
int Kentta_Tekstiksi(char* teksti, const char* kentta, int n);
// The same as a string of the visible text.
std::string Kentan_Teksti(const char* kentta, int n);
// The same for markup and plain-ASCII files: control bytes, '&', '<', '>',
// 127 and 128..159 become blanks and the Nordic letters lose their marks.
int Kentta_Tekstiksi_Ascii(char* teksti, const char* kentta, int n);
// Text to field: copies bytes of 32 and above, CR and LF; the first other byte
// ends the copy and the rest becomes blanks. Returns the bytes copied.
int Kopioi_Teksti_Kenttaan(char* kentta, const char* teksti, int n);
// Unsigned decimal value of the field (leading blanks skipped); 0 when none.
unsigned Kentta_Luvuksi(const char* kentta, int n);
// The text as one field of a semicolon-separated file: quoted, its quotes
// doubled, when it holds a ';' or a quote, so that a spreadsheet keeps it one
// column; otherwise as such.
std::string Csv_Kentta(const std::string& teksti);

// In-place cleaning; each returns the length without trailing blanks.
int Tasaa_Kentta_Vasemmalle(char* kentta, int n);
int Poista_Etunollat(char* kentta, int n);
int Poista_Etunollat_Ja_Pisteet(char* kentta, int n);
int Pituus_Ilman_Loppuvalit(const char* kentta, int n);
// Turns trailing blanks (up to the first control byte) into NULs; position 0
// stays. Returns the length kept, at least 1.
int Poista_Loppuvalit(char* puskuri, int n);
// Control bytes except TAB become blanks; returns the length up to the last
// visible byte, at least 1.
int Korvaa_Ohjausmerkit(char* puskuri, int n);
// Runs of at least r characters of the set become one separator, shorter runs
// blanks; a run at the end is dropped. Returns the new length.
int Korvaa_Valit_Erottimella(char* teksti, int r, char erotin, const char* joukko);

// Splits the text in place at the separators into at most n words; the
// unused entries of the n become null. Returns the number of words.
int Pilko_Teksti(char** sanat, char* teksti, const char* erottimet, int n);
// Splits a line in place into fields at the separator character, at a tab
// and at the separator string (null: none); the line ends at its first
// other control byte or after `pituus` bytes (the text holds pituus + 1
// bytes). An empty field is a null entry; the entries past the fields are
// null too. Returns the number of fields, at most maksimi.
int Pilko_Kentiksi(char* teksti, const char* erotinjono, char erotin, int pituus, char** kentat, int maksimi);
// Cuts the text in place at its first two words, separated by any of blank,
// '.', '-', ';', ',' and TAB: each word ends with a NUL and the pointers (may
// be null) point to them, or are null when there is no such word. Returns
// the number of words found, 0 to 2.
int Pilko_Kaksi_Sanaa(char* teksti, char** ensimmainen, char** toinen);
// Delimited fields. A line ends at NUL, at a control character other than tab or after
// `pituus` characters. The start of field n (after the n-th separator; the
// line itself for n < 1), null when the line ends first.
const char* Etsi_Kentan_Alku(const char* rivi, int n, char erotin, int pituus);
// The same, separators between quote characters not counted.
const char* Etsi_Kentan_Alku_Lainaus(const char* rivi, int n, char erotin, char lainaus, int pituus);
// Splits typed times and dates into number fields (in place); returns the
// number of fields, at most maksimi.
int Jaa_Numerokenttiin(char* teksti, char** kentat, int l, int maksimi);
// Reads a list such as "3,5,12" into bytes from index alku up to loppu; a
// number outside 1..suurin is stored as 0. Returns the index reached.
int Lue_Numerolista_Tavuihin(char* teksti, unsigned char* tavut, int alku, int suurin, int loppu);
// Writes bytes eka..loppu-1 as "3,5,12" (a zero byte ends the list); returns the length.
int Tavut_Pilkkulistaksi(char* teksti, const unsigned char* tavut, int eka, int loppu);
// Sets the numbers and ranges of a text such as "1,3-5" (1..30 only) in a
// 4-byte bit set; returns the number of bits set in the set.
int Lue_Numeroalueet_Bittijoukkoon(const char* teksti, unsigned char* joukko);
// Reads a decimal number; the last ',' of the text becomes '.' in place.
double Lue_Desimaaliluku(char* teksti);
// Upper case of one code page 1252 byte, so that Nordic letters compare alike in either case.
char Isoksi(char merkki);
// Equal by Isoksi over at most n bytes or up to the NUL of both.
bool Samat_Isoina(const char* a, const char* b, int n);
