// Stand-in while the competition tree is built.
#include "platform/types.h"
INT_PTR DlgHakemisto(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
