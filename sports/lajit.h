// Sport-specific tables: shooting lanes and moose-skiing stations.
#pragma once
#include "platform/types.h"
#include "sports/ampumaradat.h"

// Reads section HHARVIOT of the race settings file (the main window's title
// with ".txt") into the station table: a station keeps two distances of 50 to
// 300 m, anything else leaves it undefined. Without a race file every station
// is undefined, and with `viestit` the operator is told. With a list box the
// stations are listed in it and the lowest selected. The stations read.
int Lue_Oikeat_Arviot(HWND lista, bool viestit);
