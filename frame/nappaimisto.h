// Keyboard, mouse, scrolling and context menus of the timing screen.
#pragma once
#include "platform/types.h"
#include "racedata/tilarivi.h"

// Hit zones of a time row, in character widths from the left edge: the
// Enter key's time part, and the double click's and context menu's.
constexpr int ENTERIN_AIKAOSA = 22;
constexpr int HIIREN_AIKAOSA = 19;
// The indicator lights lie right of this x above the rows, one per 26 pixels.
constexpr int VALOJEN_ALKU = 583;
constexpr int VALON_LEVEYS = 26;
// The lights of the active classes and the online lists are in racedata/tilarivi.h.

extern int vetorivi;  // page position where the current drag last stood

LRESULT MsgNappainPainettu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgMerkki(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgPikavalikko(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgKaksoisnapsautus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgHiiri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgVieritys(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Pops up the time-row menu AIKAMENU at the screen point; its choice comes
// back as a command.
void Nayta_Aikamenu(HWND ikkuna, POINT piste);
