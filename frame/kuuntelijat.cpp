#include "frame/kuuntelijat.h"

#include "network/ilmoitukset.h"

void Rekisteroi_Tulosteiden_Kuuntelijat() { Rekisteroi_Verkon_Kuuntelijat(); }
