// The odd-events window TOKENIT (its handle is tokenit_ikkuna).
#pragma once
#include "platform/types.h"

INT_PTR DlgTokenit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
