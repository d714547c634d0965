#include "timing/seurantaikkunat.h"

// The history window and the class finish windows are not built yet:
// nothing opens them.
HWND historiaikkuna = nullptr;
std::uint32_t historiavalinnat = 0;

HWND Sarjan_Maalitekstiikkuna(int) { return nullptr; }
HWND Sarjan_Maaliikkuna(int) { return nullptr; }
