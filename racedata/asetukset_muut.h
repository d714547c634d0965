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
// Where the list ends: its first character below 33, or -1 when all places hold channels.
int Kanavalistan_Loppu(const char* lista, int pituus);
// Puts the channel at the end of the list. What followed the end moves one
// place on, so channels kept after a blank stay out of the list. The list is
// published whole. The channel's place, or -1 when the list is full.
int Lisaa_Kanava_Listaan(char* lista, int pituus, char kanava);
