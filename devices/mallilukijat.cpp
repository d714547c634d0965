// Model readers: not built yet, the default readers in their place.
#include "devices/mallilukijat.h"

#include "devices/lukijat.h"
#include "platform/system.h"

DWORD Lue_ChronoTrack_UDP_saie(void* portti) { return Lue_TCP_Porttia_saie(portti); }
DWORD Lue_Sirit_saie(void* portti) { return Lue_TCP_Porttia_saie(portti); }
