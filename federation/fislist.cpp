#include "federation/fislist.h"

#include "federation/liittokomennot.h"

// Stand-in until the dialog is built.
INT_PTR DlgFislist(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Sijaisdialogi(dialogi, viesti, wParam, lParam);
}
