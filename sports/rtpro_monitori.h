// The shooting-range monitor RTPRO_MONITORI of the REI2 and RTPro devices.
// Not built yet: it acts as the generic device monitor VAINMONITORI, which
// MsgLaitemonitori opens for these models until it is.
#pragma once
#include "platform/types.h"

INT_PTR DlgRtproMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
