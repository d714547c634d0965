// Entries from text pasted from the clipboard.
#pragma once
#include "platform/types.h"

// LEIKEPOYTA
INT_PTR DlgLeikepoyta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
