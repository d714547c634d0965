#include "timing/aikaikkunat.h"

HWND ajanottoikkuna = nullptr;
HWND kierrosikkuna = nullptr;
HWND ratakierrosikkuna = nullptr;
HWND massamaali_ikkuna = nullptr;
