#include "federation/fis_monitori.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

HWND fis_monitori = nullptr;

// Stand-in until the monitor is built: an empty window that closes itself.
INT_PTR DlgFisMonitor(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      DestroyWindow(dialogi);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      if (fis_monitori == dialogi) fis_monitori = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
