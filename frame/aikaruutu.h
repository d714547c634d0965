// The timing screen's frame: painting and laying out the time rows.
#pragma once
#include "platform/types.h"

extern int ensimmainen_nakyva_rivi;  // first time row on the page

LRESULT MsgPiirraAikaruutu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgKokoMuuttui(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Repaints the time rows at once and puts the scroll bar on the selected row.
void Paivita_Aikalista(HWND ikkuna);
