// Penalty entry AMMUNTA and shooting status AMMU_TILANNE: one window handle
// shared by both, as the menu commands that toggle them need it.
#pragma once
#include "platform/types.h"

extern HWND ammunta_ikkuna;

INT_PTR DlgAmmunta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAmmuTilanne(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Shows the bib's shooting lane in the first free of the shown-lane slots;
// -1 when the bib is on no lane. Not built yet: no lanes, always -1.
int Valitse_Ampujan_Rata(HWND ikkuna, int numero);
