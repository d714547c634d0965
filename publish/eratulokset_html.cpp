/*
 * Builds the HTML page of overall heat results, from asking for the target file to closing it.
 * Kirjoita_Eratulokset_HTML drives the work: it reads the layout, collects the rows and level
 * counters of one class at a time, and passes them on to the heading and row writers.
 * Laske_Erasarakkeet and Kirjoita_Sarakeotsikot walk the same layout columns, run levels and part
 * classes, so a change in one needs the same change in the other. The computed width also decides
 * where one table ends and the next begins.
 */
#include "publish/eratulokset_html.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "federation/kisatiedot.h"
#include "federation/kokonaistulosotsikko.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "publish/erarivit_html.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/html_solut.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "results/erarivit.h"
#include "results/eratulokset.h"
#include "results/kokonaistulokset.h"
#include "results/tulostesarakkeet.h"

namespace {

constexpr int LISTALAJI_ERATULOKSET = 34;
constexpr int OTSIKKOLAJI_TULOKSET = 1;
constexpr const char* OSIO = "Sprint_HTML";
constexpr int KENTTA_OMA_KARSINTA = 227;
constexpr int KENTTA_OMA_SIJA = 228;

// The counters are indexed directly by level number; a null array means that no level gets
// columns.
bool Taso_Ajettu(const std::int16_t* tasot, int taso) { return tasot != nullptr && tasot[taso] >= 1; }

// The part classes of the level, as its rows show them; empty unless its
// first class is an athlete's total over parts.
std::vector<std::int16_t> Tason_Osat(int sarja, int taso, int* tason_sarja) {
  *tason_sarja = Etsi_Eran_Sarja(sarja, taso, 1);
  // A count of 0 gives an empty vector, which the callers read as a level with a single value. The
  // class of the level is handed back in either case.
  std::int16_t lista[ERAN_OSASARJOJA_ENINTAAN];
  const int n = Eran_Osasarjat(*tason_sarja, lista);
  return std::vector<std::int16_t>(lista, lista + n);
}

// Cells of one level value: the value itself, the place and the gap when
// the column gives them cells of their own.
int Tason_Solut(std::uint8_t optiot) {
  // A place or gap adds a cell only when no option puts it into another cell. Place and gap apart
  // give 3 cells; place with the combined option gives 2.
  int n = 1;
  if ((optiot & SARAKEOPTIO_SIJA) && !(optiot & SARAKEOPTIO_SIJA_ALLE)) ++n;
  if ((optiot & SARAKEOPTIO_ERO) && !(optiot & (SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_ERO_ALLE))) ++n;
  return n;
}

std::string Koodi(const Sarja& s) {
  char koodi[sizeof s.Class + 1];
  Sarjakoodin_Teksti(koodi, s.Class);
  return koodi;
}

// Writes one heading cell part; the callers number the value 1, the place 2 and the gap 3. Only
// the text goes through Html_Teksti, since the opening and closing pieces are markup.
void Osa(int t, int sarake, int osa, const Rivimalli* malli, const std::string& teksti) {
  char avaus[HTML_SOLUN_KOKO];
  char sulku[HTML_SOLUN_KOKO];
  Avaa_Osasolu_HTML(avaus, sarake, osa, malli, 0, 1);
  Sulje_Osasolu_HTML(sulku, sarake, osa, malli, 1);
  Kirjoita_Teksti_Utf8(t, avaus + Html_Teksti(teksti.c_str()) + sulku);
}

// The value, place and gap headings of one level value.
void Tason_Otsikot(int t, int sarake, const Rivimalli* malli, const std::string& arvo) {
  const std::uint8_t optiot = malli->sarake[sarake].optiot;
  Osa(t, sarake, 1, malli, arvo);
  const std::string merkki(1, Plussaero);
  if (optiot & SARAKEOPTIO_SIJA) {
    // With the combined option one heading carries both words, such as "+Ero(Sija)" when Plussaero
    // is '+', and the gap gets no heading of its own further down.
    if (optiot & SARAKEOPTIO_SIJA_JA_ERO)
      Osa(t, sarake, 2, malli,
          merkki + Lue_Otsikko("Ero", "Ero") + "(" + std::string(Lue_Otsikko("Sija", "Sija")) + ")");
    else
      Osa(t, sarake, 2, malli, Lue_Otsikko("Sija", "Sija"));
  }
  // The comparison holds only when the gap is on and the combined option is off, so the gap is
  // never headed twice.
  if ((optiot & (SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_ERO)) == SARAKEOPTIO_ERO)
    Osa(t, sarake, 3, malli, merkki + Lue_Otsikko("Ero", "Ero"));
}

// The column heading row, shared by both heading writers.
void Kirjoita_Sarakeotsikot(int t, int sarja, const Rivimalli* malli, const std::int16_t* tasot, int numeroidut) {
  Kirjoita_Teksti_Utf8(t, "<tr class='SARJA'>");
  char avaus[HTML_SOLUN_KOKO];
  char sulku[HTML_SOLUN_KOKO];
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA; ++i) {
    const Rivimalli::Sarake& c = malli->sarake[i];
    if (c.kentta != ERATULOS_KENTTA_TASOT) {
      // A heading may fill its field without a terminator, so its length is bounded. An empty one
      // falls back to the standard text of the field, if the column has a positive field number.
      std::string teksti(c.otsikko, strnlen(c.otsikko, sizeof c.otsikko));
      if (teksti.empty() && c.kentta > 0) teksti = Sarakkeen_Otsikkoteksti(c.kentta);
      Avaa_HTML_solu(avaus, i, malli, 0, 1);
      Sulje_HTML_solu(sulku, i, malli, 1);
      Kirjoita_Teksti_Utf8(t, avaus + Html_Teksti(teksti.c_str()) + sulku);
      continue;
    }
    for (int taso = 1; taso <= 6; ++taso) {
      // A level that was not run gets no heading, just as Laske_Erasarakkeet counts no width for
      // it.
      if (!Taso_Ajettu(tasot, taso)) continue;
      int tason_sarja = 0;
      const std::vector<std::int16_t> osat = Tason_Osat(sarja, taso, &tason_sarja);
      if (osat.empty()) {
        Tason_Otsikot(t, i, malli, Eratason_Otsikko(taso));
        continue;
      }
      // A level made of parts gets one heading group per part and a last one for the total: two
      // parts give three groups, matching the factor 1 + osia in the width.
      for (std::size_t p = 0; p < osat.size(); ++p) {
        char veto[64];
        std::snprintf(veto, sizeof veto, "%s %d", Lue_Otsikko("Veto", "Veto"), static_cast<int>(p) + 1);
        Tason_Otsikot(t, i, malli, numeroidut ? std::string(veto) : Koodi(sarjat[osat[p]]));
      }
      Tason_Otsikot(t, i, malli, numeroidut ? std::string("Yht.") : Koodi(sarjat[tason_sarja]));
    }
  }
  Kirjoita_Teksti_Utf8(t, "</tr>\r\n");
}

