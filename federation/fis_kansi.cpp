// The FIS front page: race facts, result XML and HTML pages, the athletes missing from the FIS list.
#include "federation/fis_kansi.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

// Stand-in until its builder replaces it: the buttons only close the dialog.
INT_PTR DlgFisKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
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

LRESULT Avaa_Fis_Kansi(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  DialogBoxParam(GetModuleHandle(nullptr), "FIS_KANSI", ikkuna, DlgFisKansi, lParam);
  return 0;
}
