// Shutdown of the program and the saves made when the system ends.
#pragma once
#include "platform/types.h"

LRESULT MsgSuljeOhjelma(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgIkkunaTuhottu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgIstuntoPaattyy(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
