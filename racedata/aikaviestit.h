// Time events that device, reader and network threads post to the main
// window, whose handlers run on the UI thread.
#pragma once
#include "platform/types.h"

// The main window's time events.
constexpr UINT WM_AIKA_NUMEROLLA = WM_APP + 123;       // wParam channel << 16 | bib (0 none), lParam the time
constexpr UINT WM_AIKA_KILPAILIJALLE = WM_APP + 124;   // wParam channel << 16 | competitor slot (i16), lParam the time
constexpr UINT WM_NUMERO_LUETTU = WM_APP + 126;        // wParam the channel in the low byte, lParam the number
constexpr UINT WM_TUNNISTE_LUETTU = WM_APP + 127;      // wParam the time (below 1 none), lParam the code
constexpr UINT WM_AIKA_ODOTTAVALLE = WM_APP + 130;     // wParam channel << 16, lParam the time
constexpr UINT WM_LAHTOPORTIN_AIKA = WM_APP + 131;     // wParam channel << 16, lParam the time
constexpr UINT WM_AIKA_NUMEROLLE_PILVESTA = WM_APP + 134;  // as WM_AIKA_NUMEROLLA
