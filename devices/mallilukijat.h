// Reader threads of device models whose protocols have readers of their own,
// declared here for the port opener; each is defined with its protocol
// (devices/dline.cpp, kuulutus.cpp, invelion.cpp, hutag.cpp).
#pragma once
#include "platform/socket.h"
#include "platform/types.h"

// Thread procedures; the parameter points to the port index.
// The D-line display's reader (devices/dline.cpp): bursts of its answers to
// the service window DlgDline.
DWORD Lue_Dline_saie(void* portti);
DWORD Lue_Ajanotosta_saie(void* portti);
DWORD Lue_YR9700_Sarjaporttia_saie(void* portti);
DWORD Lue_HuTag_saie(void* portti);
