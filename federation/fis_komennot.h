// FIS live commands: templates filled from race and athlete fields (FIS_KOMENNOT).
#pragma once
#include "platform/types.h"

INT_PTR DlgFisKomennot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
