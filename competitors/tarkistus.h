// The race's athletes checked against the licence register.
#pragma once
#include "platform/types.h"

// TARKISTUS
INT_PTR DlgTarkistus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
