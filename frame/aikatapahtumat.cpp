#include "frame/aikatapahtumat.h"

// Time events reach the timing core once it is built.
LRESULT MsgAikaNroTuli(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgAikaKilpailijalle(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgPikanappain(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgNumeroLuettu(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgTunnisteLuettu(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgAikaOdottavalleRiville(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgAikaNumerolle(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgAikaIlmanNumeroa(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgSauvanNappi1(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgSauvanNappi2(HWND, UINT, WPARAM, LPARAM) { return 0; }
