/*
 * Turns a time point of a class into a distance in metres, and a distance into the label shown for
 * it. One lookup works from the class alone; the other adds the cases that depend on the
 * competitor and hands classes without laps to the first. The label function prints the finish as
 * a word and any other distance as text.
 */
#include "splits/aikapisteet.h"

#include <cstdio>

#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"

std::uint32_t Aikapisteen_Matka(std::int16_t sarja, std::int32_t piste) {
  if (piste == 0) return 0;
  if (!Sarja_Kelpaa(sarja)) return MAALIMATKA;
  const Sarja& s = sarjat[sarja];
  if (piste >= MAALIPISTE) return s.Distance >= 8 ? s.Distance : MAALIMATKA;
  // The finish was handled above, so this counts loops: point 3 with a Distance of 6700 gives
  // 20100.
  if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) return static_cast<std::uint32_t>(piste) * s.Distance;
  if (On_Kierroskisa(sarja)) return Kierroksen_Matka(sarja, piste);
  // Points count from 1 but table rows from 0, so point 1 reads row 0.
  if (s.Intermedpoints >= 1 && s.Intermedpoints <= VALIAIKAPISTEITA_ENINTAAN && s.IntermedTable != nullptr &&
      piste >= 1 && piste <= VALIAIKAPISTERIVEJA)
    return static_cast<std::uint32_t>(s.IntermedTable[piste - 1].Matka);
  return MAALIMATKA;
}

std::uint32_t Kilpailijan_Aikapisteen_Matka(std::int16_t karsina, std::int16_t sarja, std::int32_t piste) {
  if (piste == 0) return 0;
  if (!Sarja_Kelpaa(sarja)) return MAALIMATKA;
  const Sarja& s = sarjat[sarja];
  const std::uint32_t maali = s.Distance >= 8 ? s.Distance : MAALIMATKA;
  if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA || s.Sporttype_Family == LAJI_HYROX)
    return piste >= MAALIPISTE ? maali : static_cast<std::uint32_t>(piste) * s.Distance;
  // Split points are the class's own.
  if (!On_Kierroskisa(sarja)) return Aikapisteen_Matka(sarja, piste);
  const int tyyppi = static_cast<int>((s.LiputD & SARJA_D_KIERROSKISATYYPPI_MASKI) >> SARJA_D_KIERROSKISATYYPPI_SIIRTO);
  if (tyyppi != 5) return piste >= MAALIPISTE ? s.Distance : Kierroksen_Matka(sarja, piste);
  // The lap length changes after the critical time, so the distance is the
  // competitor's own; at the finish, after the laps it ran.
  if (piste >= MAALIPISTE) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    int kuka = -1;
    // From here piste is a lap count, no longer the finish code.
    piste = k != nullptr ? k->Rounds : Sarjan_Suurin_Kierrosmaara(sarja, -1, &kuka);
  }
  const std::int32_t matka = Matka_Kierroksella(karsina, sarja, piste);
  // A negative distance would turn into a huge one in the unsigned result.
  return matka > 0 ? static_cast<std::uint32_t>(matka) : 0;
}

int Aikapisteen_Nimi(std::int16_t sarja, std::uint32_t matka, char* teksti, int maalinimi) {
  constexpr int ENINTAAN = 10;
  const bool luokan_matka = Sarja_Kelpaa(sarja) && matka == sarjat[sarja].Distance;
  if (maalinimi != 0 && (matka == MAALIMATKA || luokan_matka)) {
    // Five letters and the terminator fill the 6 bytes.
    std::snprintf(teksti, 6, "Maali");
    return 5;
  }
  int pituus = Sarjan_Matka_Tekstiksi(teksti, static_cast<std::int32_t>(matka), ENINTAAN, sarja, 0);
  if (pituus > ENINTAAN) {
    pituus = ENINTAAN;
    teksti[pituus] = '\0';
  }
  return pituus;
}
