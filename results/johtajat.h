// Leader boards at the finish or at a time point of the course, and the
// rows of a pair or group class.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/vertailut.h"

// The end mark of the slot array and of the pair numbers of the rows.
constexpr std::int16_t JOHTAJAT_LOPPU = -1;  // 0xFFFF

// Ranks the class's placed finishers (records that do not wait for a result,
// are in the results and have a place) by Totaltime. The slots and values
// (arrays of n + 1 entries) get the n smallest values above the bound in
// ascending order, among equal values the later slot first, and the slot
// array is ended with JOHTAJAT_LOPPU. The leader (the smallest value, the
// first slot among equals; -1 and 86 400 001 when none) and, with `sija`, 1 +
// the number at or ahead of the bound. With a list box every finisher's line
// is added with its slot as the item's data. Returns the number in the arrays.
int Jarjesta_Maalissa(std::int32_t raja, int sarja, std::int16_t* karsinat, std::int32_t* arvot,
                      std::int16_t* johtaja, std::int32_t* johtajan_arvo, int* sija, int n, HWND lista);

// The same over the class's own records with the elapsed time at point
// `piste`: the station (Hyrox), the sector (Backyard Ultra), the lap (lap
// race) or the split point 1..Intermedpoints; values below 1 are passed over
// and the others cut to the class's precision first.
int Jarjesta_Valiaikapisteella(std::int32_t raja, int sarja, std::int16_t* karsinat, std::int32_t* arvot,
                               std::int16_t* johtaja, std::int32_t* johtajan_arvo, int* sija, int piste, int n,
                               HWND lista);

// Builds one row per pair number of the class's members (own or of a
// combined class), members best first, at most `enintaan` rows; `rivit`
// holds enintaan + 1 rows, the one after the last ends with the pair number
// JOHTAJAT_LOPPU. With "Yhden tulos otetaan" the deciding member gives the
// row its time. The rows sorted with Vertaa_Paririvit; the count, -1 for a
// class below 1.
int Jarjesta_Parit(int sarja, Paririvi* rivit, int enintaan);
