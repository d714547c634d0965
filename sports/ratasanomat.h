// Messages of the KES electronic shooting range (sports/ampumaradat.h) and
// the track-race protocol window. Not built yet: the window is only a handle.
#pragma once
#include "platform/types.h"
#include "sports/ampumaradat.h"

// The track-race protocol window while it is open: it gets WM_COMMAND 380
// after each photo-finish result block.
extern HWND juoksuikkuna;
constexpr WORD KOMENTO_JUOKSUTULOKSET = 380;
