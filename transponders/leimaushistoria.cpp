#include "transponders/leimaushistoria.h"

#include "splits/kierrosrivit.h"

// The punch history is not built yet: a control time has no place.
int Rastiajan_Sija(int, std::int32_t, int) { return 0; }
int Rastivalin_Sija(int, std::int32_t, int) { return 0; }

void Rekisteroi_Leimaushistorian_Sijat() {
  static constexpr Rastisijat sijat{Rastiajan_Sija, Rastivalin_Sija};
  Rekisteroi_Rastisijat(&sijat);
}
