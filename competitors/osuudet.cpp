// The leg standings window "Osuudet".
#include "competitors/joukkuedialogit.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

// Stand-in until its builder replaces it: the buttons only close the dialog.
INT_PTR DlgOsuudet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

void Avaa_Osuudet(HWND omistaja) {
  DialogBoxParam(GetModuleHandle(nullptr), "Osuudet", omistaja, DlgOsuudet, 0);
}
