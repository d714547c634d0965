/*
 * Turns the lap times and sector totals of one competitor into HTML table rows and writes them to
 * an open output file. Each public function checks the competitor, the layout and the class first,
 * then gathers its values and hands a callback to one shared row writer. That writer walks the
 * layout columns and asks the callback for the text of each field number, so column order stays
 * the layout's business. The callbacks hold references to the caller's locals, which works because
 * they run before the row writer returns.
 */
#include "publish/kierrosrivit_html.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "publish/html_rivit.h"
#include "publish/html_solut.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "results/tulosrivit.h"
#include "splits/kierrosrivit.h"
#include "splits/sektorit.h"
#include "splits/valiaikahaut.h"

namespace {

constexpr int KENTTA_INFO = 30, KENTTA_NIMI = 99, KENTTA_SEURA = 102, KENTTA_SIJA = 110;

// The range test runs before Sarja_Kelpaa. The pointer leads into the shared class table, so
// callers must not free it.
const Sarja* Luokka(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

// One row: a cell per layout column holding what teksti gives for its field,
// padded to the table's columns.
void Kirjoita_Rivi(int tiedosto, int kilpailija, const Rivimalli* malli, int rivi, int sarakkeita,
                   const std::function<std::string(int kentta)>& teksti) {
  // The row start goes to the file at once, so it must come before the cells, which are collected
  // in a string and written in one go at the end.
  Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, kilpailija);
  std::string html;
  int soluja = 0;
  char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
  // The first column with a field number below 1 ends the layout, even if sarakkeita promises
  // more.
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA && malli->sarake[i].kentta >= 1; ++i) {
    Avaa_HTML_solu(avaus, i, malli, 0, 0);
    Sulje_HTML_solu(sulku, i, malli, 0);
    html += avaus;
    html += teksti(malli->sarake[i].kentta);
    html += sulku;
    // A column aligned 'A' is appended to another cell and takes no table column of its own. With
    // six layout columns, one of them 'A', and sarakkeita 8, five cells are counted and three
    // empty ones follow.
    if (malli->sarake[i].tasaus != 'A') ++soluja;
  }
  for (; soluja < sarakkeita; ++soluja) html += "<td> </td>";
  html += "</tr>\r\n";
  Kirjoita_Teksti_Utf8(tiedosto, html);
}

// The format must take a string, an int and a string in that order. Text beyond 159 characters is
// cut.
std::string Muotoile(const char* muoto, const std::string& a, int sija, const char* b) {
  char t[160];
  std::snprintf(t, sizeof t, muoto, a.c_str(), sija, b);
  return t;
}

}  // namespace

int Kirjoita_Omat_Kierrokset_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int rivi, int sarakkeita) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || malli == nullptr || Luokka(k->ClassID) == nullptr) return 0;
  if (k->Aikatietueet == nullptr || k->Rounds < 1) return 0;
  const int sarja = k->ClassID;
  Kierrosajat kr;
  const int luettu = Lue_Kierrosajat(kilpailija, sarja, &kr);
  if (luettu < 0) return luettu;
  const char tarkkuus = Maali_Tulostustarkkuus;
  for (int i = 1; i <= kr.kierroksia; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    const bool ajalla = kr.ajat[ii] >= 1;
    // A lap after a lap not run keeps its passing but has no lap time.
    const std::int32_t aika = Kierroksen_Aika(kr, i);
    char nopeus[32], keskinopeus[32], matka[32];
    // Distances and times are cumulative with the start at index 0, so lap 1 needs no special
    // case: passings at 0, 400 and 800 give 400 for lap 2.
    Sarjan_Nopeus_Tekstiksi(nopeus, sarja, kr.matkat[ii] - kr.matkat[ii - 1], aika);
    Sarjan_Nopeus_Tekstiksi(keskinopeus, sarja, kr.matkat[ii], kr.ajat[ii]);
    Kierrosmatka_Tekstiksi(matka, sarja, kr.matkat[ii]);
    Kirjoita_Rivi(tiedosto, kilpailija, malli, rivi + i - 1, sarakkeita, [&](int kentta) -> std::string {
      // The distance comes before the time test, so a lap without a passing still shows it.
      if (kentta == KENTTA_SIJA) return matka;
      if (!ajalla) return " ";
      if (kentta == KENTTA_NIMI && aika >= 1)
        return Muotoile("%s (%d.) %s", Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus), Oma_Kierrossija(kr, i), nopeus);
      if (kentta == KENTTA_SEURA)
        return Aika_Tekstiksi_Kaksoispistein(kr.ajat[ii], tarkkuus) + " " + keskinopeus;
      return " ";
    });
  }
  return kr.kierroksia;
}

