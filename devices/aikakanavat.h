// The clock-code channel map and the small routines the device protocols
// share: cutting semicolon fields, times and distances from device texts,
// classifying serial messages, writing to serial ports and sockets, and the
// poll step of request-reply devices.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Codes 0..999 of the map.
constexpr int AIKAKOODEJA = 1000;

// Fills the map from the INI section: `Oletus` (first character, "M") for
// every code, then each key of digits (code 0..999) with the first character
// of its value ('!'..'z'). 1, or 0 when the section has no keys.
int Lue_Aikakoodit(const char* osio);
// The channel of the code; a code outside 0..999 gets the default channel.
char Koodin_Aikakanava(int koodi);
// The map's own entry for the code: 0 when the map gives none (not loaded
// yet, or an empty `Oletus` for a code not listed).
char Koodin_Kartan_Aikakanava(int koodi);

// Copies up to a NUL, a tab or ';' (a tab in the source becomes ';'; the
// destination gets a NUL) and returns the field length + 1; after maksimi
// characters stops without a NUL and returns maksimi + 1; maksimi below 1: 1.
// A null destination only walks the field.
int Kopioi_Kentta_Puolipisteeseen(char* kohde, char* lahde, int maksimi);
// The same walk without copying.
int Ohita_Kentta(char* lahde, int maksimi);

// Time of day (ms) of a text such as "2024-05-01 12:34:56.78": the time
// after the first blank of positions 1..10, with two or three fraction
// digits. 0 when no time is found.
std::int32_t Lue_Kellonaika_Aikaleimasta(const char* teksti);
// Time of day (ms) of nine digits "HHMMSSfff"; 0 for a shorter text.
std::int32_t Numerot_Millisekunneiksi(const char* teksti);
// Distance in metres of the characters eka..viimeinen (a NUL ends them too):
// "800" 800, "0,5 km" 500, "1K" 1000, "0.123" 123. A text with two decimal
// separators ("10.00,") is no distance: MATKA_VIRHEELLINEN.
constexpr std::int32_t MATKA_VIRHEELLINEN = -1;
std::int32_t Lue_Matka_Metreina(const char* teksti, int eka, int viimeinen);
// Class of a serial message of n characters by its last one: '@' 3 when
// sanoma[n] is 'P' (else 0), *arvo the number from position 2; 'h' or 'i' 1
// when sanoma[n] is 'x' (else 2), *arvo the time after the first '/' at
// hundredths; anything else 0. sanoma[n] must be readable.
int Tulkitse_Sarjasanoma(const char* sanoma, int n, std::int32_t* arvo);

// Writers for the user-interface thread: an error is shown in a message box.
// 1, or -1 after the box "WriteFile comx:".
int Kirjoita_Tavu_Porttiin(HANDLE sarjaportti, unsigned char tavu);
// The bytes written; after an error the box and minus the bytes written.
int Kirjoita_Sarjaporttiin(HANDLE sarjaportti, const void* puskuri, int pituus);
// Byte by byte with [ULKOINEN_Lähtökello] waitfactor ms (2) after each, then
// CR and/or LF. A failed byte is shown and tried again; the sixth failure of
// the call gives minus its error code. Else the data bytes written. From a
// worker thread (saikeesta) the error is shown by the user-interface thread.
int Kirjoita_Lahtokellolle(HANDLE sarjaportti, const void* tavut, int n, bool cr, bool lf, bool saikeesta = false);

// |a - b| <= toleranssi.
bool Etaisyys_Toleranssissa(std::int32_t a, std::int32_t b, std::int32_t toleranssi);
// How many of the 20 device ports have the model.
int Laske_Mallin_Portit(int malli);

// One step of the poll cycle of a request-reply device, on the port's reader
// thread: the counter while a reply is awaited, else 0. It keeps the poll
// time in the port's message time; write errors only turn the port's light red.
int Kysele_Sarjaporttia(HANDLE sarjaportti, int portti, int laskuri);
int Kysele_Verkkoporttia(int soketti, int portti, int laskuri);
// Asks a uRTime reader for its newest tag: 0, or the socket error.
int Pyyda_Viimeiset_Tunnisteet(int soketti, int portti);
