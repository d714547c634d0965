#include "splits/parhaat_valiajat.h"

// The best-splits window is not built yet: nothing opens it.
HWND parhaat_valiajat_ikkuna = nullptr;
