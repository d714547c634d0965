// The pair-sprint qualification, as the timing core sees it.
#pragma once
#include "platform/types.h"

// The pair-sprint qualification status window, null when closed.
extern HWND parisprintin_tilaikkuna;
