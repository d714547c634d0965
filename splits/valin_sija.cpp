#include "splits/valin_sija.h"

#include <algorithm>

#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"

namespace {

// Every competitor slot in use that belongs to the class; a combined class
// by its member set.
template <typename F>
void Kay_Sarjan_Jasenet(int sarja, F kasittele) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || kilpailijat == nullptr) return;
  const bool yhdistelma = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  const int n = std::min(Kilpailijoita_Varattu(), static_cast<int>(Maximi));
  for (int i = 0; i < n; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID == 0) continue;
    if (yhdistelma ? !Kuuluu_Virtuaalisarjaan(sarja, i) : k->ClassID != sarja) continue;
    kasittele(i, *k);
  }
}

std::uint16_t Sijaksi(int laskettu) { return static_cast<std::uint16_t>(std::min(laskettu + 1, 65535)); }

}  // namespace

std::uint16_t Valin_Sija(int sarja, std::int32_t matkalle, std::int32_t matkalta, std::int32_t aika, char tarkkuus,
                         std::int32_t* paras) {
  if (paras != nullptr) *paras = EI_AIKAA;
  if (aika < 1) return 0;
  const std::int64_t vali = Katkaise_Tarkkuuteen(aika, tarkkuus);
  std::int64_t pienin = EI_AIKAA;
  int nopeampia = 0;
  Kay_Sarjan_Jasenet(sarja, [&](int i, const Kilpailija& k) {
    const std::int32_t loppu = Anna_Valiaika(i, k.ClassID, matkalle, nullptr, nullptr);
    if (loppu < 1) return;
    std::int32_t alku = 0;
    if (matkalta > 0) {
      alku = Anna_Valiaika(i, k.ClassID, matkalta, nullptr, nullptr);
      if (alku < 1) return;
    }
    const std::int64_t ero = static_cast<std::int64_t>(Katkaise_Tarkkuuteen(loppu, tarkkuus)) -
                             Katkaise_Tarkkuuteen(alku, tarkkuus);
    // Only a real leg takes part: a point recorded after the next one is a data fault.
    if (ero < 1) return;
    pienin = std::min(pienin, ero);
    if (ero < vali) ++nopeampia;
  });
  if (paras != nullptr) *paras = static_cast<std::int32_t>(pienin);
  return Sijaksi(nopeampia);
}

std::uint16_t Loppuosuuden_Sija(int karsina, int sarja, std::int32_t matkalta, std::int32_t aika, char tarkkuus,
                                std::int32_t* paras) {
  if (paras != nullptr) *paras = EI_AIKAA;
  // An absent final leg has no place, as an absent leg has none.
  if (aika < 1) return 0;
  const std::int64_t vali = Katkaise_Tarkkuuteen(aika, tarkkuus);
  const bool kierroksin = On_Kierroskisa(sarja) != 0;
  const int kierros = kierroksin && matkalta > 0 ? Kierros_Matkalle(sarja, matkalta) : 0;
  std::int64_t pienin = EI_AIKAA;
  int nopeampia = 0;
  Kay_Sarjan_Jasenet(sarja, [&](int i, const Kilpailija& k) {
    if (k.Totaltime < 1) return;
    std::int64_t alku = 0;
    if (kierroksin && kierros >= 1) {
      const std::int32_t ohitus = Kierroksen_Ohitusaika(i, kierros);
      if (ohitus < 1) return;
      alku = static_cast<std::int64_t>(ohitus) - k.Starttime;
      if (alku < 1) return;
    } else if (!kierroksin && matkalta > 0) {
      alku = Anna_Valiaika(i, k.ClassID, matkalta, nullptr, nullptr);
      if (alku < 1) return;
    }
    const std::int64_t ero = Katkaise_Tarkkuuteen(Rajaa_Aikaan(k.Totaltime - alku), tarkkuus);
    if (ero < 1) return;
    pienin = std::min(pienin, ero);
    if (i != karsina && ero < vali) ++nopeampia;
  });
  if (paras != nullptr) *paras = static_cast<std::int32_t>(pienin);
  return Sijaksi(nopeampia);
}
