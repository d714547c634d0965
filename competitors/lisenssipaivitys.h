// Keeping the licence register up to date from the races: licence holders
// collected into a change file and merged into the register.
#pragma once
#include "platform/types.h"

// 0 done, -1 cancelled or the file could not be written.
int Keraa_Lisenssin_Haltijat(HWND omistaja);
// 0 done, -1 cancelled, missing change file, no backup or no new register.
int Paivita_Lisenssitiedosto(HWND omistaja);