// A warnings row of a commented heat record: the layout's columns with the
// record's notes in the level column.
void Kirjoita_Varoitusrivi(int t, int rivi, int kilpailija, int sarja, const Rivimalli* malli, int sarakkeita,
                           char tarkkuus) {
  // Counts the layout columns that have a cell, the level column included; the colspan below is
  // worked out from it.
  int omat = 0;
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA; ++i)
    if (malli->sarake[i].tasaus != 'A') ++omat;
  Kirjoita_Rivin_Alku_HTML(t, rivi, kilpailija);
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA; ++i) {
    const Rivimalli::Sarake& c = malli->sarake[i];
    // An appended column has no cell of its own: the row stays as wide as the headings.
    if (c.tasaus == 'A') continue;
    if (c.kentta == ERATULOS_KENTTA_TASOT) {
      char avaus[32];
      // The level cell takes the width that the other cells leave. With 10 table columns and omat
      // 4, three cells stand beside it and it spans 10 - 4 + 1 = 7.
      std::snprintf(avaus, sizeof avaus, "<td colspan=%d>", sarakkeita - omat + 1);
      Kirjoita_Teksti_Utf8(t, avaus);
      char avain[128];
      // The record is read without a check here: the caller passes only an index for which
      // Kilpailija_Paikassa gave a record.
      if (Muodosta_Kommenttiavain(avain, kilpailijat[kilpailija]->ClassID, kilpailija) > 0)
        Kirjoita_Kommentti_Html(t, avain);
      Kirjoita_Teksti_Utf8(t, "</td>");
    } else if (c.kentta == KENTTA_OMA_KARSINTA || c.kentta == KENTTA_OMA_SIJA) {
      // The empty cell keeps the place of the column, so that the cells after it stay under their
      // own headings.
      Kirjoita_Teksti_Utf8(t, "<td></td>");
    } else {
      char arvo[PITKAN_SARAKEARVON_KOKO];
      arvo[0] = '\0';
      Muotoile_Kentan_Arvo(c.kentta, arvo, kilpailija, sarja, tarkkuus, 0, 1, c.merkit[0] == 'x', c.merkit[1] == 'x',
                           kilpailijat[kilpailija]->Totaltime);
      Kirjoita_Teksti_Utf8(t, std::string("<td>") + arvo + "</td>");
    }
  }
  Kirjoita_Teksti_Utf8(t, "</tr>\r\n");
}

