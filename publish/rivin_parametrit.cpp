/*
 * Answers the initialisation message by closing the dialog; ignores other messages.
 */
#include "publish/rivin_parametrit.h"

#include "platform/dialog.h"

INT_PTR DlgRivinParametrit(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti != WM_INITDIALOG) return FALSE;
  EndDialog(dialogi, 0);
  return TRUE;
}
