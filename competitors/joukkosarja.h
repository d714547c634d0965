// Team forming: club teams made from the members of source classes.
#pragma once
#include "platform/types.h"

// JOUKKOSARJA
INT_PTR DlgJoukkosarja(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
