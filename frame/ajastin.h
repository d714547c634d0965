// The one-second timer of the main window: the competition clock in the
// status bar, the unsaved-changes indicator, the automatic interim save, the
// clearing of old status messages, the start clock's tick and the online
// lists' countdowns.
#pragma once
#include <cstdint>

#include "frame/tilarivi.h"
#include "platform/types.h"
#include "racedata/yhteiset.h"
#include "timing/kisakello.h"  // Lue_Kisakello

// Second of day of the last automatic interim save; 0 after the settings are loaded.
extern std::int32_t viimeisin_autotalletus;
// Clock control of the open mass-finish dialog: takes the clock text instead
// of the status bar. Null when none.
extern HWND kellonayton_kohde;
// The on-screen start clock, null when closed.
extern HWND lahtokellonaytto;

// Message that runs one online list (wParam the slot).
constexpr UINT WM_ONLINELISTA = WM_APP + 128;

LRESULT MsgSekuntiajastin(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);

// The start clock's per-second step; the current starter's slot or -1.
int Lahtokellon_Sekunti(HWND naytto, std::int32_t aika);
