#include "results/tulosteet.h"

#include <cstdio>
#include <cstring>

#include "racedata/tulostus.h"

int tulostuksen_rivimalli = 0;
int tulostuksen_historia = 0;

int Tulosta_Sivun_Otsikko(int, int, const char* otsikko) {
  char rivi[260] = "";
  tulostusrivi = Tulosta_Puskuri(2, rivi, 0);
  std::snprintf(rivi, sizeof rivi, "%s", otsikko != nullptr ? otsikko : "");
  tulostusrivi = Tulosta_Puskuri(1, rivi, static_cast<int>(std::strlen(rivi)));
  return tulostusrivi;
}

int Tulosta_Sarjan_Tulokset(int, const std::int16_t*, int, int, int) { return 0; }
