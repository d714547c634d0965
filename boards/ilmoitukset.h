// What the results boards do on the notices of the lower layers.
#pragma once

// Registers the recent-events ring; the start-up calls it before any window
// or thread, and calling it again changes nothing.
void Rekisteroi_Taulujen_Kuuntelijat();
