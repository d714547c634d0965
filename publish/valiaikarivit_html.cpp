/*
 * Turns one competitor's split points into HTML table rows. The points come from
 * Valiaikarivin_Pisteet, their texts are gathered in a Solutekstit, and Kirjoita_Rivi places those
 * by the layout's column codes and writes the row. The two full variants share Valiaikarivit and
 * differ in its two flags; the compact one has a loop of its own. Nothing is kept between calls,
 * and a missing competitor, class or layout writes nothing.
 */
#include "publish/valiaikarivit_html.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "publish/html_rivit.h"
#include "publish/html_solut.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/rivimallit.h"
#include "racedata/tulostiedosto.h"
#include "results/tulosrivit.h"
#include "splits/valiaikarivit.h"
#include "splits/valin_sija.h"

namespace {

constexpr int KENTTA_NIMI = 99, KENTTA_SEURA = 102, KENTTA_SIJA = 110;
constexpr char TYHJA_SOLU[] = "<td> </td>";

// The texts of one row under the name, club and rank columns.
struct Solutekstit {
  // The fields are named after the columns, not their contents: in the full rows nimi holds the
  // leg, seura the time from the start and sija the distance. The compact row puts one split in
  // nimi and the next in seura.
  char nimi[160] = "";
  char seura[160] = "";
  char sija[32] = "";
};

// tavalliset: the other columns get a plain empty cell (the compact row).
void Kirjoita_Rivi(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita, int rivi,
                   const Solutekstit& t, bool tavalliset) {
  Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, kilpailija);
  std::string html;
  char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
  int soluja = 0;
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA && malli->sarake[i].kentta >= 1; ++i) {
    const Rivimalli::Sarake& c = malli->sarake[i];
    // A column marked 'A' adds no cell to the count, or the padding after the loop would come out
    // short.
    const bool liitetty = c.tasaus == 'A';
    const char* teksti = c.kentta == KENTTA_NIMI    ? t.nimi
                         : c.kentta == KENTTA_SEURA ? t.seura
                         : c.kentta == KENTTA_SIJA && !tavalliset ? t.sija
                                                                  : nullptr;
    // In the compact row the rank column gives no text either, so it gets the plain cell too.
    if (teksti == nullptr && tavalliset) {
      if (!liitetty) html += TYHJA_SOLU, ++soluja;
      continue;
    }
    Avaa_HTML_solu(avaus, i, malli, 0, 0);
    Sulje_HTML_solu(sulku, i, malli, 0);
    html += avaus;
    html += teksti != nullptr ? teksti : "";
    html += sulku;
    if (!liitetty) ++soluja;
  }
  // With six layout columns, one of them marked 'A', five cells are counted; a table of eight
  // columns then gets three empty ones. A row already wide enough gets none.
  for (; soluja < sarakkeita; ++soluja) html += TYHJA_SOLU;
  html += "</tr>\r\n";
  Kirjoita_Teksti_Utf8(tiedosto, html);
}

// The unit written after a speed, by the class's speed code.
const char* Nopeuden_Yksikko(const Sarja& s) {
  switch ((s.LiputB & SARJA_B_NOPEUDEN_KOODAUS_MASKI) >> SARJA_B_NOPEUDEN_KOODAUS_SIIRTO) {
    case 0: return "km/t";
    case 1: return "m/sek";
    case 2: return "min/km";
    default: return " ";
  }
}

// "time (place.)&nbsp;&nbsp;speed unit", or without a place "time &nbsp;&nbsp;speed unit".
void Aika_Ja_Nopeus(char* teksti, std::size_t koko, const Sarja& s, std::int32_t aika, int sija, bool sijat,
                    std::int32_t matka) {
  // aika and matka must cover the same stretch, leg or whole, since the speed is worked out from
  // the two.
  char aikateksti[20], nopeus[32];
  Aika_Tekstiksi(aikateksti, aika, Sarjan_Tulostustarkkuus(s));
  // The cell writes the unit itself.
  Valiaikarivin_Nopeus(s, nopeus, matka, aika, false);
  if (sijat)
    std::snprintf(teksti, koko, "%s (%2d.)&nbsp;&nbsp;%s %s", aikateksti, sija, nopeus, Nopeuden_Yksikko(s));
  else
    std::snprintf(teksti, koko, "%s &nbsp;&nbsp;%s %s", aikateksti, nopeus, Nopeuden_Yksikko(s));
}

void Matkateksti(char* teksti, std::size_t koko, const Sarja& s, std::int32_t matka) {
  if (s.LiputA & SARJA_A_MATKAT_METREINA)
    std::snprintf(teksti, koko, "%5d m", matka);
  else
    std::snprintf(teksti, koko, "%.1f km", matka / 1000.0);
}

