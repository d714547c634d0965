// The status bar and the toolbar of the main window, and the painting of the
// indicator lights on the toolbar.
#pragma once
#include "platform/types.h"
#include "racedata/tilarivi.h"

constexpr int TILARIVIN_TUNNUS = 501;

// 1, or 0 when the status bar cannot be created.
int Luo_Tilarivi(HWND ikkuna);
// Recomputes the five parts after a resize.
int Asettele_Tilarivi(HWND ikkuna);
// True when the toolbar exists.
bool Luo_Tyokalurivi(HWND ikkuna);
// Bitmap resource of the toolbar's pictures: 434 time events forbidden, 700 allowed.
extern int tyokalurivin_kuvat;
// Font of the lights' labels, made with the status bar.
extern HFONT valojen_kirjasin;

// The left x of light n's box on the toolbar, -1 when it is not shown. The
// lights have their own places while all lit ones fit on the bar; on a
// narrower bar the lit ones stand side by side from the first place.
int Merkkivalon_Paikka(int n);
// The light at x of the bar (as the main window's client x), -1 for none.
int Merkkivalo_Kohdassa(int x);

