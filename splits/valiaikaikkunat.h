// The best-splits window VAIKA and the class split-status window
// VAIKATILANNE, as the menu commands that toggle them need them.
#pragma once
#include "platform/types.h"

// The class split-status window; its dialog clears the handle when it closes.
extern HWND vaikatilanne_ikkuna;
// The command that makes the split-status window close itself.
constexpr WORD VAIKATILANNE_LOPETA = 223;

INT_PTR DlgParhaatValiajat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgVaikaTilanne(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
