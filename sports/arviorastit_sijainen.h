// Stand-in until the moose-skiing scoring's station table is in: the same
// names, to be taken from sports/hirvenhiihto.h then.
#pragma once
#include <cstdint>

constexpr int ARVIORASTEJA = 49;
struct Arviorasti {
  std::uint16_t ensimmainen;
  std::uint16_t toinen;
};
// Indexed by the station; entry 0 is not used.
extern Arviorasti arviorastit[ARVIORASTEJA + 1];
