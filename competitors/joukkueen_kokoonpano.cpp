// The relay team's runners leg by leg.
#include "competitors/joukkuedialogit.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

// Stand-in until its builder replaces it: the buttons only close the dialog.
INT_PTR DlgJoukkueenkokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

void Avaa_Joukkueenkokoonpano(HWND omistaja) {
  DialogBoxParam(GetModuleHandle(nullptr), "JOUKKUEENKOKOONPANO", omistaja, DlgJoukkueenkokoonpano, static_cast<LPARAM>(-1));
}
