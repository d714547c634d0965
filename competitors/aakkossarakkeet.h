// Race data read from a file by column letters.
#pragma once
#include "platform/types.h"

// AAKKOSSARAKKEET
INT_PTR DlgAakkossarakkeet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Opens AAKKOSSARAKKEET modally.
void Avaa_Aakkossarakkeet(HWND omistaja);
