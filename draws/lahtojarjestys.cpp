/*
 * Works out start times from a class's first start, first bib and interval, keeps the list of bibs
 * the draws leave out, and rewrites start times in bulk. Lahtoaika_Valein does the arithmetic for
 * single bibs, last starts and shifts alike, so one range check covers them. The skipped bibs sit
 * in a static table, filled from the settings file at the first lookup and refreshed on request.
 * The bulk routines walk the shared class and competitor tables: competitor starts go through
 * Aseta_Lahtoaika, class headers are written in place.
 */
#include "draws/lahtojarjestys.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "platform/profile.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "timing/lahto_maali.h"

// With Firststart 36000000 (10:00:00), FirstBib 101 and Interval 30, bib 103 gets 36000000 + 2 x
// 30 x 1000 = 36060000. An unknown class gives EI_AIKAA.
std::int32_t Lahtoaika_Numerolle(int numero, int sarja) {
  if (!Sarja_Kelpaa(sarja)) return EI_AIKAA;
  const Sarja& s = sarjat[sarja];
  if (Sarjan_Rinnakkaiset(s) >= 2) return s.Firststart;
  return Lahtoaika_Valein(s.Firststart, numero - static_cast<int>(s.FirstBib), Sarjan_Lahtovali(s));
}

std::int32_t Lahtoaika_Valein(std::int32_t alku, long long valeja, int vali) {
  // A far bib with a long interval would run past any clock time.
  const long long aika = alku + valeja * vali * 1000;
  if (aika < INT32_MIN || aika > INT32_MAX) return EI_AIKAA;
  return static_cast<std::int32_t>(aika);
}

// Hyphens separate numbers and do not mark ranges: "12,15-17" gives 12, 15 and 17.
int Lue_Puuttuvat_Numerot(int* numerot, int enintaan) {
  char teksti[1024] = "";
  GetPrivateProfileString("Arvonta", "Puuttuu", "", teksti, sizeof teksti, ini_polku);
  const auto erotin = [](char c) { return c == ',' || c == '.' || c == ' ' || c == '-' || c == '/'; };
  int maara = 0;
  const char* p = teksti;
  while (*p != '\0' && maara < enintaan) {
    if (erotin(*p)) {
      ++p;
      continue;
    }
    // Each number counts by its leading digits only: "x7" is 0, "7x8" is 7.
    long luku = 0;
    bool numeroita = true;
    for (; *p != '\0' && !erotin(*p); ++p) {
      if (*p < '0' || *p > '9') numeroita = false;
      // Growth stops once the value is above 32767, so a long run of digits cannot overflow; such
      // a number is then dropped below without using a place in the table.
      if (numeroita && luku <= 0x7FFF) luku = luku * 10 + (*p - '0');
    }
    if (luku > 0 && luku <= 0x7FFF) numerot[maara++] = static_cast<int>(luku);
  }
  return maara;
}

namespace {
constexpr int PUUTTUVIA_ENINTAAN = 40;
int puuttuvat[PUUTTUVIA_ENINTAAN];
// A count of 0 means the list was read and is empty, so -1 is needed to keep the two apart.
int puuttuvia = -1;  // not read yet
}  // namespace

int Puuttuva_Numero(int numero, int lue) {
  if (lue != 0 || puuttuvia < 0) {
    puuttuvia = Lue_Puuttuvat_Numerot(puuttuvat, PUUTTUVIA_ENINTAAN);
    if (lue != 0) return puuttuvia;
  }
  for (int i = 0; i < puuttuvia; ++i)
    if (puuttuvat[i] == numero) return -1;
  return 0;
}

int Ohita_Puuttuvat(int numero) {
  // The table holds at most 40 numbers, so the walk ends.
  while (Puuttuva_Numero(numero, 0) == -1) ++numero;
  return numero;
}

