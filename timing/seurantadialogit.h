// Dialog procedure of a class's follow-up display MAALITEX, which a menu
// command toggles (the timing history LAST5 is in timing/historiaikkuna.h, a
// class's finish follow MAALI in timing/maaliseuranta.h).
#pragma once
#include "platform/types.h"

// Command to a new MAALITEX window: start showing the class in lParam.
constexpr WORD MAALITEX_ALOITA = 201;

INT_PTR DlgMaalitex(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
