#include "transponders/radat.h"

#include <algorithm>
#include <cstring>

#include "frame/kehys.h"
#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"

int Radan_Rastimaara(int sarja) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  char nimi[sizeof s.ClassTrack + 1];
  nimi[Kentta_Tekstiksi(nimi, s.ClassTrack, sizeof s.ClassTrack)] = '\0';
  if (nimi[0] == '\0') return 0;
  // A course has at most 60 points of a few codes each.
  char rata[2048];
  GetPrivateProfileString("RADAT", nimi, "", rata, sizeof rata, ini_polku);
  return static_cast<int>(std::count(rata, rata + std::strlen(rata), ';'));
}
