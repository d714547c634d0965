/*
 * Goes through a list of classes and sends to the print sink the result lines of each class's best
 * and of the chosen clubs' competitors. A class is first put in result order into a work list
 * shared by all the classes, then scanned for a chosen club's finisher, and only then gets its
 * heading and lines. The comments held back while the lines were written follow as a block after
 * the class. Places come from a counter made anew for each class, and the printout is closed once
 * after the last one.
 */
#include "results/seuratulokset.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "results/sarjan_tulosteet.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "results/tulosteet.h"

bool seurojen_sijat_uusiksi = false;

namespace {

// Whether the class gets the extra row of the kind in club results: rows of
// splits and stages only with split points, team members only in team
// totals, relay line-ups only in relay classes, the event breakdown only in
// the combined speed-skating classes.
bool Lisarivi_Kuuluu(const Sarja& s, std::uint8_t lisarivi) {
  switch (lisarivi) {
    case 3:
    case 6:
    case 11:
      return s.Intermedpoints > 0;
    case 8:
      return Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE;
    case 9:
      return Sarja_On_Viestin_Sarja(s);
    case 12:
      return Sarjan_Tyyppi(s) == SARJATYYPPI_KOKONAISTULOS && s.Sporttype_Family == LAJI_PIKALUISTELU;
    default:
      return true;
  }
}

}  // namespace

// The test for a line already written keeps a first result of 0 from matching the initial previous
// result, which would give place 0.
int Valinnan_Sijat::Seuraava(std::int32_t tulos, int sija) {
  if (seurojen_sijat_uusiksi)
    sija = kirjoitettu_ > 0 && tulos == edellinen_tulos_ ? edellinen_sija_ : kirjoitettu_ + 1;
  // Grows on ties too, so the place after a shared one skips ahead.
  ++kirjoitettu_;
  edellinen_tulos_ = tulos;
  edellinen_sija_ = sija;
  return sija;
}

int Tulosta_Seurojen_Tulokset(const std::int16_t* seurat, int seuroja, const std::int16_t* sarjalista,
                              const char* otsikko, int parhaita) {
  // An empty list still ends the printout before returning.
  if (sarjalista == nullptr || sarjalista[0] < 0) {
    Lopeta_Tuloste();
    return 0;
  }
  const int varattu = std::max(Kilpailijoita_Varattu(), 0);
  std::unique_ptr<std::int16_t[]> lista(new (std::nothrow) std::int16_t[static_cast<std::size_t>(varattu) + 2]);
  if (!lista) return -1;
  const auto laji = static_cast<std::uint8_t>(tulostuksen_rivimalli);
  const auto lisarivi = static_cast<std::uint8_t>(tulostuksen_historia);
  auto mukana = [](int karsina) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    return k != nullptr && !(k->Flags & TILA_ULKOPUOLINEN) && On_Lopputulos(karsina);
  };
  auto valittu = [&](int karsina) { return Etsi_Seura_Listasta(karsina, seurat, seuroja) >= 0; };

  int tulostettu = 0;
  char rivi[LISTARIVIN_LEVEYS + 1];
  for (const std::int16_t* p = sarjalista; *p >= 0; ++p) {
    const int sarja = *p;
    if (!Sarja_Kaytossa(sarja)) continue;
    const Sarja& s = sarjat[sarja];
    const int jasenia =
        Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI ? Laske_Yhdistelmasarjan_Tilanne(sarja) : s.Athletes;
    if (jasenia < 1) continue;
    const int n = std::min(Hae_Sarjan_Tulosjarjestys(sarja, lista.get()), varattu);
    bool seuran_jasen = false;
    // A finisher must pass both tests, so a club member without a final result does not open the
    // class. Without a match even the top lines are left out.
    for (int i = 0; i < n && lista[i] >= 0 && !seuran_jasen; ++i) seuran_jasen = mukana(lista[i]) && valittu(lista[i]);
    if (!seuran_jasen) continue;

    std::int16_t osuudet = 0;
    std::int16_t parijasenet = 0;
    if (Sarja_On_Viestin_Sarja(s)) {
      osuudet = s.Legs;
      parijasenet = static_cast<std::int16_t>((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >>
                                              SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
    }
    // A new page is taken when 10 more lines do not fit, otherwise two empty lines separate the
    // classes. A stop answer skips only this class.
    if (Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, laji, static_cast<std::int16_t>(sarja), otsikko, 10, 2)) continue;
    tulostettavan_sarjan_valiaikoja = s.Intermedpoints;

    std::vector<int> tulostetut;
    bool kommentteja_odottaa = false;
    Valinnan_Sijat sijat;
    for (int i = 0; i < n; ++i) {
      const int karsina = lista[i];
      // Ends at a negative entry, and keeps the direct indexing of kilpailijat below inside the
      // reserved slots.
      if (karsina < 0 || karsina >= varattu) break;
      if (!mukana(karsina)) continue;
      // With parhaita 3, the first three finishers are printed; if the next chosen club's
      // competitor is the seventh, the fourth to sixth are passed over.
      if (static_cast<int>(tulostetut.size()) >= parhaita && !valittu(karsina)) continue;
      const Kilpailija& k = *kilpailijat[karsina];
      // Asked only after the filters, so those passed over use up no place: the seventh in that
      // example becomes fourth when places are renewed.
      const int sija = sijat.Seuraava(k.Totaltime, k.Rank);
      Tulosta_Kilpailijan_Tulosrivi(TULOSTIN, rivi, laji, static_cast<std::int16_t>(sarja),
                                    static_cast<std::int16_t>(karsina), static_cast<std::uint32_t>(k.Totaltime),
                                    static_cast<std::uint16_t>(sija));
      if ((k.Flags & TILA_KOMMENTTI) && Kirjoita_Kilpailijan_Kommentti(TULOSTIN, karsina) > 0)
        kommentteja_odottaa = true;
      if (Lisarivi_Kuuluu(s, lisarivi))
        Tulosta_Lisarivi(static_cast<std::int16_t>(sarja), static_cast<std::int16_t>(karsina), lisarivi, osuudet,
                         parijasenet, parijasenet > 0 && SPOMAERITTELY);
      tulostetut.push_back(karsina);
      ++tulostettu;
    }
    // The held-back comments of the competitors printed.
    if (kommentteja_odottaa)
      Kirjoita_Varoitukset(TULOSTIN, static_cast<int>(tulostetut.size()), tulostetut.data());
  }
  Lopeta_Tuloste();
  return tulostettu;
}