// Formula and cross classes show each athlete under the class of his that
// comes first in display order.
void Aseta_Nayttosarjat(int sarja, Kokonaistulosrivi* rivit, int n) {
  // Each row is compared with every reserved record, because the records of one athlete may lie
  // anywhere among them.
  for (int r = 0; r < n; ++r) {
    for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
      const Kilpailija* kp = Kilpailija_Paikassa(k);
      // A deleted record (class 0) keeps its bib and name but belongs to no class.
      if (kp == nullptr || kp->ClassID < 1 || !Sarja_Kelpaa(kp->ClassID) ||
          !Sama_Urheilija(sarja, rivit[r].urheilija, k))
        continue;
      // The row's own class, if valid, takes part in the comparison. With Seqno 5, 3 and 4 met in
      // turn the class with 3 stays; on a tie the one found first is kept.
      if (!Sarja_Kelpaa(rivit[r].sarja) || sarjat[kp->ClassID].Seqno < sarjat[rivit[r].sarja].Seqno)
        rivit[r].sarja = kp->ClassID;
    }
  }
}

}  // namespace

int Laske_Erasarakkeet(const Rivimalli* malli, int sarja, const std::int16_t* tasot) {
  if (malli == nullptr) return 0;
  int n = 0;
  // The stored column count is also held to the size of the array, here as in the other loops over
  // the layout.
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA; ++i) {
    const Rivimalli::Sarake& c = malli->sarake[i];
    if (c.kentta != ERATULOS_KENTTA_TASOT) {
      if (c.tasaus != 'A') ++n;
      continue;
    }
    for (int taso = 1; taso <= 6; ++taso) {
      if (!Taso_Ajettu(tasot, taso)) continue;
      int tason_sarja = 0;
      const int osia = static_cast<int>(Tason_Osat(sarja, taso, &tason_sarja).size());
      // A level of two parts with place and gap in cells of their own adds 3 * (1 + 2) = 9
      // columns.
      n += Tason_Solut(c.optiot) * (1 + osia);
    }
  }
  return n;
}

