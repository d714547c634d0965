// Leg places by a plain scan of the class's members, until the real ones
// land beside the split lookups.
#include "splits/valin_sija.h"

#include <algorithm>

#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"

namespace {

// Calls kasittele with the slot and record of each member, in slot order. An invalid class or a
// missing table gives no calls, which leaves the callers' starting values: place 1 and EI_AIKAA as
// the best.
template <typename F>
void Jasenille(int sarja, F kasittele) {
  if (!Sarja_Kelpaa(sarja) || kilpailijat == nullptr) return;
  const bool yhdistelma = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  const int n = std::min(Kilpailijoita_Varattu(), static_cast<int>(Maximi));
  for (int i = 0; i < n; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID == 0) continue;
    // Members of a combined class keep their own class in ClassID, so membership is asked
    // separately; for the same reason the callers look splits up by k.ClassID, not by sarja.
    if (yhdistelma ? !Kuuluu_Virtuaalisarjaan(sarja, i) : k->ClassID != sarja) continue;
    kasittele(i, *k);
  }
}

}  // namespace

std::uint16_t Valin_Sija(int sarja, std::int32_t matkalle, std::int32_t matkalta, std::int32_t aika, char tarkkuus,
                         std::int32_t* paras) {
  if (paras != nullptr) *paras = EI_AIKAA;
  if (aika < 1) return 0;
  aika = Katkaise_Tarkkuuteen(aika, tarkkuus);
  std::int32_t pienin = EI_AIKAA;
  int sija = 1;
  Jasenille(sarja, [&](int i, const Kilpailija& k) {
    const std::int32_t loppu = Anna_Valiaika(i, k.ClassID, matkalle, nullptr, nullptr);
    if (loppu < 1) return;
    std::int32_t alku = 0;
    if (matkalta > 0) {
      alku = Anna_Valiaika(i, k.ClassID, matkalta, nullptr, nullptr);
      if (alku < 1) return;
    }
    const std::int32_t vali = Katkaise_Tarkkuuteen(loppu, tarkkuus) - Katkaise_Tarkkuuteen(alku, tarkkuus);
    if (vali <= 0) return;
    pienin = std::min(pienin, vali);
    // Only a strictly shorter leg moves the place down, so equal legs share one: 60 000 among 58
    // 000, 60 000 and 61 000 gets place 2.
    if (vali < aika) ++sija;
  });
  if (paras != nullptr) *paras = pienin;
  // Without the cap a place of 65 536 would wrap to 0, which means no place.
  return static_cast<std::uint16_t>(std::min(sija, 65535));
}

std::uint16_t Loppuosuuden_Sija(int karsina, int sarja, std::int32_t matkalta, std::int32_t aika, char tarkkuus,
                                std::int32_t* paras) {
  aika = Katkaise_Tarkkuuteen(aika, tarkkuus);
  const int kierros = On_Kierroskisa(sarja) ? Kierros_Matkalle(sarja, matkalta) : -1;
  std::int32_t pienin = EI_AIKAA;
  int sija = 1;
  Jasenille(sarja, [&](int i, const Kilpailija& k) {
    if (k.Totaltime <= 0) return;
    std::int32_t alku = 0;
    if (matkalta > 0) {
      alku = kierros >= 0 ? Kierroksen_Ohitusaika(i, kierros) - static_cast<std::int32_t>(k.Starttime)
                          : Anna_Valiaika(i, k.ClassID, matkalta, nullptr, nullptr);
      // Covers both sources: a lap passing of 0, or one not after the start time, also ends below
      // 1 once the start time is taken off.
      if (alku < 1) return;
    }
    const std::int32_t vali = Katkaise_Tarkkuuteen(k.Totaltime - alku, tarkkuus);
    if (vali <= 0) return;
    pienin = std::min(pienin, vali);
    // The competitor's own stored leg may set the best but not its place: with aika 30 000, an own
    // leg of 29 000 and another's of 31 000, the place is 1 and the best 29 000.
    if (i != karsina && vali < aika) ++sija;
  });
  if (paras != nullptr) *paras = pienin;
  return static_cast<std::uint16_t>(std::min(sija, 65535));
}
