// The one-second timer of the main window.
#pragma once
#include "platform/types.h"

LRESULT MsgSekuntiajastin(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
