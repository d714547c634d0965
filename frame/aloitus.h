// The start-up dialog ALOITUS.
#pragma once
#include "platform/types.h"

INT_PTR DlgAloitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
