// Stand-in while the licence desk is built.
#include "platform/types.h"
INT_PTR DlgLisenssit(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
