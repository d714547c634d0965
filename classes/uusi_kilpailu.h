// The new-competition wizard UUSI_KILPAILU, which sets up the classes of a
// new race on the header record. Not built yet: the procedure handles no
// message and there is no template, so opening the wizard does nothing.
#pragma once
#include "platform/types.h"

INT_PTR DlgUusiKilpailu(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
