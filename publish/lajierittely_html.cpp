/*
 * Builds the extra table rows that explain one result row. The breakdown first collects the part
 * classes and their value texts into storage of its own, then walks the layout's columns as many
 * times as it takes to hand one part class to each Info, Name or Club cell. The team path instead
 * picks a member list and passes the members one by one to Kirjoita_Jasenrivi_HTML. Both check the
 * record and the class before anything is written.
 */
#include "publish/lajierittely_html.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "publish/html_rivit.h"
#include "publish/html_solut.h"
#include "publish/html_tulokset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/otsikot.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tulostiedosto.h"
#include "racedata/viestijoukkueet.h"
#include "results/erarivit.h"
#include "results/lajierittely.h"

namespace {

constexpr int KENTTA_INFO = 30, KENTTA_NIMI = 99, KENTTA_SEURA = 102;
// Discipline whose teams list every member by name, absent ones too.
constexpr int ALALAJI_NIMETTY_KOKOONPANO = 16;
// Member order of Hae_Joukkueen_Jasenet: by name.
constexpr int JARJESTYS_NIMI = 23;

bool Osan_Sarake(int kentta) { return kentta == KENTTA_INFO || kentta == KENTTA_NIMI || kentta == KENTTA_SEURA; }

// Stops at the first column without a field, even when the layout claims more: fields 30, 99, 0,
// 102 give 2.
int Sarakkeita(const Rivimalli& malli) {
  int n = 0;
  while (n < malli.sarakkeita && n < RIVIMALLIN_SARAKKEITA && malli.sarake[n].kentta >= 1) ++n;
  return n;
}

// The cell text of a part class: tags around its label and value.
std::string Osan_Solu(int osasarja, const std::string& arvo, const std::string& sija, const char* avaus,
                      const char* sulku) {
  char nimi[32];
  // A nonzero result means the name stands alone before the value; otherwise the place label goes
  // between them in brackets.
  if (Lajierittelyn_Nimi(nimi, sizeof nimi, osasarja)) return avaus + std::string(nimi) + "  " + arvo + sulku;
  return avaus + Html_Teksti(nimi) + " (" + sija + ") " + arvo + sulku;
}

}  // namespace

int Kirjoita_Lajierittely_HTML(int tiedosto, int kilpailija, int sarja, const Rivimalli* malli, int, int rivi) {
  if (malli == nullptr || Kilpailija_Paikassa(kilpailija) == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  std::int16_t osat[LAJIERITTELYN_OSIA_HTML];
  const int maara = Hae_Ryhman_Sarjat(sarja, osat, LAJIERITTELYN_OSIA_HTML);
  if (maara < 1) return 0;
  // Values kept here: the online-list thread writes these rows too.
  std::vector<std::string> arvot(static_cast<std::size_t>(maara));
  // A part class that is not valid, or in which the athlete has no record, leaves its text empty
  // but keeps its index, so arvot and osat stay in step.
  for (int i = 0; i < maara; ++i) {
    if (!Sarja_Kelpaa(osat[i])) continue;
    const int tietue = Urheilija_Osasarjassa(sarja, osat[i], kilpailija);
    if (tietue < 0) continue;
    char arvo[96];
    Lajierittelyn_Arvo(arvo, sizeof arvo, tietue, sarja, true);
    arvot[static_cast<std::size_t>(i)] = arvo;
  }
  const std::string sija = Html_Teksti(Lue_Otsikko("Sija", "Sija"));
  const int sarakkeita = Sarakkeita(*malli);
  // Without a column that takes part classes seuraava would never advance, so this flag is what
  // ends the row loop after one pass.
  bool osia_sijoittuu = false;
  for (int c = 0; c < sarakkeita; ++c) osia_sijoittuu = osia_sijoittuu || Osan_Sarake(malli->sarake[c].kentta);

  int seuraava = 0, riveja = 0;
  // Five part classes and two such columns give three rows: 2, 2 and 1 filled cells, the last
  // row's spare cell empty.
  do {
    Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, kilpailija);
    std::string teksti;
    for (int c = 0; c < sarakkeita; ++c) {
      if (!Osan_Sarake(malli->sarake[c].kentta) || seuraava >= maara) {
        teksti += "<td></td>";
        continue;
      }
      char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
      Avaa_HTML_solu(avaus, c, malli, 0, 0);
      Sulje_HTML_solu(sulku, c, malli, 0);
      // The part is used up before it is checked, so one that is not valid gets a blank cell
      // instead of halting the loop.
      const int osa = seuraava++;
      if (Sarja_Kelpaa(osat[osa]))
        teksti += Osan_Solu(osat[osa], arvot[static_cast<std::size_t>(osa)], sija, avaus, sulku);
      else
        teksti += std::string(avaus) + sulku;
    }
    teksti += "</tr>\r\n";
    Kirjoita_Teksti_Utf8(tiedosto, teksti);
    ++riveja;
  } while (osia_sijoittuu && seuraava < maara);
  return riveja;
}

int Kirjoita_Joukkueen_Jasenet_HTML(int tiedosto, std::int16_t joukkue, const Rivimalli* malli, int rivi,
                                    int sarakkeita) {
  const Kilpailija* t = Kilpailija_Paikassa(joukkue);
  if (t == nullptr || !Sarja_Kelpaa(t->ClassID)) return -2;
  const Sarja& s = sarjat[t->ClassID];
  // 0 means no limit in the loop below.
  const int naytetaan = Sarja_On_Viestin_Sarja(s) ? s.Legs : s.Teamsize;
  std::vector<std::int16_t> jasenet;
  try {
    jasenet.resize(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const int enintaan = Kilpailijoita_Varattu();
  const bool nimittain =
      s.Sporttype_Discipline == ALALAJI_NIMETTY_KOKOONPANO || (s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO) != 0;
  const int maara = nimittain ? Hae_Joukkueen_Jasenet(joukkue, jasenet.data(), enintaan, JARJESTYS_NIMI, false)
                              : Hae_Joukkueen_Jasenet(joukkue, jasenet.data(), enintaan, 0, true);
  if (maara < 1) return -2;
  int summa = 0, kirjoitettu = 0;
  // The limit counts members handed to the writer, not list positions: the team's own record or a
  // free slot in the list does not use up a place.
  for (int i = 0; i < maara && (naytetaan == 0 || kirjoitettu < naytetaan); ++i) {
    const int jasen = jasenet[static_cast<std::size_t>(i)];
    const Kilpailija* j = Kilpailija_Paikassa(jasen);
    if (jasen == joukkue || j == nullptr) continue;
    summa += Kirjoita_Jasenrivi_HTML(tiedosto, jasen, j->ClassID, j->Rank, malli, sarakkeita, 0, rivi);
    ++kirjoitettu;
  }
  return summa;
}
