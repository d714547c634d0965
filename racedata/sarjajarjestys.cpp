#include "racedata/sarjajarjestys.h"

#include "racedata/kilpailija.h"

// The class order and member lists are not built yet: these are the least
// their callers need.

int Anna_Ensimmainen_Sarja() {
  int paras = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (Sarja_Kaytossa(i) && (paras == 0 || sarjat[i].Seqno < sarjat[paras].Seqno)) paras = i;
  }
  return paras;
}

int Anna_Seuraava_Sarja(int sarja) {
  if (!Sarja_Kaytossa(sarja)) return Anna_Ensimmainen_Sarja();
  int paras = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (!Sarja_Kaytossa(i) || sarjat[i].Seqno <= sarjat[sarja].Seqno) continue;
    if (paras == 0 || sarjat[i].Seqno < sarjat[paras].Seqno) paras = i;
  }
  return paras != 0 ? paras : Anna_Ensimmainen_Sarja();
}

int Anna_Uusi_Sarjaryhma(int arvo) {
  int suurin = arvo;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (Sarja_Kaytossa(i) && sarjat[i].ClassGroup > suurin) suurin = sarjat[i].ClassGroup;
  }
  return suurin + 1 > 255 ? 255 : suurin + 1;
}
