#include "splits/valiaikahaut.h"

#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"

std::uint16_t Sija_Kierroksella_Lahdosta(int sarja, std::int32_t kulunut, int kierros) {
  if (!Sarja_Kelpaa(sarja) || kilpailijat == nullptr) return 1;
  const bool yhdistelma = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  int sija = 1;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID == 0) continue;
    if (yhdistelma ? !Kuuluu_Virtuaalisarjaan(sarja, i) : k->ClassID != sarja) continue;
    std::uint32_t aika = 0;
    if (Hae_Aikatietue(k, kierros, AT_KIERROS, &aika) != 0) continue;  // a record of time 0 is no time
    const long long hanen = static_cast<long long>(aika) - k->Starttime;
    if (hanen < kulunut) ++sija;
  }
  return static_cast<std::uint16_t>(sija);
}

int Seuraava_Valiaikapiste(int sarja, int karsina) {
  constexpr int EI_VALIAIKAPISTEITA = 65535;
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return EI_VALIAIKAPISTEITA;
  const Sarja& s = sarjat[sarja];
  if (s.IntermedTable == nullptr || s.Intermedpoints < 1 || s.Intermedpoints > VALIAIKAPISTEITA_ENINTAAN)
    return EI_VALIAIKAPISTEITA;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  int viimeisin = 0;  // 1-based, 0 none passed
  for (int i = 0; i < s.Intermedpoints; ++i) {
    std::uint32_t aika = 0;
    if (Hae_Aikatietue(k, s.IntermedTable[i].Matka, AT_VALIAIKA, &aika) == 0) viimeisin = i + 1;
  }
  return viimeisin >= s.Intermedpoints ? 0 : viimeisin + 1;
}

// The other lookups are not built yet: nothing is found, so the lines show
// no elapsed time and no rank.
std::int32_t Anna_Sektoriaika(int, int, std::int32_t* alku, std::int32_t* loppu) {
  if (alku != nullptr) *alku = 0;
  if (loppu != nullptr) *loppu = 0;
  return 0;
}

std::int32_t Anna_Hyrox_Asemaaika(int, int, std::int32_t* sisaan, std::int32_t* ulos) {
  if (sisaan != nullptr) *sisaan = 0;
  if (ulos != nullptr) *ulos = 0;
  return 0;
}

std::uint16_t Sija_Sektorissa(int, std::int32_t, int, std::int32_t* paras) {
  if (paras != nullptr) *paras = EI_AIKAA;
  return 0;
}

std::int32_t Anna_Valiaika(int, int, std::int32_t, std::int32_t* kellonaika, std::int16_t* ohilaukaukset) {
  if (kellonaika != nullptr) *kellonaika = 0;
  if (ohilaukaukset != nullptr) *ohilaukaukset = 0;
  return 0;
}

std::uint16_t Sija_Valiajalla(int, int, std::int32_t, std::int32_t, std::int32_t* paras) {
  if (paras != nullptr) *paras = EI_AIKAA;
  return 0;
}

std::uint16_t Sija_Asemalla(int, std::int32_t, int, std::int32_t* paras, char) {
  if (paras != nullptr) *paras = EI_AIKAA;
  return 0;
}
