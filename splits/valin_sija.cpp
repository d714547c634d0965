/*
 * Ranks a leg time within a class, either between two split points or from a split point to the
 * finish. Both functions cut the given time to the precision, then hand Sija_Jasenten_Kesken a
 * key, that time and a lambda working out one member's leg. The lambda returns nullopt for a
 * member without a usable leg. The key carries the class, distances and precision that the legs
 * depend on, and its letter keeps the two kinds of leg apart.
 */
#include "splits/valin_sija.h"

#include <cstdint>
#include <optional>

#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"

std::uint16_t Valin_Sija(int sarja, std::int32_t matkalle, std::int32_t matkalta, std::int32_t aika, char tarkkuus,
                         std::int32_t* paras) {
  // Set before the early return, so the caller gets a defined best even for a leg below 1.
  if (paras != nullptr) *paras = EI_AIKAA;
  if (aika < 1) return 0;
  const std::int64_t vali = Katkaise_Tarkkuuteen(aika, tarkkuus);
  return Sija_Jasenten_Kesken({'J', sarja, matkalle, matkalta, tarkkuus}, true, {}, vali, paras,
                              [&](int i, const Kilpailija& k) -> std::optional<std::int64_t> {
                                const std::int32_t loppu = Anna_Valiaika(i, k.ClassID, matkalle, nullptr, nullptr);
                                if (loppu < 1) return std::nullopt;
                                std::int32_t alku = 0;
                                // With matkalta 0 the leg begins at the start: alku stays 0 and
                                // the split time itself is the leg.
                                if (matkalta > 0) {
                                  alku = Anna_Valiaika(i, k.ClassID, matkalta, nullptr, nullptr);
                                  if (alku < 1) return std::nullopt;
                                }
                                // Both ends are cut before subtracting. At whole seconds 10 100
                                // and 5 900 ms give 10 000 - 5 000 = 5 000, where cutting their
                                // difference of 4 200 would give 4 000.
                                const std::int64_t ero =
                                    static_cast<std::int64_t>(Katkaise_Tarkkuuteen(loppu, tarkkuus)) -
                                    Katkaise_Tarkkuuteen(alku, tarkkuus);
                                // Only a real leg takes part: a point recorded after the next one is a data fault.
                                if (ero < 1) return std::nullopt;
                                return ero;
                              });
}

std::uint16_t Loppuosuuden_Sija(int karsina, int sarja, std::int32_t matkalta, std::int32_t aika, char tarkkuus,
                                std::int32_t* paras) {
  if (paras != nullptr) *paras = EI_AIKAA;
  // An absent final leg has no place, as an absent leg has none.
  if (aika < 1) return 0;
  const std::int64_t vali = Katkaise_Tarkkuuteen(aika, tarkkuus);
  const bool kierroksin = On_Kierroskisa(sarja) != 0;
  const int kierros = kierroksin && matkalta > 0 ? Kierros_Matkalle(sarja, matkalta) : 0;
  // The competitor itself counts for the best only.
  return Sija_Jasenten_Kesken({'F', sarja, matkalta, tarkkuus}, true, {karsina, Oma_Arvo::Vain_Parhaaseen}, vali, paras,
                              [&](int i, const Kilpailija& k) -> std::optional<std::int64_t> {
                                if (k.Totaltime < 1) return std::nullopt;
                                std::int64_t alku = 0;
                                if (kierroksin && kierros >= 1) {
                                  const std::int32_t ohitus = Kierroksen_Ohitusaika(i, kierros);
                                  if (ohitus < 1) return std::nullopt;
                                  // The lap passing is a time of day, so the start time comes off
                                  // to make it comparable with Totaltime. In 64 bits a passing
                                  // before the start turns negative, and the next test drops it.
                                  alku = static_cast<std::int64_t>(ohitus) - k.Starttime;
                                  if (alku < 1) return std::nullopt;
                                } else if (!kierroksin && matkalta > 0) {
                                  alku = Anna_Valiaika(i, k.ClassID, matkalta, nullptr, nullptr);
                                  if (alku < 1) return std::nullopt;
                                }
                                const std::int64_t ero =
                                    Katkaise_Tarkkuuteen(Rajaa_Aikaan(k.Totaltime - alku), tarkkuus);
                                // Tested after the cut, so a leg that the precision reduces to 0
                                // is dropped too.
                                if (ero < 1) return std::nullopt;
                                return ero;
                              });
}
