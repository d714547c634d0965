/*
 * Writes the HTML table rows of teams and pairs: heading rows, class rows and one block of rows
 * per team with its members beside it. Rakenna_Joukkuerivin_Sarakkeet must run first, because it
 * places the team layout's columns into the grid of the Joukkuetaulu and sets its row range and
 * width. The heading writer and Kirjoita_Lohko then walk that same grid, left to right and row by
 * row, so their cells line up; a change to one walk needs the same change in the other. Member
 * columns come from the second layout and follow the team columns on each row.
 */
#include "publish/joukkuerivit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "racedata/listaasetukset.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_solut.h"
#include "publish/osallistujat.h"
#include "publish/sarakearvot.h"
#include "publish/valiaikasarakkeet.h"
#include "publish/viestirivit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sarjan_parhaat.h"
#include "results/tulostesarakkeet.h"
#include "splits/valiaikahaut.h"

namespace {

constexpr int KENTTA_SAKOT = 23;
constexpr int KENTTA_INFO = 30;
constexpr int KENTTA_SEURA = 102;
constexpr int KENTTA_ERO = 200;
constexpr int KENTTA_VALIAJAT = 204;
constexpr int KENTTA_VAIHDOT = 211;
constexpr int KENTTA_LOGO = 226;

// A block has more rows than the grid when the team has many members, so the row number is checked
// before the grid is read.
bool Rivi_Kelpaa(int g) { return g >= 0 && g < JOUKKUERUUDUKON_RIVEJA; }

// The layout column that shows the field, in the grid row when one does.
int Kentan_Sarake(const Rivimalli& malli, int kentta, int rivi) {
  // Fallback for fields such as penalties and logo, which the grid repeats in each row although
  // the layout gives them one row.
  int muu = -1;
  for (int c = 0; c < malli.sarakkeita && c < RIVIMALLIN_SARAKKEITA; ++c) {
    if (malli.sarake[c].kentta != kentta) continue;
    if (malli.sarake[c].rivi == rivi) return c;
    if (muu < 0) muu = c;
  }
  return muu;
}

// The first free place of the grid row from the position on; -1 none.
int Vapaa_Paikka(const std::int16_t* rivi, int alku) {
  // Place 0 is never given out, so a positive result means success. With position 2 asked for and
  // places 2 and 3 taken, the result is 4.
  for (int p = std::max(alku, 1); p < JOUKKUERUUDUKON_PAIKKOJA; ++p)
    if (rivi[p] == RUUTU_TYHJA) return p;
  return -1;
}

bool Kelvollinen_Kilpailija(int karsina) { return karsina >= 0 && Kilpailija_Paikassa(karsina) != nullptr; }

const char* Tyhja_Arvo(const Rivimalli::Sarake& s) { return s.merkit[1] == 'x' ? "-" : " "; }

// The column's value of the competitor as page text.
std::string Sarakkeen_Arvo(const Rivimalli::Sarake& s, int kilpailija, int sarja, int tarkkuus, int sija) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  // A missing record and an empty value look the same on the page: a dash or a space, by the
  // column's setting.
  if (k == nullptr) return Tyhja_Arvo(s);
  char arvo[PITKAN_SARAKEARVON_KOKO] = "";
  const int n = Muotoile_Kentan_Arvo(s.kentta, arvo, kilpailija, sarja, static_cast<char>(tarkkuus), sija, 1,
                                     s.merkit[0] == 'x', s.merkit[1] == 'x', k->Totaltime);
  return n > 0 ? std::string(arvo, static_cast<std::size_t>(n)) : Tyhja_Arvo(s);
}

std::string Solun_Avaus(const Rivimalli& malli, int sarake, int lihavoitu) {
  char tagi[HTML_SOLUN_KOKO];
  Avaa_HTML_solu(tagi, sarake, &malli, lihavoitu, 0);
  return tagi;
}
std::string Solun_Sulku(const Rivimalli& malli, int sarake) {
  char tagi[HTML_SOLUN_KOKO];
  Sulje_HTML_solu(tagi, sarake, &malli, 0);
  return tagi;
}
std::string Osasolu(const Rivimalli& malli, int sarake, int osa, const std::string& teksti) {
  char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
  Avaa_Osasolu_HTML(avaus, sarake, osa, &malli, 0, 0);
  Sulje_Osasolu_HTML(sulku, sarake, osa, &malli, 0);
  return avaus + teksti + sulku;
}

