#include "draws/lahtojarjestys.h"

#include <cstdlib>
#include <cstring>

#include "frame/kehys.h"
#include "platform/profile.h"
#include "racedata/kilpailija.h"

std::int32_t Lahtoaika_Numerolle(int /*numero*/, int /*sarja*/, int /*jarjestysnumero*/, int /*lippu*/) {
  return EI_AIKAA;
}

int Lue_Puuttuvat_Numerot(int* numerot, int enintaan) {
  char teksti[1024] = "";
  GetPrivateProfileString("Arvonta", "Puuttuu", "", teksti, sizeof teksti, ini_polku);
  int maara = 0;
  const char* p = teksti;
  while (*p != '\0' && maara < enintaan) {
    if (std::strchr(",. -/", *p) != nullptr) {
      ++p;
      continue;
    }
    char* loppu = nullptr;
    const long luku = std::strtol(p, &loppu, 10);
    if (loppu == p) {
      ++p;  // a stray character ends nothing
      continue;
    }
    p = loppu;
    if (luku > 0 && luku <= 0x7FFF) numerot[maara++] = static_cast<int>(luku);
  }
  return maara;
}

namespace {
constexpr int PUUTTUVIA_ENINTAAN = 40;
int puuttuvat[PUUTTUVIA_ENINTAAN];
int puuttuvia = 0;
}  // namespace

int Puuttuva_Numero(int numero, int lue) {
  if (lue != 0) {
    puuttuvia = Lue_Puuttuvat_Numerot(puuttuvat, PUUTTUVIA_ENINTAAN);
    return puuttuvia;
  }
  for (int i = 0; i < puuttuvia; ++i)
    if (puuttuvat[i] == numero) return -1;
  return 0;
}
