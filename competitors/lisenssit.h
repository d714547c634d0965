// The registration dialog LISENSSIT. Not built yet: only its e-mail mode's
// procedure, which the file commands of the main menu open.
#pragma once
#include "platform/types.h"

// Dialog procedure of LISENSSIT in its e-mail mode; the parameter is the
// e-mail definition (Sahkopostimaarittely). Not built yet: it closes at once.
INT_PTR DlgLisenssitSahkoposti(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
