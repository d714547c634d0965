// Monitor windows of the transponder and punch-card readers. Each lives in a
// file of its own (ecb_, urtime_, obid_, raceresult_, trident_, sirit_ and
// feibot_monitori.cpp); devices/monitorit.cpp opens them by model.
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
