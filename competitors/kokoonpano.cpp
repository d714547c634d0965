// The members of a team of a class with a separate line-up.
#include "competitors/joukkuedialogit.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

// Stand-in until its builder replaces it: the buttons only close the dialog.
INT_PTR DlgKokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

void Avaa_Kokoonpano(HWND omistaja) {
  DialogBoxParam(GetModuleHandle(nullptr), "KOKOONPANO", omistaja, DlgKokoonpano, static_cast<LPARAM>(-1));
}
