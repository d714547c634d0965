/*
 * Works out how the teams of a relay class stand after a given leg and prints the list. For each
 * team the times and distances of the legs up to that one are added up into a row, the rows are
 * sorted, and places are given by comparing neighbouring groups on state, distance and time. The
 * places are computed from the sorted order, so the three steps must run in that sequence.
 */
#include "results/osuustilanne.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "classes/kommentit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "splits/osuusrivit.h"

namespace {

constexpr std::uint8_t LAJI_OSUUSTILANNE = 33;

// The first matching flag decides, so a team marked both DNF and DSQ gets 3. A team with none of
// the flags that bar a final result gets 1.
std::uint16_t Tilajarjestys(const Kilpailija& k) {
  const std::uint32_t f = k.Flags;
  if (!(f & TILA_EI_LOPPUTULOSTA)) return 1;
  if (f & (TILA_DNF | TILA_CSP)) return 3;
  if (f & TILA_DSQ) return 4;
  if (f & TILA_DNS) return 5;
  if (f & TILA_NPS) return 6;
  if (f & TILA_ULKOPUOLINEN) return 2;
  return 0;
}

bool Samassa_Asemassa(const Osuustilannerivi& a, const Osuustilannerivi& b) {
  return a.tila == b.tila && a.matka == b.matka && a.summa == b.summa && a.toinen == b.toinen;
}

}  // namespace

// One team whose legs can't be fetched in full makes the whole call fail, and rivit may then hold
// the rows gathered so far; use it only after true.
bool Kokoa_Osuustilanne(int sarja, const std::vector<std::int16_t>& joukkueet, int osuus, int osuuksia,
                        std::vector<Osuustilannerivi>* rivit) {
  rivit->clear();
  if (osuuksia < 1 || osuuksia > OSUUKSIA_ENINTAAN) return false;
  for (const std::int16_t joukkue : joukkueet) {
    const Kilpailija* jk = Kilpailija_Paikassa(joukkue);
    // Legs are numbered from 1, hence one entry more than the largest number of legs.
    std::uint16_t jasenet[OSUUKSIA_ENINTAAN + 1];
    std::fill(std::begin(jasenet), std::end(jasenet), EI_OSUUTTA);
    if (jk == nullptr || Hae_Joukkueen_Osuudet(joukkue, jasenet, osuuksia) != osuuksia + 1) return false;
    long long summa = 0;
    long long matka = 0;
    for (int k = 1; k <= osuus && k <= osuuksia; ++k) {
      // A missing member ends the team's sum here, whereas a member without a valid result is only
      // skipped and later legs still count.
      if (jasenet[k] == EI_OSUUTTA) break;
      const Kilpailija* j = Kilpailija_Paikassa(jasenet[k]);
      if (j == nullptr) break;
      if ((j->Flags & TILA_EI_LOPPUTULOSTA) || j->Totaltime <= 0) continue;
      summa += j->Totaltime;
      // A leg without a distance entered still counts as covered, so a team
      // through fewer legs stands behind even then.
      const long long osuusmatka = Sarja_Kelpaa(j->ClassID) ? sarjat[j->ClassID].Distance : 0;
      // Legs of 5000 and 0 give 5001, so the second one still shows in the distance.
      matka += std::max(osuusmatka, 1LL);
    }
    Osuustilannerivi r{};
    // Summed in 64 bits and limited only when stored, so many long legs can't wrap round.
    r.summa = Rajaa_Aikaan(summa);
    r.matka = static_cast<std::int32_t>(std::min<long long>(matka, INT32_MAX));
    r.tila = Tilajarjestys(*jk);
    r.joukkue = joukkue;
    r.sarja = static_cast<std::uint16_t>(sarja);
    rivit->push_back(r);
  }
  if (!rivit->empty()) std::qsort(rivit->data(), rivit->size(), sizeof(Osuustilannerivi), Vertaa_Tilannerivit);
  return true;
}

// Expects sorted rows. Tied rows take the place of the first in their group and the next group
// skips ahead: two level teams and a third behind them get 1, 1 and 3.
std::vector<int> Osuustilanteen_Sijat(const std::vector<Osuustilannerivi>& rivit) {
  std::vector<int> sijat(rivit.size(), 1);
  std::size_t avaaja = 0;
  for (std::size_t i = 1; i < rivit.size(); ++i) {
    // By the sort's keys, not the total alone: a team through fewer legs has
    // a smaller total but stands behind.
    if (!Samassa_Asemassa(rivit[avaaja], rivit[i])) avaaja = i;
    sijat[i] = static_cast<int>(avaaja) + 1;
  }
  return sijat;
}

int Tulosta_Osuustilanne(std::uint16_t sarja, const std::int16_t* joukkueet, std::int16_t osuus) {
  if (!Sarja_Kelpaa(sarja) || joukkueet == nullptr) return 0;
  const int osuuksia = Anna_Osuuksien_Maara(sarja);
  if (osuuksia > OSUUKSIA_ENINTAAN || osuus < 1 || osuus > osuuksia) return 0;
  std::vector<std::int16_t> lista;
  // The caller's list must end with a negative number.
  for (const std::int16_t* p = joukkueet; *p >= 0; ++p) lista.push_back(*p);
  if (lista.empty()) return 0;
  std::vector<Osuustilannerivi> rivit;
  if (!Kokoa_Osuustilanne(sarja, lista, osuus, osuuksia, &rivit)) return 0;

  char otsikko[80];
  std::snprintf(otsikko, sizeof otsikko, "%s %d  %.8s", Lue_Otsikko("osuus", "Osuus"), osuus, sarjat[sarja].Class);
  char rivi[LISTARIVIN_LEVEYS + 1];
  if (Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, LAJI_OSUUSTILANNE, static_cast<std::int16_t>(sarja), otsikko, 10, 1))
    return 0;
  const int mainosrivit = Tulosta_Mainos(1);
  const std::vector<int> sijat = Osuustilanteen_Sijat(rivit);
  int listattu = 0;
  // Stops at the first row without a time. The places were counted over all rows, so a row skipped
  // below doesn't change the numbers of the others.
  for (std::size_t i = 0; i < rivit.size() && rivit[i].summa >= 1; ++i) {
    if (tulostusrivi > Sivu - mainosrivit - 2) Tuloslistan_Sarakeotsikot(TULOSTIN, rivi, LAJI_OSUUSTILANNE);
    // The column headings use the same buffer, so it is cleared after them and before each row.
    Tyhjenna_Listarivi(rivi);
    const int n = Osuusrivi_Tekstina(sarja, rivi, rivit[i].joukkue, rivit[i].summa, sijat[i], osuus);
    if (n < 1) continue;
    Tulosta_Listarivi(TULOSTIN, rivi, std::min(n, LISTARIVIN_LEVEYS));
    ++listattu;
  }
  return listattu;
}
