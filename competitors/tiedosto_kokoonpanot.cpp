// Relay line-ups read from the clubs' text and CSV files.
#include "competitors/tiedosto_kokoonpanot.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

// Stand-in until its builder replaces it: the buttons only close the dialog.
INT_PTR DlgTiedostoKokoonpanot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

void Avaa_Tiedosto_Kokoonpanot(HWND omistaja) {
  DialogBoxParam(GetModuleHandle(nullptr), "TIEDOSTO_KOKOONPANOT", omistaja, DlgTiedostoKokoonpanot, 0);
}
