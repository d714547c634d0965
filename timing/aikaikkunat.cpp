// The dialogs that own these are not built yet; they stay closed until then.
#include "timing/aikaikkunat.h"

HWND lahtoikkuna = nullptr;
HWND kierrosikkuna = nullptr;
HWND massamaali_ikkuna = nullptr;
