#include "transponders/hienosaato.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

INT_PTR DlgHienosaato(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}
