// FIS points, names and IBU ids from the athlete list (PISTEHAKU).
#pragma once
#include "platform/types.h"

INT_PTR DlgPistehaku(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
