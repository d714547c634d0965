#include "devices/yhteysdialogi.h"

#include "platform/dialog.h"
#include "platform/prompt.h"

INT_PTR DlgYhteys(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialogi, 0);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}
