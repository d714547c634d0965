/*
 * Turns one competitor record into what the federation outputs need: a ranking line with ";"
 * between its columns, a yes or no on the FIS check, and a name rewritten in place. Field contents
 * are first taken into terminated texts of their own. Muodosta_Rankirivi leaves the record as it
 * is, while Fis_Nimimuotoon changes it.
 */
#include "federation/liittorivit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/koodit.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tekstikentat.h"

namespace {

// A ";" inside a text would shift the columns after it.
std::string Sarakkeeksi(std::string teksti) {
  std::replace(teksti.begin(), teksti.end(), ';', ',');
  return teksti;
}

}  // namespace

int Muodosta_Rankirivi(int karsina, char* puskuri) {
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  const Sarja* s = Kilpailijan_Sarja(*k);
  char lisenssi[2 * sizeof k->Lisence + 1] = {};
  Pura_Pakattu_Tunnus(lisenssi, k->Lisence, sizeof k->Lisence);
  lisenssi[sizeof k->Lisence] = '\0';
  char tila[8] = {};
  std::string tunnus;
  // A licence shorter than three characters counts as none: the line then carries "ULK" as the
  // status and the FIS code as the identifier.
  if (std::strlen(lisenssi) >= 3) {
    Tila_Tekstiksi(karsina, tila);
    tunnus = Sarakkeeksi(lisenssi);
  } else {
    std::snprintf(tila, sizeof tila, "ULK");
    tunnus = Sarakkeeksi(Kentan_Teksti(k->Fiscode, sizeof k->Fiscode));
  }
  const std::string nimi = Sarakkeeksi(Kentan_Teksti(k->Name, sizeof k->Name).substr(0, 32));
  const std::string seura = Sarakkeeksi(Kentan_Teksti(k->Clubname, sizeof k->Clubname).substr(0, 36));
  // A NaN or an infinity would print as a word in a number column, so it becomes 0.
  const double pisteet = std::isfinite(k->Fispoints) ? k->Fispoints : 0.0;
  const int n = std::snprintf(puskuri, RANKIRIVIN_KOKO, "2;%d;%d;%d;%s;%s;%s;%8.3f;%d;%d;%d;%s;%s",
                              s != nullptr ? s->Cluniqid : 0, k->Rank, k->Totaltime,
                              Aika_Tekstiksi_Kaksoispistein(k->Totaltime, Tarkkuus).c_str(), tila,
                              tunnus.c_str(), pisteet, k->Bib, k->TeamID, k->Legno,
                              nimi.c_str(), seura.c_str());
  // snprintf returns the length it wanted: at 300 the line is cut, and min(300, 255) + 1 gives
  // 256, the NUL included.
  return std::min(n, RANKIRIVIN_KOKO - 1) + 1;
}

bool Fis_Koodillinen(const Kilpailija& k) {
  return Kentta_Luvuksi(k.Fiscode, sizeof k.Fiscode) >= 1 && (k.Flags & TILA_FIS_TARKISTUS) != 0;
}

int Fis_Nimimuotoon(Kilpailija* kilpailija) {
  if (kilpailija == nullptr) return 0;
  // One byte longer than the field, so a Name that fills it completely still ends in a NUL.
  char nimi[sizeof kilpailija->Name + 1] = {};
  std::memcpy(nimi, kilpailija->Name, sizeof kilpailija->Name);
  int pituus = static_cast<int>(std::strlen(nimi));
  while (pituus > 0 && nimi[pituus - 1] == ' ') --pituus;
  nimi[pituus] = '\0';
  Muotoile_Fis_Nimi(nimi, 1);
  Kopioi_Teksti_Kenttaan(kilpailija->Name, nimi, sizeof kilpailija->Name);
  return pituus;
}
