// One-liners for the controls of a dialog or a property page, so the pages
// do not each spell out the check states and window calls.
#pragma once
#include "platform/dialog.h"
#include "platform/window.h"

inline bool Valittu(HWND dialogi, int id) { return IsDlgButtonChecked(dialogi, id) == BST_CHECKED; }
inline void Nayta_Valinta(HWND dialogi, int id, bool paalla) {
  CheckDlgButton(dialogi, id, paalla ? BST_CHECKED : BST_UNCHECKED);
}
inline void Salli(HWND dialogi, int id, bool sallittu) { EnableWindow(GetDlgItem(dialogi, id), sallittu ? TRUE : FALSE); }
inline bool Sallittu(HWND dialogi, int id) { return IsWindowEnabled(GetDlgItem(dialogi, id)) != FALSE; }
inline void Nayta(HWND dialogi, int id, bool nakyvissa) {
  ShowWindow(GetDlgItem(dialogi, id), nakyvissa ? SW_SHOW : SW_HIDE);
}
// The whole number of the edit held at `suurin`; 0 for an empty or other text.
inline UINT Luku_Enintaan(HWND dialogi, int id, UINT suurin) {
  const UINT luku = GetDlgItemInt(dialogi, id, nullptr, FALSE);
  return luku > suurin ? suurin : luku;
}
