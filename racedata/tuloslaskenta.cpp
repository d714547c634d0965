/*
 * Gives callers the registered table of result functions, or a built-in one whose functions do
 * nothing. Callers therefore need no null check on the table.
 */
#include "racedata/tuloslaskenta.h"

#include <atomic>

namespace {

// The functions are matched to the struct's members by position, so a new member needs its entry
// at the same place.
constexpr Tuloslaskenta tyhja{
    [](int, int) { return 0; },
    [](int, std::int16_t*, int maara, int) { return maara; },
    [](const std::int16_t*, int) { return 0; },
    [](int, int) { return 0; },
    [](int, std::int32_t*) { return 0; },
    [](int, std::int32_t) { return 0; },
    [](int) { return 0; },
    [](int, std::int32_t* aika, std::int32_t* sakot, char tyyppi, char* loydetty) {
      // Outputs are optional; those given are cleared, and the type asked for is returned as the
      // one found.
      if (aika != nullptr) *aika = 0;
      if (sakot != nullptr) *sakot = 0;
      if (loydetty != nullptr) *loydetty = tyyppi;
      return 0;
    },
    [](int, int* matka) -> std::int32_t {
      if (matka != nullptr) *matka = 0;
      return -1;
    },
    [](int, int) -> std::uint32_t { return 0; },
    [](int, int) -> std::int32_t { return 0; },
};

std::atomic<const Tuloslaskenta*> laskenta{nullptr};

}  // namespace

void Rekisteroi_Tuloslaskenta(const Tuloslaskenta* uusi) { laskenta.store(uusi); }

const Tuloslaskenta& Tuloslaskennan_Kutsut() {
  // Looked up at each call, so a later registration takes effect at the next one.
  const Tuloslaskenta* l = laskenta.load();
  return l != nullptr ? *l : tyhja;
}
