// Monitor windows of the transponder and punch-card readers (Emit ECB,
// uRTime, OBID and Feig, race|result, Trident, race|result USB, Sirit,
// Feibot). The Emit ECB monitor is transponders/ecb_monitori.cpp, the
// race|result ones transponders/raceresult_monitori.cpp and Feibot's
// transponders/feibot_monitori.cpp; the others are not built yet: each acts
// as the generic device monitor VAINMONITORI, which MsgLaitemonitori opens
// for these models until they are.
#pragma once
#include "platform/types.h"

INT_PTR DlgEcb(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgUrtime(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgObid(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgRaceresult(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgTrident(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgRaceresultusb(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgSirit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgFeibot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
