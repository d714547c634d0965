// Penalty entry AMMUNTA and shooting status AMMU_TILANNE: one window handle
// shared by both, as the menu commands that toggle them need it.
#pragma once
#include "platform/types.h"

extern HWND ammunta_ikkuna;

INT_PTR DlgAmmunta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAmmuTilanne(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
