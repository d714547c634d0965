#include "sports/sakkokierrokset.h"

#include "devices/tapahtumalajit.h"
#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"

// The penalty scoring is not built yet: a passing is known as a repeat of a
// recorded one and otherwise refused.
int Kirjaa_Sakkokierros(int karsina, std::uint32_t aika, std::uint32_t ikkuna) {
  if (Kilpailija_Paikassa(karsina) == nullptr) return TLAJI_EI_URHEILIJAA;
  return On_Sakkokierros_Ajalla(karsina, aika, ikkuna);
}
