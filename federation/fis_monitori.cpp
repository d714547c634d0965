#include "federation/fis_monitori.h"

// The monitor window is not built yet; nothing opens it.
HWND fis_monitori = nullptr;

// The live link is not built yet: an event is only counted.
int fis_jonoon_lisatty = 0;
int Lisaa_Fis_Tapahtumajonoon(int, int, std::int32_t, std::int32_t, std::int32_t, int) {
  ++fis_jonoon_lisatty;
  return 0;
}
