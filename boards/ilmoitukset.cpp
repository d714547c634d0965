/*
 * Connects the lower layers' event notices to the boards' recent-events ring.
 */
#include "boards/ilmoitukset.h"

#include "boards/kiertolista.h"
#include "racedata/tulosilmoitukset.h"

void Rekisteroi_Taulujen_Kuuntelijat() { Rekisteroi_Kiertolista(Kiertolistaan_Lisays); }
