#include "timing/lahto_maali.h"

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulosilmoitukset.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sijoitus.h"
#include "results/tulokset.h"
#include "splits/valiaikahaut.h"
#include "timing/ajan_jako.h"
#include "timing/historia.h"
#include "timing/isokello.h"
#include "timing/kisakello.h"
#include "timing/seurantaikkunat.h"
#include "racedata/tunnistelista.h"

namespace {

// A class with this index in the table; a deleted competitor has none.
const Sarja* Sarja_Indeksilla(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

}  // namespace

int Aseta_Lahtoaika(int karsina, std::int32_t aika, int laheta, int historiaan, int todellinen) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  // The command toggles the ban, so it is sent only while the ban is on.
  if ((kehyksen_optiot & TAPAHTUMAKIELTO_BITTI) && IsWindow(paaikkuna))
    SendMessage(paaikkuna, WM_COMMAND, KOMENTO_TAPAHTUMAKIELTO, 0);

  k->Starttime = static_cast<std::uint32_t>(aika);
  Ajat_Muuttuivat();
  if (todellinen) {
    k->Flags |= TILA_TODELLINEN_LAHTOAIKA;
    if (Haku_Startanneista && !On_Tunnistelistassa(karsina)) Lisaa_Tunnistelistaan(karsina);
  } else if (aika < 1) {
    k->Flags &= ~TILA_TODELLINEN_LAHTOAIKA;
  }

  // The other PCs, the history line, the changed mark, the live queue and
  // the relay program, in that order.
  static constexpr std::uint16_t KENTAT[] = {KENTTA_STARTTIME, KENTTA_FLAGS, KENTAT_LOPPU};
  Jaa_Aikatapahtuma({AIKATAPAHTUMA_LAHTO, karsina, k->ClassID, aika, laheta, historiaan, KENTAT});
  return 2;
}

int Aseta_Maaliaika(int karsina, std::int32_t aika, int laheta, int kiertoon) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->Finishtime == static_cast<std::uint32_t>(aika)) return 0;
  k->Finishtime = static_cast<std::uint32_t>(aika);
  Ajat_Muuttuivat();
  std::uint16_t kentat[8];
  int n = 0;
  kentat[n++] = KENTTA_FINISHTIME;

  const int sarja = k->ClassID;
  const int muutos = Laske_Kilpailijan_Tulos(karsina, sarja);
  if (muutos >= 1) {
    Merkitse_Kilpailija_Muutetuksi(karsina);
    k->Changes = muutoslaskuri;
    kentat[n++] = KENTTA_TOTALTIME;
    kentat[n++] = KENTTA_CHANGES;
    kentat[n++] = KENTTA_FLAGS;
    if (muutos > 1) kentat[n++] = KENTTA_POINTS;
  }

  Merkitse_Toisto_Maalin_Jalkeen(karsina);
  if (kiertoon && k->Totaltime >= 1) Lisaa_Kiertolistaan(karsina, MAALIPISTE, 'F');

  Paivita_Sarjan_Sijat(sarja, karsina);
  kentat[n++] = KENTTA_RANK;
  kentat[n] = KENTAT_LOPPU;
  // The other PCs, the history line, the follow windows, the stream, the big
  // clock, the live queue and the relay program, in that order.
  Jaa_Aikatapahtuma({AIKATAPAHTUMA_MAALI, karsina, sarja, aika, laheta, 0, kentat});
  return n;
}

void Merkitse_Toisto_Maalin_Jalkeen(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (!Haku_Startanneista || k == nullptr) return;
  // Followed until its second tag, too, has passed the finish.
  if ((k->Flags & TILA_TOISTO_MAALIN_JALKEEN) || k->Tag[0] == 0 || k->Transponder2[0] == 0)
    Poista_Tunnistelistasta(karsina);
  k->Flags |= TILA_TOISTO_MAALIN_JALKEEN;
}

int Merkitse_Lahtemattomat() {
  const std::int64_t kello = Lue_Kisakello('@');
  const std::int64_t raja = kello - 2LL * Fisraja;
  int merkitty = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr) continue;
    const Sarja* s = Sarja_Indeksilla(k->ClassID);
    if (s == nullptr || Sarja_Rajattu(*s) || !Sarja_Ajan_Mukaan(*s) || s->Interval == 0) continue;
    if (k->Starttime < 1 || static_cast<std::int32_t>(k->Finishtime) > 0 || k->Totaltime > 0) continue;
    if (k->Flags & (TILA_TODELLINEN_LAHTOAIKA | TILA_EI_LOPPUTULOSTA)) continue;
    // A start of the next day has not passed before midnight.
    if (Lahto_Kellon_Paivassa(k->Starttime, kello) >= raja) continue;

    k->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNS;
    Merkitse_Kilpailija_Muutetuksi(i);
    Kilpailijan_Kentta_Muuttui(i, KENTTA_FLAGS);
    if ((historiavalinnat & HISTORIA_MUUT_MUUTOKSET) && IsWindow(historiaikkuna)) Kirjaa_Historiaan(i, HISTORIA_TILA);
    ++merkitty;
  }
  return merkitty;
}

LRESULT Merkitse_Lahtemattomat(HWND, WORD, WPARAM, LPARAM) {
  Merkitse_Lahtemattomat();
  return 0;
}