int Kirjoita_Eratulosten_Otsikko_HTML(int tiedosto, int ensimmainen, int sarja, const Rivimalli* malli,
                                      const std::int16_t* tasot, int sarakkeita, int numeroidut) {
  if (malli == nullptr || !Sarja_Kelpaa(sarja)) return sarakkeita;
  const std::string koodi = Html_Teksti(Koodi(sarjat[sarja]).c_str());
  char otsikko[256];
  // The title text comes from the first level's class when that is valid, while the anchor and the
  // code shown stay those of sarja.
  Kokonaistulosten_Otsikko(Sarja_Kelpaa(ensimmainen) ? ensimmainen : sarja, otsikko);
  char rivi[256];
  std::snprintf(rivi, sizeof rivi, "<tr class='SARJA'><td colspan='2'><a name='%s'><b>%s</b></a></td>",
                koodi.c_str(), koodi.c_str());
  std::string teksti = rivi;
  // The code cell has taken two columns, so the title spans the rest: 10 of 12. The buffer can be
  // used again because its first text is already in teksti.
  std::snprintf(rivi, sizeof rivi, "<td colspan='%d'><b>", sarakkeita - 2);
  teksti += rivi + Html_Teksti(otsikko) + "</b></td></tr>\r\n";
  Kirjoita_Teksti_Utf8(tiedosto, teksti);
  Kirjoita_Sarakeotsikot(tiedosto, sarja, malli, tasot, numeroidut);
  return sarakkeita;
}

int Kirjoita_Eratulosten_Otsikko_HTML_Formula(int tiedosto, int sarja, const Rivimalli* malli,
                                              const std::int16_t* tasot, int numeroidut) {
  // The width is worked out before the checks, so an invalid class still returns it and a null
  // layout returns 0.
  const int sarakkeita = Laske_Erasarakkeet(malli, sarja, tasot);
  if (malli == nullptr || !Sarja_Kelpaa(sarja)) return sarakkeita;
  const Sarja& s = sarjat[sarja];
  const std::string koodi = Html_Teksti(Koodi(s).c_str());
  std::string nimi(s.Classname, strnlen(s.Classname, sizeof s.Classname));
  // The name field is padded with blanks.
  while (!nimi.empty() && nimi.back() == ' ') nimi.pop_back();
  char rivi[256];
  std::snprintf(rivi, sizeof rivi, "<tr class='SARJA'><td colspan='2'><a name=\"%s\"><b>%s</b></a></td>",
                koodi.c_str(), koodi.c_str());
  std::string teksti = rivi;
  std::snprintf(rivi, sizeof rivi, "<td colspan='%d'><b>", sarakkeita - 2);
  teksti += rivi + Html_Teksti(nimi.c_str()) + " " + Html_Teksti(Lue_Otsikko("YHTTUL", "Kokonaistulokset")) +
            "</b></td></tr>\r\n";
  Kirjoita_Teksti_Utf8(tiedosto, teksti);
  Kirjoita_Sarakeotsikot(tiedosto, sarja, malli, tasot, numeroidut);
  return sarakkeita;
}

