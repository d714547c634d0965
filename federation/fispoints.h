// FIS race penalty and race points of a class (FISPOINTS).
#pragma once
#include "platform/types.h"

INT_PTR DlgFispoints(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
