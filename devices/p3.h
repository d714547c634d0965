// The MyLaps P3 protocol of the BTSD decoder (model 460): records framed by
// SOR and EOR with byte escaping, a CRC-16 header and tagged fields; the
// passings into bib or tag events, the records the program sends, and the
// decoder's service window (template MYLAPS).
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr unsigned char P3_SOR = 0x8E;
constexpr unsigned char P3_EOR = 0x8F;
constexpr unsigned char P3_ESC = 0x8D;
// Longest record taken from the decoder (as received, escaped).
constexpr int P3_PISIN_SANOMA = 284;
// Room for a tag code read from a passing (with its NUL).
constexpr int P3_KOODIN_KOKO = 32;

// CRC-16 (polynomial 0x1021, start 0xFFFF) of the bytes, computed the
// decoder's way: crc = (crc << 8) ^ table[crc >> 8] ^ byte.
std::uint16_t P3_CRC16(const unsigned char* tavut, int n);

// A field's value, little-endian (its first 8 bytes at most).
std::uint64_t P3_Kentan_Arvo(const unsigned char* tavut, int n);

// Escapes removed: 0x8D b gives b - 0x20 (a lone 0x8D at the end is dropped).
// The bytes written, at most koko.
int Pura_P3_Escapet(const unsigned char* tavut, int n, unsigned char* ulos, int koko);

// The record in the port's buffer of the length: 1 time without code, 2 code
// and time, 3 code from both fields and time, 0 nothing, -1 no SOR, -2 too
// long, -3 wrong CRC under the port's message checks, -4 a field running
// past the record's end. The code buffer holds P3_KOODIN_KOKO bytes.
int Pura_P3_Sanoma(int portti, int pituus, std::int32_t* numero, char* koodi, std::int32_t* aika, char* kanava);
// The dispatcher's parser of model 460: the passing to the bib or tag
// intake (or the open tag entry window). 0.
int Kasittele_P3_Sanoma(int portti, int pituus);

// A record the program sends, finished: CRC set, escaped into ulos (room for
// P3_TIETUEEN_TILA bytes; a ping text is cut to what a record holds). Its length.
constexpr int P3_TIETUEEN_TILA = 256;
enum class P3_Kysely { istunto, ping, aika, verkko, ohitukset };
int Tee_P3_Kysely(P3_Kysely kysely, unsigned char* ulos, const char* teksti = nullptr, std::uint32_t eka = 0,
                  std::uint32_t vika = 0);
// The clock-setting record for the seconds since 1970-01-01.
int Tee_P3_Kellotietue(unsigned char* ulos, std::uint32_t sekunnit_1970);
// The clock-setting record for today's start (system clock) plus the seconds
// of day plus one, finished into the buffer (at least 40 bytes); returns
// after waiting (Odota_Kisakellolla) for the clock's second to turn, so that
// it leaves at the second it names. Its length.
int Tee_P3_Aikaviesti(unsigned char* puskuri, int sekunnit);

// ---- The service window (template MYLAPS) -----------------------------------------

constexpr int P3_INDEKSI = 4601;         // hidden: the port index
constexpr int P3_TILA = 4602;            // status line
constexpr int P3_AIKALEIMA = 4603;       // "Viimeisin aikaleima"
constexpr int P3_LISTA = 4604;           // received records as hexadecimal lines
constexpr int P3_TIETUE = 4605;          // the picked record's fields
constexpr int P3_KYSY_OHITUKSET = 4606;  // "Query passings"
constexpr int P3_ENSIMMAINEN = 4607;     // first passing
constexpr int P3_MAARA = 4608;           // "pcs"
constexpr int P3_ISTUNTO = 4609;         // "&Session query"
constexpr int P3_PING = 4610;            // "Ping this"
constexpr int P3_PING_TEKSTI = 4611;
constexpr int P3_KYSY_AIKA = 4612;       // "Query time"
constexpr int P3_VERKKO = 4613;          // "&Network info"
constexpr int P3_ASETA_AIKA = 4614;      // "Set given time"
constexpr int P3_AIKA = 4615;            // hh.mm.ss
constexpr int P3_KISAAIKA = 4616;        // "Set Current race-time"
constexpr int P3_LOKI = 4617;            // "Write log-file"
constexpr int P3_STATUKSET = 4618;       // "List status messages"
constexpr int P3_CRC_OK = 4619;          // "CRC OK"
constexpr int P3_TYHJAA = 4620;          // "Clear list above"
constexpr int P3_EXIT = 4621;            // "Exit"

// The block listed as hexadecimal lines at the top of the window's list (a
// Status record only with nayta_status). The lines added.
int Listaa_P3_Tavut(const char* lohko, int n, HWND ikkuna, bool nayta_status);
// The record of the list line at the index shown in the detail list.
void Nayta_P3_Tietue(int indeksi, HWND ikkuna);
// Template MYLAPS.
void Rekisteroi_Mylaps_Dialogi();
