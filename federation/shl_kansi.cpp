// The national results archive XML and the season statistics line.
#include "federation/shl_kansi.h"

#include "racedata/yhteiset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

// Stand-in until its builder replaces it: the buttons only close the dialog.
INT_PTR DlgShlKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

LRESULT Avaa_Shl_Kansi(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", ikkuna, DlgShlKansi, static_cast<LPARAM>(nykyinen_sarja));
  return 0;
}
