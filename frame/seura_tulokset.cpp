// Club groups: their names, codes, results and start lists.
#include "frame/seura_tulokset.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

// Stand-in until its builder replaces it: the buttons only close the dialog.
INT_PTR DlgSeuraTulokset(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}
