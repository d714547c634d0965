// Reader threads of the device models whose protocols have readers of their
// own: ALGE and ATU-X, the other serial timers and the serial message link,
// the Invelion UHF readers, the ChronoTrack UDP source, the Sirit and HuTag
// readers.
// Not built yet: each runs the default serial or TCP reader
// (devices/lukijat.h), so a port of such a model opens and shows its bytes
// in its window.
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
