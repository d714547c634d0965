// The best-splits window (VAIKA) as the time-record notices see it.
#pragma once
#include "platform/types.h"

// The window, null when closed.
extern HWND parhaat_valiajat_ikkuna;
// Command to it: a split of the class (high word) changed; lParam the
// competitor, -1 when the split was removed.
constexpr int PARHAAT_VALIAJAT_MUUTOS = 1;
