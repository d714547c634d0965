#include "transponders/emitpurku.h"

// Stand-in until the unloading window is in: no leg gets a time.
std::int32_t Aseta_Osuusajat_Kortilta(int, int, std::int32_t, const Emitkortti*) { return 0; }
