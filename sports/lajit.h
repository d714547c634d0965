// Sport-specific tables: shooting lanes and moose-skiing stations.
#pragma once
#include "platform/types.h"
#include "sports/ampumaradat.h"

int Lue_Oikeat_Arviot(HWND ikkuna, bool viestit);
