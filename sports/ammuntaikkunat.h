// Penalty entry AMMUNTA and shooting status AMMU_TILANNE: one window handle
// shared by both, as the menu commands that toggle them need it. The lane
// chooser AMPUJAT and the lane windows LAUKAUKSET of the shooting range.
#pragma once
#include "platform/prompt.h"  // IDOK, IDCANCEL
#include "platform/types.h"

extern HWND ammunta_ikkuna;

INT_PTR DlgAmmunta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAmmuTilanne(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Puts the lane of the shooter with this bib into the first free slot of the
// lanes the video board shows (the first slot when all five are taken; a lane
// already shown keeps its slot) and returns the lane number. -1 with a message
// box over the window when no lane has the bib.
int Valitse_Ampujan_Rata(HWND ikkuna, int numero);

// AMPUJAT (modal): which lanes are shown, and a lane's shots and marks corrected.
INT_PTR DlgAmpujat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// LAUKAUKSET (modeless), one per lane, lParam the lane 1..30: the lane's shots
// marked by mouse. The lane's `ikkuna` holds it while it is open.
INT_PTR DlgLaukaukset(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the templates of the two (resources/).
void Rekisteroi_Ampujadialogit();

// Posted to the video-wall control desk after a lane window changed a lane
// chosen for display: wParam the lane, lParam 1.
constexpr UINT VIESTI_AMMUNTARATA = WM_APP + 145;

// Control ids of AMPUJAT.
enum : int {
  AMPUJAT_LISTA = 1101,
  AMPUJAT_RATA = 1102,
  AMPUJAT_LAIKKA1 = 1103,  // .. 1107 "Laikka 5"
  AMPUJAT_LAUKAUKSET = 1108,
  AMPUJAT_MUUTA = 1110,
  AMPUJAT_UUDISTA = 1111,
  AMPUJAT_KAIKKI = 1112,
  AMPUJAT_EI_VALITTUJA = 1113,
  AMPUJAT_MERKKAUS = 1114,
  AMPUJAT_HYVAKSY = IDOK,
  AMPUJAT_PERUUTA = IDCANCEL,
};
// Control ids of LAUKAUKSET.
enum : int {
  LAUK_BIB = 1201,
  LAUK_NIMI = 1202,
  LAUK_AMMUNTA = 1203,
  LAUK_LAIKKA1 = 1204,  // .. 1208, target 5
  LAUK_LAUKAUKSET = 1209,
  LAUK_MISS = 1210,
  LAUK_ARRIVE = 1211,
  LAUK_LEAVE = 1212,
  LAUK_CLR = 1213,
  LAUK_EXIT = 1214,
};
// The repaint clock of a lane window: lane changes are shown at most ~30 times a second.
constexpr UINT_PTR LAUK_AJASTIN = 1;
constexpr UINT LAUK_AJASTIN_MS = 33;

// Menu command handlers (the main window's command table).
LRESULT Avaa_Ampujat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