std::string Tyhjat_Solut(int n, const char* tagi) {
  // Nothing for zero or less, so callers may pass a difference; 3 gives one cell with colspan 3.
  if (n < 1) return "";
  if (n == 1) return std::string("<") + tagi + "></" + tagi + ">\r\n";
  return "<" + std::string(tagi) + " colspan='" + std::to_string(n) + "'></" + tagi + ">\r\n";
}

// The logo cell's text: the nation's flag, the team's logo, else the nation.
std::string Logon_Teksti(int joukkue) {
  const Kilpailija* k = Kilpailija_Paikassa(joukkue);
  if (k == nullptr) return "";
  char maa[sizeof k->Nation + 1];
  maa[Kentta_Tekstiksi(maa, k->Nation, sizeof k->Nation)] = '\0';
  char puskuri[PITKAN_SARAKEARVON_KOKO] = "";
  // With flags on the logo is not tried, even if no flag is found; either failure ends in the
  // escaped nation text.
  if (flags) {
    if (Kirjoita_Lippukuva(puskuri, maa) > 0) return puskuri;
  } else if (logos) {
    if (Hae_Logo(puskuri, joukkue) > 0) return puskuri;
  }
  return Html_Teksti(maa);
}

bool Kilpailijalla_Kommentti(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && (k->Flags & TILA_KOMMENTTI);
}

// What the block of one team or pair is written from.
struct Lohko {
  int joukkue;  // the team record or the pair's representative
  int sarja;
  int sija;
  // Borrowed from the caller, jasenia entries long; a null array goes with a count of 0.
  const std::int16_t* jasenet;
  int jasenia;
  bool pari;
};

// The changeover column of a team: the team's result in the grid row whose
// number is the member count, otherwise the time so far after member m with
// the position at that split.
std::string Vaihtosolut(const Rivimalli& malli, int sarake, const Lohko& l, const Joukkuetaulu& t, int g, int m) {
  const Rivimalli::Sarake& s = malli.sarake[sarake];
  const Kilpailija* jk = Kilpailija_Paikassa(l.joukkue);
  const char tarkkuus = static_cast<char>(t.tarkkuus);
  std::int32_t aika = 0, paras = 0;
  int sija = 0;
  if (g == l.jasenia) {
    aika = jk->Totaltime;
    sija = l.sija;
    paras = static_cast<std::int32_t>(sarjat[l.sarja].Leader);
  } else {
    std::int32_t matka = 0;
    // Summed in a wide type and cut to the range of a time only at the end, so the sum itself does
    // not overflow.
    long long summa = 0;
    bool osuuksia = false;
    for (int i = 0; i <= m && i < l.jasenia; ++i) {
      const Kilpailija* j = Kilpailija_Paikassa(l.jasenet[i]);
      if (j == nullptr || (j->Flags & TILA_EI_LOPPUTULOSTA) || j->Totaltime < 1) continue;
      summa += j->Totaltime;
      if (j->Legno > 0 && Sarja_Kelpaa(j->ClassID)) {
        matka += static_cast<std::int32_t>(sarjat[j->ClassID].Distance);
        osuuksia = true;
      }
    }
    aika = Rajaa_Aikaan(summa);
    // The split is found by distance, so without any leg of a known class no position is sought.
    // With leg times 600 and 650 and m = 1, aika is 1250 and matka the sum of the two class
    // distances.
    if (osuuksia && aika > 0) sija = Sija_Valiajalla(l.joukkue, l.sarja, aika, matka, &paras);
  }
  char teksti[32] = "";
  if (aika > 0) Aika_Tekstiksi_Kaksoispistein(teksti, aika, tarkkuus);
  std::string solut = Osasolu(malli, sarake, 1, teksti) + "\r\n";
  char ero[SARAKEARVON_KOKO] = "";
  if (aika > 0 && paras > 0) Ero_Tekstiksi(l.sarja, l.joukkue, paras, aika, ero, 1, sija, tarkkuus);
  const std::string eroteksti = ero[0] != '\0' ? std::string(ero) : Tyhja_Arvo(s);
  // Part 2 holds the position, or the gap with the position in brackets; in the latter case part 3
  // is left out. The heading row and the places reserved in the grid follow the same rule.
  if (s.optiot & SARAKEOPTIO_SIJA) {
    const std::string sijateksti = sija > 0 ? std::to_string(sija) : std::string();
    if (s.optiot & SARAKEOPTIO_SIJA_JA_ERO)
      solut += Osasolu(malli, sarake, 2, eroteksti + "(" + sijateksti + ")");
    else
      solut += Osasolu(malli, sarake, 2, sijateksti + ".");
  }
  if ((s.optiot & SARAKEOPTIO_ERO) && !(s.optiot & SARAKEOPTIO_SIJA_JA_ERO))
    solut += Osasolu(malli, sarake, 3, eroteksti);
  return solut;
}

