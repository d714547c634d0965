#include "racedata/tulostila.h"

#include "racedata/apu.h"
#include "racedata/kilpailija.h"

// The result state and class statistics are not built yet: these are the
// least their callers need.

int Laske_Yhdistelmasarjan_Tilanne(int sarja) {
  if (!Sarja_Kaytossa(sarja) || Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_VIRTUAALI) return 0;
  const unsigned char* jasenet = sarjat[sarja].MemberSet;
  if (jasenet == nullptr || kilpailijat == nullptr) return 0;
  int maara = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID > 0 && Testaa_Bitti(jasenet, i)) ++maara;
  }
  return maara;
}

int On_Kierroskisa(int sarja) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if ((s.LiputA & SARJA_A_KIERROSLASKENTA) && s.TotalLaps > 1) return 1;
  return s.Sporttype_Family == LAJI_YLEISURHEILU && s.Sporttype_Discipline == 15 ? 1 : 0;
}
