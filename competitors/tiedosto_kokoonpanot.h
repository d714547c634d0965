// Relay line-ups read from the clubs' text and CSV files.
#pragma once
#include "platform/types.h"

// TIEDOSTO_KOKOONPANOT
INT_PTR DlgTiedostoKokoonpanot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Opens TIEDOSTO_KOKOONPANOT modally.
void Avaa_Tiedosto_Kokoonpanot(HWND omistaja);