// Writes one table row for each member or grid row, whichever are more, plus comment rows, and
// returns the sum of what the comment row writer returned.
int Kirjoita_Lohko(int tiedosto, const Lohko& l, int rivi, Joukkuetaulu* t, int kokonaissarakkeita) {
  const Kilpailija* jk = Kilpailija_Paikassa(l.joukkue);
  if (jk == nullptr || t == nullptr) return 0;
  const Rivimalli& jm = t->joukkuemalli;
  const Rivimalli& vm = t->jasenmalli;
  const int tc = t->joukkuesarakkeita;
  const int ruuturiveja = t->viimeinen_rivi - t->ensimmainen_rivi + 1;
  bool logo = false;
  // The logo is looked for beforehand because its cell spans the block, and the blank cells and
  // comment rows must then be one column narrower.
  for (int g = t->ensimmainen_rivi; g <= t->viimeinen_rivi; ++g)
    for (int p = 1; p <= tc && Rivi_Kelpaa(g) && p < JOUKKUERUUDUKON_PAIKKOJA; ++p)
      if (t->ruudukko[g][p] == KENTTA_LOGO) logo = true;
  const int logosarake = logo ? 1 : 0;
  // The logo cell is opened on the first row, so its height must be known in advance, comment rows
  // included. Two grid rows, four members and one commented member give 4 + 1 = 5 when varoitukset
  // is off. Too small a value would let the last rows slide into the logo column.
  int korkeus = std::max(ruuturiveja, l.jasenia);
  if (!varoitukset) {
    for (int i = 0; i < l.jasenia; ++i) korkeus += Kilpailijalla_Kommentti(l.jasenet[i]) ? 1 : 0;
    korkeus += Kilpailijalla_Kommentti(l.joukkue) ? 1 : 0;
  }
  const int nimisolu = Kentan_Sarakenumero(&vm, KENTTA_NAME);
  int kommentteja = 0;
  int sakot = 0;
  int kommenttipaikka = 0;
  for (int k = 0; k < l.jasenia || t->ensimmainen_rivi + k <= t->viimeinen_rivi; ++k) {
    const int g = t->ensimmainen_rivi + k;
    const int m = k < l.jasenia ? l.jasenet[k] : -1;
    const Kilpailija* jasen = Kelvollinen_Kilpailija(m) ? Kilpailija_Paikassa(m) : nullptr;
    // A running total: the penalty field stands in each grid row, so members with 1, 0 and 2
    // penalties show 1, 1 and 3.
    if (jasen != nullptr) sakot += jasen->Penalties_got;
    Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, l.joukkue);
    std::string teksti = "\r\n";
    bool solu = false;
    for (int p = 1; p <= tc && Rivi_Kelpaa(g) && p < JOUKKUERUUDUKON_PAIKKOJA; ++p) {
      const int kentta = t->ruudukko[g][p];
      if (kentta <= 0) continue;
      const int c = Kentan_Sarake(jm, kentta, g);
      if (c < 0) continue;
      if (kentta == KENTTA_LOGO) {
        if (k == 0)
          teksti += "<td rowspan='" + std::to_string(korkeus) + "'>" + Logon_Teksti(l.joukkue) + "</td>\r\n";
        continue;
      }
      if (!solu) {
        int tyhjia = 0;
        // Blank cells up to the first field. With the logo in place 1 and the first field in place
        // 4, two cells are needed, since the logo's rowspan already covers its own place.
        for (int q = 1; q < p; ++q) tyhjia += t->ruudukko[g][q] != KENTTA_LOGO ? 1 : 0;
        teksti += Tyhjat_Solut(tyhjia, "td");
        solu = true;
      }
      if (kentta == KENTTA_VAIHDOT) {
        teksti += Vaihtosolut(jm, c, l, *t, g, k);
        continue;
      }
      char avaus[HTML_SOLUN_KOKO + 32];
      Avaa_HTML_solu(avaus, c, &jm, 0, 0);
      // The cell stretches over the empty places to its right. A field in place 2 with 3 and 4
      // empty gets colspan 3, and p then skips to the place after them.
      int leveys = 1;
      while (p + leveys <= tc && p + leveys < JOUKKUERUUDUKON_PAIKKOJA && t->ruudukko[g][p + leveys] == RUUTU_TYHJA)
        ++leveys;
      if (leveys > 1) Lisaa_Colspan(avaus, sizeof avaus, leveys);
      std::string arvo;
      const Rivimalli::Sarake& s = jm.sarake[c];
      if (kentta == KENTTA_SAKOT) {
        arvo = std::to_string(sakot);
      } else if (l.pari && kentta == KENTTA_VALIAJAT) {
        char valiajat[PITKAN_SARAKEARVON_KOKO] = "";
        const int n = Valiaikasolut_Html(valiajat, sizeof valiajat, l.joukkue, l.sarja, t->tarkkuus,
                                         s.optiot & SARAKEOPTIO_SIJA);
        arvo = n > 0 ? std::string(valiajat, static_cast<std::size_t>(n)) : Tyhja_Arvo(s);
      } else {
        // Remembers where the first of these texts stands, for indenting the team's comment row
        // after the loop.
        if ((kentta == KENTTA_INFO || kentta == KENTTA_NAME || kentta == KENTTA_SEURA) && kommenttipaikka == 0)
          kommenttipaikka = p;
        arvo = Sarakkeen_Arvo(s, l.joukkue, l.sarja, t->tarkkuus, l.sija);
      }
      teksti += avaus + arvo + Solun_Sulku(jm, c) + "\r\n";
      p += leveys - 1;
    }
    // No team field on this row, for example a member row beyond the grid: one blank cell holds
    // the width.
    if (!solu) teksti += Tyhjat_Solut(tc - logosarake, "td");
    // The member's cells, one per column that is not appended; a row
    // without a member keeps the same cells empty.
    for (int c = 0; c < vm.sarakkeita && c < RIVIMALLIN_SARAKKEITA; ++c) {
      const Rivimalli::Sarake& s = vm.sarake[c];
      if (jasen == nullptr) {
        // Pairs keep the styled cell tags of each column; teams get plain cells, and columns
        // marked A get none because they share an earlier cell.
        if (l.pari)
          teksti += Solun_Avaus(vm, c, 0) + Solun_Sulku(vm, c);
        else if (s.tasaus != 'A')
          teksti += "<td></td>";
        continue;
      }
      std::string arvo;
      if (s.kentta == KENTTA_ERO) {
        std::int16_t kuka = -1;
        // The member's gap is measured in the member's own class, not against the team's leader.
        const std::int32_t paras = Sarjan_Paras_Aika(jasen->ClassID, &kuka);
        char ero[SARAKEARVON_KOKO] = "";
        if (paras > 0 && jasen->Totaltime > 0)
          Ero_Tekstiksi(jasen->ClassID, m, paras, jasen->Totaltime, ero, 1, jasen->Rank, t->tarkkuus);
        arvo = ero[0] != '\0' ? std::string(ero) : Tyhja_Arvo(s);
      } else if (s.kentta == KENTTA_LOGO) {
        arvo = "";
      } else {
        arvo = Sarakkeen_Arvo(s, m, jasen->ClassID, t->tarkkuus, jasen->Rank);
      }
      teksti += Solun_Avaus(vm, c, s.lihavoitu == 'B') + arvo + Solun_Sulku(vm, c);
    }
    teksti += "</tr>\r\n";
    Kirjoita_Teksti_Utf8(tiedosto, teksti);
    if (jasen != nullptr && (jasen->Flags & TILA_KOMMENTTI)) {
      // The logo cell's rowspan covers the comment rows too.
      const int etu = (nimisolu >= 0 ? tc + nimisolu : tc) - logosarake;
      kommentteja += Kirjoita_Kommenttirivi_HTML(tiedosto, m, kokonaissarakkeita - logosarake, etu, rivi);
    }
  }
  if (jk->Flags & TILA_KOMMENTTI) {
    const int etu = std::max(kommenttipaikka, 1) - logosarake;
    kommentteja += Kirjoita_Kommenttirivi_HTML(tiedosto, l.joukkue, kokonaissarakkeita - logosarake, etu, rivi);
  }
  return kommentteja;
}

}  // namespace

