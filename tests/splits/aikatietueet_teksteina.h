// The tests' view of a competitor's time records.
#pragma once
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"

// The competitor's time records in list order as "type key value".
inline std::vector<std::string> Tietueet(int karsina) {
  std::vector<std::string> tulos;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  for (const Aikatietue* t = k != nullptr ? k->Aikatietueet : nullptr; t != nullptr; t = t->Seuraava) {
    tulos.push_back(std::string(1, static_cast<char>(t->Tyyppi)) + " " + std::to_string(t->Avain) + " " +
                    std::to_string(t->Arvo));
  }
  return tulos;
}
