// Model readers: not built yet, the default readers in their place.
#include "devices/mallilukijat.h"

#include "devices/lukijat.h"
#include "platform/system.h"

DWORD Lue_Comet_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_S3_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_S4_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Atux_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Dline_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Regnly_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Ajanotosta_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_CChip_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_MicroTime_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Eltrip_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_YR9700_Sarjaporttia_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_HuTag_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_ChronoTrack_UDP_saie(void* portti) { return Lue_TCP_Porttia_saie(portti); }
DWORD Lue_Sirit_saie(void* portti) { return Lue_TCP_Porttia_saie(portti); }
