// Times as text and text as times.
//
// Times are signed milliseconds. A precision code is '=' (whole seconds),
// '>' (tenths), '?' (hundredths) or '@' (thousandths); the formatters cut
// digits off and never round (round first with Pyorista_Tarkkuuteen).
//
// Every formatter has three forms:
//  - (buffer, size, ...) writes at most size - 1 characters and a NUL and
//    returns the number of characters written; a short buffer cuts the text.
//  - (array, ...) takes the size from a char array, so the usual
//    `char t[20]; Aika_Tekstiksi(t, ms, '>')` cannot write past it.
//  - (...) returns the text as a std::string.
// 15 bytes (NUL included) hold the text of any 32-bit time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// General settings, defined and loaded with the other general settings:
// [Oletus] aikamerkki, the decimal mark of the compact colon form ('.');
// [Tulostus] Plussaero, the character written before a difference (' ').
extern char aikamerkki;
extern char Plussaero;

// A time counted in 64 bits, held within +-the largest 32-bit time (the most
// negative value is left out, so that every result can change its sign).
std::int32_t Rajaa_Aikaan(long long arvo);

// Truncated toward zero to the precision; other codes return the time as is.
std::int32_t Katkaise_Tarkkuuteen(std::int32_t aika, char tarkkuus);
// Rounded half up to the precision (negative times are truncated); other
// codes return the time as is.
std::int32_t Pyorista_Tarkkuuteen(std::int32_t aika, char tarkkuus);

// " 1.02.03,4": points and comma with a sign column, hours only when
// non-zero (other codes: tenths).
int Aika_Tekstiksi(char* puskuri, std::size_t koko, std::int32_t aika, char tarkkuus);
std::string Aika_Tekstiksi(std::int32_t aika, char tarkkuus);
// "1:02:03.4": always with hours (other codes: tenths).
int Aika_Tekstiksi_Taysi(char* puskuri, std::size_t koko, std::int32_t aika, char tarkkuus);
std::string Aika_Tekstiksi_Taysi(std::int32_t aika, char tarkkuus);
// "1:05.4": leading zeros and colons removed, decimal mark `aikamerkki`;
// 0 is "0" (other codes: thousandths).
int Aika_Tekstiksi_Kaksoispistein(char* puskuri, std::size_t koko, std::int32_t aika, char tarkkuus);
std::string Aika_Tekstiksi_Kaksoispistein(std::int32_t aika, char tarkkuus);
// `Plussaero` and the compact form of |difference| (a difference to the
// leader is never negative, so no sign is shown). A zero difference is
// `Plussaero` "0", or with tyhja_nolla " -" (viiva_nolla) or two blanks.
int Ero_Tekstiksi_Plussalla(char* puskuri, std::size_t koko, std::int32_t ero, char tarkkuus, bool tyhja_nolla,
                            bool viiva_nolla);
std::string Ero_Tekstiksi_Plussalla(std::int32_t ero, char tarkkuus, bool tyhja_nolla, bool viiva_nolla);
// The compact form of |difference|, `Plussaero` before a negative one only.
// A zero difference is "0", or with tyhja_nolla "-" (viiva_nolla) or a blank.
int Ero_Tekstiksi_Etumerkilla(char* puskuri, std::size_t koko, std::int32_t ero, char tarkkuus, bool tyhja_nolla,
                              bool viiva_nolla);
std::string Ero_Tekstiksi_Etumerkilla(std::int32_t ero, char tarkkuus, bool tyhja_nolla, bool viiva_nolla);
// "     1.05,4": fixed width, right-aligned, zeros in front blanked (other
// codes: tenths). 13 characters at '@', 12 at '?', 11 at '>', 9 at '='.
int Aika_Pistemuotoon(char* puskuri, std::size_t koko, std::int32_t aika, char tarkkuus);
std::string Aika_Pistemuotoon(std::int32_t aika, char tarkkuus);
// "mm:ss" or "hh:mm:ss" in whole seconds; below 1 ms "00:00".
int Kesto_Tekstiksi(char* puskuri, std::size_t koko, std::int32_t aika);
std::string Kesto_Tekstiksi(std::int32_t aika);
// "12.3": seconds with one decimal; below 1 ms "0.0".
int Sekunnit_Yhdella_Desimaalilla(char* puskuri, std::size_t koko, std::int32_t aika);
std::string Sekunnit_Yhdella_Desimaalilla(std::int32_t aika);

template <std::size_t N>
int Aika_Tekstiksi(char (&puskuri)[N], std::int32_t aika, char tarkkuus) {
  return Aika_Tekstiksi(puskuri, N, aika, tarkkuus);
}
template <std::size_t N>
int Aika_Tekstiksi_Taysi(char (&puskuri)[N], std::int32_t aika, char tarkkuus) {
  return Aika_Tekstiksi_Taysi(puskuri, N, aika, tarkkuus);
}
template <std::size_t N>
int Aika_Tekstiksi_Kaksoispistein(char (&puskuri)[N], std::int32_t aika, char tarkkuus) {
  return Aika_Tekstiksi_Kaksoispistein(puskuri, N, aika, tarkkuus);
}
template <std::size_t N>
int Ero_Tekstiksi_Plussalla(char (&puskuri)[N], std::int32_t ero, char tarkkuus, bool tyhja_nolla, bool viiva_nolla) {
  return Ero_Tekstiksi_Plussalla(puskuri, N, ero, tarkkuus, tyhja_nolla, viiva_nolla);
}
template <std::size_t N>
int Ero_Tekstiksi_Etumerkilla(char (&puskuri)[N], std::int32_t ero, char tarkkuus, bool tyhja_nolla,
                              bool viiva_nolla) {
  return Ero_Tekstiksi_Etumerkilla(puskuri, N, ero, tarkkuus, tyhja_nolla, viiva_nolla);
}
template <std::size_t N>
int Aika_Pistemuotoon(char (&puskuri)[N], std::int32_t aika, char tarkkuus) {
  return Aika_Pistemuotoon(puskuri, N, aika, tarkkuus);
}
template <std::size_t N>
int Kesto_Tekstiksi(char (&puskuri)[N], std::int32_t aika) {
  return Kesto_Tekstiksi(puskuri, N, aika);
}
template <std::size_t N>
int Sekunnit_Yhdella_Desimaalilla(char (&puskuri)[N], std::int32_t aika) {
  return Sekunnit_Yhdella_Desimaalilla(puskuri, N, aika);
}

// Reads a typed or imported time. Up to four number groups separated by any
// of ",./:"; at '=' the last group is the seconds (a fourth group is the
// fraction), at other codes the last group is always the fraction ("12:34"
// is 12.34 s). A '-' before the first digit makes the time negative; a blank
// after the first digit, a letter or a byte of 128 and above ends the text.
// Beyond 32 bits the result is held at the largest time.
std::int32_t Lue_Aika_Tekstista(const char* teksti, char tarkkuus);
// Whole seconds of "s", "m:s" or "h:m:s" (any of ".,:/)" separates; a '-'
// anywhere makes it negative). Texts longer than 127 characters are cut.
std::int32_t Lue_Sekunnit_Tekstista(const char* teksti);
// Milliseconds of 1 to 4 number fields (hours, minutes, seconds, fraction;
// the last field is always the fraction). A '-' in the first field is blanked
// and makes the result negative. Another field count gives 0.
std::int32_t Aikakentat_Millisekunneiksi(char** kentat, int maara);
// A typed time of up to four number groups split in place and read as above;
// a text without digits gives 0.
std::int32_t Lue_Aikaryhmat(char* teksti);
