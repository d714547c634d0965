// The timing-history window LAST5: a journal of starts, finishes, time
// credits and changes, newest on top, as the line writers see it; and the
// competitor columns of a journal line.
#pragma once
#include "platform/dialog.h"
#include "platform/types.h"

// The window's list and the command after which it trims its lines.
constexpr int HISTORIA_LISTA = 1295;
constexpr int HISTORIA_KARSI = 6528;
// The command after which the window makes its font again from [Journal]
// Kirjasinlaji and Korkeus and lays its lines out; with lParam
// HISTORIA_PAIKALLAAN it keeps its present place and size, with any other
// it first takes its stored place from [Journal] window.
constexpr int HISTORIA_UUSI_KIRJASIN = 371;
constexpr LPARAM HISTORIA_PAIKALLAAN = 33;
// Its menu LOKI_MENU.
constexpr WORD HISTORIA_TYHJAA = 40564;
constexpr WORD HISTORIA_ASETUKSET = 40565;
constexpr WORD HISTORIA_SULJE = 40566;

// To the main window: the window toggle command, with lParam
// HISTORIA_SULKUPYYNTO only to close it.
constexpr WORD KOMENTO_AJANOTON_LOKI = 40279;
constexpr LPARAM HISTORIA_SULKUPYYNTO = 3;
// To the main window: the settings sheet (its command 1004) with the
// notification code ASETUKSET_SIVULLE opens on the page in lParam; the
// window asks for its own page, HISTORIA_ASETUSSIVU.
constexpr WORD KOMENTO_ASETUSARVOT = 1004;
constexpr WORD ASETUKSET_SIVULLE = 3;
constexpr LPARAM HISTORIA_ASETUSSIVU = 9;
// To the main window when a line is chosen: the choice of followed classes
// (command 40009) with this notification code, the line's class in lParam.
constexpr WORD HISTORIA_SARJAN_VALINTA = 2;

// The most lines the list keeps ([Journal] Lokirivit, read when it opens).
extern int historian_riviraja;
constexpr int HISTORIAN_OLETUSRAJA = 500;

// Colour numbers of the lines (the low word of a line's item data) and the
// background of each: 0-5 are [Journal] Vari_0 to Vari_5, then yellow and
// olive; any other number is drawn as 0.
constexpr int HISTORIAN_VAREJA = 8;
COLORREF Historiarivin_Vari(int numero);

// Draws an owner-drawn journal line as the window shows it: the whole line on
// the background of its colour number, the text over it in black or white,
// whichever reads on that background, with the tab stops given (none: 0,
// nullptr). The settings page's sample draws its lines with it too.
void Piirra_Historiarivi(const DRAWITEMSTRUCT& d, int sarkaimia, const int* sarkaimet);

// The window procedure of LAST5 (created with the main window as owner).
INT_PTR DlgLast5(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The template LAST5 and its menu LOKI_MENU (resources).
void Rekisteroi_Historiaikkunan_Dialogi();

// Inserts the line at the top of the history window's list with its item
// data ((slot + 1) * 65536 + colour number) and posts the trim command; 0,
// or -1 when the window or its list refused the line. From any other thread
// than the user-interface thread the line is handed to that thread and 0
// returned; the window adds it there (or drops it when it has closed).
int Lisaa_Historiarivi(const char* rivi, LPARAM tieto);

// Appends "\t<bib>\t<class code>\t<name>" and, with seura, "\t<club>" (fields
// trimmed) to the text; the new length. The text has room for 90 more bytes.
int Lisaa_Kilpailijasarakkeet(int karsina, char* teksti, int seura);
