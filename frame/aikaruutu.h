// The timing screen's frame: the page of time rows between the toolbar and
// the status bar, its geometry, font and painting.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_piirto.h"

// ensimmainen_nakyva_rivi and aikaruutu (aikalista.h) are the first row on the page
// and the area a repaint invalidates.
// valitun_rivin_sivupaikka (kehys.h) is the selected row's place on the page
// and nakyvat_aikarivit (aikalista.h) the rows per page.
extern RECT rivialue;         // the rows: 4 pixels below the toolbar down to the status bar
extern int rivi_y;            // y of the first row
extern int rivin_korkeus;     // pixels
// merkkileveys (aikarivin_piirto.h) is the average character width.
extern HFONT rivikirjasin;    // made at the first resize, kept for the run
extern bool sarakenumerot;    // one paint shows the column numbers on the selected row

LRESULT MsgPiirraAikaruutu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgKokoMuuttui(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// The coalesced repaint of the rows (Merkitse_Aikalista_Vanhentuneeksi and its
// clock) is in timing/aikalista.h.
// Tidies the list (Siivoa_Aikarivit with the mode), goes back to the top and repaints.
int Tiivista_Ja_Paivita_Aikalista(HWND ikkuna, int tapa);
