/*
 * Builds the HTML table row of one relay team after a given leg. The team's record and its runners
 * are gathered into one array of slots, the team at index 0 and the runner of leg n at index n.
 * Each layout column then takes its value from either the team or that leg's runner. The cells
 * grow in one string that is written after the row's opening tag, so the lookups that can fail
 * come before anything is written.
 */
#include "publish/osuusrivit_html.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "publish/html_rivit.h"
#include "publish/html_solut.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/merkisto.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/viestijoukkueet.h"
#include "results/sarjan_parhaat.h"

namespace {

// A time or, in a class not ranked by time, points (value / 100).
std::string Tulos_Tekstina(std::int32_t tulos, int sarja) {
  // Below 1 ms there is no result.
  if (tulos < 1) return "";
  // Points are held in hundredths, so 1250 gives "12.50".
  if (Sarja_Kelpaa(sarja) && !Sarja_Ajan_Mukaan(sarjat[sarja])) {
    char teksti[32];
    std::snprintf(teksti, sizeof teksti, "%.02f", tulos / 100.0);
    return teksti;
  }
  const std::string aika = Aika_Tekstiksi(tulos, Maali_Tulostustarkkuus);
  // Leading blanks are cut; a text of nothing but blanks becomes empty, so the cell gets its
  // placeholder.
  const std::size_t alku = aika.find_first_not_of(' ');
  return alku == std::string::npos ? std::string() : aika.substr(alku);
}

}  // namespace

int Kirjoita_Joukkueen_Osuusrivi(int tiedosto, int sarja, int joukkue, std::int32_t aika, int sija, int osuus,
                                 const Rivimalli* malli, std::int32_t karkiaika) {
  // The cap keeps osuus inside jasenet, whose last index is OSUUKSIA_ENINTAAN.
  const int osuuksia = std::min(Anna_Osuuksien_Maara(sarja), OSUUKSIA_ENINTAAN);
  if (osuus < 1 || osuus > osuuksia) return 0;
  std::uint16_t jasenet[OSUUKSIA_ENINTAAN + 1];
  // Left as it is for a record without a team.
  std::fill(std::begin(jasenet), std::end(jasenet), EI_OSUUTTA);
  Kokoa_Viestijoukkue(joukkue, jasenet, osuuksia, nullptr);
  const Kilpailija* t = jasenet[0] != EI_OSUUTTA ? Kilpailija_Paikassa(jasenet[0]) : nullptr;
  const Kilpailija* j = jasenet[osuus] != EI_OSUUTTA ? Kilpailija_Paikassa(jasenet[osuus]) : nullptr;
  // Past this point the row is open, so a missing team or runner has to end the call here.
  if (t == nullptr || j == nullptr) return 0;
  const int jasen = jasenet[osuus];

  Kirjoita_Rivin_Alku_HTML(tiedosto, sija, jasenet[0]);
  const int sarakkeita = malli != nullptr ? std::clamp(malli->sarakkeita, 0, RIVIMALLIN_SARAKKEITA) : 0;
  if (sarakkeita == 0) {
    char loppu[] = "\r\n";
    Kirjoita_Tiedostoon_Utf8(tiedosto, loppu, 2);
    return 2;
  }
  std::string rivi;
  char tagi[HTML_SOLUN_KOKO];
  char arvo[PITKAN_SARAKEARVON_KOKO];
  for (int c = 0; c < sarakkeita; ++c) {
    const Rivimalli::Sarake& sarake = malli->sarake[c];
    const bool jasenelle = sarake.osuus == 1;
    const Kilpailija& k = jasenelle ? *j : *t;
    const int karsina = jasenelle ? jasen : jasenet[0];
    // A runner's own class decides between time and points and supplies the best time; the team
    // uses the class of the standings.
    const int oma_sarja = jasenelle ? k.ClassID : sarja;
    std::string teksti;
    int pituus = 0;
    switch (sarake.kentta) {
      case 99:
        teksti = Kentan_Teksti(k.Name, sizeof k.Name);
        // A team whose name is shorter than two characters is shown by its club.
        if (!jasenelle && teksti.size() < 2) teksti = Kentan_Teksti(k.Clubname, sizeof k.Clubname);
        teksti = Html_Teksti(teksti.c_str());
        break;
      case 105:
        teksti = Tulos_Tekstina(jasenelle ? k.Totaltime : aika, oma_sarja);
        break;
      case 110: {
        const int paikka = jasenelle ? Laske_Kilpailijan_Sija(jasen) : sija;
        char tila[16];
        // OSUUSRIVI_EI_SIJAA is below 1, so a team without a place shows its status code.
        if (paikka >= 1 && (k.Flags & (TILA_LAP | TILA_RAL)) == 0) {
          std::snprintf(tila, sizeof tila, "%d.", paikka);
        } else {
          Tila_Tekstiksi(karsina, tila);
        }
        teksti = tila;
        break;
      }
      case 200: {
        // A team at 3 725 000 with karkiaika 3 700 000 shows a gap of 25 seconds; a runner is
        // compared with the best of the own class instead.
        const std::int32_t oma = jasenelle ? k.Totaltime : aika;
        const std::int32_t paras =
            jasenelle ? Sarjan_Paras_Aika(static_cast<std::int16_t>(k.ClassID), nullptr) : karkiaika;
        // No best time or leader: no gap.
        if (paras < EI_AIKAA && oma >= 1)
          teksti = Ero_Tekstiksi_Plussalla(oma - paras, Maali_Tulostustarkkuus, false, false);
        break;
      }
      default:
        // This value comes back already escaped, since html is 1, and must not go through
        // Html_Teksti again.
        pituus = Muotoile_Kentan_Arvo(sarake.kentta, arvo, karsina, oma_sarja, Maali_Tulostustarkkuus, sija, 1,
                                      sarake.merkit[0] == 'x', sarake.merkit[1] == 'x', k.Totaltime);
        if (pituus > 0) teksti.assign(arvo, static_cast<std::size_t>(pituus));
        break;
    }
    if (pituus < 0) {
      rivi += "<td></td>";
      continue;
    }
    // An empty value still gets a visible filler: a dash when the column's second mark is set,
    // else a blank.
    if (teksti.empty()) teksti = sarake.merkit[1] == 'x' ? "-" : " ";
    Avaa_HTML_solu(tagi, c, malli, sarake.lihavoitu == 'B', 0);
    rivi += tagi;
    rivi += teksti;
    Sulje_HTML_solu(tagi, c, malli, 0);
    rivi += tagi;
  }
  rivi += "</tr>\r\n";
  Kirjoita_Teksti_Utf8(tiedosto, rivi);
  return static_cast<int>(rivi.size());
}
