// The club limit: a ranked list cut to the first competitors of each club or team.
#pragma once
#include <cstdint>

// The mode that keeps competitors per club; any other keeps them per team id.
constexpr int RAJAUS_SEUROITTAIN = 40359;

// Orders the list (slots ended by a negative entry) by place, drops the
// competitors without a place and keeps the first [Pisteet] kpl of each club
// (names without trailing blanks) or team (team id 0 always kept); with
// [Pisteet] Uudetsijat the kept ones are placed 1, 2, 3 ... The list is
// compacted and ended with -1. The new count; -1 and nothing changed when
// kpl is below 1.
int Rajaa_Saman_Seuran_Maara(std::int16_t* lista, int tila);
