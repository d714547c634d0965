// The class operations that the import line reader of the race data calls,
// registered at start-up.
#pragma once

// Registers them (racedata/tuontirivi.h); calling it again changes nothing.
void Rekisteroi_Tuonnin_Palvelut();
