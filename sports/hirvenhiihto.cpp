/*
 * Scores moose skiing from the competitor records, the class table and the station table. One
 * competitor's total is built from time points, estimate points and shooting, and on the way its
 * time is held against the class's best. A time that beats the best replaces it in the class row,
 * and the class's finishers are then rescored, marked changed and, when their points moved and
 * sharing is on, sent to the other PCs. That class-wide pass takes the best as given and looks for
 * no new one, so the two paths do not call each other in a circle.
 */
#include "sports/hirvenhiihto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostila.h"

Arviorasti arviorastit[ARVIORASTEJA + 1] = {};

namespace {

// The class's own correct distance: [estimate][set].
int Sarjan_Oikea_Arvio(int sarja, int arvio, int arviojoukko) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1 || arviojoukko < 0 || arviojoukko > 1) return 0;
  return sarjat[sarja].Oikeat_Arviot[arvio][arviojoukko];
}

const Sarja* Luokka(const Kilpailija& k) {
  return k.ClassID >= 1 && Sarja_Kelpaa(k.ClassID) ? &sarjat[k.ClassID] : nullptr;
}

// The total of a recomputed competitor, whole points.
float Kokonaispisteet(const Kilpailija& k, int laji) {
  // Shooting 90, time points 870 and estimate points 280 make 540 + 870 + 280 = 1690. Second
  // estimates count in two disciplines, second shooting only in ALALAJI_TUPLAHIRVENHIIHTO.
  const float perus = static_cast<float>(k.FirShooting * 6) + k.Timepoints + static_cast<float>(k.FirEstPoints);
  float yhteensa = std::trunc(perus);
  if (laji == ALALAJI_TUPLAHIRVENHIIHTO || laji == ALALAJI_HIRVIKAVELY) yhteensa += static_cast<float>(k.SecEstPoints);
  if (laji == ALALAJI_TUPLAHIRVENHIIHTO) yhteensa += static_cast<float>(k.SecShooting * 6);
  return yhteensa;
}

// Time points and total of one finisher against the class's best as it is.
// Points behind the best by more than Basepoints are held at 0, as the
// competitor's own computation gives: a negative part would lower the total
// below what the estimates and shooting earned.
void Laske_Finisher_Uudelleen(int karsina, Kilpailija& k, const Sarja& s, int laji) {
  // The old values are kept so that the end can tell whether the points moved.
  const float aikapisteet = k.Timepoints, pisteet = k.Points;
  if (laji == ALALAJI_HIRVIKAVELY) {
    k.Timepoints = 0.0f;
  } else {
    k.Aikayksikot = Ajan_Kymmensekunnit(k.Totaltime);
    // A result under 10 seconds keeps its old points and is neither marked nor sent.
    if (k.Aikayksikot < 1) return;
    // Basepoints 900 and a best of 300 units give 870 points for 330 units.
    k.Timepoints = static_cast<float>(std::max(0, s.Basepoints + s.Paras_Hiihtoaika - k.Aikayksikot));
  }
  k.Points = Kokonaispisteet(k, laji);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  // The other PCs rank by these points too: a competitor whose points moved
  // is sent (its units follow from the time they already have).
  if (tietueiden_jako && (k.Timepoints != aikapisteet || k.Points != pisteet)) {
    static constexpr std::uint16_t kentat[] = {KENTTA_TIMEPOINTS, KENTTA_POINTS, KENTAT_LOPPU};
    Laheta_Kilpailija_Muutos(karsina, kentat, k.Bib, k.ClassID);
  }
}

void Laske_Sarjan_Finisherit(int sarja, int laji) {
  const Sarja& s = sarjat[sarja];
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja || !On_Lopputulos(i)) continue;
    Laske_Finisher_Uudelleen(i, *k, s, laji);
  }
}

}  // namespace

// A refused class and a finished pass both return 0, so the caller cannot tell them apart. The
// discipline used is the caller's, not the one in the class row.
int Laske_Sarjan_Hirvenhiihtopisteet(int sarja, int alalaji) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  Laske_Sarjan_Finisherit(sarja, alalaji);
  return 0;
}

