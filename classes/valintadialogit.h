// Class selection: the dialogs in which the operator chooses the classes of
// an output (VALINTA_BOXIT, VALINTA_LISTAAN) or the classes whose
// competitors are not looked up by bib.
//
// The caller's class array of the output dialogs holds 16-bit class indexes
// with room for the number of classes plus one. On entry it holds the
// preselected classes, ended by the first entry of 0 or below; on accept the
// chosen classes ended by 0xFFFF. The dialog's result is the count of chosen
// classes, plus SVALINTA_ETUSIVULLA when the front-page box was checked; -1
// when the operator left without choosing and 0 when the window was closed
// from its caption, the array left as it was in both.
#pragma once
#include <cstdint>

#include "platform/types.h"
// The class filter they apply lives with the race data.
#include "racedata/sarjasuodatin.h"

// ---- Shared switches of the selection dialogs --------------------------------------
// The class-kind choice: bit 0 individual classes shown, bit 1 team classes.
constexpr int NAYTA_YKSILOSARJAT = 1;
constexpr int NAYTA_JOUKKUEET = 2;
extern int sarjalajien_valinta;
// A caller sets it to 1 to offer the front-page box; the dialogs reset it.
extern int etusivun_tarjous;

// The part of the dialog result that tells the front-page box was checked.
constexpr int SVALINTA_ETUSIVULLA = 0x630000;
// The end mark of the chosen classes.
constexpr std::int16_t SVALINTA_LOPPU = -1;

// ---- Controls -----------------------------------------------------------------
constexpr int SVALINTA_RUUDUT = 3200;          // placeholder "Check1"; box of class n = 3200 + n
constexpr int SVALINTA_RUUTUJA_ENINTAAN = 150;
constexpr int SVALINTA_SARAKKEITA = 6;
constexpr int SVALINTA_YKSILOSARJAT = 1428;    // "Yksilösarjat"
constexpr int SVALINTA_JOUKKUEET = 1463;       // "Joukkueet"
constexpr int SVALINTA_LASKURI = 1197;         // "Valinta sisältää %d urheilijaa"
constexpr int SVALINTA_ETUSIVU = 227;          // "Etusivun kanssa" / "Tee myös etusivu"
// VALINTA_BOXIT
constexpr int SVALINTA_KAIKKI = 1174;          // "&Kaikki"
constexpr int SVALINTA_VALMIIT = 1175;         // "&Valmiit"
constexpr int SVALINTA_JOKAINEN = 179;         // "&Jokainen"
constexpr int SVALINTA_KESKEN = 226;           // "K&esken"
constexpr int SVALINTA_HYVAKSY = 1492;         // "&Hyväksy valinta" (both dialogs)
// "&Paluu ilman valintaa" is IDCANCEL.
// VALINTA_LISTAAN
constexpr int SVALINTA_KILPAILUN_SARJAT = 201; // the competition's classes
constexpr int SVALINTA_JARJESTYS = 202;        // the chosen list, "Tulostusjärjestys"
constexpr int SVALINTA_YLOS = 1267;            // the arrows
constexpr int SVALINTA_ALAS = 1266;
constexpr int SVALINTA_MUKAAN = 1493;          // "Ota &Mukaan  >>"
constexpr int SVALINTA_POISTA = 1488;          // "<< &Poista valittu"
constexpr int SVALINTA_VALITSE_KAIKKI = 1123;  // "&Valitse kaikki"
constexpr int SVALINTA_TYHJAA = 1122;          // "&Tyhjää valinta"
constexpr int SVALINTA_TUVISKO = 1489;         // "Tuviskon &Järjestys"
constexpr int SVALINTA_VAIN_FINAALIT = 228;    // "Vain Finaalisarjat"
constexpr int SVALINTA_EI_MUUTETA = 223;       // "&Ei muuteta valintaa, poistutaan"

// ---- Dialogs ------------------------------------------------------------------
// The grid's count line: "Valinta sisältää %d urheilijaa" over the ticked classes.
void Laske_Ruudut(HWND dialogi);
// The marking buttons of a grid ("&Kaikki", "&Valmiit", "&Jokainen",
// "K&esken" by their ids above); true when the id was one of them.
bool Merkintanappi(HWND dialogi, int id);
// The ticked classes into the caller's class array (DWLP_USER) in class
// order, ended by SVALINTA_LOPPU; their count.
int Kokoa_Valitut_Sarjat(HWND dialogi);
// VALINTA_BOXIT for outputs; parameter the caller's class array.
INT_PTR DlgValintaBoxit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// VALINTA_LISTAAN; parameter the caller's class array.
INT_PTR DlgValintaListaan(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// VALINTA_BOXIT for the restricted classes (flag A bit 19), no parameter;
// the result is the number of restricted classes after it.
INT_PTR DlgValintaBoxitRajaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// CmdRajaaSarjat (command 40267, below) opens it
// and keeps the indicator light "-XX-" while classes are restricted.

// Registers the templates VALINTA_BOXIT and VALINTA_LISTAAN.
void Rekisteroi_Valintadialogit();

// Menu command handlers (the main window's command table).
LRESULT CmdRajaaSarjat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
