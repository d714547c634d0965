// Packed identity fields of the competitor record: the licence `Lisence`
// (8 bytes) and the tag codes `Tag` and `Transponder2` (10 bytes each).
//
// A field of N bytes is empty (all zero), packed (byte 0 the digit count
// 1..2(N-1), then the hexadecimal digits two a byte, first digit in the high
// nibble) or plain text (byte 0 a printable character, above 2N). The fields
// go whole into the race file and into record messages: the form is fixed.
#pragma once

constexpr int LISENSSIN_PITUUS = 8;
constexpr int TUNNISTEEN_PITUUS = 10;

// Stores the licence text into the 8-byte field: up to 14 hexadecimal
// digits packed, any other text plain (at most 8 characters, not trimmed).
// Returns the digits or characters stored.
int Pakkaa_Lisenssi(unsigned char* kentta, const char* teksti, int pituus);
// Stores a tag code into the 10-byte field: the text is first normalised in
// place (leading blanks and, with [Oletus] Tunnistinetunollat, leading zeros
// dropped; without it leading control characters), then up to 18 digits are
// packed or at most 10 characters kept plain. Returns the digits or
// characters stored, 0 for an empty code.
int Pakkaa_Tunnistin(unsigned char* kentta, char* teksti, int pituus);
// The field of n bytes as text (upper-case digits, or plain text up to the
// first blank or control byte). The output is NUL-terminated and needs room
// for 2n + 1 characters. Returns the length written.
int Pura_Pakattu_Tunnus(char* teksti, const unsigned char* kentta, int n);
