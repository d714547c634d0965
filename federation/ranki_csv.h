// The race as one semicolon-separated file for the ranking calculation.
#pragma once
#include "platform/types.h"

// Writes "<race id>.csv" into the [Ranki] Kansio folder and shows its path in
// the status bar; the lines written (race line excluded), 0 when the race id
// is shorter than 2 characters, -1 (after a message box) when the file cannot
// be written.
int Kirjoita_Ranki_Csv(HWND ikkuna);
// Menu command 40648.
LRESULT CmdVantraLaskenta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
