// The XML transfer settings sheet: which fields travel to the other timing PCs.
#pragma once
#include "platform/types.h"

// Shows the sheet over the window; its result (0: closed without OK).
INT_PTR Nayta_Xml_Asetukset(HWND ikkuna);
