#include "frame/aloitus.h"

INT_PTR DlgAloitus(HWND, UINT, WPARAM, LPARAM) { return 0; }
