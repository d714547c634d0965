// Other serial timers: Eltrip, REI2 and RTPro, Omega Powertime and the
// Regnly RTR with its poll protocol.
#pragma once
#include "platform/types.h"

// Parsers of a record the dispatcher framed in the port's buffer (the
// length given, or the port's bytes buffered); each returns the new fill, 0.
// A record too short for its fixed fields, or with other than digits where
// its time stands, is not timed and turns the port's light red.
int Kasittele_Eltrip_Rivi(int portti, int pituus);
// A running-time record (DC4, 'A' at 8) only shows the time in the status
// bar, on the user-interface thread, when the port shows running times.
int Kasittele_Rei2_Rivi(int portti);
// 'F' times are taken without `Nettoajat`, 'G' net times only with it.
int Kasittele_Powertime_Rivi(int portti);
// Also steps the poll cycle in the port state: 21 wait (a one-byte record),
// 22 reject (a wrong sum with `Sanomatarkistukset`), 23 acknowledge.
int Kasittele_Regnly_Rivi(int portti, int pituus);

// Reader threads; the parameter points to the port index. Each closes its
// port as it ends (the shutdown event, a state of 0 or less, a failed read).
DWORD Lue_Eltrip_saie(void* portti);
// Polls with "?" CR and answers each record "+" CR or "-" CR before the
// next poll; after a one-byte answer it waits 1500 ms before asking again.
DWORD Lue_Regnly_saie(void* portti);
