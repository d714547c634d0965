// The model's and the inputs' part in emptying, opening and saving the race
// and in the competitor records (racedata/kisan_kuuntelijat.h).
#pragma once

// Puts every slot's listener in place, as the start-up does right after the
// outputs' listeners. Calling it again changes nothing.
void Rekisteroi_Kisatiedoston_Kuuntelijat();
