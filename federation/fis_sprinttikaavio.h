// Sprint charts: qualification to first heats, to semifinals, to finals, and the heat choice.
#pragma once
#include "platform/types.h"

INT_PTR DlgFissprintti(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgFissprinsemi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgFissprinfin(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgFisselect(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
