// The press text of a group of clubs and its number texts.
#include "results/seuratulokset.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "results/lehdistotulokset.h"
#include "results/sivuotsikot.h"

namespace {

// Fewer than three characters leave no row on the print sink.
void Tulosta_Kappale(const char* rivi, int pituus) {
  if (pituus >= 3) Kirjoita_Listarivi(TULOSTIN, LISTARIVI_TEKSTI, rivi, pituus);
}

}  // namespace

// The ranking of each class in use is walked three times: for the first final outcome, for a
// competitor of the group, and for the writing. A null sarjalista gives 0, and -1 means that the
// buffers could not be had.
int Tulosta_Seurojen_Lehdistotulokset(const std::int16_t* seurat, int seuroja, const std::int16_t* sarjalista) {
  if (sarjat == nullptr) return 0;
  std::vector<char> rivi;
  std::vector<std::int16_t> lista;
  // Both buffers are taken before Aloita_Lehdistotulokset, so a lack of memory ends the call with
  // nothing begun on the print sink.
  try {
    rivi.resize(static_cast<std::size_t>(Lehdistorivin_Koko()));
    lista.resize(static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  Aloita_Lehdistotulokset(TULOSTIN);
  auto valittu = [&](int karsina) { return Etsi_Seura_Listasta(karsina, seurat, seuroja) >= 0; };
  const int parhaat = Seurat_Parhaat;
  const char tarkkuus = Seurat_Tulostustarkkuus;
  int yhteensa = 0;
  for (const std::int16_t* p = sarjalista; p != nullptr && *p >= 0; ++p) {
    const int sarja = *p;
    if (!Sarja_Kaytossa(sarja)) continue;
    // The count is held one below the buffer's size, so the loops over lista stay inside it
    // whatever count comes back.
    const int maara = std::min(Hae_Sarjan_Tulosjarjestys(sarja, lista.data()), static_cast<int>(lista.size()) - 1);
    if (maara < 1) continue;
    int eka = 0;
    while (eka < maara && !On_Lopputulos(lista[eka])) ++eka;
    if (eka >= maara) continue;
    bool ryhman = false;
    // The class's text is begun only after this test, so a class with none of the group from eka
    // on prints nothing.
    for (int i = eka; i < maara && !ryhman; ++i) ryhman = valittu(lista[i]);
    if (!ryhman) continue;

    int pituus = Aloita_Lehdistokappale(rivi.data(), sarja);
    // Without the winner among those written there is nothing to take a
    // difference to: the competitors get their own results.
    std::int32_t vertailu = LEHDISTO_OMA_TULOS;
    int kirjoitettu = 0;
    Valinnan_Sijat sijat;
    std::vector<int> ulkopuoliset;
    for (int i = eka; i < maara; ++i) {
      const int karsina = lista[i];
      if (!On_Lopputulos(karsina)) continue;
      // With Seurat_Parhaat 3 the first three ranked are written whatever their club, and after
      // them only those of the group; with 0 only the group's are.
      if (kirjoitettu >= parhaat && !valittu(karsina)) continue;
      const Kilpailija& k = *kilpailijat[karsina];
      // Those outside the competition leave before Seuraava is called, so they take no position
      // and never become the comparison result.
      if (k.Flags & TILA_ULKOPUOLINEN) {
        ulkopuoliset.push_back(karsina);
        continue;
      }
      const int sija = sijat.Seuraava(k.Totaltime, k.Rank);
      // Points held as hundredths are no time to cut to the precision.
      if (sija == 1)
        vertailu = (sarjat[sarja].LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) ? Katkaise_Tarkkuuteen(k.Totaltime, tarkkuus)
                                                                        : k.Totaltime;
      pituus = Lehdistotulosten_Sarjakappale(TULOSTIN, rivi.data(), pituus, karsina, vertailu, sija);
      ++kirjoitettu;
    }
    Tulosta_Kappale(rivi.data(), pituus);
    if (STTULKOPUOLISET) {
      // Those outside the group only while the best are not all written; the
      // number told is the number that follows.
      std::vector<int> kirjoitettavat;
      // With parhaat 3 and two ranked written, the first outsider of another club passes as 2 + 0
      // is below 3, the second fails as 2 + 1 is not.
      for (int karsina : ulkopuoliset)
        if (kirjoitettu + static_cast<int>(kirjoitettavat.size()) < parhaat || valittu(karsina))
          kirjoitettavat.push_back(karsina);
      if (!kirjoitettavat.empty()) {
        char alku[128];
        pituus = std::snprintf(alku, sizeof alku, "%s %d %s: ", Lue_Otsikko("ULKOP", "Kilpailun ulkopuolella"),
                               static_cast<int>(kirjoitettavat.size()), "Kpl");
        // snprintf returns the length the whole text would have had, or a negative value on error,
        // so the length is brought within both buffers before the copy.
        pituus = std::clamp(pituus, 0, std::min(static_cast<int>(sizeof alku) - 1, Lehdistorivin_Koko() - 1));
        std::memcpy(rivi.data(), alku, static_cast<std::size_t>(pituus));
        for (int karsina : kirjoitettavat)
          pituus = Lehdistotulosten_Sarjakappale(TULOSTIN, rivi.data(), pituus, karsina, vertailu, 0);
        kirjoitettu += static_cast<int>(kirjoitettavat.size());
        Tulosta_Kappale(rivi.data(), pituus);
      }
    }
    yhteensa += kirjoitettu;
    Kirjoita_Listarivi(TULOSTIN, LISTARIVI_TEKSTI, "", 0);
  }
  Tulosta_Mainos(3);
  Tulosta_Puskuri(8, nullptr, 0);
  return yhteensa;
}
