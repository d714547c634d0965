// Model readers: not built yet, the default readers in their place.
#include "devices/mallilukijat.h"

#include "devices/lukijat.h"
#include "platform/system.h"

DWORD Lue_HuTag_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
