/*
 * Writes the standings of relay teams after one leg as a single HTML table. The listed teams are
 * first sorted into one list per class, then the classes are walked in class order. For each class
 * that has teams the standings are gathered, turned into page rows and handed one by one to the
 * row writer. The layout is read before the page is opened, and both ways out after that go
 * through Sulje_Sivu, so the table and the page get their ends.
 */
#include "publish/osuustilanne_html.h"

#include <cstdio>
#include <string>
#include <vector>

#include "publish/html_otsikot.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/html_solut.h"
#include "racedata/kilpailija.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tietokentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "results/osuustilanne.h"
#include "publish/osuusrivit_html.h"

namespace {

constexpr int LISTALAJI_OSUUSTILANNE = 33;
constexpr int OTSIKKOLAJI_TULOKSET = 1;
constexpr const char* OSIO = "Osuustilanne";

void Sulje_Sivu(int t) {
  Kirjoita_Teksti_Utf8(t, "</table>\r\n");
  Kirjoita_HTML_Sivun_Loppu(t, OSIO, OTSIKKOLAJI_TULOKSET);
}

}  // namespace

std::vector<Osuustilanteen_HTML_Rivi> Osuustilanteen_HTML_Rivit(const std::vector<Osuustilannerivi>& rivit) {
  std::vector<Osuustilanteen_HTML_Rivi> tulos;
  if (rivit.empty()) return tulos;
  // Without a leader time the row writer would show a team's whole time as
  // its difference: no best time leaves the cell empty.
  const std::int32_t karki = rivit.front().summa >= 1 ? rivit.front().summa : EI_AIKAA;
  // The places run parallel to rivit, so sijat[i] belongs to rivit[i] and the list must not be
  // reordered in between.
  const std::vector<int> sijat = Osuustilanteen_Sijat(rivit);
  for (std::size_t i = 0; i < rivit.size(); ++i)
    if (rivit[i].summa >= 1) tulos.push_back({rivit[i].joukkue, rivit[i].summa, sijat[i], karki});
  // A second pass puts the teams without a time last and keeps their mutual order.
  for (const Osuustilannerivi& r : rivit)
    if (r.summa < 1) tulos.push_back({r.joukkue, 0, OSUUSRIVI_EI_SIJAA, EI_AIKAA});
  return tulos;
}

int Kirjoita_Osuustilanne_HTML(int* tiedosto, const std::int16_t* joukkueet, int osuus) {
  if (tiedosto == nullptr || joukkueet == nullptr || osuus < 1) return 0;
  Rivimalli malli{};
  if (Lue_Rivimalli(OSIO, ini_polku, &malli) < 1) return -1;
  const int nimisarake = Kentan_Sarakenumero(&malli, KENTTA_NAME);

  // Teams per class, in a table as large as the class table.
  std::vector<std::vector<std::int16_t>> sarjoittain(static_cast<std::size_t>(MaximiSarjat > 0 ? MaximiSarjat : 0));
  // The first accepted team's class supplies the column headings; 0 means none has been found yet.
  int ensimmainen_sarja = 0;
  for (const std::int16_t* p = joukkueet; *p >= 0; ++p) {
    const Kilpailija* k = Kilpailija_Paikassa(*p);
    // The slot must exist and its class must fit sarjoittain, or the push below would go outside
    // the table.
    if (k == nullptr || !Sarja_Kelpaa(k->ClassID) || k->ClassID >= MaximiSarjat) continue;
    if (ensimmainen_sarja == 0) ensimmainen_sarja = k->ClassID;
    sarjoittain[static_cast<std::size_t>(k->ClassID)].push_back(*p);
  }

  Kirjoita_HTML_Sivun_Alku(tiedosto, LISTALAJI_OSUUSTILANNE, nullptr, OSIO, nullptr, OTSIKKOLAJI_TULOKSET);
  // Read after the page start, which gets the pointer and may have put another file there.
  const int t = *tiedosto;
  Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
  const int sarakkeita = Kirjoita_Sarakeotsikot_HTML(t, ensimmainen_sarja, &malli);

  int kirjoitettu = 0;
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  int sarja = ensimmainen;
  std::vector<Osuustilannerivi> rivit;
  while (Sarja_Kelpaa(sarja) && sarja < MaximiSarjat) {
    const std::vector<std::int16_t>& lista = sarjoittain[static_cast<std::size_t>(sarja)];
    const int osuuksia = Anna_Osuuksien_Maara(sarja);
    // A class with more legs than the member arrays hold is passed over whole.
    if (!lista.empty() && osuuksia <= OSUUKSIA_ENINTAAN) {
      if (!Kokoa_Osuustilanne(sarja, lista, osuus, osuuksia, &rivit)) {
        Sulje_Sivu(t);
        return 0;
      }
      char otsikko[48];
      std::snprintf(otsikko, sizeof otsikko, "tilanne %d. osuudella", osuus);
      Kirjoita_Sarjan_Otsikkorivi_HTML(t, sarja, sarakkeita, nimisarake, otsikko);
      for (const Osuustilanteen_HTML_Rivi& r : Osuustilanteen_HTML_Rivit(rivit)) {
        Kirjoita_Joukkueen_Osuusrivi(t, sarja, r.joukkue, r.aika, r.sija, osuus, &malli, r.karkiaika);
        ++kirjoitettu;
      }
    }
    sarja = Anna_Seuraava_Sarja(sarja);
    // Stops when the class order leads back to its start, which would otherwise repeat the classes
    // without end.
    if (sarja == ensimmainen) break;
  }
  Sulje_Sivu(t);
  return kirjoitettu;
}
