// Text records of the tag readers that the receive dispatcher frames
// (devices/kehystys.cpp): Feibot F800 (TCP, a record ends with ';'),
// race|result decoder lines and USB timing box replies, Trident lines. Each
// handler reads the record from the port's receive buffer, builds the tag
// code text (transponders/tunnistekoodit.h), works out the reader time and
// the channel and hands the passing to the tag intake (devices/vastaanotto.h)
// or gives a start signal to the numbered intake. Called on the port's
// reader thread.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "transponders/tunnistekoodit.h"

// One ECB line (transponders/ecb.cpp); port -1 when a device log is
// replayed. 0 when handled, -1 when the line carried nothing to record, or
// the tag intake's result.
int Kasittele_ECB_Rivi(char* rivi, int pituus, int portti);
// The decoded Emit 250 card frame in the port's buffer (pituus bytes) with
// its time on the channel (transponders/emitkortit.cpp): -1 for a frame not
// starting with 0xFF or shorter than its punches, -2 for a failed header
// check (with Sanomatarkistukset; shown as bytes), -3 for a failed frame
// check (also with Sanomatarkistukset); 0 for the same card again or a
// time-list row added, else the punch count or the row's result.
int Kasittele_Emit_Kortti(int portti, int pituus, char kanava);

// Room for a tag code text that a parser gives out, with its NUL.
constexpr int LUKIJAN_TUNNISTE = 32;

// The record in the port's buffer, pituus bytes with the ';'. Every pair of
// an "epc" record is a passing. With the port's LAITE_C_FEIBOT_VAIN_EPC, tag
// and start records are copied to its open monitor with flag 1. 1 when it
// has no sequence field, else 0.
int Kasittele_Feibot_Sanoma(int portti, int pituus);
// The line in the port's buffer: 0 after a passing, else what the parser gave
// (0 or less).
int Kasittele_RaceResult_Dekooderi_Rivi(int pituus, int portti);
int Kasittele_Trident_Rivi(int pituus, int portti);
// The reply in the port's buffer (its lines end with LF). 0.
int Kasittele_RaceResult_Box_Vastaus(int pituus, int portti);

// A decoder line of pituus characters: the tag text, the clock time (ms; -1
// when the time field is too short for its columns or not digits) and the
// channel of the line's code (code 0 without the code fields). The number of
// fields read (tag, time, the two code fields); 0 when the line is not a
// passing.
int Pura_RaceResult_Rivi(const char* teksti, int pituus, char (&tunniste)[LUKIJAN_TUNNISTE], std::int32_t* aika,
                         char* kanava);
// A passing line of the box (up to LF or pituus): the tag text, the time of
// day (ms; 0 when not read) by the port's epoch base and box-time reference
// (none without a port) and the channel. The number of fields read (tag,
// time, channel).
int Pura_RaceResult_Ohitus(const char* teksti, int pituus, char (&tunniste)[LUKIJAN_TUNNISTE], std::int32_t* aika,
                           char* kanava, int portti);
// Eight characters of a Trident record: hours, minutes and seconds as decimal
// digit pairs and hundredths as two hexadecimal digits. The time in ms, -1
// when a digit is wrong.
std::int32_t Trident_Aika(const char* p);
// A channel character of a Trident tag record: a digit its value, a letter
// counted from 'A' as 0.
int Trident_Merkki(char c);
// A Trident line of pituus characters: 1 for a trigger (time only), 2 for a
// tag read (12 tag characters, the channel of ten times the first channel
// character and the second, each a digit or a letter from 'A' as 0), 0
// otherwise: also for a line too short for its columns, or with other than
// digits where the time is (the time is then -1).
int Pura_Trident_Rivi(const char* teksti, int pituus, char (&tunniste)[LUKIJAN_TUNNISTE], std::int32_t* aika,
                      char* kanava);
// An "EPOCHREF" reply: the epoch base (seconds of the day) into the port's
// kelloviite and the box-time reference (ticks) into its ViimeksiSaatuAika,
// both or neither. With the box's monitor (on the UI thread) both are shown
// there as times. 1 when both were read, else 0.
int Aseta_RaceResult_Epookki(const char* teksti, int pituus, int portti, HWND dialogi);
// Box ticks (1/256 s) as the time of day (ms) by the port's epoch base and
// box-time reference (both 0 without a port).
std::int32_t RaceResult_Laiteaika(std::uint32_t tikit, int portti);
