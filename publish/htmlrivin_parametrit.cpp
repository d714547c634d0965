#include "publish/htmlrivin_parametrit.h"

#include "platform/dialog.h"
#include "platform/prompt.h"

// The layout editor itself comes with the layout dialogs; until then the
// dialog only closes.
INT_PTR DlgHtmlrivinParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialogi, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