// The splits rows (with places) or the own splits rows; ilman_pisteita
// writes the finish row also for a class without split points.
int Valiaikarivit(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita, int rivi, bool sijat,
                  bool ilman_pisteita) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Sarja* s = k != nullptr ? Kilpailijan_Sarja(*k) : nullptr;
  if (s == nullptr || malli == nullptr) return 0;
  Valiaikarivin_Piste p[VALIAIKAPISTEITA_ENINTAAN];
  const int n = Valiaikarivin_Pisteet(kilpailija, k->ClassID, sijat, p);
  if (n == 0 && !ilman_pisteita) return 0;
  for (int i = 0; i < n; ++i) {
    Solutekstit t;
    // Points at 2000 m and 5000 m give the second leg 3000 m; the first leg is measured from the
    // start.
    const std::int32_t edellinen = i == 0 ? 0 : p[i - 1].matka;
    // A missing time leaves its cell empty, but the row is still written with its distance.
    if (p[i].vali >= 1) Aika_Ja_Nopeus(t.nimi, sizeof t.nimi, *s, p[i].vali, p[i].valin_sija, sijat, p[i].matka - edellinen);
    if (p[i].aika >= 1) Aika_Ja_Nopeus(t.seura, sizeof t.seura, *s, p[i].aika, p[i].sija, sijat, p[i].matka);
    Matkateksti(t.sija, sizeof t.sija, *s, p[i].matka);
    Kirjoita_Rivi(tiedosto, kilpailija, malli, sarakkeita, rivi, t, false);
  }
  const char tarkkuus = Sarjan_Tulostustarkkuus(*s);
  const std::int32_t viimeinen_aika = n > 0 ? p[n - 1].aika : 0;
  const std::int32_t viimeinen_matka = n > 0 ? p[n - 1].matka : 0;
  std::int32_t maali = 0;
  // The rows with places use the stored result, the own rows finish less start, subtracted in 64
  // bits before it is limited to a time.
  if (sijat) {
    maali = k->Totaltime;
  } else if (k->Finishtime >= 1) {
    maali = Rajaa_Aikaan(static_cast<std::int64_t>(k->Finishtime) - k->Starttime);
  }
  maali = maali >= 1 ? Katkaise_Tarkkuuteen(maali, tarkkuus) : 0;
  const auto matka = static_cast<std::int32_t>(s->Distance);
  Solutekstit t;
  // A competitor without a result has nothing to show on the finish row;
  // after a point not passed the final leg is unknown.
  if (maali >= 1) {
    // A result of 30:00 after a last split of 22:00 leaves a leg of 8:00. Without points the leg
    // is the whole result, and a split later than the result gives 0, which leaves the leg cell
    // empty.
    const std::int32_t vali = n == 0 || viimeinen_aika >= 1 ? std::max(maali - viimeinen_aika, 0) : 0;
    if (vali >= 1) {
      const int sija = sijat ? Loppuosuuden_Sija(kilpailija, k->ClassID, viimeinen_matka, vali, tarkkuus, nullptr) : 0;
      Aika_Ja_Nopeus(t.nimi, sizeof t.nimi, *s, vali, sija, sijat, matka - viimeinen_matka);
    }
    Aika_Ja_Nopeus(t.seura, sizeof t.seura, *s, maali, k->Rank, sijat, matka);
  }
  Matkateksti(t.sija, sizeof t.sija, *s, matka);
  Kirjoita_Rivi(tiedosto, kilpailija, malli, sarakkeita, rivi, t, false);
  return n + 1;
}

}  // namespace

int Kirjoita_Valiajat_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita, int rivi) {
  return Valiaikarivit(tiedosto, kilpailija, malli, sarakkeita, rivi, true, false);
}

int Kirjoita_Omat_Valiajat_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita, int rivi) {
  return Valiaikarivit(tiedosto, kilpailija, malli, sarakkeita, rivi, false, true);
}

int Kirjoita_Tiivis_Valiaikarivi_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita, int rivi) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Sarja* s = k != nullptr ? Kilpailijan_Sarja(*k) : nullptr;
  if (s == nullptr || malli == nullptr) return 0;
  Valiaikarivin_Piste p[VALIAIKAPISTEITA_ENINTAAN];
  const int n = Valiaikarivin_Pisteet(kilpailija, k->ClassID, true, p);
  const char tarkkuus = Sarjan_Tulostustarkkuus(*s);
  Solutekstit t;
  bool puolikas = false;
  // The first point without a time ends the list, even if later points have one.
  for (int i = 0; i < n && p[i].aika >= 1; ++i) {
    char aika[20];
    Aika_Tekstiksi(aika, p[i].aika, tarkkuus);
    char* solu = puolikas ? t.seura : t.nimi;
    // The size of nimi serves for both cells, so nimi and seura must stay equally long.
    std::snprintf(solu, sizeof t.nimi, "%4.1f km&nbsp;&nbsp;(%2d.)%s", p[i].matka / 1000.0, p[i].sija, aika);
    if (puolikas) {
      Kirjoita_Rivi(tiedosto, kilpailija, malli, sarakkeita, rivi, t, true);
      // Cleared so that an odd last split does not repeat the previous row's second text. Three
      // splits give a full row here and a half-filled one after the loop.
      t = Solutekstit{};
    }
    puolikas = !puolikas;
  }
  if (puolikas) Kirjoita_Rivi(tiedosto, kilpailija, malli, sarakkeita, rivi, t, true);
  return 0;
}
