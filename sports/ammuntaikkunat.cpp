#include "sports/ammuntaikkunat.h"

#include "platform/dialog.h"
#include "platform/window.h"

HWND ammunta_ikkuna = nullptr;

// Not built yet: the windows open empty and close on WM_CLOSE.
INT_PTR DlgAmmunta(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_CLOSE) return DestroyWindow(dialogi);
  return FALSE;
}

INT_PTR DlgAmmuTilanne(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_CLOSE) return DestroyWindow(dialogi);
  return FALSE;
}

int Valitse_Ampujan_Rata(HWND, int) { return -1; }
