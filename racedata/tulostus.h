// The print sink and the print target: every printed line goes either to the
// printer (a print job of its own, see Tulosta_Rivi) or to a print file, a
// plain 8-bit text file with configurable sheet and page bytes. Printing runs
// on the UI thread only; the state has no lock.
#pragma once
#include <cstdio>
#include "platform/print.h"
#include "platform/types.h"

// Print targets.
constexpr int TULOSTUSTIEDOSTOON = 0;
constexpr int KIRJOITTIMELLE = 15;
constexpr int EI_TULOSTETA = 31;
// tulostusrivi between sheets.
constexpr int EI_ARKKIA = 32767;

extern int tulostuskohde;       // TULOSTUSTIEDOSTOON, KIRJOITTIMELLE or EI_TULOSTETA
extern int Sivu;                // lines per sheet
extern int tulostusrivi;        // line of the sheet the next line goes on (from 1); EI_ARKKIA = no sheet running
extern FILE* tulostustiedosto;  // open print file, or null
extern char rivinloppu[60];     // line-end bytes of the print file
extern int rivinlopun_pituus;
extern int tulostettuja_arkkeja;  // sheets printed on the printer since start-up
// [Tulostus] Varoitukset: 1 = comments are printed in a warnings block at the
// end of a class, 0 = under each competitor.
extern int varoitukset;

// The print sink. Operation bits, carried out in the order 1, 4, 2, 8: 1 the
// text as one line (text[n] is set to 0 when n > 0, so the buffer needs n + 1
// bytes), 4 change page, 2 start a sheet, 8 end the printout. Returns
// EI_ARKKIA with no target, after a failure and after bit 8; 1 after bit 2;
// otherwise tulostusrivi + 1. A failing write of the print file is shown once
// a printout.
int Tulosta_Puskuri(int toiminto, char* teksti, int n);
// The advertisement file ([Tulostus] Mainos) at the foot of the running
// sheet; its number of lines. 1 only counts; 3 ends the sheet without it; 2
// also starts a new sheet; others print it and change page.
int Tulosta_Mainos(int tapa);
// Ends a printout: the advertisement at the foot of the running sheet, then
// the job; no sheet runs after it.
void Lopeta_Tuloste();
// Ends what runs on the old target and sets the new one; the lines per sheet
// before the switch, for the caller to store into Sivu.
int Vaihda_Tulostuskohde(int kohde);
// Back to the target saved by the last switch (the printer again, or the
// print file chosen again to be continued); the saved lines per sheet.
int Palauta_Tulostuskohde();

// The printer. Tulosta_Rivi: operation bits as in the sink; 0, or -4 no
// printer could be chosen, -5 no device context, -6 failing StartDoc,
// EndPage or EndDoc, -7 failing StartPage.
int Tulosta_Rivi(int toiminto, int rivi, const char* teksti);
// 1 when the printer became the target, 0 otherwise. The flags are added to
// PD_RETURNDC and PD_USEDEVMODECOPIES; PD_RETURNDEFAULT takes the default
// printer without a dialog.
int Valitse_Kirjoitin(unsigned liput);
// The line font and sheet geometry from [Rivi]; 0, or -5 without a font.
int Aseta_Rivikirjasin();
// Ends the printer job and lets the printer go; the target becomes none.
void Lopeta_Tulostustyo();
// Clears the printer state (what a failed or earlier choice left).
void Nollaa_Tulostintila();

// The line geometry of the chosen printer, in printer pixels.
struct Rivigeometria {
  int solun_korkeus;  // the cell height the line font was asked with
  int rivikorkeus;    // the line font's height: one line
  int vasen_marginaali;
  int ylarivit;
  int riveja_arkille;  // lines that fit on a sheet
};
Rivigeometria Tulostimen_Rivigeometria();

// Menu items of the main window: the text and check mark of one; the print
// file's item (1085) with the path when the whole text stays below 260
// characters, checked, and the printer's item (40010) unchecked.
void Merkitse_Valikkoon(HWND ikkuna, UINT id, const char* teksti, bool valittu);
void Merkitse_Tulostustiedosto(HWND ikkuna, const char* polku);
// The item of team start lists (40321): whether every member's own club shows.
void Merkitse_Seuranakyvyys(HWND ikkuna, bool nakyvissa);

// Menu command handlers (the main window's command table).
LRESULT CmdTulostusTiedostoon(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdValitseKirjoitin(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
