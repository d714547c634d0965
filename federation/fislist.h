// Entries from the FIS or IBU athlete list (FISLIST).
#pragma once
#include "platform/types.h"

INT_PTR DlgFislist(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
