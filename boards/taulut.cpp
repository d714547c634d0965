#include "boards/taulut.h"

Tulostaulu videotaulu = {};

HWND ohjauspoyta = nullptr;
