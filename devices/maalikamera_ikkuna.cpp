#include "devices/maalikamera_ikkuna.h"

#include "platform/dialog.h"
#include "platform/window.h"

HWND maalikamera_ikkuna = nullptr;

// Not built yet: the window opens empty and closes on WM_CLOSE.
INT_PTR DlgMaalikamera(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_CLOSE) return DestroyWindow(dialogi);
  return FALSE;
}
