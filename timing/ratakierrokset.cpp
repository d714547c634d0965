/*
 * Builds the text lines that show a competitor's laps, one row with the name and cumulative times,
 * the other with the club and lap times or speeds. The text is gathered in a string and copied at
 * the end to the caller's buffer, cut if it does not fit. Times in both rows pass through
 * Ratakierrosaika, which strips their leading zeros.
 */
#include "timing/ratakierrokset.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "splits/valiaikahaut.h"

bool ratakierrokset_nopeuksina = false;

namespace {

// Appends the formatted text; the buffer is never overrun and stays ended.
void Lisaa(std::string& rivi, const char* muoto, auto... arvot) {
  char osa[96];
  const int n = std::snprintf(osa, sizeof osa, muoto, arvot...);
  // snprintf returns the length the whole text would have had, so a longer piece is counted as the
  // 95 characters really in the buffer.
  if (n > 0) rivi.append(osa, static_cast<std::size_t>(std::min<int>(n, sizeof osa - 1)));
}

std::string Aika(std::int32_t aika) {
  char t[24];
  Ratakierrosaika(t, sizeof t, aika);
  return t;
}

}  // namespace

int Ratakierrosaika(char* puskuri, std::size_t koko, std::int32_t aika) {
  if (puskuri == nullptr || koko == 0) return 0;
  const std::string teksti = Aika_Tekstiksi(aika, '?');
  // Drops leading spaces, zeros and points: "0.01.23,45" becomes "1.23,45". From "0.00.00,50" only
  // ",50" is left and gets its zero back below, and a text with nothing left becomes "0".
  std::size_t alku = teksti.find_first_not_of(" 0.");
  std::string tulos = alku == std::string::npos ? std::string() : teksti.substr(alku);
  if (tulos.empty() || tulos[0] == ',') tulos.insert(0, 1, '0');
  const std::size_t n = std::min(tulos.size(), koko - 1);
  tulos.copy(puskuri, n);
  puskuri[n] = '\0';
  return static_cast<int>(n);
}

int Ratakierrosrivi(int karsina, char* puskuri, std::size_t koko, int rivi, const std::int32_t* ajat,
                    int ensimmainen, int viimeinen) {
  if (puskuri == nullptr || koko == 0) return 0;
  // Ended before the checks, so that a return of 0 leaves an empty string.
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = k != nullptr ? Kilpailijan_Sarja(*k) : nullptr;
  if (k == nullptr || s == nullptr || ajat == nullptr) return 0;
  std::string teksti;
  if (k->Totaltime > 0 && k->Rank > 0)
    Lisaa(teksti, " %3d:%d %3d %d.", k->Pair, k->Lane % 10, k->Bib, k->Rank);
  else
    Lisaa(teksti, " %3d:%d %3d --", k->Pair, k->Lane % 10, k->Bib);
  if (rivi == 1) {
    // One byte more than the field, for the null written at the returned length.
    char nimi[sizeof k->Name + 1];
    nimi[Kentta_Tekstiksi(nimi, k->Name, sizeof k->Name)] = '\0';
    Lisaa(teksti, "  %-32.32s", nimi);
    for (int kierros = ensimmainen; kierros <= viimeinen; ++kierros)
      Lisaa(teksti, "\t%d:%s", kierros, Aika(ajat[kierros]).c_str());
    if (viimeinen >= ensimmainen && viimeinen >= 1) {
      std::int32_t paras = EI_AIKAA;
      const int sija = Sija_Kierroksella(k->ClassID, ajat[viimeinen], viimeinen, &paras, 0);
      if (paras > 0 && paras < EI_AIKAA) {
        // Kept from going negative if this time is shorter than the best one found.
        const std::int32_t ero = std::max<std::int32_t>(0, ajat[viimeinen] - paras);
        Lisaa(teksti, "\t(%d. +%s)", sija, Aika(ero).c_str());
      }
    }
  } else {
    char seura[sizeof k->Clubname + 1];
    seura[Kentta_Tekstiksi(seura, k->Clubname, sizeof k->Clubname)] = '\0';
    Lisaa(teksti, "%-34.34s", seura);
    // Starts from lap 1 at the earliest, because a lap time is the difference from the element
    // before it; ajat[0] is read for lap 1.
    for (int kierros = std::max(ensimmainen, 1); kierros <= viimeinen; ++kierros) {
      Lisaa(teksti, "\t%d:", kierros);
      if (ratakierrokset_nopeuksina) {
        // The distance from the start, so the speed is the average so far. With a first lap of 200
        // and others of 400, lap 3 is at 1000; a time of 80000 gives 12.50 m/s, and a missing time
        // gives 0.
        const double matka =
            static_cast<double>(s->FirstLapLen) + static_cast<double>(s->LapLength) * (kierros - 1);
        const double nopeus = ajat[kierros] > 0 ? matka * 1000.0 / ajat[kierros] : 0.0;
        Lisaa(teksti, "%9.2f m/s", nopeus);
      } else {
        teksti += Aika(ajat[kierros] - ajat[kierros - 1]);
      }
    }
  }
  const std::size_t n = std::min(teksti.size(), koko - 1);
  teksti.copy(puskuri, n);
  puskuri[n] = '\0';
  return static_cast<int>(n);
}
