// Reader threads of the transponder and punch-card readers: the Emit 250
// reader on a serial port and the TCP tag readers.
// The ECB and TCP tag readers are not built yet: each runs the default
// reader (devices/lukijat.h), so a port of such a model opens and shows its
// bytes in its window.
#pragma once
#include "platform/types.h"

// Thread procedures; the parameter points to the port index.
DWORD Lue_ECB_saie(void* portti);
DWORD Lue_TCP_Tunnistinlukijaa_saie(void* portti);
// The polling readers of the OBID i-scan and Feig LRU4000 (transponders/feig.cpp).
DWORD Lue_Obid_saie(void* portti);
DWORD Lue_Feig_saie(void* portti);
