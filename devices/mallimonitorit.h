// Service windows of the device models that have their own monitor: ALGE
// ATU-X and D-Line, the HuTag reader, MyLaps AMB (its own file,
// devices/amb_monitori.cpp) and P3, and the race|result decoder. Those not
// built yet act as the generic monitor VAINMONITORI, which MsgLaitemonitori
// opens for these models until they are.
#pragma once
#include "platform/types.h"

// The ATU-X (template MONITORI, devices/atux_monitori.cpp) and the D-line
// display (template DLINE, devices/dline.cpp); the parameter is the port index.
INT_PTR DlgAtuxMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgDline(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// DlgMylapsAmb is the MyLaps AMB window (template MYLAPS_IMATRA,
// devices/amb_monitori.cpp). The others here not built yet.
INT_PTR DlgTaggaMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgMylapsAmb(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgMylapsP3(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgUbidium(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
