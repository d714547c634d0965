// The dialogs that own this are not built yet; it stays closed until then.
#include "competitors/tunnisteikkuna.h"

HWND tunnisteikkuna = nullptr;
