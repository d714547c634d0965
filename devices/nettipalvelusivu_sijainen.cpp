// Stand-in for the web-service settings page: closes at once, nothing changed.
// Removed when the pages land.
#include "devices/nettipalveluasetukset.h"

#include "platform/dialog.h"

INT_PTR DlgWebserviceParam(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti != WM_INITDIALOG) return FALSE;
  EndDialog(dialogi, 0);
  return TRUE;
}
