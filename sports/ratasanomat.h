// Messages of the KES electronic shooting range and the track-race protocol
// window. Not built yet: a lane message is only kept
// (Rakentamattomat_Sanomat, devices/lukijat.h), and the window is only a
// handle.
#pragma once
#include "platform/types.h"

// Applies one lane message. 0.
int Kasittele_Ratasanoma(const char* sanoma, int tapa);

// The track-race protocol window while it is open: it gets WM_COMMAND 380
// after each photo-finish result block.
extern HWND juoksuikkuna;
constexpr WORD KOMENTO_JUOKSUTULOKSET = 380;
