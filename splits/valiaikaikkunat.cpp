#include "splits/valiaikaikkunat.h"

#include "platform/dialog.h"
#include "platform/window.h"

HWND vaikatilanne_ikkuna = nullptr;

// Not built yet: the windows open empty and close on request.
INT_PTR DlgParhaatValiajat(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_CLOSE) return DestroyWindow(dialogi);
  return FALSE;
}

INT_PTR DlgVaikaTilanne(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if ((viesti == WM_COMMAND && LOWORD(wParam) == VAIKATILANNE_LOPETA) || viesti == WM_CLOSE) {
    DestroyWindow(dialogi);
    if (vaikatilanne_ikkuna == dialogi) vaikatilanne_ikkuna = nullptr;
    return TRUE;
  }
  return FALSE;
}
