#include "splits/valin_ajat.h"

#include <cstdio>
#include <new>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "splits/etappilistat.h"
#include "splits/valiaikahaut.h"

int Etapin_Otsikko(char* teksti, std::int32_t alku, std::int32_t loppu) {
  char alku_teksti[16];
  char loppu_teksti[16] = "Maali";
  Matka_Tekstiksi(alku_teksti, 0, alku);
  if (loppu != MAALIMATKA) Matka_Tekstiksi(loppu_teksti, 0, loppu);
  const int n = std::snprintf(teksti, 64, " %s %s - %s", "Väliaikakohta", alku_teksti, loppu_teksti);
  return n < 64 ? n : 63;
}

namespace {

constexpr std::int64_t VUOROKAUSI_MS = 86400000;

// The start or finish field; 0 for the no-time value, which is no time.
std::int32_t Kentan_Aika(std::uint32_t aika) {
  return aika == static_cast<std::uint32_t>(EI_AIKAA) ? 0 : static_cast<std::int32_t>(aika);
}

// The time of day at the stretch's ends; 0 when the competitor has none there.
std::int32_t Kellonaika_Pisteessa(int karsina, int sarja, const Kilpailija& k, std::int32_t matka, bool alku) {
  if (alku && matka < 1) return Kentan_Aika(k.Starttime);
  if (!alku && matka == MAALIMATKA) return Kentan_Aika(k.Finishtime);
  std::int32_t kello = 0;
  Anna_Valiaika(karsina, sarja, matka, &kello, nullptr);
  return kello;
}

}  // namespace

int Tulosta_Valin_Ajat(int tuloste, int sarja, std::int32_t alku, std::int32_t loppu) {
  if (sarja < 1 || sarja >= MaximiSarjat || sarjat == nullptr) return 0;
  std::vector<std::uint16_t> indeksit;
  std::vector<std::int32_t> ajat;
  std::vector<std::uint16_t> sijat;
  try {
    const auto koko = static_cast<std::size_t>(Kilpailijoita_Varattu()) + 1;
    indeksit.reserve(koko);
    ajat.reserve(koko);
    sijat.reserve(koko);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (int karsina = 0; karsina < Kilpailijoita_Varattu() && karsina < LISTAN_LOPPU; ++karsina) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->ClassID != sarja) continue;
    // Without a passing at either end there is no time over the stretch:
    // a missing start would rank the passing's time of day.
    const std::int32_t lahto = Kellonaika_Pisteessa(karsina, sarja, *k, alku, true);
    const std::int32_t tulo = Kellonaika_Pisteessa(karsina, sarja, *k, loppu, false);
    if (lahto < 1 || tulo < 1) continue;
    std::int64_t aika = std::int64_t{tulo} - lahto;
    // A passing after midnight kept as its time of day counts on from the
    // day before. The start and finish fields carry their days: a finish
    // before the start is no result.
    if (aika < 0 && !(alku < 1 && loppu == MAALIMATKA)) aika += VUOROKAUSI_MS;
    if (aika < 1) continue;
    indeksit.push_back(static_cast<std::uint16_t>(karsina));
    ajat.push_back(static_cast<std::int32_t>(aika));
  }
  const int n = static_cast<int>(indeksit.size());
  indeksit.push_back(LISTAN_LOPPU);
  ajat.push_back(0);
  sijat.assign(indeksit.size(), 0);
  Lajittele_Ja_Sijoita(indeksit.data(), n, ajat.data(), sijat.data());
  char otsikko[64];
  Etapin_Otsikko(otsikko, alku, loppu);
  return Tulosta_Vaihetulokset(tuloste, static_cast<std::int16_t>(sarja), indeksit.data(), alku, otsikko, ajat.data(),
                               sijat.data());
}
