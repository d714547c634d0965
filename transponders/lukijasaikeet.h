// Reader threads of the transponder and punch-card readers, and the hand-off
// by which every tag record parser gives a passing to the tag intake.
// The Emit 250 reader's thread is Lue_Emitkortti_saie (transponders/emitkortit.h).
#pragma once
#include <cstdint>

#include "platform/types.h"

// Thread procedures; the parameter points to the port index (20 or more
// taken as 0).
// Tag readers on TCP (452, 469 Impinj, 478 CedeVision): every received block
// to the model's framer of the dispatcher, nothing sent to the reader. Limits
// stay as set; a time-out only turns the light yellow; a close sets minus the
// close's error.
DWORD Lue_TCP_Tunnistinlukijaa_saie(void* portti);
// The polling readers of the OBID i-scan and Feig LRU4000 (transponders/feig.cpp).
DWORD Lue_Obid_saie(void* portti);
DWORD Lue_Feig_saie(void* portti);

// Thread states shared with the monitors' pause handshake: the monitor acts
// only at 13, asks with 24 and gives the socket back with 13; the thread
// answers 24 with 25.
constexpr int LUKIJA_ALOITETTU = 10;
constexpr int LUKIJA_KAYNNISSA = 13;
constexpr int LUKIJA_TAUKO_PYYDETTY = 24;
constexpr int LUKIJA_TAUOLLA = 25;

// Hand-off of a passing (flags of Luovuta_Ohitus).
constexpr unsigned OHITUS_EI_VIIMEISINTA = 1u << 0;     // the port's last reader time is left as it is
constexpr unsigned OHITUS_VAIN_POSITIIVINEN = 1u << 1;  // a final time below 1 is dropped
constexpr unsigned OHITUS_EI_TUNNISTEIKKUNAA = 1u << 2;  // a passing even with the tag window open
// A time of 0 (the record had none) takes the receipt time, and a receipt
// time gets no Offset: the FEIG/OBID records.
constexpr unsigned OHITUS_VASTAANOTTOAIKA_SELLAISENAAN = 1u << 3;

// One passing from a record parser: with the tag window open (and without
// OHITUS_EI_TUNNISTEIKKUNAA) the code goes there (heap copy, WM_COMMAND
// TUNNISTEIKKUNAN_KOODI) and nothing else happens; else the time (the
// receipt time with TunnisteaikaPC; the last reader time set to it; plus the
// port's Offset, or without a port, -1, the defaults' Offset), the channel
// (the fixed one with Käytävakioaikakanavaa, else the proposal), the time posted to `kelloikkuna` when it is open
// (WM_COMMAND channel << 16 | 178) and the tag intake
// Vastaanota_Tunniste_Aika. The intake's result; 0 when the code went to the
// tag window, -1 without a code or for a port outside the table, -2 when a
// time below 1 was dropped.
int Luovuta_Ohitus(const char* koodi, std::int32_t aika, char kanava, int portti, HWND kelloikkuna = nullptr,
                   unsigned liput = 0);
