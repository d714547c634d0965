#include "federation/pistehaku.h"

#include "federation/liittokomennot.h"

// Stand-in until the dialog is built.
INT_PTR DlgPistehaku(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Sijaisdialogi(dialogi, viesti, wParam, lParam);
}
