#include "racedata/pakatut_kentat.h"

#include <algorithm>
#include <cstring>

#include "racedata/asetukset.h"
#include "racedata/salasanat.h"
#include "racedata/tekstikentat.h"

namespace {

// Stores the first `pituus` characters into the zeroed field of n bytes.
int Pakkaa_Kenttaan(unsigned char* kentta, int n, const char* teksti, int pituus) {
  if (On_Heksaa(teksti, pituus)) {
    const int numeroita = std::min(pituus, 2 * (n - 1));
    kentta[0] = static_cast<unsigned char>(numeroita);
    Heksat_Tavuiksi(teksti, kentta + 1, numeroita);
    return numeroita;
  }
  // A NUL ends the text even inside the given length: nothing past it is read.
  const int enintaan = std::min(pituus, n);
  int i = 0;
  for (; i < enintaan && teksti[i] != '\0'; ++i) kentta[i] = static_cast<unsigned char>(teksti[i]);
  return i;
}

}  // namespace

int Pakkaa_Lisenssi(unsigned char* kentta, const char* teksti, int pituus) {
  std::memset(kentta, 0, LISENSSIN_PITUUS);
  if (teksti == nullptr || pituus < 1) return 0;
  return Pakkaa_Kenttaan(kentta, LISENSSIN_PITUUS, teksti, pituus);
}

int Pakkaa_Tunnistin(unsigned char* kentta, char* teksti, int pituus) {
  std::memset(kentta, 0, TUNNISTEEN_PITUUS);
  if (teksti == nullptr || pituus < 1) return 0;
  pituus = Tunnistinetunollat ? Poista_Etunollat(teksti, pituus) : Tasaa_Kentta_Vasemmalle(teksti, pituus);
  if (pituus < 1) return 0;
  return Pakkaa_Kenttaan(kentta, TUNNISTEEN_PITUUS, teksti, pituus);
}

int Pura_Pakattu_Tunnus(char* teksti, const unsigned char* kentta, int n) {
  teksti[0] = '\0';
  if (n < 1 || kentta[0] == 0) return 0;
  if (kentta[0] > 2 * n) {
    int i = 0;
    for (; i < n && kentta[i] >= 33; ++i) teksti[i] = static_cast<char>(kentta[i]);
    teksti[i] = '\0';
    return i;
  }
  // A count from a file or a peer may exceed the field: read only its digits.
  const int numeroita = std::min(static_cast<int>(kentta[0]), 2 * (n - 1));
  if (numeroita < 1) return 0;
  Tavut_Heksoiksi(kentta + 1, teksti, (numeroita + 1) / 2);
  teksti[numeroita] = '\0';
  return numeroita;
}
