// Dialog procedures of the follow windows that menu commands toggle: the
// timing history LAST5 and a class's follow-up display MAALITEX (a class's
// finish follow MAALI is in timing/maaliseuranta.h).
#pragma once
#include "platform/types.h"

// Command to a new MAALITEX window: start showing the class in lParam.
constexpr WORD MAALITEX_ALOITA = 201;

INT_PTR DlgAjanotonLoki(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgMaalitex(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
