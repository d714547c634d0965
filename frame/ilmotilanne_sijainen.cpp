// Stand-in while the entries status is built.
#include "platform/types.h"
INT_PTR DlgIlmoTilanne(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
