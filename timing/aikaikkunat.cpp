/*
 * Storage for the window handles declared in the header, initially null.
 */
#include "timing/aikaikkunat.h"

HWND lahtoikkuna = nullptr;
HWND kierrosikkuna = nullptr;
HWND ratakierrosikkuna = nullptr;
HWND massamaali_ikkuna = nullptr;
