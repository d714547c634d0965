// The dialog that currently receives the numbers and tags read by readers
// (mass entry MASSAILMO, entry by tags TAGI_ILMO, the licence dialog and
// others); null when none is open. It gets WM_COMMAND with wParam
// TUNNISTEIKKUNAN_KOODI and lParam a heap copy of the code text
// (Varaa_Muisti), which the dialog frees.
#pragma once
#include "platform/types.h"

extern HWND tunnisteikkuna;

constexpr WPARAM TUNNISTEIKKUNAN_KOODI = 5u << 16 | 896u;

// The code to the open dialog as a heap copy it frees, by a posted message
// (any thread may call it). False when no dialog is open, and the caller
// times the code itself.
bool Tunnisteikkunaan(const char* koodi, WPARAM komento = TUNNISTEIKKUNAN_KOODI);
