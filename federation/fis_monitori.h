// The ski federation's live-timing monitor window.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The modeless monitor window (template FIS_MONITOR); null when closed.
extern HWND fis_monitori;
// Control id and notification code of the command that tells the monitor a
// heat class has become complete (the class index rides in lParam).
constexpr int FIS_MONITORI_SARJA_VALMIS_TUNNUS = 17;
constexpr int FIS_MONITORI_SARJA_VALMIS_KOODI = 777;

// Adds an event to the pending list of the federation live link: point 0 a
// start, 4000 the finish, 301-308 a status, a split point's number a split,
// 10000 a class-level start (a class index in place of the competitor).
// Fields that do not apply are 0.
int Lisaa_Fis_Tapahtumajonoon(int karsina, int piste, std::int32_t aika, std::int32_t matka,
                              std::int32_t tulos, int sija);
// Events the live-link placeholder has been given since start-up.
extern int fis_jonoon_lisatty;
