#include "splits/aikatietueet.h"

#include "racedata/kilpailija.h"

int Poista_Aikatietueet(int kilpailija, int avain, int tyyppi) {
  // No time records are kept yet: removing them all just empties the list head.
  if (avain != 0 || tyyppi != 0) return 0;
  if (kilpailijat == nullptr || kilpailija < 0 || kilpailija >= Maximi) return 0;
  if (Kilpailija* k = kilpailijat[kilpailija]) k->Aikatietueet = nullptr;
  return 0;
}

std::uint16_t Jarjesta_Kierrosajat(int karsina) {
  // Without lap records the count kept in the record stands.
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr ? k->Rounds : 0;
}
