#include "sports/yhdistetty.h"

// Stand-ins until built.
LRESULT CmdYhdistetty(HWND, WORD, WPARAM, LPARAM) { return 0; }
LRESULT CmdYhdistettyLista(HWND, WORD, WPARAM, LPARAM) { return 0; }
