// Biathlon result files, one per class (IBU_KANSI).
#pragma once
#include "platform/types.h"

// Controls of IBU_KANSI besides the class grid and the marking buttons of the
// class pickers (classes/valintadialogit.h); "&Paluu" is IDCANCEL.
constexpr int IBUK_TULOSTA = 1501;  // "&Tulosta nämä"
constexpr int IBUK_TILA = 1502;     // status line
constexpr int IBUK_SARAKKEITA = 5;
constexpr int IBUK_RUUTUJA_ENINTAAN = 150;

INT_PTR DlgIbuKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
