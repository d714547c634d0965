// Messages of the KES electronic shooting range (sports/ampumaradat.h) and
// the track-race protocol window. Not built yet: the window is only a handle.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/types.h"
#include "sports/ampumaradat.h"

// The track-race protocol window while it is open: it gets WM_COMMAND 380
// after each photo-finish result block.
extern HWND juoksuikkuna;
constexpr WORD KOMENTO_JUOKSUTULOKSET = 380;
// The heat's start time (ms of day, 0 none) that the track-race protocol
// window sets; photo-finish camera times are added to it under [Maalikamera]
// Ajanotto. Read by the camera's reader thread.
extern std::atomic<std::int32_t> eran_lahtoaika;
