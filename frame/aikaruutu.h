// The timing screen's frame: the page of time rows between the toolbar and
// the status bar, its geometry, font and painting.
#pragma once
#include "platform/types.h"

extern int ensimmainen_nakyva_rivi;  // first time row on the page
// valitun_rivin_sivupaikka (kehys.h) is the selected row's place on the page
// and nakyvat_aikarivit (aikalista.h) the rows per page.
extern RECT aikaruutu;        // invalidated to repaint the rows: the client area above the status bar
extern RECT rivialue;         // the rows: 4 pixels below the toolbar down to the status bar
extern int rivi_y;            // y of the first row
extern int rivin_korkeus;     // pixels
extern int merkkileveys;      // average character width in pixels
extern HFONT rivikirjasin;    // made at the first resize, kept for the run
extern bool sarakenumerot;    // one paint shows the column numbers on the selected row

LRESULT MsgPiirraAikaruutu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgKokoMuuttui(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Repaints the time rows at once and puts the scroll bar on the selected row;
// the bar's previous position.
int Paivita_Aikalista(HWND ikkuna);
// Tidies the list (Siivoa_Aikarivit with the mode), goes back to the top and repaints.
int Tiivista_Ja_Paivita_Aikalista(HWND ikkuna, int tapa);
