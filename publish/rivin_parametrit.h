// The free line layout dialog RIVIN_PARAMETRIT: the columns of section
// [Vapaa_rivi] and the free list's sort keys.
#pragma once
#include "platform/types.h"

// Not built yet: ends the dialog at once with 0 and changes no layout.
INT_PTR DlgRivinParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
