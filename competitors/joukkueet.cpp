#include "competitors/joukkueet.h"

#include <cstdint>

#include "network/verkkosanomat.h"
#include "publish/tietokentat.h"
#include "racedata/kilpailija.h"
#include "racedata/sijoitus.h"
#include "racedata/viestijoukkueet.h"

namespace {

void Merkitse_DNS(int karsina) {
  Kilpailija& k = *kilpailijat[karsina];
  k.Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNS;
  Merkitse_Kilpailija_Muutetuksi(karsina);
  if (verkkolahetys) {
    static constexpr std::uint16_t KENTAT[] = {KENTTA_FLAGS, KENTAT_LOPPU};
    Laheta_Kilpailija_Muutos(karsina, KENTAT, k.Bib, k.ClassID);
  }
}

}  // namespace

int Merkitse_Joukkue_DNS(int sarja, int karsina) {
  if (Kilpailija_Paikassa(karsina) == nullptr) return 0;
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  const int loydetty = Hae_Joukkueen_Osuudet(karsina, osuudet, OSUUKSIA_ENINTAAN);
  int merkitty = 0;
  if (loydetty < 1) {
    Merkitse_DNS(karsina);
    merkitty = 1;
  } else {
    for (std::uint16_t jasen : osuudet) {
      if (jasen == EI_OSUUTTA) continue;
      Merkitse_DNS(jasen);
      ++merkitty;
    }
  }
  if (Sarja_Kelpaa(sarja)) Laske_Sarjan_Sijat(sarja, nullptr);
  return merkitty;
}
