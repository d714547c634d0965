// Small routines of the timing screen's windows: a class by its code, the
// cell of a list view under a screen point, a control filling its window, a
// coloured status box.
#pragma once
#include "platform/types.h"

// The class in use whose code is the text (at most 8 characters, read up to
// the first control character, any case); -1 when none.
int Etsi_Sarja_Koodilla(const char* koodi);

// The column of the list view under the screen point (x | y << 16, each a
// signed 16-bit half) and its row in *rivi; -1 when the point is on no cell
// (rivi is then left as it was).
int Listanakyman_Solu(HWND lista, DWORD piste, int* rivi);

// Moves the control to fill the window's client area below the control
// `ylempi` (0: none), 2 pixels in from every edge. 0.
int Sovita_Kontrolli_Ikkunaan(HWND ikkuna, int kontrolli, int ylempi);

// Paints a status box on the window (a control) through its device context:
// with kehys the whole window as a rectangle framed in black and filled with
// the colour; a non-empty text centred in black on the colour in a 12-pixel
// "MS Shell Dlg" of normal weight.
void Maalaa_Varilaatikko(HWND ikkuna, COLORREF vari, const char* teksti, int kehys);
// The same on a device context over the rectangle (an owner-drawn control's
// WM_DRAWITEM).
void Maalaa_Varilaatikko(HDC dc, const RECT& alue, COLORREF vari, const char* teksti, int kehys);
