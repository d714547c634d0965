// What the results, split-time and sports computations do for the race data
// below them (racedata/tuloslaskenta.h).
#pragma once

// Registers the model's functions that the race data's ranking, result state
// and comparisons call; the start-up calls it before any window or thread,
// and calling it again changes nothing.
void Rekisteroi_Tulosten_Kuuntelijat();
