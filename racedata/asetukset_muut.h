// The settings sections of the sport tools, the lists, the log window, the
// video board and the photo-finish camera (loaded and saved in the general
// loader's order), and the channel-list test the channel-use page uses.
#pragma once
#include <cstdint>

#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"

// True when the channel (33 or above) occurs in the list before its first
// character below 33 and within the length.
bool Kanava_Listassa(const char* lista, char kanava, int pituus);
