// The client role: outgoing links to other timing PCs, their socket notices
// and the dialog VERKKO_CLIENT.
#pragma once
#include "platform/types.h"

// Opens every entry whose block counter is 0; one past the last tried.
int Avaa_Lahetysyhteydet(HWND omistaja);
// Connect thread of one outgoing entry (std::intptr_t index): 0 open, -1 failed.
DWORD Avaa_Lahteva_Yhteys_saie(void* parametri);
// WM_USER+1054: wParam the socket, lParam the event (low 16 bits) and error (high 16).
constexpr UINT WM_SOKETTI_ILMOITUS = WM_USER + 1054;
LRESULT MsgSokettiIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgVerkkoClient(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT CmdVerkkoikkunat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
