// Sport-specific tables: shooting lanes and moose-skiing stations.
#pragma once
#include "platform/types.h"

void Tyhjenna_Ampumaradat();
int Lue_Oikeat_Arviot(HWND ikkuna, bool viestit);
