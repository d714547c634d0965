/*
 * Prints the split rows that stand under a competitor's line in the result lists. Each of the four
 * public printers has Valiaikarivin_Pisteet fill a local array with the class's points, the
 * competitor's times cut to the print precision and, on request, the places. The printer then lays
 * these out in fixed columns or as running entries, and three of the four add the last stretch to
 * the finish. The shared class and competitor tables are read here, not changed. The returned
 * counts leave out the empty row that closes a printer's output.
 */
#include "splits/valiaikarivit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/tulostila.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "results/tulosteet.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "splits/valin_sija.h"

namespace {

// Columns of a splits row.
constexpr int VALIRIVIN_LEVEYS = 78;
constexpr int OSUUDEN_SARAKE = 5;
constexpr int VALIN_SARAKE = 18;
constexpr int VALIN_SIJAN_SARAKE = 29;
constexpr int VALIN_NOPEUDEN_SARAKE = 30;
constexpr int LAHDOSTA_SARAKE = 38;
constexpr int AJAN_SARAKE = 53;
constexpr int AJAN_SIJAN_SARAKE = 64;
constexpr int AJAN_NOPEUDEN_SARAKE = 65;
// The stage line: entries from position 1, a new line past 66.
constexpr int VAIHERIVIN_ALKU = 1;
constexpr int VAIHERIVIN_RAJA = 66;
constexpr int VAIHERIVI_TAYNNA = 7;
// The compact row: entries from position 1; before the first the room of one
// entry is taken to be 24.
constexpr int TIIVIIN_ALKU = 1;
constexpr int TIIVIS_ARVIO = 24;
constexpr int TIIVIS_TAYNNA = 3;
// An array rather than a pointer, because the compact row takes the separator's length from
// sizeof: 4 bytes with the end mark, so 3 characters.
constexpr char EROTIN[] = ";  ";

// Indexes below 1 are turned away before Sarja_Kelpaa is asked, so a caller has one null test to
// make instead of checking the index itself.
const Sarja* Luokka(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

// The 64-bit parameter lets callers subtract a start time or add penalties without overflow; the
// value is limited first and cut to the precision after that.
std::int32_t Katkaistu(std::int64_t aika, char tarkkuus) {
  return Katkaise_Tarkkuuteen(Rajaa_Aikaan(aika), tarkkuus);
}

void Sijoita(char* rivi, int sarake, const char* teksti) {
  Sijoita_Listariville(rivi, sarake, teksti, static_cast<int>(std::strlen(teksti)));
}

// The texts of one splits row; an empty text is left out.
struct Rivin_Tekstit {
  char osuus[40] = "";
  char vali[20] = "";
  // Holds the leg's place in Tulosta_Valiajat and its speed in Tulosta_Omat_Valiajat; aika_lisa
  // does the same for the time from the start.
  char vali_lisa[40] = "";
  char lahdosta[40] = "";
  char aika[20] = "";
  char aika_lisa[40] = "";
};

// lisan_siirto moves both additional columns at once: 0 puts places at 29 and 64, while 1 puts
// speeds at 30 and 65.
void Tulosta_Valiaikarivi(int tuloste, const Rivin_Tekstit& r, int lisan_siirto) {
  char rivi[LISTARIVIN_LEVEYS + 1];
  std::memset(rivi, ' ', LISTARIVIN_LEVEYS);
  rivi[LISTARIVIN_LEVEYS] = '\0';
  Sijoita(rivi, OSUUDEN_SARAKE, r.osuus);
  Sijoita(rivi, VALIN_SARAKE, r.vali);
  Sijoita(rivi, VALIN_SIJAN_SARAKE + lisan_siirto, r.vali_lisa);
  Sijoita(rivi, LAHDOSTA_SARAKE, r.lahdosta);
  Sijoita(rivi, AJAN_SARAKE, r.aika);
  Sijoita(rivi, AJAN_SIJAN_SARAKE + lisan_siirto, r.aika_lisa);
  Tulosta_Listarivi(tuloste, rivi, VALIRIVIN_LEVEYS);
}

// The segment label from the previous distance to this one ("Maali" for the
// finish) and, from the second row on, the stretch from the start.
void Osuustekstit(Rivin_Tekstit* r, std::int32_t edellinen, std::int32_t matka, bool maali, bool lahdosta) {
  char alku[16], loppu[16];
  Kilometreina(alku, edellinen);
  // For the finish row matka is not read, so callers can pass the marker MAALIMATKA without it
  // being printed as kilometres.
  if (maali)
    std::snprintf(loppu, sizeof loppu, "%s", "Maali");
  else
    Kilometreina(loppu, matka);
  // A stretch from 2 500 m to 5 000 m becomes " 2.5 -  5.0", as each distance is padded to four
  // characters.
  std::snprintf(r->osuus, sizeof r->osuus, "%s - %s", alku, loppu);
  if (lahdosta) std::snprintf(r->lahdosta, sizeof r->lahdosta, "%s- %s", "Lähtö", loppu);
}

void Sija_Tekstiksi(char* teksti, std::size_t koko, int sija) { std::snprintf(teksti, koko, "(%d.)", sija); }

// The finish value of the splits rows: the finish less the start, with the
// penalties of time-and-penalty classes while they are printed.
std::int32_t Maalin_Arvo(const Kilpailija& k, const Sarja& s, char tarkkuus) {
  if (k.Finishtime < 1) return 0;
  // Widened before the subtraction so that a finish earlier than the start goes negative and is
  // caught by the next test instead of wrapping round.
  std::int64_t arvo = static_cast<std::int64_t>(k.Finishtime) - k.Starttime;
  if (arvo < 1) return 0;
  // Three penalties with a base value of 60 add 3 x 60 x 1000 = 180 000 to the time.
  if (sakolliset_ajat && s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT)
    arvo += static_cast<std::int64_t>(k.Penalties_got) * s.PenaltyBaseValue * 1000;
  return Katkaistu(arvo, tarkkuus);
}

// Ends a compact or stage line: writes it when it holds anything from the
// column on.
bool Tulosta_Jos_Sisaltoa(int tuloste, const char* rivi, int pituus, int sarakkeesta) {
  // Anything left of sarakkeesta does not count as content. The comparison is unsigned so that
  // letters above ASCII, such as ä, count as text and not as negative values.
  for (int i = sarakkeesta; i < pituus; ++i) {
    if (static_cast<unsigned char>(rivi[i]) > ' ') {
      Tulosta_Listarivi(tuloste, rivi, pituus);
      return true;
    }
  }
  return false;
}

}  // namespace

// The small addition settles exact ties: 1.25 is exact in binary and could print as 1.2, whereas
// 1.2505 prints as 1.3. It is too small to lift 1 249 m, which stays 1.2.
int Kilometreina(char* teksti, std::int32_t matka) {
  return std::snprintf(teksti, 16, "%4.1f", matka / 1000.0 + 0.0005);
}

int Valiaikarivin_Nopeus(const Sarja& s, char* teksti, std::int32_t matka, std::int32_t aika, bool yksikko) {
  const int tapa =
      static_cast<int>((s.LiputB & SARJA_B_NOPEUDEN_KOODAUS_MASKI) >> SARJA_B_NOPEUDEN_KOODAUS_SIIRTO);
  // The unit is written only when both the caller and the class's flag ask for it.
  return Nopeus_Tekstiksi(tapa, teksti, matka, aika, yksikko && (s.LiputD & SARJA_D_NOPEUDEN_YKSIKKO) != 0);
}

// Fills the points in table order, because each leg is the difference to the entry before it,
// which must be ready by then. Both times are already cut to the precision, so the printed legs
// agree with the printed times.
int Valiaikarivin_Pisteet(int karsina, int sarja, bool sijat,
                          Valiaikarivin_Piste (&pisteet)[VALIAIKAPISTEITA_ENINTAAN]) {
  const Sarja* s = Luokka(sarja);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (s == nullptr || k == nullptr || s->IntermedTable == nullptr) return 0;
  const int n = s->Intermedpoints;
  // The upper limit keeps a count larger than the caller's array from being used as the loop
  // bound.
  if (n < 1 || n > VALIAIKAPISTEITA_ENINTAAN) return 0;
  const char tarkkuus = Sarjan_Tulostustarkkuus(*s);
  const bool kierroksin = On_Kierroskisa(sarja) != 0;
  for (int i = 0; i < n; ++i) {
    Valiaikarivin_Piste& p = pisteet[i];
    // Callers pass uninitialised arrays; clearing the entry here lets the loop skip ahead for a
    // point not passed and still leave zeros in its leg and places.
    p = Valiaikarivin_Piste{};
    p.matka = s->IntermedTable[i].Matka;
    if (kierroksin) {
      p.kierros = Kierros_Matkalle(sarja, p.matka);
      // Lap 0 means that the point lies before the end of the first lap, so there is no passing to
      // look up and the time stays absent.
      const std::int32_t ohitus = p.kierros >= 1 ? Kierroksen_Ohitusaika(karsina, p.kierros) : 0;
      if (ohitus >= 1) p.aika = Katkaistu(static_cast<std::int64_t>(ohitus) - k->Starttime, tarkkuus);
    } else {
      // The penalties of the competitor's own class, as the places count them,
      // also in the list of a combined class.
      p.aika = Katkaise_Tarkkuuteen(Anna_Valiaika(karsina, k->ClassID, p.matka, nullptr, nullptr), tarkkuus);
    }
    if (p.aika < 1) {
      p.aika = 0;
      continue;
    }
    // After a point not passed the leg is unknown: the time from the start
    // is no leg.
    const std::int32_t edellinen = i == 0 ? 0 : pisteet[i - 1].aika;
    // With times 10 000, 0 and 31 000 the first leg is 10 000 and the other two stay 0, since each
    // lacks a time at one end.
    if (i == 0 || edellinen >= 1) p.vali = std::max(p.aika - edellinen, 0);
    if (!sijat) continue;
    if (kierroksin) {
      p.sija = Sija_Kierroksella(sarja, p.aika, p.kierros, nullptr, 0);
      if (p.vali >= 1)
        p.valin_sija = Sija_Kierrosvalilla(sarja, p.vali, i == 0 ? 0 : pisteet[i - 1].kierros, p.kierros, nullptr);
    } else {
      p.sija = Sija_Valiajalla(karsina, sarja, p.aika, p.matka, nullptr);
      if (p.vali >= 1)
        p.valin_sija = Valin_Sija(sarja, p.matka, i == 0 ? 0 : pisteet[i - 1].matka, p.vali, tarkkuus, nullptr);
    }
  }
  return n;
}

int Tulosta_Valiajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja) {
  Valiaikarivin_Piste p[VALIAIKAPISTEITA_ENINTAAN];
  const int n = Valiaikarivin_Pisteet(kilpailija, sarja, true, p);
  if (n == 0) return 0;
  const Sarja& s = sarjat[sarja];
  // A nonzero n tells that both the class and the competitor were found, hence the dereference
  // without a test.
  const Kilpailija& k = *Kilpailija_Paikassa(kilpailija);
  const char tarkkuus = Sarjan_Tulostustarkkuus(s);
  for (int i = 0; i < n; ++i) {
    Rivin_Tekstit r;
    Osuustekstit(&r, i == 0 ? 0 : p[i - 1].matka, p[i].matka, false, i > 0);
    // A point not passed still gets its row, with the stretch labels alone.
    if (p[i].vali >= 1) {
      Aika_Tekstiksi(r.vali, p[i].vali, tarkkuus);
      Sija_Tekstiksi(r.vali_lisa, sizeof r.vali_lisa, p[i].valin_sija);
    }
    // The first row's time from the start is its leg already.
    if (i > 0 && p[i].aika >= 1) {
      Aika_Tekstiksi(r.aika, p[i].aika, tarkkuus);
      Sija_Tekstiksi(r.aika_lisa, sizeof r.aika_lisa, p[i].sija);
    }
    Tulosta_Valiaikarivi(tuloste, r, 0);
  }
  const Valiaikarivin_Piste& viimeinen = p[n - 1];
  // The penalties by the competitor's own class, also in a combined class's list.
  const std::int32_t arvo = Maalin_Arvo(k, Luokka(k.ClassID) != nullptr ? *Luokka(k.ClassID) : s, tarkkuus);
  // The last leg needs both the finish and the last point; without either it stays 0 and its
  // columns are left blank.
  const std::int32_t vali = arvo >= 1 && viimeinen.aika >= 1 ? std::max(arvo - viimeinen.aika, 0) : 0;
  Rivin_Tekstit r;
  Osuustekstit(&r, viimeinen.matka, MAALIMATKA, true, true);
  if (vali >= 1) {
    // In a lap race the leg is ranked between two lap numbers, the last point's lap and TotalLaps;
    // otherwise between two distances, with MAALIMATKA standing for the finish.
    const int sija = On_Kierroskisa(sarja) ? Sija_Kierrosvalilla(sarja, vali, viimeinen.kierros, s.TotalLaps, nullptr)
                                           : Valin_Sija(sarja, MAALIMATKA, viimeinen.matka, vali, tarkkuus, nullptr);
    Aika_Tekstiksi(r.vali, vali, tarkkuus);
    Sija_Tekstiksi(r.vali_lisa, sizeof r.vali_lisa, sija);
  }
  if (arvo >= 1) {
    Aika_Tekstiksi(r.aika, arvo, tarkkuus);
    Sija_Tekstiksi(r.aika_lisa, sizeof r.aika_lisa, k.Rank);
  }
  Tulosta_Valiaikarivi(tuloste, r, 0);
  Tulosta_Tyhja_Rivi(tuloste);
  return n + 1;
}

