// Not built yet: the shooting-range monitor acts as the generic device monitor.
#include "sports/rtpro_monitori.h"

#include "devices/monitorit.h"

INT_PTR DlgRtproMonitori(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