int Rakenna_Joukkuerivin_Sarakkeet(Joukkuetaulu* taulu) {
  if (taulu == nullptr) return -2;
  const Rivimalli& malli = taulu->joukkuemalli;
  int pienin = JOUKKUERUUDUKON_RIVEJA, suurin = -1;
  for (int c = 0; c < malli.sarakkeita && c < RIVIMALLIN_SARAKKEITA; ++c) {
    if (malli.sarake[c].kentta < 1) continue;
    pienin = std::min<int>(pienin, malli.sarake[c].rivi);
    suurin = std::max<int>(suurin, malli.sarake[c].rivi);
  }
  for (auto& r : taulu->ruudukko)
    for (auto& p : r) p = RUUTU_TYHJA;
  taulu->joukkuesarakkeita = 0;
  // A row number outside the grid rejects the whole layout. The empty range 0 to -1 left behind
  // makes the loops over grid rows run zero times.
  if (suurin < 0 || suurin >= JOUKKUERUUDUKON_RIVEJA || pienin < 0) {
    taulu->ensimmainen_rivi = 0;
    taulu->viimeinen_rivi = -1;
    return -2;
  }
  taulu->ensimmainen_rivi = pienin;
  taulu->viimeinen_rivi = suurin;
  // Columns are placed row by row and in layout order within a row, so the earlier column gets the
  // place it asks for: two columns both at position 1 land in places 1 and 2.
  for (int r = 0; r < JOUKKUERUUDUKON_RIVEJA; ++r) {
    for (int c = 0; c < malli.sarakkeita && c < RIVIMALLIN_SARAKKEITA; ++c) {
      const Rivimalli::Sarake& s = malli.sarake[c];
      if (s.rivi != r || s.kentta < 1) continue;
      const auto kentta = static_cast<std::int16_t>(s.kentta);
      // These go into the whole grid, also below the last row used, because members beyond that
      // row still need the penalty sum and the logo's place kept.
      if (kentta == KENTTA_SAKOT || kentta == KENTTA_LOGO) {
        for (auto& rr : taulu->ruudukko) {
          const int p = Vapaa_Paikka(rr, s.sijainti);
          if (p > 0) rr[p] = kentta;
        }
      } else if (s.tasaus == 'A') {
        continue;
      } else {
        const int p = Vapaa_Paikka(taulu->ruudukko[r], s.sijainti);
        // A row without room drops the column, from the headings as well as from the blocks.
        if (p < 0) continue;
        taulu->ruudukko[r][p] = kentta;
        if (kentta == KENTTA_VAIHDOT) {
          // The position and gap parts take the places beside the time.
          int osia = 0;
          // A part shown under the time needs no place. Position and gap beside it make osia 2, so
          // a changeover at place 3 reserves 4 and 5, and later columns cannot take them.
          if ((s.optiot & SARAKEOPTIO_SIJA) && !(s.optiot & SARAKEOPTIO_SIJA_ALLE)) ++osia;
          if ((s.optiot & SARAKEOPTIO_ERO) && !(s.optiot & (SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_ERO_ALLE))) ++osia;
          for (int q = p + 1; q <= p + osia && q < JOUKKUERUUDUKON_PAIKKOJA; ++q)
            if (taulu->ruudukko[r][q] == RUUTU_TYHJA) taulu->ruudukko[r][q] = RUUTU_VARATTU;
        }
      }
    }
  }
  // The last place used in a row: places left empty between fields stay cells.
  int sarakkeita = 0;
  for (int r = pienin; r <= suurin; ++r)
    for (int p = 1; p < JOUKKUERUUDUKON_PAIKKOJA; ++p)
      if (taulu->ruudukko[r][p] != RUUTU_TYHJA) sarakkeita = std::max(sarakkeita, p);
  taulu->joukkuesarakkeita = static_cast<std::uint16_t>(sarakkeita);
  return 0;
}

