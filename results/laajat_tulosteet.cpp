/*
 * Prints relay and pair-sprint teams with their runners below them, as an indented walk over a
 * ready list of team slots. The class heading is printed first and again whenever the next team
 * would not fit on the printer's page. Both the team and its runners go through the common
 * start-list line writer, and only the kind number passed to it decides which columns appear. The
 * slots in the list lead to the team records, and the runners are looked up from the team slot and
 * the leg number.
 */
#include "results/laajat_tulosteet.h"

#include <cstdio>

#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "results/lahtolistarivit.h"
#include "results/sarjan_lahtolista.h"
#include "results/sivuotsikot.h"

namespace {

constexpr int TULOSTIN = -1;
constexpr std::uint8_t LAJI_JOUKKUE = 2;
constexpr std::uint8_t LAJI_JASEN = 10;
constexpr std::uint8_t LAJI_JASEN_SEUROINEEN = 12;

// Pair-sprint classes get their member count from a function of their own; the result also sets
// how much page room one team needs.
int Jasenia(const Sarja& s) {
  return s.Sporttype_Discipline == ALALAJI_PARISPRINTTI ? Parisprintin_Jasenia(s) : s.Legs;
}

}  // namespace

int Tulosta_Viestikokoonpanot(int tuloste, std::int16_t sarja, const std::int16_t* joukkueet) {
  if (joukkueet == nullptr || joukkueet[0] < 0 || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  const int jasenia = Jasenia(s);
  if (jasenia < 1) return 0;
  // The labels share one buffer: each is copied before the next lookup.
  char viesti[128], jatkuu[128];
  std::snprintf(viesti, sizeof viesti, "%s", Lue_Otsikko("VIESTI", "Viesti"));
  std::snprintf(jatkuu, sizeof jatkuu, "%s", Lue_Otsikko("JATKUU", "Jatkuu"));
  char rivi[PISIN_LISTARIVI + 1] = {};
  // A non-zero answer means the heading stopped the printout. The room asked is the members plus 4
  // lines, so 8 for a team of four.
  if (Tulosta_Sarjan_Otsikko(tuloste, rivi, LAJI_JOUKKUE, sarja, viesti, jasenia + 4, 2)) return 0;
  // Kind 12 has a club column of its own, kind 10 has the two selectable extra columns instead.
  const std::uint8_t jasenlaji = Kokoonpanonseuranimet ? LAJI_JASEN_SEUROINEEN : LAJI_JASEN;
  int tulostettu = 0;
  for (const std::int16_t* p = joukkueet; *p >= 0; ++p) {
    const Kilpailija* joukkue = Kilpailija_Paikassa(*p);
    // A leg's record kept in the relay class is no team of its own.
    if (joukkue == nullptr || joukkue->Legno != 0) continue;
    Tulosta_Tyhja_Rivi(tuloste);
    if (DNS && Ei_Lahtolistalle(joukkue->Flags)) continue;
    // The repeated header asks for the same room, so it opens the new page
    // instead of closing the full one.
    if (tuloste == TULOSTIN && tulostusrivi > Sivu - 4 - jasenia &&
        Tulosta_Sarjan_Otsikko(tuloste, rivi, LAJI_JOUKKUE, sarja, jatkuu, jasenia + 4, 1))
      break;
    // A team without a start time of its own is shown with the first start of the class.
    const std::int32_t lahto =
        joukkue->Starttime != 0 ? static_cast<std::int32_t>(joukkue->Starttime) : s.Firststart;
    Tulosta_Lahtolistarivi(tuloste, LAJI_JOUKKUE, *p, lahto, joukkue->Bib);
    ++tulostettu;
    for (int osuus = 1; osuus <= jasenia; ++osuus) {
      const int juoksija = Hae_Osuuden_Juoksija(*p, osuus);
      const Kilpailija* k = Kilpailija_Paikassa(juoksija);
      if (k == nullptr) break;
      Tulosta_Lahtolistarivi(tuloste, jasenlaji, static_cast<std::int16_t>(juoksija),
                             static_cast<std::int32_t>(k->Starttime), k->Bib);
    }
  }
  return tulostettu;
}
