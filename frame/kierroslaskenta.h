// The lap-count window KIERROKSET of track races: the competitors of the
// ticked classes with a column per lap; F6 (or its button) records a lap for
// the current competitor at the competition clock's time and moves on to the
// next row. Modeless; several may be open, each with its own competitors,
// list, sort order and laps shown. The column widths, "Älä siirry" and the
// display mode are kept for the program run and shared by all.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Controls of the template.
constexpr int KL_LUOKKARUUTU = 3200;      // placeholder of the class check boxes (3200 + class)
constexpr int KL_LISTA = 1190;            // placeholder of the lap list
constexpr int KL_ETAPPIAIKA = 1455;       // "Etappiaika(kierros)"
constexpr int KL_OHITUSHETKI = 1456;      // "Ohitushetki"
constexpr int KL_ERO_EDELLISEEN = 1457;   // "Ero edelliseen"
constexpr int KL_VALIAIKA = 1458;         // "Väliaika"
constexpr int KL_NOPEIN = 3079;           // fastest accepted lap, whole seconds
constexpr int KL_HITAIN = 3081;           // slowest accepted lap
constexpr int KL_ALA_SIIRRY = 1665;       // "Älä siirry"
constexpr int KL_ENSIMMAINEN = 1194;      // first lap shown
constexpr int KL_NUOLET = 1193;           // its spin
constexpr int KL_KIERROKSIA = 1195;       // laps of the class
constexpr int KL_HAE = 1131;              // "Hae sarjalaiset"
constexpr int KL_KIERROS = 1192;          // "F6 = kierros"
constexpr int KL_LISTAUKSIA = 1148;       // "Listauksia"
constexpr int KL_VIESTI = 1197;           // message field
constexpr int KL_SULJE = 223;             // "&Sulje ja poistu"
// Commands the window posts itself.
constexpr int KL_PAIVITA = 230;           // refresh
constexpr int KL_KORTTI = 177;            // double click: the athlete card
constexpr int KL_NUOLI = 373;             // the spin stepped, lParam its change
// Hot keys of the window.
constexpr int KL_F6 = 4086;
constexpr int KL_YLOS = 229;
constexpr int KL_ALAS = 245;

// The dialog procedure; the parameter is the class to start from.
INT_PTR DlgKierrokset(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The list's and the spin's notifications.
LRESULT Kierrokset_Ilmoitus(HWND dialogi, NMHDR* ilmoitus);
// The number a cell stands for (0 when empty) and its text (a buffer of this
// file, valid until the next call). Column 0 the bib, 1 the name, then laps
// from the first lap shown; tila a display mode (KL_ETAPPIAIKA...).
std::int32_t Kierrossolun_Arvo(int kilpailija, int sarake, int tila, int ensimmainen_kierros);
const char* Kierrossolun_Teksti(int kilpailija, int sarake, int tila, int ensimmainen_kierros);
// The sort of the list of the window being sorted: parametri = sort column
// << 16 | display mode; the window's direction applies.
int Vertaa_Kierrosrivit(LPARAM a, LPARAM b, LPARAM parametri);

// Registers the template KIERROKSET.
void Rekisteroi_Kierroslaskentadialogi();