int Kirjoita_Joukkueen_HTML_rivit(int tiedosto, int joukkue, int sija, int rivi, Joukkuetaulu* taulu,
                                  int kokonaissarakkeita) {
  const Kilpailija* k = Kilpailija_Paikassa(joukkue);
  if (k == nullptr || taulu == nullptr) return 0;
  // jasenten_alku is an offset into a longer member array, so the caller sets it for each team
  // before the call.
  const std::int16_t* jasenet = taulu->jasenet != nullptr ? taulu->jasenet + taulu->jasenten_alku : nullptr;
  const Lohko l{joukkue, k->ClassID, sija, jasenet, jasenet != nullptr ? taulu->jasenia : 0, false};
  return Kirjoita_Lohko(tiedosto, l, rivi, taulu, kokonaissarakkeita);
}

int Kirjoita_Parin_HTML_rivit(int tiedosto, int sarja, int edustaja, const std::int16_t* jasenet, int sija, int rivi,
                              Joukkuetaulu* taulu, int kokonaissarakkeita) {
  if (taulu == nullptr || Kilpailija_Paikassa(edustaja) == nullptr) return 0;
  const Lohko l{edustaja, sarja, sija, jasenet, jasenet != nullptr ? taulu->jasenia : 0, true};
  return Kirjoita_Lohko(tiedosto, l, rivi, taulu, kokonaissarakkeita);
}

