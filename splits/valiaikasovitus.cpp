#include "splits/valiaikasovitus.h"

#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

constexpr INT_PTR PERUTTU = -1;

// Until the dialogs are built they only close, as cancelled.
INT_PTR Sulje_Peruttuna(HWND dialogi, UINT viesti, WPARAM wParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if ((viesti == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || viesti == WM_CLOSE) {
    EndDialog(dialogi, PERUTTU);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR DlgVaikasovitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  return Sulje_Peruttuna(dialogi, viesti, wParam);
}

INT_PTR DlgVaikalistasovitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  return Sulje_Peruttuna(dialogi, viesti, wParam);
}
