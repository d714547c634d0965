// Club fees, packing lists and the district start list.
#pragma once
#include "platform/types.h"

// SEURA_HOMMAT
INT_PTR DlgSeuraHommat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
