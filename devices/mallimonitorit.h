// Service windows of the device models that have their own monitor: ALGE
// ATU-X and D-line, the HuTag reader, MyLaps AMB and P3, and the race|result
// decoder.
#pragma once
#include "platform/types.h"

// The ATU-X (template MONITORI, devices/atux_monitori.cpp) and the D-line
// display (template DLINE, devices/dline.cpp); the parameter is the port index.
INT_PTR DlgAtuxMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgDline(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The HuTag reader (template USBLUKIJA_MONITORI, here), MyLaps AMB (template
// MYLAPS_IMATRA, devices/amb_monitori.cpp) and P3 (template MYLAPS,
// devices/p3_monitori.cpp).
INT_PTR DlgTaggaMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgMylapsAmb(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgMylapsP3(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The race|result decoder's monitor (template UBIDIUM, here); the parameter
// is the port index. The reader posts it each passing and the end of listening.
INT_PTR DlgUbidium(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