int Jasensarakkeet(const Rivimalli* malli) {
  int n = 0;
  // Must agree with the empty cells Kirjoita_Lohko writes for a team row without a member. A null
  // layout counts as 0.
  for (int c = 0; malli != nullptr && c < malli->sarakkeita && c < RIVIMALLIN_SARAKKEITA; ++c)
    n += malli->sarake[c].tasaus != 'A' ? 1 : 0;
  return n;
}

namespace {

std::string Sarakkeen_Otsikko_Html(const Rivimalli::Sarake& s) {
  if (s.otsikko[0] != '\0') return Html_Teksti(std::string(s.otsikko, strnlen(s.otsikko, sizeof s.otsikko)).c_str());
  return Html_Teksti(Sarakkeen_Otsikkoteksti(s.kentta));
}

std::string Otsikkosolu(const Rivimalli& malli, int c, const std::string& teksti) {
  char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
  Avaa_HTML_solu(avaus, c, &malli, 1, 1);
  Sulje_HTML_solu(sulku, c, &malli, 1);
  return avaus + teksti + sulku;
}

}  // namespace

int Kirjoita_HTML_Otsikkorivi(int tiedosto, const Joukkuetaulu* taulu) {
  if (taulu == nullptr) return 0;
  const Rivimalli& jm = taulu->joukkuemalli;
  const Rivimalli& vm = taulu->jasenmalli;
  const int tc = taulu->joukkuesarakkeita;
  bool logo = false;
  std::string teksti;
  for (int g = taulu->ensimmainen_rivi; g <= taulu->viimeinen_rivi && Rivi_Kelpaa(g); ++g) {
    const bool ensimmainen = g == taulu->ensimmainen_rivi;
    teksti += "<tr class='SARJA'>\r\n";
    bool solu = false;
    for (int p = 1; p <= tc && p < JOUKKUERUUDUKON_PAIKKOJA; ++p) {
      const int kentta = taulu->ruudukko[g][p];
      if (kentta <= 0) continue;
      const int c = Kentan_Sarake(jm, kentta, g);
      if (c < 0) continue;
      if (kentta == KENTTA_LOGO) {
        if (!logo) {
          // Written once with a rowspan over the heading rows, so later rows count one column less
          // when filled with blanks.
          teksti += "<th rowspan='" + std::to_string(taulu->viimeinen_rivi - taulu->ensimmainen_rivi + 1) +
                    "' class='paita'>Logo</th>\r\n";
          logo = true;
        }
        continue;
      }
      if (!solu) {
        int tyhjia = 0;
        for (int q = 1; q < p; ++q) tyhjia += taulu->ruudukko[g][q] != KENTTA_LOGO ? 1 : 0;
        teksti += Tyhjat_Solut(tyhjia, "th");
        solu = true;
      }
      const Rivimalli::Sarake& s = jm.sarake[c];
      if (kentta == KENTTA_VAIHDOT) {
        char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
        auto osa = [&](int n, const std::string& sisalto) {
          Avaa_Osasolu_HTML(avaus, c, n, &jm, 1, 1);
          Sulje_Osasolu_HTML(sulku, c, n, &jm, 1);
          teksti += avaus + sisalto + sulku;
        };
        // The position and gap captions appear in the first two heading rows, the changeover
        // caption in the first only; further rows get blank cells to keep the columns.
        const bool alku = g <= taulu->ensimmainen_rivi + 1;
        osa(1, ensimmainen ? Html_Teksti(Lue_Otsikko("Vaihto", "Vaihto")) : " ");
        const std::string ero = Html_Teksti(Lue_Otsikko("Ero", "Ero"));
        if (s.optiot & SARAKEOPTIO_SIJA) {
          const std::string sija = Html_Teksti(Lue_Otsikko("Sija", "Sija"));
          osa(2, !alku ? " " : (s.optiot & SARAKEOPTIO_SIJA_JA_ERO) ? ero + "(" + sija + ")" : sija);
        }
        if ((s.optiot & SARAKEOPTIO_ERO) && !(s.optiot & SARAKEOPTIO_SIJA_JA_ERO)) osa(3, alku ? ero : " ");
        teksti += "\r\n";
        continue;
      }
      char avaus[HTML_SOLUN_KOKO + 32], sulku[HTML_SOLUN_KOKO];
      Avaa_HTML_solu(avaus, c, &jm, 1, 1);
      int leveys = 1;
      while (p + leveys <= tc && p + leveys < JOUKKUERUUDUKON_PAIKKOJA &&
             taulu->ruudukko[g][p + leveys] == RUUTU_TYHJA)
        ++leveys;
      if (leveys > 1) Lisaa_Colspan(avaus, sizeof avaus, leveys);
      Sulje_HTML_solu(sulku, c, &jm, 1);
      // The penalty field repeats in each grid row, so its caption is limited to the first.
      const std::string nimi =
          kentta == KENTTA_SAKOT ? (ensimmainen ? Html_Teksti(Lue_Otsikko("Sakot", "Sakot")) : " ")
                                 : Sarakkeen_Otsikko_Html(s);
      teksti += avaus + nimi + sulku + "\r\n";
      p += leveys - 1;
    }
    if (!solu) teksti += Tyhjat_Solut(tc - (logo ? 1 : 0), "th");
    for (int c = 0; c < vm.sarakkeita && c < RIVIMALLIN_SARAKKEITA; ++c) {
      // Member captions stand in the first heading row; the rows below get empty cells, except for
      // appended columns.
      if (ensimmainen)
        teksti += Otsikkosolu(vm, c, Sarakkeen_Otsikko_Html(vm.sarake[c])) + "\r\n";
      else if (vm.sarake[c].tasaus != 'A')
        teksti += "<th></th>\r\n";
    }
    teksti += "</tr>\r\n";
  }
  Kirjoita_Teksti_Utf8(tiedosto, teksti);
  return 0;
}

