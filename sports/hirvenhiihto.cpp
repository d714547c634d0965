#include "sports/hirvenhiihto.h"

#include <cmath>

#include "racedata/kilpailija.h"

// Moose-skiing scoring is not built yet: nothing is recomputed.
int Laske_Sarjan_Hirvenhiihtopisteet(int, int) { return 0; }

// Not built yet either: the points stay as they were entered.
float Laske_Hirvenhiihtajan_Pisteet(int karsina) {
  if (karsina < 0) return -1.0f;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || std::isnan(k->Points)) return 0.0f;
  return k->Points;
}

namespace {

constexpr int RASTEJA = 49;

// The class's own correct distance: [estimate][set].
int Sarjan_Oikea_Arvio(int sarja, int arvio, int arviojoukko) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1 || arviojoukko < 0 || arviojoukko > 1) return 0;
  return sarjat[sarja].Oikeat_Arviot[arvio][arviojoukko];
}

}  // namespace

// Not built yet: the station table is not read; its stations are undefined.
int Oikea_Ensimmainen_Arvio(int rasti, int sarja, int arviojoukko) {
  if (rasti >= 1 && rasti <= RASTEJA) return 0;
  return Sarjan_Oikea_Arvio(sarja, 0, arviojoukko);
}

int Oikea_Toinen_Arvio(int rasti, int sarja, int arviojoukko) {
  if (rasti >= 1 && rasti <= RASTEJA) return 0;
  return Sarjan_Oikea_Arvio(sarja, 1, arviojoukko);
}
