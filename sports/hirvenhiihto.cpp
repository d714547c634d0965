#include "sports/hirvenhiihto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tulostila.h"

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

int Ajan_Kymmensekunnit(int aika) { return aika / 10000; }

int Laske_Arviopisteet(int karsina, int arviojoukko) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || arviojoukko < 0 || arviojoukko > 1) return 0;
  const int rasti = arviojoukko == 0 ? k->FirControl : k->SecControl;
  const int e1 = arviojoukko == 0 ? k->FirEstimate1 : k->SecEstimate1;
  const int e2 = arviojoukko == 0 ? k->FirEstimate2 : k->SecEstimate2;
  const int virhe = std::abs(e1 - Oikea_Ensimmainen_Arvio(rasti, k->ClassID, arviojoukko)) +
                    std::abs(e2 - Oikea_Toinen_Arvio(rasti, k->ClassID, arviojoukko));
  return 2 * virhe > 300 ? 0 : 300 - 2 * virhe;
}

// Not built yet in full: the competitor's own time points only; the class's
// other competitors are not recomputed when this one's time becomes the best.
float Laske_Aikapisteet(int karsina) {
  if (karsina < 0) return -1.0f;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !On_Lopputulos(karsina) || !Sarja_Kelpaa(k->ClassID)) return 0.0f;
  const int yksikot = Ajan_Kymmensekunnit(k->Totaltime);
  if (yksikot < 1) return 3.0f;
  const Sarja& s = sarjat[k->ClassID];
  const int jalessa = yksikot > s.Paras_Hiihtoaika ? yksikot - s.Paras_Hiihtoaika : 0;
  return static_cast<float>(std::max(0, s.Basepoints - jalessa));
}
