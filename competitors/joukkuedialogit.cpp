#include "competitors/joukkuedialogit.h"

#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// The dialog's own work comes with the dialog; until then its buttons only close it.
INT_PTR Vain_Painikkeet(HWND dialogi, UINT viesti, WPARAM wParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR DlgViestijoukkueenajat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  return Vain_Painikkeet(dialogi, viesti, wParam);
}

INT_PTR DlgJoukkueenkokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  return Vain_Painikkeet(dialogi, viesti, wParam);
}

INT_PTR DlgKokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  return Vain_Painikkeet(dialogi, viesti, wParam);
}