int Kirjoita_Eratulokset_HTML(const std::int16_t* valitut) {
  if (valitut == nullptr) return 0;
  char alku[MAX_PATH + 1] = "";
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, alku, sizeof alku, ini_polku);
  char polku[MAX_PATH + 1] = "";
  // Nothing has been created yet, so a cancelled dialog can return without cleaning up.
  if (Kysy_Tallennustiedosto(paaikkuna, alku, "htm", "Mihin HTML-tiedosto kirjoitetaan", polku,
                             "HTML-files (*.htm;*.html)\0*.htm;*.html\0") != 0)
    return 0;
  int t = Luo_Tulostiedosto(polku);
  if (t < 0) {
    MessageBox(paaikkuna, (std::string("Tiedostoa ei voitu luoda:\n") + polku).c_str(), "Tuloste",
               MB_OK | MB_ICONERROR);
    return 0;
  }

  Kirjoita_HTML_Sivun_Alku(&t, LISTALAJI_ERATULOKSET, nullptr, OSIO, nullptr, OTSIKKOLAJI_TULOKSET);
  Rivimalli malli{};
  // The start of the page is already in the file at this point, so this way out has to close it
  // before the box is shown.
  if (Lue_Rivimalli(OSIO, ini_polku, &malli) < 1) {
    Sulje_Tulostiedosto(t, nullptr);
    MessageBox(paaikkuna, "Ei määritetty tietosarakkeita", OSIO, MB_OK | MB_ICONINFORMATION);
    return 0;
  }

  std::vector<Kokonaistulosrivi> rivit;
  std::vector<std::int16_t> lista;
  // The first value below 1 ends the list; the index limit stops a list that lacks an end mark.
  for (int i = 0; i <= MaximiSarjat && valitut[i] > 0; ++i) lista.push_back(valitut[i]);
  const bool luettelo = lista.size() > 1;
  if (luettelo) {
    std::vector<std::int16_t> loppumerkilla = lista;
    // The class list writer gets a copy ended by -1, so that the loop over lista below meets only
    // real classes.
    loppumerkilla.push_back(-1);
    Kirjoita_Sarjaluettelo_HTML(t, LISTALAJI_ERATULOKSET, loppumerkilla.data(), 80, 0, malli.sarjahaku);
  }

  int kirjoitettu = 0;
  // -1 means that no table is open yet; after that this is the width of the open table.
  int taulukon_sarakkeet = -1;
  bool ratatiedot = TulosRatatiedot != 0;
  // Comments held back for warnings rows, over the whole page.
  std::int16_t pidetyt = 0;
  for (const std::int16_t sarja : lista) {
    if (!Erasarja_Listataan(sarja, true)) continue;
    const Sarja& s = sarjat[sarja];
    int ensimmainen = sarja;
    if (Sarjan_Eran_Taso(s) == ERATASO_FINAALI) {
      // A final is titled by its qualifying class when there is one; other classes are titled by
      // themselves.
      const int karsinta = Etsi_Eran_Sarja(sarja, ERATASO_KARSINTA, 1);
      if (karsinta > 0) ensimmainen = karsinta;
    }
    std::int16_t tasot[ERATASOJEN_LASKUREITA];
    const int n = Keraa_Jarjestetyt_Erien_Tulokset(sarja, rivit, tasot);
    // A negative count ends the class loop but not the page: the table, the page end and the file
    // are still closed below.
    if (n < 0) break;
    const char tarkkuus = Eratulosten_Tarkkuus(s, true);
    const int laji = s.Sporttype_Discipline;
    // Has to come before the comparison of classes below, since it changes the class of the rows.
    if (laji == 7 || laji == 12) Aseta_Nayttosarjat(sarja, rivit.data(), n);
    int numeroidut = 0;
    // One row of another class than the first is enough to number the parts. With no rows or a
    // single one the loop does not run, and rivit[0] is not read.
    for (int r = 1; r < n; ++r)
      if (rivit[static_cast<std::size_t>(r)].sarja != rivit[0].sarja) numeroidut = 1;

    const int sarakkeita = Laske_Erasarakkeet(&malli, sarja, tasot);
    // Consecutive classes share a table while their width stays the same: widths 12, 12 and 9 give
    // two tables. The layout can also ask for a new table for each class.
    if (taulukon_sarakkeet < 0 || sarakkeita != taulukon_sarakkeet || malli.sarjansarakeotsikot) {
      if (taulukon_sarakkeet >= 0) Kirjoita_Teksti_Utf8(t, "</table>\r\n");
      Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
      taulukon_sarakkeet = sarakkeita;
    }
    // Written at most once, inside the table of the first class listed; a class skipped above does
    // not use it up.
    if (ratatiedot) {
      Kirjoita_Tuomaristo_Html(t, &malli, sarakkeita, 1, 0, 0);
      ratatiedot = false;
    }
    if (laji == 7)
      Kirjoita_Eratulosten_Otsikko_HTML_Formula(t, sarja, &malli, tasot, numeroidut);
    else
      Kirjoita_Eratulosten_Otsikko_HTML(t, ensimmainen, sarja, &malli, tasot, sarakkeita, numeroidut);

    // The first pass writes the placed athletes, numbered from 1 in row order; a skipped row uses
    // up no number. A negative athlete index ends the rows early.
    std::int16_t sija = 1;
    for (int r = 0; r < n && rivit[static_cast<std::size_t>(r)].urheilija >= 0; ++r) {
      if (!Erarivi_Sijoittuu(rivit[static_cast<std::size_t>(r)].urheilija)) continue;
      pidetyt = static_cast<std::int16_t>(
          pidetyt + Kirjoita_Erakokonaisrivi_HTML(t, sija, static_cast<std::int16_t>(r), static_cast<std::uint16_t>(sarja),
                                                  rivit.data(), &malli, sarakkeita, tasot, tarkkuus));
      ++sija;
      ++kirjoitettu;
    }
    // The second pass puts the athletes without a place after the placed ones, with position 0. A
    // row whose record is missing is neither written nor counted.
    for (int r = 0; r < n && rivit[static_cast<std::size_t>(r)].urheilija >= 0; ++r) {
      const int urheilija = rivit[static_cast<std::size_t>(r)].urheilija;
      if (Kilpailija_Paikassa(urheilija) == nullptr || Erarivi_Sijoittuu(urheilija)) continue;
      pidetyt = static_cast<std::int16_t>(
          pidetyt + Kirjoita_Erakokonaisrivi_HTML(t, 0, static_cast<std::int16_t>(r), static_cast<std::uint16_t>(sarja),
                                                  rivit.data(), &malli, sarakkeita, tasot, tarkkuus));
      ++kirjoitettu;
    }

    if (pidetyt > 0) {
      int varoituksia = 0;
      for (int r = 0; r < n && rivit[static_cast<std::size_t>(r)].urheilija >= 0; ++r) {
        for (int taso = 1; taso <= 6; ++taso) {
          const int karsina = rivit[static_cast<std::size_t>(r)].kierros[taso].karsina;
          const Kilpailija* k = Kilpailija_Paikassa(karsina);
          if (k == nullptr || !(k->Flags & TILA_KOMMENTTI)) continue;
          // The block heading waits for the first commented record, so a class without one gets no
          // empty block. The counter then gives each warnings row its number.
          if (varoituksia == 0) {
            char otsikko[256];
            std::snprintf(otsikko, sizeof otsikko,
                          "<tr class='VARO' style='text-align:left'><td colspan=%d>%s</td></tr>\r\n", sarakkeita,
                          Html_Teksti(Lue_Otsikko("VARO", "Varoitukset")).c_str());
            Kirjoita_Teksti_Utf8(t, otsikko);
          }
          Kirjoita_Varoitusrivi(t, varoituksia, karsina, sarja, &malli, sarakkeita, tarkkuus);
          ++varoituksia;
        }
      }
    }

    Kirjoita_Sarjan_Alatunniste_HTML(sarja, t, OSIO, sarakkeita, OTSIKKOLAJI_TULOKSET);
    // The link back needs the class list, written only for more than one class.
    if (luettelo) Kirjoita_Takaisin_Sarjoihin_HTML(t, sarakkeita, malli.sarjahaku != 0);
  }
  // The last table is still open here, unless no class was listed at all.
  if (taulukon_sarakkeet >= 0) Kirjoita_Teksti_Utf8(t, "</table>\r\n");
  Kirjoita_HTML_Sivun_Loppu(t, OSIO, OTSIKKOLAJI_TULOKSET);
  char nimi[MAX_PATH + 1] = "";
  // The close fills in the name that the error box below shows.
  Sulje_Tulostiedosto(t, nimi);
  for (int i = 1; i < MaximiSarjat && sarjat != nullptr; ++i) sarjat[i].WorkCount = 0;
  // A page cut short (a full disk) must not pass for a written one.
  if (Tulostiedoston_Virhe() != 0) {
    MessageBox(paaikkuna, (std::string("Tiedostoa ei voitu kirjoittaa:\n") + nimi).c_str(), "Tuloste",
               MB_OK | MB_ICONERROR);
    return 0;
  }
  return kirjoitettu;
}
