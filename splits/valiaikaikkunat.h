// The best-splits window VAIKA and the class split-status window
// VAIKATILANNE, with the cell values, forecasts and sorting of the latter.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// The class split-status window; its dialog clears the handle when it closes.
extern HWND vaikatilanne_ikkuna;
// The command that makes the split-status window close itself.
constexpr WORD VAIKATILANNE_LOPETA = 223;

// Controls of VAIKA.
constexpr int VAIKA_SARJA = 201;
constexpr int VAIKA_PISTE = 202;
constexpr int VAIKA_LISTA = 1089;
constexpr int VAIKA_FONTTI = 1131;
constexpr int VAIKA_NYT = 1;
constexpr int VAIKA_SEURA = 1694;
// The main window's command that closes VAIKA.
constexpr WORD VAIKA_SULJE_PAAIKKUNASSA = 40031;

// Commands of VAIKATILANNE (its menu NAYTOT, hot keys and internal steps).
constexpr WORD VT_EDELLINEN = 221;
constexpr WORD VT_SEURAAVA = 220;
constexpr WORD VT_ENSIMMAINEN = 40341;
constexpr WORD VT_VIIMEINEN = 40342;
constexpr WORD VT_ANNETTAVA = 1435;
constexpr WORD VT_POISTU = VAIKATILANNE_LOPETA;
constexpr WORD VT_KORJAA = 177;
constexpr WORD VT_TULOSLIUSKAT = 222;
constexpr WORD VT_SEURANTA = 1294;
constexpr WORD VT_NAYTTOTAPA = 40573;
constexpr WORD VT_REFERENSSI = 40351;
constexpr WORD VT_PAIVITA = 224;
constexpr WORD VT_KESKINOPEUS = 40557;
constexpr WORD VT_VAUHTI = 40556;
constexpr WORD VT_EI_ENNUSTETTA = 40554;
constexpr WORD VT_NAYTA_SARJA = 225;
constexpr WORD VT_HAE_JASENET = 376;
constexpr WORD VT_RAKENNA = 228;
// The list view of VAIKATILANNE.
constexpr int VT_LISTA = 1000;

// Display flags of VAIKATILANNE.
constexpr unsigned VT_ENNUSTE = 1u << 5;
constexpr unsigned VT_VIIMEINEN_VAUHTI = 1u << 6;
constexpr unsigned VT_REFERENSSI_PAALLA = 1u << 7;
// Reference times kept per column.
constexpr int VT_REFERENSSEJA = 96;

// Dialog procedures of VAIKA and VAIKATILANNE.
INT_PTR DlgVaika(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgVaikatilanne(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Whether the split-status window can show the class: it has competitors, is
// not a team or athlete total, has split points or laps or is a relay class,
// and is ranked by result or by laps.
bool Sarja_Kelpaa_Tilanteeseen(int sarja);
// The forecast elapsed time at the point (index from 0, the class's
// Intermedpoints = the finish) at distance `matka`, into *arvio; 1 when there
// is one, else 0. Off the finish it goes by the competitor's latest split.
int Arvioi_Valiaika(int kilpailija, int sarja, int indeksi, std::int32_t matka, std::int32_t* arvio);

// The class shown by VAIKATILANNE, its point columns from the class's point
// table, the rows of the members (ended by a negative entry) that are not DNS,
// sorted. 1, or 0 when the list could not be made.
int Vaikatilanne_Sarakkeet(HWND lista, LPARAM sarja_arvo, const std::int16_t* jasenet);
// The text and value of a cell of the shown class; the value is 0 when the
// cell is empty, *arvioitu set when it is a forecast.
std::string Vaikatilanne_Solu(int kilpailija, int sarake);
std::int32_t Vaikatilanne_Arvo(int kilpailija, int sarake, int* arvioitu);
// The sort order of two rows (their competitors) by the column, in the
// window's direction; a list view comparator.
int Vaikatilanne_Vertaa(LPARAM a, LPARAM b, LPARAM sarake);
// The list view's notices to the window.
INT_PTR Vaikatilanne_Ilmoitus(HWND ikkuna, const NMHDR* ilmoitus);

// Display state of VAIKATILANNE, lasting while the program runs.
struct Vaikatilanteen_Naytto {
  int tapa = 0;          // 0 split, 1 stage, 2 clock time
  unsigned liput = 0;    // VT_ENNUSTE, VT_VIIMEINEN_VAUHTI, VT_REFERENSSI_PAALLA
  int referenssi = -1;   // the reference competitor, -1 none
  int sarake = 0;        // sort column
  int suunta = 1;        // +1 ascending, -1 descending
};
extern Vaikatilanteen_Naytto vaikatilanteen_naytto;

// Registers the templates VAIKA and VAIKATILANNE and the menu NAYTOT.
void Rekisteroi_Valiaikaikkunoiden_Dialogit();
