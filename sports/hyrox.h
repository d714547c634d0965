// Hyrox workout stations of a competitor.
#pragma once
#include <cstdint>

// Stations of a Hyrox class (the class's station count is cut to this).
constexpr int HYROX_ASEMIA_ENINTAAN = 8;
constexpr int HYROX_KIERROKSIA_ENINTAAN = 9;
// The stations a class's count gives; the count comes from the race file or
// a peer, so no more than a class can have.
inline int Hyrox_Asemia(int asemamaara) {
  return asemamaara < 0 ? 0 : asemamaara < HYROX_ASEMIA_ENINTAAN ? asemamaara : HYROX_ASEMIA_ENINTAAN;
}

// One station of the competitor; row 0 holds the start.
struct Hyrox_Vaihe {
  std::uint32_t Alku;     // start of the run to the station
  std::uint32_t Sisaan;   // entry ('I'), 0 none
  std::uint32_t Ulos;     // exit ('O'), 0 none
  std::uint32_t Sakko;    // penalty time ('D')
  std::uint32_t Kierrokset[HYROX_KIERROKSIA_ENINTAAN];
};

// Fills taulu[0..n] (HYROX_ASEMIA_ENINTAAN + 1 rows) for the n stations of
// the competitor's class; returns n, 0 for a slot not in use.
int Muodosta_Hyrox_Vaiheet(int karsina, Hyrox_Vaihe* taulu);
