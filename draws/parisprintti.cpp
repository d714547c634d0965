#include "draws/parisprintti.h"

// The status window is not built yet: it never opens.
HWND parisprintin_tilaikkuna = nullptr;
