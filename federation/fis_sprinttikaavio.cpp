#include "federation/fis_sprinttikaavio.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

// Stand-in until the charts are built: the opening parameter is kept in
// DWLP_USER and the buttons close the dialog.
INT_PTR Kaavion_Sijainen(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    SetWindowLongPtr(dialogi, DWLP_USER, lParam);
    return TRUE;
  }
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR DlgFissprintti(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Kaavion_Sijainen(dialogi, viesti, wParam, lParam);
}

INT_PTR DlgFissprinsemi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Kaavion_Sijainen(dialogi, viesti, wParam, lParam);
}

INT_PTR DlgFissprinfin(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Kaavion_Sijainen(dialogi, viesti, wParam, lParam);
}

INT_PTR DlgFisselect(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Kaavion_Sijainen(dialogi, viesti, wParam, lParam);
}
