// The status bar, the toolbar and the indicator lights of the main window.
#pragma once
#include "platform/types.h"

constexpr int TILARIVIN_TUNNUS = 501;
constexpr int MERKKIVALOJA = 30;

// 1, or 0 when the status bar cannot be created.
int Luo_Tilarivi(HWND ikkuna);
// Recomputes the five parts after a resize.
int Asettele_Tilarivi(HWND ikkuna);
// Sets the text of a part (part number combined with a drawing style).
int Aseta_Tilarivin_Teksti(const char* teksti, int osa, int tyyli);
// Sets the background colour of the whole bar (CLR_DEFAULT: the system's), then the part's text.
int Aseta_Tilarivin_Teksti_Varilla(const char* teksti, int osa, int tyyli, COLORREF vari);
// True when the toolbar exists.
bool Luo_Tyokalurivi(HWND ikkuna);

// The first free light from the start slot on, with the state; the label only when the slot has none yet.
int Varaa_Merkkivalo(int alku, int tila, const char* nimi);
int Aseta_Merkkivalo(int n, int tila);
int Anna_Merkkivalo(int n);
int Vapauta_Merkkivalo(int n);
int Vapauta_Merkkivalot();
int Aseta_Merkkivalon_Nimi(int n, const char* nimi);
int Anna_Merkkivalon_Nimi(int n, char* puskuri);
int Piirra_Merkkivalot();

// Window placement: moves the window over the other one, centred, kept
// inside the screen; the size and z-order stay.
void Keskita_Ikkuna(HWND ikkuna, HWND toinen);
// Moves the window to the other one's left edge, its bottom 4 pixels above
// the status bar's top line at the other one's bottom (kept on the screen
// vertically); the size and z-order stay.
void Sijoita_Vasemmalle_Tilarivin_Ylle(HWND ikkuna, HWND toinen);
// The same height, centred across the other one (kept inside the screen).
void Keskita_Tilarivin_Ylle(HWND ikkuna, HWND toinen);
