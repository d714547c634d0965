// The competitor last selected in a competitor list view, with its class.
// The list views do not note it yet: it stays "none" until they do.
#pragma once
#include <cstdint>

struct Valittu_Kilpailija {
  std::int16_t kilpailija = -1;  // slot; -1 none
  std::int16_t sarja = 0;
};
extern Valittu_Kilpailija valittu_kilpailija;
