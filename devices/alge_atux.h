// The ATU-X timer and the ALGE timers Comet, S3, S4, TdC8001, Timy and MT 1:
// their record parsers, the reader threads of the ATU-X, Comet, S3 and S4
// serial ports and the commands of the ATU-X.
//
// Each parser takes a record that the receive dispatcher has framed into the
// port's buffer (NUL after it, its length in the port's `puskuroitu`), runs
// on the port's reader thread and returns 0, the new fill. Times go to the
// bib-time intake with the port's `Offset` added; windows are reached only
// by posts.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// ATU-X: "TRIGGER" or "START", STX (stored as '@'), the time and ';' with
// the channel.
int Kasittele_Atux_Sanoma(int portti, int pituus);
// Comet: the channel at `Kanavasarake`, the time from position 9.
int Kasittele_Comet_Rivi(int portti);
// S3: the time text around the first ':' from position 7 on; the channel
// the last 'S' or 'W', or a 'Z' seen before either.
int Kasittele_S3_Rivi(int portti, int pituus);
// S4: K with a number, S, or the code two places after the channel column.
int Kasittele_S4_Rivi(int portti);
// TdC8001 and Timy (and MT 1): the first character is the device's info
// character. Blank or 'i' a time, '?' a time without a valid bib, 'c' and
// 'd' a time cleared on the device (logged, not delivered), 'n' a new bib
// shown (nothing).
int Kasittele_TdC8001_Rivi(int portti);
int Kasittele_Timy_Rivi(int portti);

// Reader threads of serial ports; the parameter points to the port index.
// Lue_Atux_saie asks the device for its version at start and, with
// `asetaaika`, first sets the device's clock to the competition clock.
DWORD Lue_Atux_saie(void* portti);
DWORD Lue_Comet_saie(void* portti);
DWORD Lue_S3_saie(void* portti);
DWORD Lue_S4_saie(void* portti);

// Commands of the ATU-X.
enum class Atux_Komento {
  versio,          // SOH "VERSION" STX EOT
  kello_pc,        // the device clock to the competition clock
  kello_annettu,   // the device clock to the typed hours, minutes and seconds
  nollaus,         // SOH "RESET" STX EOT
};
// The bytes of a command. kello_pc takes the clock text "hh:mm:ss:mmm" in
// `kello`; kello_annettu takes the three fields (hours 0..23, minutes and
// seconds 0..59). Empty for fields out of range.
std::string Atux_Komennon_Tavut(Atux_Komento komento, const char* kello = nullptr, int tunnit = 0,
                                int minuutit = 0, int sekunnit = 0);
// Writes the command to the port's serial handle or socket; kello_pc reads
// the competition clock at that moment. The bytes written, -1 when the port
// has neither a handle nor a socket (or the fields are out of range), or
// after a failed serial write its error code.
int Laheta_Atux_Komento(int portti, Atux_Komento komento, int tunnit = 0, int minuutit = 0, int sekunnit = 0);
