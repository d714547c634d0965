// Club groups: their names, codes, results and start lists.
#pragma once
#include "platform/types.h"

// SEURA_TULOKSET
INT_PTR DlgSeuraTulokset(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
