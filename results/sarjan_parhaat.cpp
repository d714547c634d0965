#include "results/sarjan_parhaat.h"

// Stand-ins until the class queries are built: nothing is found.
std::int32_t Sarjan_Paras_Aika(std::int16_t, std::int16_t* kuka) {
  if (kuka != nullptr) *kuka = -1;
  return 0x7FFFFFFF;
}
std::int32_t Radalla_Lyhin_Juoksuaika(std::uint16_t, std::uint16_t* kuka, std::int32_t) {
  if (kuka != nullptr) *kuka = 0xFFFF;
  return 0x7FFFFFFF;
}
int Seuraava_Aikajarjestyksessa(std::int32_t, std::uint16_t, std::int32_t, std::int32_t, std::uint32_t* aika,
                                std::uint32_t* sija) {
  if (aika != nullptr) *aika = 0;
  if (sija != nullptr) *sija = 0;
  return 65535;
}
int Ensimmainen_Lahtija(std::int16_t) { return 65535; }
std::int32_t Sarjan_Myohaisin_Lahtoaika(std::int16_t) { return 0; }
std::int32_t Arvioi_Loppuaika(std::int16_t, std::int16_t) { return 0; }
