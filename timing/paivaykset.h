// Date arithmetic of the timing core.
#pragma once
#include "platform/system.h"

// Seconds from the given date at midnight to the date of `paiva` at midnight
// (positive when the given date lies before it).
double Pvm_Erotus_Sekunteina(int vuosi, int kuukausi, int paiva_kuussa, const SYSTEMTIME& paiva);
