// The relay team's times, the relay line-up and the team line-up dialogs,
// each opened with a competitor slot (DialogBoxParam's parameter). For now
// each shows its template and ends with IDOK or IDCANCEL as pressed; nothing
// is read or changed.
#pragma once
#include "platform/types.h"

// VIESTIJOUKKUEENAJAT: the relay team's leg times.
INT_PTR DlgViestijoukkueenajat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// JOUKKUEENKOKOONPANO: the relay team's runners leg by leg.
INT_PTR DlgJoukkueenkokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// KOKOONPANO: the members of a team of a class with a separate line-up.
INT_PTR DlgKokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Registers the templates VIESTIJOUKKUEENAJAT, JOUKKUEENKOKOONPANO and KOKOONPANO.
void Rekisteroi_Joukkuedialogit();
