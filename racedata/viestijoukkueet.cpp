#include "racedata/viestijoukkueet.h"

#include "racedata/kilpailija.h"

// The relay teams are not built yet: this is the least its callers need.

int Hae_Osuuden_Sarja(int sarja, int osuus) {
  if (!Sarja_Kaytossa(sarja) || sarjat[sarja].RelayGroup == 0) return -1;
  const int ryhma = sarjat[sarja].RelayGroup;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (Sarja_Kaytossa(i) && sarjat[i].RelayGroup == ryhma && sarjat[i].Legnumber == osuus) return i;
  }
  return -2;
}
