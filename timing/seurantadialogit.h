// Dialog procedures of the follow windows that menu commands toggle: the
// timing history LAST5 (a class's finish follow MAALI is in
// timing/maaliseuranta.h, its finish-follow display MAALITEX in
// timing/maalitex.h).
#pragma once
#include "platform/types.h"

INT_PTR DlgAjanotonLoki(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
