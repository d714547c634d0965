#include "network/asiakas.h"

// Not built yet.
int Avaa_Lahetysyhteydet(HWND) { return 0; }
DWORD Avaa_Lahteva_Yhteys_saie(void*) { return static_cast<DWORD>(-1); }
LRESULT MsgSokettiIlmoitus(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR DlgVerkkoClient(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
// Menu commands 40664, 40665 and 40667: the server, client and tag dialogs.
LRESULT CmdVerkkoikkunat(HWND, WORD, WPARAM, LPARAM) { return 0; }
