#include "timing/seurantadialogit.h"

#include "platform/dialog.h"
#include "platform/window.h"

// Not built yet: the window opens empty and closes on WM_CLOSE.
INT_PTR DlgAjanotonLoki(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_CLOSE) return DestroyWindow(dialogi);
  return FALSE;
}
