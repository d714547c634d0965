// Biathlon result files, one per class (IBU_KANSI).
#pragma once
#include "platform/types.h"

INT_PTR DlgIbuKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
