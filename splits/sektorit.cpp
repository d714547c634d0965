#include "splits/sektorit.h"

#include "racedata/kilpailija.h"

// Stand-ins until the stage lookups are built: nothing is found.
std::int32_t Anna_Sektoriaika(int, int, std::int32_t* alku, std::int32_t* loppu) {
  if (alku != nullptr) *alku = 0;
  if (loppu != nullptr) *loppu = 0;
  return 0;
}
int Keraa_Sektoriajat(int, std::int32_t*, std::int32_t*, int) { return 0; }
std::int32_t Sektoriaikojen_Summa(int) { return 0; }
std::int32_t Sektorivarin_Aika(int, char) { return 0; }
std::uint16_t Sija_Sektorissa(int, std::int32_t, int, std::int32_t* paras) {
  if (paras != nullptr) *paras = EI_AIKAA;
  return 0;
}
std::uint16_t Sija_Sektorivarissa(int, int, char, std::int32_t, std::int32_t* paras) {
  if (paras != nullptr) *paras = EI_AIKAA;
  return 1;
}
int Etappien_Ajat_Yhteensa(int, std::int32_t*, std::int32_t*, int) { return 0; }
