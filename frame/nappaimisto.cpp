#include "frame/nappaimisto.h"

// The timing screen's keys, mouse and menus come with the timing screen.
LRESULT MsgNappainPainettu(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgMerkki(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgPikavalikko(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgKaksoisnapsautus(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgHiiri(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgVieritys(HWND, UINT, WPARAM, LPARAM) { return 0; }