int Kirjoita_Kierroshistoria_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int rivi, int sarakkeita) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || malli == nullptr) return 0;
  const int sarja = k->ClassID;
  const Sarja* s = Luokka(sarja);
  if (s == nullptr) return 0;
  Kierrosajat kr;
  // Every negative result becomes -1 here, while the own laps pass the code on unchanged.
  if (Lue_Kierrosajat(kilpailija, sarja, &kr) < 0) return -1;
  // Hyrox counts the laps of every station, but the lap table ends at the
  // class's laps: the history stops there.
  const int kierroksia = std::min({Kierroksia_Kaikkiaan(*s), kr.kierroksia, static_cast<int>(k->Rounds)});
  // This drops the place from the lap time only; the time from the start keeps its place.
  const bool sijaton = ((s->LiputD & SARJA_D_KIERROSKISATYYPPI_MASKI) >> SARJA_D_KIERROSKISATYYPPI_SIIRTO) == 5;
  const char tarkkuus = Maali_Tulostustarkkuus;
  int kirjoitettu = 0;
  for (int i = 1; i <= kierroksia; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    // The subtraction is done in 64 bits so that it cannot overflow before the result is limited.
    const std::int32_t aika = Rajaa_Aikaan(static_cast<long long>(kr.ajat[ii]) - kr.ajat[ii - 1]);
    if (aika < 1) {
      // The closing blank row is not counted: with laps 1 and 2 timed and lap 3 not, three rows
      // are written and 2 is returned.
      Kirjoita_Rivi(tiedosto, kilpailija, malli, rivi, sarakkeita, [](int) { return std::string(" "); });
      break;
    }
    char nopeus[32], keskinopeus[32], matka[32];
    Sarjan_Nopeus_Tekstiksi(nopeus, sarja, kr.matkat[ii] - kr.matkat[ii - 1], aika);
    Sarjan_Nopeus_Tekstiksi(keskinopeus, sarja, kr.matkat[ii], kr.ajat[ii]);
    Sarjan_Matka_Tekstiksi(matka, kr.matkat[ii], 16, sarja, 0);
    const std::string kierrosaika = Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus);
    Kirjoita_Rivi(tiedosto, kilpailija, malli, rivi, sarakkeita, [&](int kentta) -> std::string {
      if (kentta == KENTTA_SIJA) return matka;
      if (kentta == KENTTA_NIMI)
        return sijaton ? kierrosaika + " " + nopeus
                       : Muotoile("%s (%d.) %s", kierrosaika, Sija_Kierrosvalilla(sarja, aika, i - 1, i, nullptr),
                                  nopeus);
      if (kentta == KENTTA_SEURA)
        return Muotoile("%s (%d.) %s", Aika_Tekstiksi_Kaksoispistein(kr.ajat[ii], tarkkuus),
                        Sija_Kierroksella(sarja, kr.ajat[ii], i, nullptr, 0), keskinopeus);
      return " ";
    });
    ++kirjoitettu;
  }
  return kirjoitettu;
}

int Kirjoita_Sektoriajat_HTML(int tiedosto, int kilpailija, int sarja, const Rivimalli* malli, int sarakkeita,
                              int rivi) {
  const Sarja* s = Luokka(sarja);
  if (s == nullptr || malli == nullptr || Kilpailija_Paikassa(kilpailija) == nullptr) return 0;
  if (s->Intermedpoints < 1 || s->Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) return 0;
  if (!On_Lopputulos(kilpailija)) return 0;
  char lajit[16];
  if (Sarjan_Valiaikapistelajit(sarja, lajit, sizeof lajit) < 1) return 0;
  const char tarkkuus = Sarjan_Tulostustarkkuus(*s);
  std::vector<std::string> merkinnat;
  for (int i = 0; lajit[i] != '\0'; ++i) {
    const std::int32_t aika = Sektorivarin_Aika(kilpailija, lajit[i]);
    if (aika < 1) {
      // A sector without a time still takes its turn, so the entries stay in the order of the
      // sector letters.
      merkinnat.emplace_back(" - (-)");
      continue;
    }
    char t[64];
    std::snprintf(t, sizeof t, "%s (%d.)", Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus).c_str(),
                  Sija_Sektorivarissa(kilpailija, sarja, lajit[i], aika, nullptr));
    merkinnat.emplace_back(t);
  }
  const auto saa_merkinnat = [](int kentta) {
    return kentta == KENTTA_INFO || kentta == KENTTA_NIMI || kentta == KENTTA_SEURA;
  };
  // Without a column that accepts entries, seuraava would never advance and the loop below would
  // not end. The scan stops at the same column as the row writer, so a true result means each pass
  // uses up at least one entry.
  bool sarake = false;
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA && malli->sarake[i].kentta >= 1; ++i)
    sarake = sarake || saa_merkinnat(malli->sarake[i].kentta);
  std::size_t seuraava = 0;
  int soluja = 0;
  // The position in the entries carries over from row to row. Five entries with Name and Clubname
  // columns put four in the first row and one in the second, and 3 is returned, as cells are
  // counted and not entries. A layout with neither these nor Info gets one row without entries and
  // returns 0.
  do {
    Kirjoita_Rivi(tiedosto, kilpailija, malli, rivi, sarakkeita, [&](int kentta) -> std::string {
      if (!saa_merkinnat(kentta) || seuraava >= merkinnat.size()) return "";
      std::string teksti = merkinnat[seuraava++] + " &nbsp; &nbsp; ";
      if (seuraava < merkinnat.size()) teksti += merkinnat[seuraava++];
      ++soluja;
      return teksti;
    });
  } while (sarake && seuraava < merkinnat.size());
  return soluja;
}