int Tulosta_Omat_Valiajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja) {
  Valiaikarivin_Piste p[VALIAIKAPISTEITA_ENINTAAN];
  const int n = Valiaikarivin_Pisteet(kilpailija, sarja, false, p);
  if (n == 0) return 0;
  const Sarja& s = sarjat[sarja];
  const Kilpailija& k = *Kilpailija_Paikassa(kilpailija);
  const char tarkkuus = Sarjan_Tulostustarkkuus(s);
  // koko_matka is separate from matka because the finish row's matka is a marker, not a length.
  // With the last point at 7 500 m and a Distance of 10 000, the last leg's speed is reckoned over
  // 2 500 m.
  auto rivi = [&](std::int32_t edellinen, std::int32_t matka, bool maali, bool lahdosta, std::int32_t vali,
                  std::int32_t aika, std::int32_t koko_matka) {
    Rivin_Tekstit r;
    Osuustekstit(&r, edellinen, matka, maali, lahdosta);
    if (vali >= 1) {
      Aika_Tekstiksi(r.vali, vali, tarkkuus);
      Valiaikarivin_Nopeus(s, r.vali_lisa, koko_matka - edellinen, vali, true);
    }
    if (lahdosta && aika >= 1) {
      Aika_Tekstiksi(r.aika, aika, tarkkuus);
      Valiaikarivin_Nopeus(s, r.aika_lisa, koko_matka, aika, true);
    }
    Tulosta_Valiaikarivi(tuloste, r, VALIN_NOPEUDEN_SARAKE - VALIN_SIJAN_SARAKE);
  };
  for (int i = 0; i < n; ++i)
    rivi(i == 0 ? 0 : p[i - 1].matka, p[i].matka, false, i > 0, p[i].vali, p[i].aika, p[i].matka);
  const Valiaikarivin_Piste& viimeinen = p[n - 1];
  const std::int32_t arvo = k.Totaltime >= 1 ? Katkaise_Tarkkuuteen(k.Totaltime, tarkkuus) : 0;
  const std::int32_t vali = arvo >= 1 && viimeinen.aika >= 1 ? std::max(arvo - viimeinen.aika, 0) : 0;
  rivi(viimeinen.matka, MAALIMATKA, true, true, vali, arvo, static_cast<std::int32_t>(s.Distance));
  Tulosta_Tyhja_Rivi(tuloste);
  return n + 1;
}

