#include "federation/fis_monitori.h"

// The monitor window is not built yet; nothing opens it.
HWND fis_monitori = nullptr;
