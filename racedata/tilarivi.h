// The status bar's texts and the indicator lights, for every subsystem. The
// frame makes the bars and paints the lights; the others set texts and states.
#pragma once
#include "platform/types.h"

constexpr int MERKKIVALOJA = 30;
// Lights with a fixed slot.
constexpr int AKTIIVISTEN_SARJOJEN_VALO = 21;
constexpr int ONLINELISTOJEN_VALOT = 22;  // lights of online lists 1..7

// Sets the text of a part (part number combined with a drawing style).
int Aseta_Tilarivin_Teksti(const char* teksti, int osa, int tyyli);
// Sets the background colour of the whole bar (CLR_DEFAULT: the system's), then the part's text.
int Aseta_Tilarivin_Teksti_Varilla(const char* teksti, int osa, int tyyli, COLORREF vari);

// The first free light from the start slot on, with the state; the label only when the slot has none yet.
int Varaa_Merkkivalo(int alku, int tila, const char* nimi);
int Aseta_Merkkivalo(int n, int tila);
int Anna_Merkkivalo(int n);
int Vapauta_Merkkivalo(int n);
int Vapauta_Merkkivalot();
int Aseta_Merkkivalon_Nimi(int n, const char* nimi);
int Anna_Merkkivalon_Nimi(int n, char* puskuri);
// The lights' states and labels as they are now, for painting.
void Lue_Merkkivalot(short (&tilat)[MERKKIVALOJA], char (&nimet)[MERKKIVALOJA][12]);
// The main window's message that paints the lights when another thread changed one.
constexpr UINT VIESTI_PIIRRA_MERKKIVALOT = WM_APP + 145;
LRESULT MsgPiirraMerkkivalot(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Paints the lights through the painter the frame registers with the toolbar
// (UI thread; from other threads the painting is posted there). 0.
int Piirra_Merkkivalot();
void Aseta_Merkkivalojen_Piirtaja(int (*piirtaja)());
// States of a light.
constexpr int VALO_PUNAINEN = 1;     // error, bad record, clock drift
constexpr int VALO_VIHREA = 2;       // data or running
constexpr int VALO_KELTAINEN = 3;    // waiting or silence
constexpr int VALO_SININEN = 4;      // a duplicate time
constexpr int VALO_PYSAYTETTY = 5;   // the port is paused

// Window placement: each moves the window without resizing it or changing
// its z-order. "Kept inside" = an edge past the screen's right or bottom goes
// back onto it, then a coordinate below 0 becomes 0.
// Centred on the other window, kept inside.
void Keskita_Ikkuna(HWND ikkuna, HWND toinen);
// Centred across the other one; the bottom 4 pixels above the status bar's
// top line at the other one's bottom; both kept inside.
void Keskita_Tilarivin_Ylle(HWND ikkuna, HWND toinen);
// At the other one's left, 4 pixels below its bottom, kept inside.
void Sijoita_Alle(HWND ikkuna, HWND toinen);
// 4 pixels right of the other one; n < 1 at its top (kept inside), otherwise
// at n times the own height (as it is).
void Sijoita_Viereen(HWND ikkuna, HWND toinen, int n);
// Near the screen's bottom left corner, stepped 10 pixels right and up from n = 2 on.
void Sijoita_Vasempaan_Alakulmaan(HWND ikkuna, int n);
// At the other one's left edge (as it is), above the status bar as Keskita_Tilarivin_Ylle.
void Sijoita_Vasemmalle_Tilarivin_Ylle(HWND ikkuna, HWND toinen);
// Right edges together (kept inside), above the status bar as Keskita_Tilarivin_Ylle.
void Sijoita_Oikealle_Tilarivin_Ylle(HWND ikkuna, HWND toinen);