int Kirjoita_HTML_Sarjarivi(int tiedosto, int sarja, int kokonaissarakkeita, int jasensarakkeita,
                            const char* lisateksti) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return kokonaissarakkeita;
  // An empty cell first, where the logo column stands; a team section of a
  // single column gets the anchor in that cell alone.
  const int etu = kokonaissarakkeita - jasensarakkeita - 1;
  char alku[96];
  // With 9 columns in all and 4 for members, etu is 4 and the cells cover 1 + 4 + 4. With 5 and 4
  // it is 0 and the first cell serves alone.
  if (etu >= 1)
    std::snprintf(alku, sizeof alku, "<tr class='SARJA'><td></td><td colspan='%d'>", etu);
  else
    std::snprintf(alku, sizeof alku, "<tr class='SARJA'><td>");
  // The row goes out in pieces because the anchor writer puts its text straight into the file,
  // between the opening and closing of this cell.
  Kirjoita_Teksti_Utf8(tiedosto, alku);
  Kirjoita_Sarjan_Ankkuri(tiedosto, sarja);
  std::snprintf(alku, sizeof alku, "</td><td colspan='%d'>", jasensarakkeita);
  std::string rivi = alku + Sarjan_Otsikkoteksti_Html(sarja, nullptr);
  if (lisateksti != nullptr) rivi += ", " + Html_Teksti(lisateksti);
  Kirjoita_Teksti_Utf8(tiedosto, rivi + "</td></tr>\r\n");
  const std::string kommentti = Sarjan_Kommentti_Html(sarja);
  if (!kommentti.empty()) {
    if (etu >= 1)
      std::snprintf(alku, sizeof alku, "<tr class='MAINOS'><td></td><td colspan='%d'></td><td colspan='%d'>", etu,
                    jasensarakkeita);
    else
      std::snprintf(alku, sizeof alku, "<tr class='MAINOS'><td></td><td colspan='%d'>", jasensarakkeita);
    Kirjoita_Teksti_Utf8(tiedosto, alku + kommentti + "</td></tr>\r\n");
  }
  return kokonaissarakkeita;
}
