#include "transponders/lukijasaikeet.h"

#include "devices/lukijat.h"

// Not built yet: the default readers in their place.
DWORD Lue_ECB_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_TCP_Tunnistinlukijaa_saie(void* portti) { return Lue_TCP_Porttia_saie(portti); }
