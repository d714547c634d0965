#include "splits/sakot.h"

#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"

std::uint8_t Sakkojen_Summa(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  unsigned summa = 0;
  for (const Aikatietue* t = k != nullptr ? k->Aikatietueet : nullptr; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_OHILAUKAUKSET)) summa += t->Arvo;
  }
  return static_cast<std::uint8_t>(summa);
}

// Penalty loops are not counted yet.
std::uint8_t Kierretyt_Sakkokierrokset(int, int) { return 0; }
