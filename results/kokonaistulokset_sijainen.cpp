// Stand-in until the overall heat results are collected for real: one row per
// athlete of the class's group, matched by the class's athlete matching,
// doing the least the heat outputs need.
#include <cstring>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/viestijoukkueet.h"
#include "results/kokonaistulokset.h"

int Keraa_Erien_Tulokset(std::int16_t sarja, int kapasiteetti, Kokonaistulosrivi* rivit, std::int16_t* tasot) {
  // The counts are cleared before the argument checks, so they read zero even when the call
  // returns 0 at once.
  if (tasot != nullptr) std::memset(tasot, 0, 8 * sizeof *tasot);
  if (rivit == nullptr || kapasiteetti < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const int ryhma = sarjat[sarja].ClassGroup;
  if (ryhma < 1) return 0;
  int n = 0;
  // The end mark is in place before the first row, so an empty result is still a closed array.
  rivit[0].urheilija = -1;
  for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
    const Kilpailija* kp = Kilpailija_Paikassa(k);
    if (kp == nullptr || !Sarja_Kelpaa(kp->ClassID) || sarjat[kp->ClassID].ClassGroup != ryhma) continue;
    const int taso = Sarjan_Eran_Taso(sarjat[kp->ClassID]);
    if (taso > 7) continue;
    if (tasot != nullptr) ++tasot[taso];
    // Ends with r equal to n when no earlier row belongs to the same athlete.
    int r = 0;
    while (r < n && !Sama_Urheilija(sarja, rivit[r].urheilija, k)) ++r;
    if (r == n) {
      // One place is kept for the end mark: with room for 10 rows, the tenth athlete ends the
      // whole scan and 9 rows remain.
      if (n >= kapasiteetti - 1) break;
      std::memset(&rivit[n], 0, sizeof rivit[n]);
      // Levels 0 and 7 keep the zeros of the memset.
      for (int l = 1; l <= 6; ++l) rivit[n].kierros[l] = {0, 86400001, 9999, -1};
      rivit[n].finaali = 9999;
      rivit[n].urheilija = static_cast<std::int16_t>(k);
      rivit[n].sarja = kp->ClassID;
      ++n;
      rivit[n].urheilija = -1;
    }
    Kokonaistulosrivi& rivi = rivit[r];
    // A later record of the same level replaces the earlier one. With bit 0 of Flags set the
    // position is stored as 0.
    rivi.kierros[taso] = {kp->Flags, kp->Totaltime, (kp->Flags & 1u) ? std::int16_t{0} : kp->Rank,
                          static_cast<std::int16_t>(k)};
    if (taso == 6) rivi.finaali = sarjat[kp->ClassID].Heat;
    // On equal Seqno the class found first stays.
    if (sarjat[kp->ClassID].Seqno < sarjat[rivi.sarja].Seqno) rivi.sarja = kp->ClassID;
  }
  return n;
}
