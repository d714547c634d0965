#include "network/sanomalajit.h"

#include <cstring>
#include <string>
#include <vector>

#include "splits/valiaikasanomat.h"

const Sanomalaji sanomalajit[17] = {};
std::vector<std::string> kasitellyt_verkkosanomat;

// Not built yet: only split-time messages are applied.
int Hae_Sanomalaji(const char*) { return -1; }
int Kasittele_Verkkosanoma(char* teksti, int pituus) {
  if (pituus < 1 || teksti == nullptr) return 0;
  const std::string sanoma(teksti, strnlen(teksti, static_cast<std::size_t>(pituus)));
  kasitellyt_verkkosanomat.push_back(sanoma);
  if (sanoma.compare(0, std::strlen(VALIAIKASANOMAN_ALKU), VALIAIKASANOMAN_ALKU) == 0)
    Pura_Valiaikasanoma(sanoma.c_str(), static_cast<int>(sanoma.size()));
  return 1;
}
