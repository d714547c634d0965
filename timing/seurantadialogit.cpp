#include "timing/seurantadialogit.h"

#include "platform/dialog.h"
#include "platform/window.h"

// Not built yet: the windows open empty and close on WM_CLOSE.
INT_PTR DlgMaalitex(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_CLOSE) return DestroyWindow(dialogi);
  return FALSE;
}
