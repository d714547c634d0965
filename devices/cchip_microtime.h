// The CChip tag timer (model 442) and the MicroTime timer (443): each has a
// reader thread of its own that drives the device's protocol in the port
// state. Boxes and the status bar are reached only through the user-interface
// thread.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Thread procedures; the parameter points to the port index (copied first).
// Both end when the port state drops to 0 or below or the shutdown event is
// set, and close their port.
DWORD Lue_CChip_saie(void* portti);
DWORD Lue_MicroTime_saie(void* portti);

// 0 when the sum of the record's first n - 3 bytes modulo 256 equals the
// two hexadecimal digits that follow them; 1 otherwise.
int Tarkista_CChip_Summa(const char* sanoma, int n);
// A complete CChip record of n bytes (its CR included) in the port's buffer,
// `leima` the race clock when the clock was last asked for its status. A
// record failing its sum turns the light red and, with Sanomatarkistukset,
// is dropped. The next protocol state: 15 after a status record "*I", else 14.
int Kasittele_CChip_Tietue(int portti, int n, std::int32_t leima);
// A tag record of the length in the port's buffer to the tag intake: the code
// is its first 7 characters, the time the text at 7..18. 0.
int Kasittele_CChip_Sanoma(int portti, int pituus);

// What a MicroTime line (without its CR) holds: 1 or 2 a time on that
// channel (*aika, 0 without '/'), 3 a bib (*numero), 0 nothing.
int Tulkitse_MicroTime_Rivi(const char* rivi, int pituus, std::int32_t* aika, int* numero);
