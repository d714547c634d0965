#include "publish/matkatekstit.h"

#include <algorithm>
#include <cmath>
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
    if (km || std::strchr(tyo, ',') != nullptr || std::strchr(tyo, '.') != nullptr) {
      // "nan." and "inf," read as numbers but are no distance.
      const double km_arvo = Lue_Desimaaliluku(tyo);
      return std::isfinite(km_arvo) ? km_arvo : 0.0;
    }
  }
  // Whole metres; a number past the int range is not cut to another one.
  return static_cast<double>(std::strtoll(tyo, nullptr, 10)) / 1000.0;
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
