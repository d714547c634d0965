/*
 * Prints one class's start list, the members of team classes, and the starter's list of start
 * slots. The first two walk a caller's list of competitor indexes, while the slot list gathers its
 * starters from all the records in use and goes to TULOSTIN only. The class list and the slot list
 * share the start-place test and, with DNS on, the Ei_Lahtolistalle filter. The class and team
 * lists begin with a class heading, and a nonzero return from it ends the printing. Competitor
 * lines go out through Tulosta_Lahtolistarivi.
 */
#include "results/sarjan_lahtolista.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "results/lahtolistarivit.h"
#include "results/sivuotsikot.h"

namespace {

// Both ends are open: a slot at 60000 takes starts from 57001 to 62999, and one exactly 3000 away
// is outside.
constexpr std::int32_t LAHTORAJA = 3000;  // ms either side of a slot
constexpr int JARJESTYS_NUMERO = 26;

// Indexes sarjat without a range check unless the place is '*', so callers must test the class
// number first.
bool Lahtopaikalta(int sarja, char lahtopaikka) {
  return lahtopaikka == '*' || sarjat[sarja].Startplace == lahtopaikka;
}

}  // namespace

bool Ei_Lahtolistalle(std::uint32_t tila) { return (tila & (TILA_DNS | TILA_NPS | TILA_YRITYKSET_TAYNNA)) != 0; }

int Tulosta_Sarjan_Lahtolista(int tuloste, std::uint8_t laji, std::int16_t sarja, const std::int16_t* lista,
                              char lahtopaikka, std::int32_t maara) {
  if (maara < 1 || lista == nullptr || sarja < 1 || sarja >= MaximiSarjat) return 0;
  if (!Lahtopaikalta(sarja, lahtopaikka)) return 0;
  char rivi[PISIN_LISTARIVI + 1] = {};
  // A stopped heading returns before the next line, so the class is not marked as having its start
  // list made.
  if (Tulosta_Sarjan_Otsikko(tuloste, rivi, laji, sarja, "", 10, 2)) return 0;
  Merkitse_Sarjan_Lippu(sarja, SARJA_A_LAHTOLISTAT_TEHTY);
  int tulostettu = 0;
  bool ensimmainen = true;
  int ryhma = 0, pari = 0;
  for (int i = 0; i < maara && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr) continue;
    // With DNS off these competitors are printed like the others.
    if (DNS && Ei_Lahtolistalle(k->Flags)) continue;
    // The first printed competitor only sets the group. Without the flag, a first Drawslot of 1
    // would differ from the initial 0 and put an empty line right under the heading.
    if (ensimmainen) {
      ryhma = k->Drawslot;
      pari = k->Pair;
      ensimmainen = false;
    } else if (Rivikatko && (k->Drawslot != ryhma || k->Pair != pari)) {
      Tulosta_Tyhja_Rivi(tuloste);
    }
    ryhma = k->Drawslot;
    pari = k->Pair;
    // A start of 0 means none is set, and the line then shows the class's first start.
    const std::int32_t aika =
        k->Starttime != 0 ? static_cast<std::int32_t>(k->Starttime) : sarjat[sarja].Firststart;
    Tulosta_Lahtolistarivi(tuloste, laji, lista[i], aika, k->Bib);
    ++tulostettu;
  }
  return tulostettu;
}