int Tulosta_Tiivis_Valiaikarivi(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja, int leveys) {
  Valiaikarivin_Piste p[VALIAIKAPISTEITA_ENINTAAN];
  const int n = Valiaikarivin_Pisteet(kilpailija, sarja, true, p);
  if (n == 0) return 0;
  const char tarkkuus = Sarjan_Tulostustarkkuus(sarjat[sarja]);
  // The widest line of the setting, not the 150 of a printed line.
  leveys = std::clamp(leveys, 1, PISIN_LISTARIVI);
  char rivi[PISIN_LISTARIVI + 1];
  std::memset(rivi, ' ', sizeof rivi);
  int paikka = TIIVIIN_ALKU, edellinen = TIIVIS_ARVIO, rivit = 0;
  bool rivilla = false;
  // Cuts the text at the line width, so paikka never passes leveys and the buffer, which is at
  // least that wide, is not overrun.
  auto kirjoita = [&](const char* teksti) {
    const int n = std::min(static_cast<int>(std::strlen(teksti)), leveys - paikka);
    if (n > 0) std::memcpy(rivi + paikka, teksti, static_cast<std::size_t>(n));
    paikka += std::max(n, 0);
  };
  // Stops at the first point not passed; later points are left out even if they have times.
  for (int i = 0; i < n && p[i].aika >= 1; ++i) {
    char merkinta[64], aika[20];
    Aika_Tekstiksi(aika, p[i].aika, tarkkuus);
    const int pituus = std::snprintf(merkinta, sizeof merkinta, "%7.1f km (%2d.)%s", p[i].matka / 1000.0, p[i].sija, aika);
    // With a width of 78 and entries of 24 characters the first ends at position 25 and the second
    // at 52; a third would need 52 + 3 + 24 = 79 and so starts a new line.
    const int erotin = rivilla ? static_cast<int>(sizeof EROTIN) - 1 : 0;
    // The longer of the previous entry and this one, so no time is cut at the width.
    if (rivilla && leveys < paikka + erotin + std::max(edellinen, pituus)) {
      Tulosta_Listarivi(tuloste, rivi, paikka);
      ++rivit;
      std::memset(rivi, ' ', sizeof rivi);
      paikka = TIIVIIN_ALKU;
      rivilla = false;
    }
    if (rivilla) kirjoita(EROTIN);
    kirjoita(merkinta);
    rivilla = true;
    edellinen = pituus;
  }
  if (Tulosta_Jos_Sisaltoa(tuloste, rivi, paikka, TIIVIS_TAYNNA + 1)) ++rivit;
  Tulosta_Tyhja_Rivi(tuloste);
  return rivit;
}

