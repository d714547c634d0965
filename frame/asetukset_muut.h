// The settings sections of the sport tools, the lists, the log window, the
// video board and the photo-finish camera (loaded and saved in the general
// loader's order), and the few timing-core services the channel-use page uses.
#pragma once
#include <cstdint>

#include "frame/lajiasetukset.h"
#include "frame/listaasetukset.h"

// True when the channel (33 or above) occurs in the list before its first
// character below 33 and within the length.
bool Kanava_Listassa(const char* lista, char kanava, int pituus);
// Distance (m) and 4-character channel code of split point p (0-based) of
// the class; false when the class has no such point.
bool Valiaikapisteen_Tiedot(int sarja, int piste, std::int32_t* matka, char kanava[4]);