// No count is passed, so the list must end with a negative entry.
int Tulosta_Joukkueiden_Jasenet(int tuloste, std::int16_t sarja, const std::int16_t* lista) {
  if (lista == nullptr || sarja < 1 || sarja >= MaximiSarjat) return 0;
  char otsikko[128];
  std::snprintf(otsikko, sizeof otsikko, "%s", Lue_Otsikko("Joukkue", "Joukkue"));
  char rivi[PISIN_LISTARIVI + 1] = {};
  if (Tulosta_Sarjan_Otsikko(tuloste, rivi, 2, sarja, otsikko, 5, 1)) return 0;
  const int enintaan = Maximi > 0 ? Maximi : 0;
  // Reused for each team, so entries of an earlier, larger team can remain; the member loop is
  // therefore bounded by n too.
  std::vector<std::int16_t> jasenet(static_cast<std::size_t>(enintaan) + 1, -1);
  int rivit = 0;
  for (int i = 0; lista[i] >= 0; ++i) {
    const Kilpailija* joukkue = Kilpailija_Paikassa(lista[i]);
    if (joukkue == nullptr) continue;
    const int n = Hae_Joukkueen_Jasenet(lista[i], jasenet.data(), enintaan, JARJESTYS_NUMERO, false);
    // A team without members gets neither a team line nor a summary.
    if (n < 1) continue;
    // Repeats the heading when the team would start in the last six rows of the page, so that it
    // is not split right after its first lines.
    if (tuloste == TULOSTIN && tulostusrivi > Sivu - 6 &&
        Tulosta_Sarjan_Otsikko(tuloste, rivi, 2, sarja, otsikko, 1, 1))
      break;
    Tulosta_Tyhja_Rivi(tuloste);
    Tulosta_Lahtolistarivi(tuloste, 2, lista[i], static_cast<std::int32_t>(joukkue->Starttime), joukkue->Bib);
    ++rivit;
    int jasenia = 0;
    for (int j = 0; j < n && jasenet[static_cast<std::size_t>(j)] >= 0; ++j) {
      const std::int16_t jasen = jasenet[static_cast<std::size_t>(j)];
      const Kilpailija* k = Kilpailija_Paikassa(jasen);
      // The team's own record was printed above as the team line and is not a member.
      if (k == nullptr || jasen == lista[i]) continue;
      Tulosta_Lahtolistarivi(tuloste, Kokoonpanonseuranimet ? 12 : 11, jasen, static_cast<std::int32_t>(k->Starttime),
                             k->Bib);
      ++jasenia;
      ++rivit;
    }
    char teksti[64];
    // Counts the members printed, not n: five entries with the team itself among them give 4. The
    // summary line is not added to the returned row count.
    const int n_teksti = std::snprintf(teksti, sizeof teksti, "  Joukkueessa %d jäsentä", jasenia);
    char summa[LISTARIVIN_LEVEYS + 1];
    std::memset(summa, ' ', LISTARIVIN_LEVEYS);
    summa[LISTARIVIN_LEVEYS] = '\0';
    Sijoita_Listariville(summa, 0, teksti, n_teksti);
    Tulosta_Listarivi(tuloste, summa);
  }
  return rivit;
}

int Tulosta_Lahtopaikat(std::int32_t alku, std::int32_t loppu, int vali, char lahtopaikka, std::uint8_t laji) {
  if (alku > loppu) return 0;
  // An interval below 1 becomes 30 s, so the loop below always advances. In 64 bits, stepping past
  // an end near the int32 limit cannot overflow.
  const std::int64_t askel = static_cast<std::int64_t>(vali < 1 ? 30 : vali) * 1000;
  // The starters of the list once, by start time: each slot takes its range
  // of them instead of a scan of every competitor.
  struct Lahtija {
    std::int64_t aika;
    int kilpailija;
  };
  std::vector<Lahtija> lahtijat;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || !Sarja_Kaytossa(k->ClassID) || !Lahtopaikalta(k->ClassID, lahtopaikka)) continue;
    if (DNS && Ei_Lahtolistalle(k->Flags)) continue;
    lahtijat.push_back({static_cast<std::int64_t>(k->Starttime), i});
  }
  // The order of equal times is left open here, because each slot's starters are sorted again by
  // index.
  std::sort(lahtijat.begin(), lahtijat.end(), [](const Lahtija& a, const Lahtija& b) { return a.aika < b.aika; });
  std::vector<int> slotissa;
  int numero = 0, listattu = 0;
  for (std::int64_t t = alku; t <= loppu; t += askel) {
    const auto ensimmainen = std::upper_bound(lahtijat.begin(), lahtijat.end(), t - LAHTORAJA,
                                              [](std::int64_t aika, const Lahtija& l) { return aika < l.aika; });
    slotissa.clear();
    for (auto l = ensimmainen; l != lahtijat.end() && l->aika < t + LAHTORAJA; ++l) slotissa.push_back(l->kilpailija);
    // A slot's starters print in slot order.
    std::sort(slotissa.begin(), slotissa.end());
    for (const int i : slotissa) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      Tulosta_Lahtolistarivi(TULOSTIN, laji, static_cast<std::int16_t>(i), static_cast<std::int32_t>(k->Starttime),
                             k->Bib);
      // Remembers the last printed bib for the empty slots: after bib 17, two slots without
      // starters show 18 and 19, and the next real starter resets the count.
      numero = k->Bib;
    }
    const int n = static_cast<int>(slotissa.size());
    if (n > 1) Tulosta_Tyhja_Rivi(TULOSTIN);
    if (n == 0) {
      ++numero;
      Tulosta_Lahtolistarivi(TULOSTIN, laji, -1, static_cast<std::int32_t>(t), static_cast<std::int16_t>(numero));
    }
    listattu += n;
  }
  return listattu;
}
