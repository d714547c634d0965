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
// Bitmap resource of the toolbar's pictures: 434 time events forbidden, 700 allowed.
extern int tyokalurivin_kuvat;
// Font of the lights' labels, made with the status bar.
extern HFONT valojen_kirjasin;

// The first free light from the start slot on, with the state; the label only when the slot has none yet.
int Varaa_Merkkivalo(int alku, int tila, const char* nimi);
int Aseta_Merkkivalo(int n, int tila);
int Anna_Merkkivalo(int n);
int Vapauta_Merkkivalo(int n);
int Vapauta_Merkkivalot();
int Aseta_Merkkivalon_Nimi(int n, const char* nimi);
int Anna_Merkkivalon_Nimi(int n, char* puskuri);
// The left x of light n's box on the toolbar, -1 when it is not shown. The
// lights have their own places while all lit ones fit on the bar; on a
// narrower bar the lit ones stand side by side from the first place.
int Merkkivalon_Paikka(int n);
// The light at x of the bar (as the main window's client x), -1 for none.
int Merkkivalo_Kohdassa(int x);
// The main window's message that paints the lights when another thread changed one.
constexpr UINT VIESTI_PIIRRA_MERKKIVALOT = WM_APP + 145;
LRESULT MsgPiirraMerkkivalot(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Paints the lights on the toolbar (UI thread; from other threads the painting is posted there).
int Piirra_Merkkivalot();
// States of a light.
constexpr int VALO_PUNAINEN = 1;     // error, bad record, clock drift
constexpr int VALO_VIHREA = 2;       // data or running
constexpr int VALO_KELTAINEN = 3;    // waiting or silence
constexpr int VALO_SININEN = 4;      // a duplicate time
constexpr int VALO_PYSAYTETTY = 5;   // the port is paused
// The light of a device port: 1 set, 0 when the port is out of range or its lights are off.
int Aseta_Laitteen_Merkkivalo(int portti, int tila);
// The state of a port's light; 0 out of range, -1 when the port holds no light.
int Anna_Laitteen_Merkkivalo(int portti);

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
