// The timing screen's frame: the page of time rows between the toolbar and
// the status bar, its geometry, font and painting.
#pragma once
#include <cstdint>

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
// the bar's previous position. For what the operator does (keys, scrolling,
// commands); a repaint that was waiting is done by it.
int Paivita_Aikalista(HWND ikkuna);
// A change the operator did not make (a device event, an accepted time):
// the rows are marked stale and repainted by the list's clock, at most about
// 30 times a second however many events arrive (or by the event that finds
// them stale too long, when a steady stream keeps the clock from running).
// `vieritysalue`: the scroll range follows the number of rows too. On the
// user-interface thread.
void Merkitse_Aikalista_Vanhentuneeksi(HWND ikkuna, bool vieritysalue = false);
// The list's repaint clock on the main window (routed by MsgSekuntiajastin)
// and its period.
constexpr UINT_PTR AIKALISTAN_AJASTIN = 13363;
constexpr UINT AIKALISTAN_AJASTIN_MS = 33;
// Rows stale this long are painted by the next event without the clock.
constexpr std::uint64_t AIKALISTAN_PIIRTO_VIIMEISTAAN_MS = 100;
// The clock ran out: the stale rows are repainted.
LRESULT Aikalistan_Ajastin(HWND ikkuna);
// True while stale rows wait for the clock.
bool Aikalista_Odottaa_Piirtoa();
// Paints of the time rows so far (the paint handler's count).
extern unsigned aikalistan_piirrot;
// Tidies the list (Siivoa_Aikarivit with the mode), goes back to the top and repaints.
int Tiivista_Ja_Paivita_Aikalista(HWND ikkuna, int tapa);
