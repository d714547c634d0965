// The track-race protocol window: not built yet.
#include "sports/ratasanomat.h"

HWND juoksuikkuna = nullptr;
