// Keyboard, mouse, scrolling and context menus of the timing screen.
#pragma once
#include "platform/types.h"

LRESULT MsgNappainPainettu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgMerkki(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgPikavalikko(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgKaksoisnapsautus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgHiiri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgVieritys(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
