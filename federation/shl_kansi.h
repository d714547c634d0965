// The national results archive XML and the season statistics line.
#pragma once
#include "platform/types.h"

// SHL_KANSI
INT_PTR DlgShlKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Menu command: SHL_KANSI with the current class.
LRESULT Avaa_Shl_Kansi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