int Tulosta_Vaiheajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja) {
  const Sarja* s = Luokka(sarja);
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (s == nullptr || k == nullptr) return 0;
  Valiaikarivin_Piste p[VALIAIKAPISTEITA_ENINTAAN];
  // No return on n == 0: without split points the whole result is still printed as one stage.
  const int n = Valiaikarivin_Pisteet(kilpailija, sarja, true, p);
  const char tarkkuus = Sarjan_Tulostustarkkuus(*s);
  char rivi[LISTARIVIN_LEVEYS + 1];
  std::memset(rivi, ' ', sizeof rivi);
  int paikka = VAIHERIVIN_ALKU, rivit = 0;
  auto merkinta = [&](const char* teksti) {
    // Tested before an entry is placed: one starting at position 66 stays on the line and may run
    // past it, while one due at 67 opens a new line.
    if (paikka > VAIHERIVIN_RAJA) {
      Tulosta_Listarivi(tuloste, rivi, paikka);
      ++rivit;
      std::memset(rivi, ' ', sizeof rivi);
      paikka = VAIHERIVIN_ALKU;
    }
    const int pituus = static_cast<int>(std::strlen(teksti));
    Sijoita_Listariville(rivi, paikka, teksti, pituus);
    paikka = std::min(paikka + pituus, LISTARIVIN_LEVEYS);
  };
  // These stay 0 when no point was passed, which makes the last stage run from the start.
  std::int32_t viimeinen_aika = 0, viimeinen_matka = 0;
  for (int i = 0; i < n && p[i].aika >= 1; ++i) {
    char aika[20], teksti[48];
    Aika_Tekstiksi(aika, p[i].vali, tarkkuus);
    std::snprintf(teksti, sizeof teksti, "%s (%d.)%s", aika, p[i].valin_sija, EROTIN);
    merkinta(teksti);
    viimeinen_aika = p[i].aika;
    viimeinen_matka = p[i].matka;
  }
  if (k->Totaltime > 0) {
    const std::int32_t vali = std::max(Katkaise_Tarkkuuteen(k->Totaltime, tarkkuus) - viimeinen_aika, 0);
    char aika[20], teksti[48];
    Aika_Tekstiksi(aika, vali, tarkkuus);
    std::snprintf(teksti, sizeof teksti, "%s (%d.)", aika,
                  Loppuosuuden_Sija(kilpailija, sarja, viimeinen_matka, vali, tarkkuus, nullptr));
    merkinta(teksti);
  }
  if (Tulosta_Jos_Sisaltoa(tuloste, rivi, paikka, VAIHERIVI_TAYNNA)) ++rivit;
  Tulosta_Tyhja_Rivi(tuloste);
  return rivit;
}
