/*
 * Appends an athlete's rounds to an XML text as numbered result and place elements. The classes of
 * the group come from Hae_Ryhman_Sarjat, and Urheilija_Osasarjassa finds the athlete's record in
 * each of them. The result is a status text or the value chosen by Kierroksen_Tulos, and the
 * summing code of the summing class decides whether points follow the place. Pairs are built in a
 * local buffer first, so the caller's text grows by whole pairs.
 */
#include "splits/kierrostulokset_xml.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "results/erarivit.h"

namespace {

// The result text of the athlete's record in a round, by the round class's
// first sort key; true when it is a points value.
bool Kierroksen_Tulos(char* tulos, std::size_t koko, const Kilpailija& r, const Sarja& kierros,
                      const Sarja& summa) {
  // The round's own class picks the kind of result, but the whole-number flag is read from the
  // summing class. Points of 12.5 become "12.500", or "12" with the flag, as the cast drops the
  // fraction.
  switch (kierros.BestSeqFields_First) {
    case JARJESTYSKENTTA_OSAKILPAILUT: std::snprintf(tulos, koko, "%d", r.Parts); return false;
    case JARJESTYSKENTTA_PISTEET:
      if (summa.LiputA & SARJA_A_KOKONAISLUVUT)
        std::snprintf(tulos, koko, "%2d", static_cast<int>(r.Points));
      else
        std::snprintf(tulos, koko, "%.3f", static_cast<double>(r.Points));
      return true;
    case JARJESTYSKENTTA_KIERROKSET: std::snprintf(tulos, koko, "%d", r.Rounds); return false;
    default: Aika_Tekstiksi(tulos, koko, r.Totaltime, Maali_Tulostustarkkuus); return false;
  }
}

}  // namespace

int Kirjoita_Matkat_Xml(char* teksti, std::size_t koko, int kilpailija, int sarja) {
  if (teksti == nullptr || koko == 0 || Kilpailija_Paikassa(kilpailija) == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  const std::size_t alku = strnlen(teksti, koko);
  // A text without its end in the buffer is not appended to.
  if (alku >= koko) return 0;
  const Sarja& summa = sarjat[sarja];
  std::int16_t kierrokset[XML_KIERROKSIA_ENINTAAN];
  const int maara = Hae_Ryhman_Sarjat(sarja, kierrokset, XML_KIERROKSIA_ENINTAAN);
  const int koodi = Sarjan_Summauskoodi(summa);
  std::size_t pituus = alku;
  for (int i = 0; i < maara; ++i) {
    // The number is the position in the group, not a running count: when the athlete has no record
    // in round 2, the elements go from 1 to 3.
    const int n = i + 1;
    if (!Sarja_Kelpaa(kierrokset[i])) continue;
    const int tietue = Urheilija_Osasarjassa(sarja, kierrokset[i], kilpailija);
    const Kilpailija* r = Kilpailija_Paikassa(tietue);
    if (r == nullptr) continue;
    if (koodi < SUMMAUS_TULOKSET || koodi > SUMMAUS_OSATULOKSET) continue;
    char tulos[64], sija[128];
    if (r->Flags & TILA_EI_LOPPUTULOSTA) {
      Tila_Tekstiksi(tietue, tulos);
      std::snprintf(sija, sizeof sija, "<matkasija%d> - </matkasija%d>\n", n, n);
    } else {
      const bool pisteina = Kierroksen_Tulos(tulos, sizeof tulos, *r, sarjat[kierrokset[i]], summa);
      float lisa = 0;
      bool lisataan = false;
      // Points are added after the place unless the result is already a points value;
      // SUMMAUS_TULOSPISTEET adds Timepoints in either case. Place 3 with 12.5 points is written
      // as "3  12.500", since the number is padded to seven characters.
      switch (koodi) {
        case SUMMAUS_PISTEET: lisa = r->Points, lisataan = !pisteina; break;
        case SUMMAUS_SIJAPISTEET: lisa = r->Rankpoints, lisataan = !pisteina; break;
        case SUMMAUS_TULOSPISTEET: lisa = r->Timepoints, lisataan = true; break;
        default: break;
      }
      if (lisataan)
        std::snprintf(sija, sizeof sija, "<matkasija%d>%d %7.3f</matkasija%d>\n", n, r->Rank,
                      static_cast<double>(lisa), n);
      else
        std::snprintf(sija, sizeof sija, "<matkasija%d>%d</matkasija%d>\n", n, r->Rank, n);
    }
    char pari[256];
    const int p = std::snprintf(pari, sizeof pari, "<matkaaika%d>%s</matkaaika%d>%s", n, tulos, n, sija);
    // The caller's buffer ends the elements: never a half pair.
    if (p < 0 || static_cast<std::size_t>(p) >= sizeof pari || pituus + static_cast<std::size_t>(p) >= koko) break;
    // The copy takes the terminating NUL along, and pituus does not count it, so the next pair
    // overwrites it and the text is terminated after each step.
    std::memcpy(teksti + pituus, pari, static_cast<std::size_t>(p) + 1);
    pituus += static_cast<std::size_t>(p);
  }
  return static_cast<int>(pituus - alku);
}
