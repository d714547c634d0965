// Stand-in while the virtual classes dialog is built.
#include "platform/types.h"
INT_PTR DlgSarjaextra(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
