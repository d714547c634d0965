#include "timing/uudet_aikarivit.h"

#include <algorithm>
#include <cstring>

#include "frame/aikaruutu.h"
#include "frame/kehys.h"
#include "platform/window.h"
#include "timing/aikalista.h"

namespace {
constexpr int RIVIN_KOODIA_ENINTAAN = 18;
}  // namespace

int Lisaa_Laiteaika_Riviin(int karsina, std::int32_t aika, char kanava, int laji, const char* teksti, int pituus,
                           std::int32_t rekisterointi) {
  Ruutuaika* rivi = karsina < 0 ? Lisaa_Aika_Odottavaan_Riviin(aika) : Lisaa_Aikarivi(aika);
  if (rivi == nullptr) return -1;
  if (karsina >= 0) {
    rivi->kilpailija = static_cast<std::int16_t>(karsina);
    if (laji != 0) rivi->liput |= RIVI_KAYTETTY;
  }
  rivi->liput |= RIVI_LAITTEELTA;
  rivi->rekisterointiaika = static_cast<std::uint32_t>(rekisterointi);
  rivi->kanava = kanava;
  rivi->laji = static_cast<std::uint8_t>(laji);
  std::memset(rivi->koodi, 0, sizeof rivi->koodi);
  if (teksti != nullptr && pituus >= 1)
    std::memcpy(rivi->koodi, teksti, static_cast<std::size_t>(std::min(pituus, RIVIN_KOODIA_ENINTAAN)));
  if (IsWindow(paaikkuna)) Paivita_Aikalista(paaikkuna);
  return 0;
}
