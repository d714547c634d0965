#include "publish/striimi.h"

// The stream output is not built yet: its window never opens.
HWND striimi_ikkuna = nullptr;
bool striimi_tapahtumat = false;
HWND striimikello_ikkuna = nullptr;
