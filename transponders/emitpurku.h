// The card unloading window EMITPURKU and what other windows use of it.
#pragma once
#include <cstdint>

#include "transponders/emitkortit.h"

// The relay legs' times from the relay team's card: team slot, the class's
// legs, the base time and the card.
std::int32_t Aseta_Osuusajat_Kortilta(int joukkue, int osuuksia, std::int32_t lahtoaika, const Emitkortti* kortti);
