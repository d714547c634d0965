#include "federation/fis_komennot.h"

#include "federation/liittokomennot.h"

// Stand-in until the dialog is built.
INT_PTR DlgFisKomennot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Sijaisdialogi(dialogi, viesti, wParam, lParam);
}
