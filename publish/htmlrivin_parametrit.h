// The HTML line layout dialog HTMLRIVIN_PARAMETRIT.
#pragma once
#include "platform/types.h"

// Dialog procedure; parameter: the layout's command in the high word, its
// number (for numbered layouts) in the low word.
INT_PTR DlgHtmlrivinParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
