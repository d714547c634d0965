#include "racedata/viestijoukkueet.h"

#include <cstring>

#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"

// The relay teams are not built yet: this is the least its callers need.

int Hae_Osuuden_Sarja(int sarja, int osuus) {
  if (!Sarja_Kaytossa(sarja) || sarjat[sarja].RelayGroup == 0) return -1;
  const int ryhma = sarjat[sarja].RelayGroup;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (Sarja_Kaytossa(i) && sarjat[i].RelayGroup == ryhma && sarjat[i].Legnumber == osuus) return i;
  }
  return -2;
}

int Hae_Joukkueen_Osuudet(int karsina, std::uint16_t* osuudet, int n) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->TeamID == 0 || osuudet == nullptr || n < 0) return 0;
  const std::uint16_t joukkue = k->TeamID;
  for (int i = 0; i <= n; ++i) osuudet[i] = EI_OSUUTTA;
  int loydetty = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* j = Kilpailija_Paikassa(i);
    // A free slot belongs to no team whatever its team id says.
    if (j == nullptr || j->ClassID == 0 || j->TeamID != joukkue || j->Legno > n) continue;
    if (osuudet[j->Legno] != EI_OSUUTTA) continue;
    osuudet[j->Legno] = static_cast<std::uint16_t>(i);
    ++loydetty;
  }
  return loydetty;
}

int Hae_Osuuden_Juoksija(int karsina, int osuus) {
  if (osuus < 0 || osuus > OSUUKSIA_ENINTAAN) return -1;
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  if (Hae_Joukkueen_Osuudet(karsina, osuudet, osuus) < 1) return -1;
  return osuudet[osuus] == EI_OSUUTTA ? -1 : osuudet[osuus];
}

std::int32_t Laske_Aiemmat_Osuusmatkat(int sarja) {
  if (!Sarja_Kaytossa(sarja)) return 0;
  long long matka = 0;
  for (int osuus = 1; osuus < sarjat[sarja].Legnumber; ++osuus) {
    const int s = Hae_Osuuden_Sarja(sarja, osuus);
    if (s > 0) matka += sarjat[s].Distance;
  }
  return matka > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(matka);
}

// Modes: 0 licence, 1 FIS code as a number (0012345 = 12345), 2 bib, 4 info
// text, any other the name.
int Sama_Urheilija(int sarja, int a, int b) {
  const Kilpailija* ka = Kilpailija_Paikassa(a);
  const Kilpailija* kb = Kilpailija_Paikassa(b);
  if (ka == nullptr || kb == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  switch (Sarjan_Yksilon_Kohdistus(sarjat[sarja])) {
    case 0: return std::memcmp(ka->Lisence, kb->Lisence, sizeof ka->Lisence) == 0 ? 1 : 0;
    case 1:
      return Kentta_Luvuksi(ka->Fiscode, sizeof ka->Fiscode) == Kentta_Luvuksi(kb->Fiscode, sizeof kb->Fiscode) ? 1 : 0;
    case 2: return ka->Bib == kb->Bib ? 1 : 0;
    case 4: return Sama_Kentta(*ka, *kb, SAMA_INFO) ? 1 : 0;
    default: return Sama_Kentta(*ka, *kb, SAMA_NIMI) ? 1 : 0;
  }
}
