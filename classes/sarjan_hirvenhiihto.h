// The class sheet's page "Hirvenhiihto": the kind of a moose-skiing (or
// moose-running) race, the correct distances of the estimates, the class's
// best skiing time that the time points are counted from, and the points the
// best time earns.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Controls of the page.
enum : int {
  HH_ARVIO1_KISA1 = 1386,    // row "1.=", "Arvio 1"
  HH_ARVIO2_KISA1 = 1387,    // row "1.=", "Arvio 2"
  HH_ARVIO1_KISA2 = 1389,    // row "2.=", "Arvio 1"
  HH_ARVIO2_KISA2 = 1390,    // row "2.=", "Arvio 2"
  HH_NORMAALIKISA = 1395,    // "Normaalikisa"
  HH_TUPLAKISA = 1396,       // "Tuplakisa"
  HH_EI_HIRVIKISA = 1397,    // "Ei hirvenhiihto- tai -juoksukisa"
  HH_HIRVIKAVELY = 1398,     // "Hirvikävely"
  HH_PARAS_AIKA = 1197,      // the best time as a time text
  HH_SARJAN_PARAS = 1413,    // "On sarjan paras aika"
  HH_PYORISTETTY = 1388,     // "Pyöristetty": the best time in 10-second units
  HH_AIKAPISTEET = 1373,     // "Parhaat aikapisteet"
};

// What the best-time field of the page shows for the class: 0 no best time
// stored (the class's best result is shown), 1 the stored one (it is better
// than the class's best result), 2 the class's best result.
int Nayta_Hirvenhiihdon_Parasaika(HWND sivu, std::int16_t sarja);