// Two passes: the first stores interval and starters, which the second needs for the last starts.
// With 18 athletes, 2 free numbers and first bib 1, the next class begins at 21; at interval 30
// and one starter per slot the last start is 20 x 30 s = 600 s after Firststart.
void Laske_Oletuslahtoajat(int ensimmainen, int viimeinen, int numero, std::int32_t lahtoaika, int vali,
                           int rinnakkain, int varanumeroita, bool vain_vapaat) {
  if (!Sarja_Kelpaa(ensimmainen) || !Sarja_Kelpaa(viimeinen) || ensimmainen < 1) return;
  auto ohitetaan = [vain_vapaat](const Sarja& s) { return vain_vapaat && Sarja_Arvottu(s); };
  // The first class gets its start and bib before the vain_vapaat test, so they are set even if it
  // is drawn.
  sarjat[ensimmainen].Firststart = lahtoaika;
  sarjat[ensimmainen].FirstBib = static_cast<std::uint16_t>(numero);
  for (int i = ensimmainen; i <= viimeinen; ++i) {
    if (ohitetaan(sarjat[i])) continue;
    sarjat[i].Parallel = static_cast<std::uint16_t>(rinnakkain);
    sarjat[i].Interval = static_cast<std::uint16_t>(vali);
  }
  Varanumerot = static_cast<std::int16_t>(varanumeroita);
  int juokseva = sarjat[ensimmainen].FirstBib;
  for (int i = ensimmainen; i <= viimeinen; ++i) {
    Sarja& s = sarjat[i];
    const bool ohi = ohitetaan(s);
    if (!ohi) s.FirstBib = static_cast<std::uint16_t>(juokseva);
    const int paikkoja = s.Athletes + Varanumerot;
    juokseva += paikkoja;
    if (ohi) continue;
    if (Sarjan_Rinnakkaiset(s) < 2) {
      s.Laststart = Lahtoaika_Valein(s.Firststart, paikkoja, Sarjan_Lahtovali(s));
    } else {
      // The slots the class and its free numbers fill, whole slots.
      const int lahtoja = (paikkoja + Sarjan_Rinnakkaiset(s) - 1) / Sarjan_Rinnakkaiset(s);
      // 21 places with 4 starters per slot make (21 + 3) / 4 = 6 slots.
      s.Laststart = Lahtoaika_Valein(s.Firststart, lahtoja, Sarjan_Lahtovali(s));
    }
  }
  ++muutoslaskuri;
}

std::int32_t Laske_Lahtojen_Kesto(int ensimmainen, int viimeinen) {
  if (sarjat == nullptr) return 0;
  Sarja& otsikko = sarjat[0];
  otsikko.Firststart = SARJA_EI_LAHTOA;
  otsikko.Laststart = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (!Sarja_Kaytossa(i)) continue;
    if (sarjat[i].Firststart < otsikko.Firststart) otsikko.Firststart = sarjat[i].Firststart;
    if (sarjat[i].Laststart > otsikko.Laststart) otsikko.Laststart = sarjat[i].Laststart;
  }
  // The header is already renewed at this point, even when the range is invalid and 0 is returned.
  if (!Sarja_Kelpaa(ensimmainen) || !Sarja_Kelpaa(viimeinen)) return 0;
  return sarjat[viimeinen].Laststart - sarjat[ensimmainen].Firststart;
}

void Laske_Lahtoajan_Kilpailijat(std::int32_t aika, int* urheilijoita, int* joukkueita) {
  int u = 0;
  int j = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) continue;
    if (k->Starttime != static_cast<std::uint32_t>(aika)) continue;
    if (Sarja_On_Viestin_Sarja(sarjat[k->ClassID]))
      ++j;
    else
      ++u;
  }
  if (urheilijoita != nullptr) *urheilijoita = u;
  if (joukkueita != nullptr) *joukkueita = j;
}

int Vaihda_Lahtoaika(std::int32_t vanha, std::int32_t uusi) {
  int siirretty = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1 || k->Starttime != static_cast<std::uint32_t>(vanha)) continue;
    // The zeros leave out the message, the history line and the realised-start mark;
    // Siirra_Lahtoaikoja passes 1 in the first place to send its changes.
    Aseta_Lahtoaika(i, uusi, 0, 0, 0);
    ++siirretty;
  }
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s) || sarjat[s].Firststart != vanha) continue;
    sarjat[s].Firststart = uusi;
    ++muutoslaskuri;
    if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, s);
  }
  return siirretty;
}

int Siirra_Lahtoaikoja(const std::int16_t* sarjalista, std::int32_t muutos) {
  if (sarjalista == nullptr || sarjat == nullptr) return 0;
  // One flag per class index makes repeated entries harmless and the test per competitor cheap;
  // entry 0 stays unused.
  std::vector<bool> valittu(static_cast<std::size_t>(Sarjojen_Maara()) + 1, false);
  for (const std::int16_t* p = sarjalista; *p >= 1; ++p)
    if (*p <= Sarjojen_Maara()) valittu[static_cast<std::size_t>(*p)] = true;
  int muutettu = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1 || k->ClassID > Sarjojen_Maara()) continue;
    if (!valittu[static_cast<std::size_t>(k->ClassID)] || (k->Flags & (TILA_DNS | TILA_NPS)) != 0) continue;
    // "No time" plus a shift would become a time of the next day.
    if (k->Starttime == static_cast<std::uint32_t>(EI_AIKAA)) continue;
    // The shift counts as intervals of 1 s: -90 turns 36000000 into 35910000.
    const std::int32_t uusi = Lahtoaika_Valein(static_cast<std::int32_t>(k->Starttime), muutos, 1);
    // A shift typed past any clock time is not made.
    if (uusi == EI_AIKAA) continue;
    Aseta_Lahtoaika(i, uusi, 1, 0, 0);
    ++muutettu;
    Sarja& s = sarjat[k->ClassID];
    if (Sarja_Arvottu(s)) {
      if (uusi < s.Firststart) s.Firststart = uusi;
      if (uusi > s.Laststart) s.Laststart = uusi;
    }
  }
  return muutettu;
}
