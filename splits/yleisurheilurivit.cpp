#include "splits/yleisurheilurivit.h"

#include <cstring>

namespace {

constexpr std::size_t RIVIN_LEVEYS = 150;

}  // namespace

// Not built yet: an empty line.
int Tee_Yleisurheilun_Tulosrivi(int, int, int, char* rivi, int) {
  if (rivi != nullptr) std::memset(rivi, ' ', RIVIN_LEVEYS);
  return 0;
}

// Not built yet: an empty line.
int Tee_Tulosrivi_Puolipisteilla(int, int, char* rivi, int) {
  if (rivi != nullptr) std::memset(rivi, ' ', RIVIN_LEVEYS);
  return 0;
}
