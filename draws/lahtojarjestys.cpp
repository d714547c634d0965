#include "draws/lahtojarjestys.h"

#include "racedata/kilpailija.h"

std::int32_t Lahtoaika_Numerolle(int /*numero*/, int /*sarja*/, int /*jarjestysnumero*/, int /*lippu*/) {
  return EI_AIKAA;
}
