// The relay team's times, the relay line-up and the team line-up dialogs,
// each opened with a competitor slot (DialogBoxParam's parameter), and the
// entry of whole relay teams. Each has a file of its own.
#pragma once
#include "platform/types.h"

// VIESTIJOUKKUEENAJAT: the relay team's leg times.
INT_PTR DlgViestijoukkueenajat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// JOUKKUEENKOKOONPANO: the relay team's runners leg by leg.
INT_PTR DlgJoukkueenkokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// KOKOONPANO: the members of a team of a class with a separate line-up.
INT_PTR DlgKokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// VIESTIT: entering whole relay teams (command 1088).
INT_PTR DlgViestit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Osuudet: the standings of relay teams after a chosen leg.
INT_PTR DlgOsuudet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The menu's launchers: each opens its dialog modally with no competitor.
void Avaa_Osuudet(HWND omistaja);              // command 40037
void Avaa_Joukkueenkokoonpano(HWND omistaja);  // command 40038
void Avaa_Kokoonpano(HWND omistaja);           // command 40406

// Registers the templates VIESTIJOUKKUEENAJAT, JOUKKUEENKOKOONPANO, KOKOONPANO, VIESTIT and Osuudet.
void Rekisteroi_Joukkuedialogit();
