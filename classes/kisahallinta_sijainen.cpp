// Stand-in while the competition overview is built.
#include "platform/types.h"
INT_PTR DlgKisahallinta(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