int Oikea_Ensimmainen_Arvio(int rasti, int sarja, int arviojoukko) {
  if (rasti >= 1 && rasti <= ARVIORASTEJA) return arviorastit[rasti].ensimmainen;
  return Sarjan_Oikea_Arvio(sarja, 0, arviojoukko);
}

int Oikea_Toinen_Arvio(int rasti, int sarja, int arviojoukko) {
  if (rasti >= 1 && rasti <= ARVIORASTEJA) return arviorastit[rasti].toinen;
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
  // With correct distances 145 and 150, estimates 150 and 147 are off by 5 and 3: 300 - 2 x 8 =
  // 284. From a summed error of 150 on, the result is 0.
  return 2 * virhe > 300 ? 0 : 300 - 2 * virhe;
}

float Laske_Aikapisteet(int karsina) {
  if (karsina < 0) return -1.0f;
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !On_Lopputulos(karsina)) return 0.0f;
  k->Aikayksikot = Ajan_Kymmensekunnit(k->Totaltime);
  if (k->Aikayksikot < 1) return 3.0f;
  const Sarja* luokka = Luokka(*k);
  if (luokka == nullptr) return 0.0f;
  const int sarja = k->ClassID;
  const int yksikot = k->Aikayksikot;
  if (luokka->Paras_Hiihtoaika > yksikot) {
    // A new best: every finisher's time points move with it.
    sarjat[sarja].Paras_Hiihtoaika = static_cast<std::int16_t>(yksikot);
    // The new best must already be stored here, as the pass reads it from the class row. The
    // competitor itself is part of the pass too.
    Laske_Sarjan_Finisherit(sarja, luokka->Sporttype_Discipline);
  }
  const Sarja& s = sarjat[sarja];
  return static_cast<float>(std::max(0, s.Basepoints - std::max(0, yksikot - s.Paras_Hiihtoaika)));
}

float Laske_Hirvenhiihtajan_Pisteet(int karsina) {
  if (karsina < 0) return -1.0f;
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0.0f;
  const Sarja* luokka = Luokka(*k);
  const int laji = luokka != nullptr ? luokka->Sporttype_Discipline : 0;
  if (laji != ALALAJI_HIRVIKAVELY) {
    const float t = Laske_Aikapisteet(karsina);
    // A stored value gives way only when it is 0 or lower than the new one, so 870 stays when t is
    // 860.
    if (k->Timepoints == 0.0f || t > k->Timepoints) k->Timepoints = t;
  } else {
    k->Timepoints = 0.0f;
  }
  k->FirEstPoints = static_cast<std::int16_t>(Laske_Arviopisteet(karsina, 0));
  const bool kaksi_joukkoa = laji == ALALAJI_TUPLAHIRVENHIIHTO || laji == ALALAJI_HIRVIKAVELY;
  // Zeroed for a discipline with one set, so that an old second score cannot linger on the record.
  k->SecEstPoints = static_cast<std::int16_t>(kaksi_joukkoa ? Laske_Arviopisteet(karsina, 1) : 0);
  const float ammunta1 = static_cast<float>(k->FirShooting * 6);
  switch (laji) {
    case ALALAJI_HIRVENHIIHTO:
      return k->Timepoints + static_cast<float>(k->FirEstPoints) + ammunta1;
    case ALALAJI_TUPLAHIRVENHIIHTO:
      return k->Timepoints + static_cast<float>(k->FirEstPoints) + ammunta1 + static_cast<float>(k->SecEstPoints) +
             static_cast<float>(k->SecShooting * 6);
    case ALALAJI_HIRVIKAVELY:
      return static_cast<float>(k->FirEstPoints + k->SecEstPoints) + ammunta1;
    // Without a class, or with another discipline, the total is 0 although the points above were
    // still written to the record.
    default:
      return 0.0f;
  }
}
