// The follow windows of the timing screen that the timing core tells of
// changes: the timing-history window and each class's finish windows.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The timing-history window, null when closed.
extern HWND historiaikkuna;
// Its options ([Journal]): which lines it shows.
extern std::uint32_t historiavalinnat;
constexpr std::uint32_t HISTORIA_SEURA_MUKANA = 1u << 0;     // the club after the name
constexpr std::uint32_t HISTORIA_POLLAUS = 1u << 1;          // reader polls and stream outputs
constexpr std::uint32_t HISTORIA_HYVITYKSET = 1u << 2;       // time credits and finishes
constexpr std::uint32_t HISTORIA_LAHDOT = 1u << 3;           // starts and sector starts
constexpr std::uint32_t HISTORIA_VALIAJAT = 1u << 4;         // laps, controls, splits, attempts
constexpr std::uint32_t HISTORIA_VIESTIN_VALIAJAT = 1u << 5; // splits of relay classes
constexpr std::uint32_t HISTORIA_SAKOT = 1u << 6;            // shooting, penalty loops, stations
constexpr std::uint32_t HISTORIA_MUUT_MUUTOKSET = 1u << 7;   // names, clubs, statuses

// Finish notices to a class's windows, the competitor in the high word and
// the class in lParam: to the finish-follow window, and to the finish
// displays (second-monitor window, pair-sprint status window).
constexpr WORD MAALI_TULI = 1;
constexpr WORD MAALI_NAYTOT_TULI = 1132;

// The class's second-monitor finish window (MAALITEX) and finish-follow
// window (MAALI); null when closed.
HWND Sarjan_Maalitekstiikkuna(int sarja);
HWND Sarjan_Maaliikkuna(int sarja);

// The next expected finisher: of the competitors without a result or a
// no-final-result status whose start lies at or after *aika and who have no
// row on the timing screen other than a start row, the one with the earliest
// start (the first slot on a tie). *aika gets its start; with none, one day
// and 1 ms, and the result is -1.
int Seuraava_Lahtija(std::int32_t* aika);
