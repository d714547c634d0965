/*
 * Keeps the follow list and the register choice under a test's control for the life of one object,
 * and searches the list by codes built from a byte or a text.
 */
#include "tunnistelista_testi.h"

#include <cstring>
#include <string>

#include "racedata/asetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tunnistelista.h"

// The old choice is read in the initializer, before the body overwrites it.
Tunnistelistan_Testi::Tunnistelistan_Testi() : aiempi_listavalinta_(tunnisteiden_listavalinta) {
  tunnisteiden_listavalinta = 0;
  Tyhjenna_Tunnistelista();
}

Tunnistelistan_Testi::~Tunnistelistan_Testi() {
  Tyhjenna_Tunnistelista();
  tunnisteiden_listavalinta = aiempi_listavalinta_;
}

int Tunnistelistalla(unsigned char ensimmainen_tavu) {
  unsigned char tunniste[TUNNISTEEN_PITUUS] = {ensimmainen_tavu};
  return Etsi_Tunnistelistalta(tunniste);
}

int Tunnistelistalla(const char* koodi) {
  std::string teksti = koodi;
  unsigned char tunniste[TUNNISTEEN_PITUUS];
  std::memset(tunniste, 0, sizeof tunniste);
  if (!teksti.empty()) Pakkaa_Tunnistin(tunniste, teksti.data(), static_cast<int>(teksti.size()));
  return Etsi_Tunnistelistalta(tunniste);
}
