// FIS live resend of times between bib and time limits (FIS_UUSILAHETYS).
#pragma once
#include "platform/types.h"

INT_PTR DlgFisUusilahetys(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
