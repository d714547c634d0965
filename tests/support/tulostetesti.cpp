#include "support/tulostetesti.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "racedata/tulostus.h"

void Aloita_Tulostus_Tiedostoon(const std::string& polku, int rivi) {
  Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  Sivu = 64;
  tulostustiedosto = std::fopen(polku.c_str(), "wb");
  ASSERT_NE(tulostustiedosto, nullptr) << polku;
  std::memcpy(rivinloppu, "\r\n", 3);
  rivinlopun_pituus = 2;
  tulostusrivi = rivi;
}

void Lopeta_Tulostus_Tiedostoon() {
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Nollaa_Tulostintila();
  // Again, so that no saved print file target is left to bring back.
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Sivu = 64;
  tulostusrivi = EI_ARKKIA;
}
