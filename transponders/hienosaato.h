// The fine-tuning dialog HIENOSAATO of the 40 time-event result kinds
// ([Tapahtumalajit]). Not built yet: the dialog opens and closes, and
// changes nothing.
#pragma once
#include "platform/types.h"

// Opened modally with the parameter 0.
INT_PTR DlgHienosaato(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
