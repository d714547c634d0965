// Entries for series and evening races from a list of candidates.
#pragma once
#include "platform/types.h"

// OMATKISAT
INT_PTR DlgOmatkisat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Opens OMATKISAT modally.
void Avaa_Omatkisat(HWND omistaja);
