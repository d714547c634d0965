// Combined event: jump points to start times, and the combined list.
#pragma once
#include "platform/types.h"

LRESULT CmdYhdistetty(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdYhdistettyLista(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
