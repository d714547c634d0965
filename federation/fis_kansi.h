// The FIS front page: race facts, result XML and HTML pages, the athletes missing from the FIS list.
#pragma once
#include "platform/types.h"

// FIS_KANSI
INT_PTR DlgFisKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Menu command: FIS_KANSI with the command's second parameter.
LRESULT Avaa_Fis_Kansi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
