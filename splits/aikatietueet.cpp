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

std::uint32_t Kierroksen_Matka(int sarja, int kierros) {
  if (!Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if (kierros == 0 || kierros == 4000) return s.Distance;
  if (kierros < 2) return s.FirstLapLen;
  return s.FirstLapLen + static_cast<std::uint32_t>(kierros - 1) * s.LapLength;
}

std::int32_t Kierroksen_Ohitusaika(int karsina, int kierros) {
  // Without lap records only the finish is known.
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) return 0;
  if (kierros >= sarjat[k->ClassID].TotalLaps && k->Finishtime > 0) return static_cast<std::int32_t>(k->Finishtime);
  return 0;
}

std::int32_t Viimeisin_Valiaika(int, int* matka) {
  // No split records are kept yet.
  if (matka != nullptr) *matka = 0;
  return -1;
}

int Viimeisin_Aika(int, std::int32_t* aika, std::int32_t* sakot, char tyyppi, char* loydetty) {
  // No time records are kept yet.
  if (aika != nullptr) *aika = 0;
  if (sakot != nullptr) *sakot = 0;
  if (loydetty != nullptr) *loydetty = tyyppi;
  return 0;
}
