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
std::int32_t Anna_Hyrox_Asemaaika(int, int, std::int32_t* sisaan, std::int32_t* ulos) {
  if (sisaan != nullptr) *sisaan = 0;
  if (ulos != nullptr) *ulos = 0;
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

// Stand-ins until the lookups are built: nothing is found.
std::int32_t Anna_Valiaikapisteen_Kellonaika(int, int) { return 0; }
std::int32_t Viimeisin_Piste(int, std::int32_t* matka, int* numero, char* tyyppi) {
  if (matka) *matka = 0;
  if (numero) *numero = 0;
  if (tyyppi) *tyyppi = ' ';
  return -1;
}
std::int32_t Anna_Pisteen_Aika(int, int, char) { return 0; }
std::int32_t Anna_Pisteen_Kellonaika(int, int) { return 0; }
std::int32_t Kierroksen_Ohitusaika_Kierroksin(int, int, int) { return 0; }
std::int32_t Kierrosvalin_Aika(int, int, int, std::int32_t* aika) {
  if (aika) *aika = 0;
  return 0;
}
int Anna_Kierrosaikataulu(int, std::int32_t*, int, int) { return 0; }
int Laske_Alku_Ja_Loppukierrokset(int, int, int* ennen, int* jalkeen) {
  if (ennen) *ennen = 0;
  if (jalkeen) *jalkeen = 0;
  return 0;
}
std::int32_t Matka_Kierroksella(int, int, int) { return 0; }
std::int32_t Anna_Asemaan_Kulunut_Aika(int, int, int, std::int32_t* kellonaika, std::int16_t* sakko, char) {
  if (kellonaika) *kellonaika = 0;
  if (sakko) *sakko = 0;
  return 0;
}
std::int32_t Anna_Aseman_Kellonaika(int, int, std::int32_t* kellonaika, char) {
  if (kellonaika) *kellonaika = 0;
  return 0;
}
std::int32_t Seuraava_Piste(int, int, int* numero) {
  if (numero) *numero = 0;
  return -2;
}
std::int32_t Laske_Nopeus(int, std::int32_t, std::int32_t* kulunut) {
  if (kulunut) *kulunut = 0;
  return 0;
}
std::int32_t Paras_Valiaika(int, int, int* kuka) {
  if (kuka) *kuka = -1;
  return EI_AIKAA;
}
std::int32_t Johtaja_Radalla(int, int* kuka, std::int32_t* kellonaika) {
  if (kuka) *kuka = -1;
  if (kellonaika) *kellonaika = 0;
  return 0;
}
int Valiajan_Aikahaarukka(int, std::int32_t, std::int32_t* nopein, std::int32_t* hitain) {
  if (nopein) *nopein = EI_AIKAA;
  if (hitain) *hitain = 0;
  return 0;
}
int Sarjan_Suurin_Osatulosmaara(int, int, int* kuka) {
  if (kuka) *kuka = -1;
  return 0;
}
std::uint16_t Ohitusjarjestys(int, std::int32_t, std::int32_t, std::int32_t* aikaisin) {
  if (aikaisin) *aikaisin = EI_AIKAA;
  return 1;
}
std::uint16_t Sija_Kierroksella(int, std::int32_t, int, std::int32_t* paras, int) {
  if (paras) *paras = EI_AIKAA;
  return 1;
}
std::uint16_t Sija_Kierrosvalilla(int, std::int32_t, int, int, std::int32_t* paras) {
  if (paras) *paras = EI_AIKAA;
  return 1;
}
std::uint16_t Sija_Rastilla(int, int, std::int32_t, int, std::int32_t* paras, int) {
  if (paras) *paras = EI_AIKAA;
  return 1;
}
