#include "boards/taulut.h"

#include "racedata/kilpailija.h"

Tulostaulu videotaulu = {};

void Alusta_Videoseinat() {}
void Alusta_Kiertolista() {}

// The ring comes with the boards; until then an event is only counted.
int kiertolistaan_lisatty = 0;
int Lisaa_Kiertolistaan(int, int, char) {
  ++kiertolistaan_lisatty;
  return 0;
}

std::uint32_t Aikapisteen_Matka(std::int16_t sarja, std::int32_t piste) {
  constexpr std::uint32_t EI_MATKAA = 999999;
  if (piste == 0) return 0;
  if (piste < 4000 || !Sarja_Kelpaa(sarja)) return EI_MATKAA;
  return sarjat[sarja].Distance >= 8 ? sarjat[sarja].Distance : EI_MATKAA;
}
