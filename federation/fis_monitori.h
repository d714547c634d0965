// The ski federation's live-timing monitor window.
#pragma once
#include <cstdint>

#include "federation/fis_jono.h"
#include "platform/types.h"

// The modeless monitor window (template FIS_MONITOR); null when closed.
extern HWND fis_monitori;
// Control id and notification code of the command that tells the monitor a
// heat class has become complete (the class index rides in lParam).
constexpr int FIS_MONITORI_SARJA_VALMIS_TUNNUS = 17;
constexpr int FIS_MONITORI_SARJA_VALMIS_KOODI = 777;

// FIS_MONITOR's window procedure.
INT_PTR DlgFisMonitor(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
