// The track-race protocol window: not built yet.
#include "sports/ratasanomat.h"

HWND juoksuikkuna = nullptr;
std::atomic<std::int32_t> eran_lahtoaika{0};
