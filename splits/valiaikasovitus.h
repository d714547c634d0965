// The split-fitting dialogs: the operator picks the split point of a time
// that fits none by itself.
#pragma once
#include "platform/types.h"

// Templates: VAIKASOVITUS for a class of fewer than 16 split points,
// VAIKALISTASOVITUS for the others.
constexpr int VAIKASOVITUS_LISTARAJA = 16;

// Dialog procedures; the creation parameter is the time-list row. The result
// is the chosen point's index, the split count or more for the finish, and
// negative when cancelled. (Not built yet: there are no templates, so the
// dialog box ends at once as cancelled; the procedures only close.)
INT_PTR DlgVaikasovitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgVaikalistasovitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
