// A class with split points and competitors with split times, for the tests
// of the splits rows and the leg places.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace valiaikarivit_testi {

// 10:00:00 in ms of the day.
constexpr std::uint32_t LAHTO = 36000000;

// A class with split points at the distances, its precision and distance.
inline int Pistesarja(const char* koodi, const std::vector<std::int32_t>& pisteet, char tarkkuus = '>',
                 std::uint32_t matka = 7500) {
  const int s = Tee_Testisarja(koodi);
  if (s < 1) return s;
  for (std::int32_t m : pisteet) Lisaa_Valiaikapiste(s, m, 1);
  sarjat[s].Intermedpoints = static_cast<std::uint8_t>(pisteet.size());
  sarjat[s].Precision = static_cast<std::uint8_t>(tarkkuus);
  sarjat[s].Distance = matka;
  return s;
}

// A competitor started at LAHTO with split times (distance, ms from the
// start) and a result (ms from the start, 0 none) with its rank.
inline int Juoksija(int sarja, int numero, const std::vector<std::pair<std::int32_t, std::int32_t>>& valiajat,
                      std::int32_t tulos = 0, int sija = 0) {
  const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
  if (k < 0) return k;
  ::Kilpailija* kilpailija = kilpailijat[k];
  kilpailija->Starttime = LAHTO;
  for (const auto& [matka, aika] : valiajat)
    if (Aseta_Aikatietue(k, matka, LAHTO + static_cast<std::uint32_t>(aika), AT_VALIAIKA) < 0) return -1;
  if (tulos > 0) kilpailija->Finishtime = LAHTO + static_cast<std::uint32_t>(tulos);
  kilpailija->Totaltime = tulos;
  kilpailija->Rank = static_cast<std::int16_t>(sija);
  return k;
}

// A printed line: texts at their columns (from 0) on blanks.
inline std::string Rivi(const std::vector<std::pair<int, std::string>>& osat) {
  std::string rivi;
  for (const auto& [sarake, teksti] : osat) {
    if (rivi.size() < static_cast<std::size_t>(sarake) + teksti.size())
      rivi.resize(static_cast<std::size_t>(sarake) + teksti.size(), ' ');
    rivi.replace(static_cast<std::size_t>(sarake), teksti.size(), teksti);
  }
  return rivi;
}

}  // namespace valiaikarivit_testi
