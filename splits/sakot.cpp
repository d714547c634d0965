#include "splits/sakot.h"

#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"

std::uint16_t Sakkojen_Summa(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  unsigned summa = 0;
  for (const Aikatietue* t = k != nullptr ? k->Aikatietueet : nullptr; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_OHILAUKAUKSET)) summa += t->Arvo;
  }
  return static_cast<std::uint16_t>(summa);
}

// Stand-ins until the penalty lookups are built.
int Kierretyt_Sakkokierrokset(int, int) { return 0; }
int Anna_Sakot_Paikalla(int, std::int32_t, int* maara) {
  if (maara != nullptr) *maara = -1;
  return -1;
}
int Sakot_Ja_Kierrokset_Paikoittain(const Kilpailija*, int*, int*) { return 0; }
std::int32_t Sakkoaika_Paikoille(int, int, int* ohilaukaukset) {
  if (ohilaukaukset != nullptr) *ohilaukaukset = 0;
  return 0;
}
int Sakkoerittely(const Kilpailija*, char*, int, int) { return 0; }
int Joukkueen_Sakkoerittely(const Kilpailija*, char*, std::int32_t) { return 0; }
int Ensimmainen_Puuttuva_Ampumapaikka(int, char) { return -2; }
int Seuraava_Ammuntapaikka_Numerolla(int) { return 0x1FFFF; }
