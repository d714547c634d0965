#include "classes/uusi_kilpailu.h"

INT_PTR DlgUusiKilpailu(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
