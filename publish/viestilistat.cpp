#include "publish/viestilistat.h"

#include "classes/kommentit.h"
#include "racedata/kilpailija.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"

namespace {
constexpr std::uint8_t JOUKKUERIVI = 26;
}

int Tulosta_Viestisarjan_Tulokset(int sarja, const std::int16_t* lista) {
  if (!Sarja_Kelpaa(sarja) || lista == nullptr) return 0;
  char rivi[LISTARIVIN_LEVEYS + 1];
  if (Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, JOUKKUERIVI, static_cast<std::int16_t>(sarja), " ", 10, 2)) return 0;
  int riveja = 0;
  for (const std::int16_t* p = lista; *p >= 0; ++p) {
    const Kilpailija* k = Kilpailija_Paikassa(*p);
    if (k == nullptr || k->Legno != 0) continue;
    riveja += Tulosta_Kilpailijan_Tulosrivi(TULOSTIN, rivi, JOUKKUERIVI, static_cast<std::int16_t>(sarja), *p,
                                            static_cast<std::uint32_t>(k->Totaltime),
                                            static_cast<std::uint16_t>(k->Rank));
  }
  return riveja;
}
