#include "competitors/lisenssit.h"

#include "platform/dialog.h"

// Not built yet: registrations from e-mail files come with the entries dialog.
INT_PTR DlgLisenssitSahkoposti(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti == WM_INITDIALOG) {
    EndDialog(dialogi, 0);
    return TRUE;
  }
  return FALSE;
}
