#include "publish/matkatekstit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"

double Lue_Matka_Kilometreina(char* teksti, std::int32_t pituus) {
  // A copy of its own: the text need not be terminated within its length.
  char tyo[64] = {};
  std::size_t n = 0;
  if (teksti != nullptr && pituus > 0)
    n = strnlen(teksti, std::min(static_cast<std::size_t>(pituus), sizeof tyo - 1));
  if (n > 0) std::memcpy(tyo, teksti, n);
  if (n >= 3) {
    const bool km = tyo[n - 2] == 'k' && tyo[n - 1] == 'm';
    if (km || std::strchr(tyo, ',') != nullptr || std::strchr(tyo, '.') != nullptr) return Lue_Desimaaliluku(tyo);
  }
  // Whole metres.
  return std::atoi(tyo) / 1000.0;
}

int Kilpailijan_Yhdistelmasarjat(char* teksti, std::int16_t karsina) {
  if (teksti == nullptr || karsina < 0 || karsina >= Maximi || kilpailijat == nullptr ||
      kilpailijat[karsina] == nullptr || kilpailijat[karsina]->ClassID < 1)
    return 0;
  int pituus = 0;
  for (int sarja = 1; sarja <= Sarjojen_Maara(); ++sarja) {
    if (!Sarja_Kaytossa(sarja) || Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_VIRTUAALI) continue;
    if (!Kuuluu_Virtuaalisarjaan(sarja, karsina)) continue;
    if (pituus > 0) teksti[pituus++] = ',';
    pituus += Kentta_Tekstiksi(teksti + pituus, sarjat[sarja].Class, static_cast<int>(sizeof sarjat[sarja].Class));
    teksti[pituus] = '\0';
  }
  return pituus;
}
