#include "racedata/lisenssiasetukset.h"

#include "racedata/yhteiset.h"
#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"

Lisenssiasetukset lisenssiasetukset;

namespace {

// "A" is column 1; "@" and anything lower is no column.
int Sarakkeen_Numero(const char* osio, const char* avain, const char* oletus) {
  char arvo[16];
  GetPrivateProfileString(osio, avain, oletus, arvo, sizeof arvo, ini_polku);
  const int numero = static_cast<unsigned char>(arvo[0]) - 64;
  return numero > 0 ? numero : 0;
}

char Merkki(const char* osio, const char* avain, const char* oletus) {
  char arvo[16];
  GetPrivateProfileString(osio, avain, oletus, arvo, sizeof arvo, ini_polku);
  return arvo[0];
}

}  // namespace

int Lue_Lisenssirekisterin_Asetukset(const char* osio) {
  Lisenssiasetukset& a = lisenssiasetukset;
  a.SportID = Sarakkeen_Numero(osio, "SportID", "A");
  a.Surname = Sarakkeen_Numero(osio, "Surname", "D");
  a.Forename = Sarakkeen_Numero(osio, "Forename", "@");
  a.Sex = Sarakkeen_Numero(osio, "Sex", "B");
  a.Birthdate = Sarakkeen_Numero(osio, "Birthdate", "C");
  a.Club = Sarakkeen_Numero(osio, "Club", "E");
  a.Country = Sarakkeen_Numero(osio, "Country", "@");
  a.FIScode = Sarakkeen_Numero(osio, "FIScode", "H");
  a.Class = Sarakkeen_Numero(osio, "Class", "I");
  a.Tagi = Sarakkeen_Numero(osio, "Tagi", "I");
  a.FISPoints = Sarakkeen_Numero(osio, "FISPoints", "@");
  a.FISPointssprint = Sarakkeen_Numero(osio, "FISPointssprint", "@");
  a.FISPointsactive = Sarakkeen_Numero(osio, "FISPointsactive", "@");
  a.Sort = Sarakkeen_Numero(osio, "Sort", "A");
  a.First = Sarakkeen_Numero(osio, "First", "A");
  a.Seq = static_cast<int>(GetPrivateProfileInt(osio, "Seq", 1689, ini_polku));
  a.Active = static_cast<int>(GetPrivateProfileInt(osio, "Active", 1, ini_polku));
  a.Lyhin = static_cast<int>(GetPrivateProfileInt(osio, "Lyhin", 4, ini_polku));
  GetPrivateProfileString(osio, "Kilpailijat", "lisenssi.dat", a.Kilpailijat, sizeof a.Kilpailijat, ini_polku);
  char erotin[16];
  GetPrivateProfileString(osio, "delimiter", ";", erotin, sizeof erotin, ini_polku);
  if (Isoksi(erotin[0]) == 'T' && Isoksi(erotin[1]) == 'A' && Isoksi(erotin[2]) == 'B')
    a.erotin = '\t';
  else
    a.erotin = erotin[0] != '\0' ? erotin[0] : ';';
  a.lainaus = Merkki(osio, "text_start", "\"");
  a.tietuetunnus = Merkki(osio, "record_start", "T");
  return 1;
}

int Muotoile_Lisenssirivi(char* rivi, const Kilpailija* kilpailija, const char*) {
  if (rivi == nullptr) return 0;
  int pituus = 0;
  if (kilpailija != nullptr) pituus = Kentta_Tekstiksi(rivi, kilpailija->Name, sizeof kilpailija->Name);
  rivi[pituus] = '\0';
  return pituus;
}
