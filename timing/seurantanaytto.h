// Per-class state of the finish displays: the finish-follow list and the
// second-monitor finish window keep their columns, font, latest finishers
// and scroll state here, one record per class slot.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int SEURANNAN_SARKAIMIA = 7;
constexpr int VIIMEISIMPIA_MAALIINTULIJOITA = 3;

struct Seurantanaytto {
  std::int32_t sarkaimet[SEURANNAN_SARKAIMIA];  // pixel positions of the row columns; the last is 0
  HFONT kirjasin;                               // font of the finish-follow list, null when none
  std::int32_t viimeisimmat[VIIMEISIMPIA_MAALIINTULIJOITA];  // competitors, newest first; -1 empty
  // Scroll state of the second-monitor display.
  std::int32_t rivikorkeus;
  std::int32_t asiakaskorkeus;
  std::int32_t ensimmainen_rivi;
  std::int32_t nakyvia_riveja;
  std::int32_t uusin;                           // newest finisher, -1 none
  // Competitors the display listed at its last painting (those not yet on
  // the course are left out), -1 before it has painted.
  std::int32_t listattuja;
};

// One record for each class slot 0..sarjoja-1; a table allocated earlier is
// freed first. Every latest-finisher entry is empty. 0, or -1 when there is
// no memory.
int Varaa_Sarjojen_Vieritystilat(int sarjoja);
// Frees the records and the fonts they hold.
void Vapauta_Sarjojen_Vieritystilat();
// The class slot's record; null outside the table or before it is allocated.
Seurantanaytto* Sarjan_Seurantanaytto(int sarja);
