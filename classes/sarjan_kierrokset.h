// Page 8 "Kierrokset" of the class property sheet: the class's distance and
// lap lengths (the lap count follows from them), the final-time bounds and
// the lap-time bounds derived from them, speeds on printouts, lap counting
// and the station count of a Hyrox class.
#pragma once
#include "classes/sarjan_sivut.h"  // DlgSarjanKierroslaskenta
#include "platform/types.h"

inline constexpr const char* KIERROSSIVUN_POHJA = "SARJAN_KIERROSLASKENTA";

// Controls of the page.
enum : int {
  KIERROS_MATKA = 3052,          // Distance (m)
  KIERROS_PITUUS = 1668,         // LapLength (m)
  KIERROS_TASAPITKAT = 2880,     // lap mode 1: every lap of one length
  KIERROS_EKA_POIKKEAA = 2881,   // mode 2: the first lap differs
  KIERROS_VIKA_POIKKEAA = 2882,  // mode 3: the last lap differs
  KIERROS_MOLEMMAT = 2883,       // mode 4: first and last differ
  KIERROS_KAKSI_MITTAA = 2884,   // mode 5: a starting and an ending length
  KIERROS_EKAN_PITUUS = 3080,    // FirstLapLen (modes 2 and 4)
  KIERROS_VIKAN_PITUUS = 3081,   // LastLapLen (modes 3 and 4)
  KIERROS_ALOITTAVA = 1675,      // FirstLapLen (mode 5)
  KIERROS_LOPETTAVA = 1677,      // LastLapLen (mode 5)
  KIERROS_RAJA_AIKA = 2380,      // CritTime: from then on the ending length (mode 5)
  KIERROS_MAARA = 3079,          // TotalLaps
  KIERROS_NOPEIN_LOPPUAIKA = 2775,
  KIERROS_HITAIN_LOPPUAIKA = 2774,
  KIERROS_NOPEIN_NOPEUS = 2779,   // speed of the fastest final time
  KIERROS_HITAIN_NOPEUS = 2778,
  KIERROS_NOPEIN_KIERROS = 2777,  // FastestLap
  KIERROS_HITAIN_KIERROS = 2776,  // SlowestLap
  KIERROS_KMH = 2048,             // speed on printouts: 2048 km/h, 2049 m/s, 2050 min/km, 2051 none
  KIERROS_MS = 2049,
  KIERROS_VAUHTI = 2050,
  KIERROS_EI_NOPEUTTA = 2051,
  KIERROS_HYROX_VAIHEET = 3053,   // HyroxPhase
  KIERROS_LASKENTA = 1215,        // lap counting (flag word A bit 27)
  KIERROS_YKSIKKO = 1216,         // speed unit printed (flag word D bit 16)
};

// More laps than a class can hold.
inline constexpr int KIERROKSIA_ENINTAAN = 256;
