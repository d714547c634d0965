// Not built yet: the text row holds the place, the team's name (its club
// when the name is shorter than 2 characters) and its time; the runner's
// columns are left blank.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "splits/osuusrivit.h"

int Osuusrivi_Tekstina(int, char* rivi, int joukkue, std::int32_t aika, int sija, int) {
  const Kilpailija* k = Kilpailija_Paikassa(joukkue);
  if (k == nullptr || rivi == nullptr) return 0;
  constexpr int LEVEYS = 80;
  std::memset(rivi, ' ', LEVEYS);
  char teksti[48];
  const int n = std::snprintf(teksti, sizeof teksti, "%3d", sija);
  std::memcpy(rivi, teksti, static_cast<std::size_t>(std::clamp(n, 0, 5)));
  int pituus = Kentta_Tekstiksi(teksti, k->Name, sizeof k->Name);
  if (pituus < 2) pituus = Kentta_Tekstiksi(teksti, k->Clubname, sizeof k->Clubname);
  std::memcpy(rivi + 5, teksti, static_cast<std::size_t>(std::clamp(pituus, 0, LEVEYS - 5)));
  const int aikaa = std::clamp(Aika_Tekstiksi(teksti, aika, Tarkkuus), 0, 36);
  std::memcpy(rivi + 36 - aikaa, teksti, static_cast<std::size_t>(aikaa));
  return Pituus_Ilman_Loppuvalit(rivi, LEVEYS);
}
