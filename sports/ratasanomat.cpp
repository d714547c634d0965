// Shooting-range messages: not built yet.
#include "sports/ratasanomat.h"

#include <cstring>

#include "devices/lukijat.h"

HWND juoksuikkuna = nullptr;

int Kasittele_Ratasanoma(const char* sanoma, int) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Ratasanoma", -1, sanoma, sanoma ? static_cast<int>(std::strlen(sanoma)) : 0);
  return 0;
}
