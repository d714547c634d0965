#pragma once
#include "platform/types.h"

INT_PTR DlgWebserviceParam(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
