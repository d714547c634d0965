/*
 * Writes one competitor's row of a heat competition's overall result as HTML, with the extra rows
 * that belong to it. The entry function checks its input, builds the cells column by column from
 * the row template and writes the finished row. A heat column is handed to a helper that makes
 * separate cells for each shown heat and its part classes. After the main row come the line-up of
 * a pair sprint team and the comments on the heats. Competitors and classes are read from shared
 * tables by index, and the return value counts the comments held back.
 */
#include "publish/erarivit_html.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "classes/kommentit.h"
#include "publish/html_rivit.h"
#include "publish/html_solut.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/listaasetukset.h"
#include "racedata/merkisto.h"
#include "racedata/otsikot.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "results/erarivit.h"

namespace {

constexpr int ERIA = 6;
constexpr int KENTTA_NIMI = 99, KENTTA_ERAT = 210, KENTTA_KARSINTASARJA = 227, KENTTA_LUOKKASIJA = 228;
// Part numbers that pick the tags of a heat's value, place and gap cells.
constexpr int OSA_ARVO = 1, OSA_SIJA = 2, OSA_ERO = 3;

// Gives the record only when its class is usable too, so callers may index sarjat with its
// ClassID; otherwise null.
const Kilpailija* Tietue(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID >= 1 && Sarja_Kelpaa(k->ClassID) ? k : nullptr;
}

bool Merkitty(char merkki) { return merkki == 'x' || merkki == 'X'; }

// The value, place and gap parts of one heat item in the column's tags.
class Eran_Osat {
 public:
  Eran_Osat(const Rivimalli* malli, int sarake) : malli_(malli), sarake_(sarake) {
    const Rivimalli::Sarake& s = malli->sarake[sarake];
    optiot_ = s.optiot;
    tyhja_nolla_ = Merkitty(s.merkit[0]);
    viiva_ = Merkitty(s.merkit[1]);
  }
  // The place with a full stop, or with the combined option the gap and the
  // place in parentheses; the gap as a part of its own otherwise.
  void Kolme(const std::string& arvo, const std::string& sija, const std::string& ero) {
    Osa(OSA_ARVO, arvo);
    const bool yhdessa = (optiot_ & SARAKEOPTIO_SIJA_JA_ERO) != 0;
    // For place 3 and gap +1.2 the place option gives "3.", and together with the combined option
    // "+1.2 (3)". A dash or blank gets no full stop.
    if (optiot_ & SARAKEOPTIO_SIJA) {
      if (yhdessa)
        Osa(OSA_SIJA, ero + " (" + sija + ")");
      else
        Osa(OSA_SIJA, sija == "-" || sija.empty() || sija == " " ? sija : sija + ".");
    }
    if ((optiot_ & SARAKEOPTIO_ERO) && !yhdessa) Osa(OSA_ERO, ero);
  }
  // Empty without a result or a real leading time. The subtraction is made in long long, since
  // mixing signed and unsigned would turn a negative gap into a huge number; 61000 against a
  // leader of 60000 gives 1000.
  std::string Ero(std::int32_t tulos, std::uint32_t johtaja, char tarkkuus) const {
    if (tulos < 1 || johtaja < 1 || johtaja >= static_cast<std::uint32_t>(EI_AIKAA)) return "";
    return Ero_Tekstiksi_Plussalla(Rajaa_Aikaan(static_cast<long long>(tulos) - johtaja), tarkkuus, tyhja_nolla_,
                                   viiva_);
  }
  const std::string& Teksti() const { return html_; }

 private:
  void Osa(int osa, const std::string& teksti) {
    char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
    Avaa_Osasolu_HTML(avaus, sarake_, osa, malli_, 0, 0);
    Sulje_Osasolu_HTML(sulku, sarake_, osa, malli_, 0);
    html_ += avaus;
    html_ += teksti;
    html_ += sulku;
  }
  const Rivimalli* malli_;
  int sarake_;
  std::uint8_t optiot_ = 0;
  bool tyhja_nolla_ = false, viiva_ = false;
  std::string html_;
};

// Places below 1 mean none and become the dash that Kolme leaves without a full stop.
std::string Sijana(int sija) { return sija >= 1 ? std::to_string(sija) : "-"; }

std::string Tila(int karsina) {
  char tila[8];
  Tila_Tekstiksi(karsina, tila);
  return tila;
}

// Field 210: the heats shown, each heat's part classes before its own cells.
std::string Eraosat(const Kokonaistulosrivi& r, const std::int16_t* tasot, const Rivimalli* malli, int sarake,
                    char tarkkuus) {
  // tasot is indexed from 1 to 6, so it needs seven entries; one below 1 leaves that heat out
  // entirely.
  Eran_Osat osat(malli, sarake);
  for (int taso = 1; taso <= ERIA; ++taso) {
    if (tasot[taso] < 1) continue;
    const int karsina = Erarivin_Tietue(r, tasot, taso);
    if (karsina < 0) {
      // A shown heat without a record still gets its own parts, filled with blanks.
      osat.Kolme(" ", " ", " ");
      continue;
    }
    const Kilpailija& e = *kilpailijat[karsina];
    std::int16_t osasarjat[ERAN_OSASARJOJA_ENINTAAN];
    const int n = Eran_Osasarjat(e.ClassID, osasarjat);
    // Part classes come first, and one the athlete has no record in still gets its cells.
    for (int i = 0; i < n; ++i) {
      const int m = Urheilija_Osasarjassa(e.ClassID, osasarjat[i], karsina);
      if (m < 0) {
        osat.Kolme(" ", "-", "-");
        continue;
      }
      const Kilpailija& o = *kilpailijat[m];
      // The gap is measured against the leader of the part class, not of the heat.
      osat.Kolme(o.Totaltime > 0 ? Aika_Tekstiksi_Kaksoispistein(o.Totaltime, tarkkuus) : std::string(" "),
                 Sijana(o.Rank), osat.Ero(o.Totaltime, sarjat[osasarjat[i]].Leader, tarkkuus));
    }
    // The order matters: a record with this flag shows neither place nor gap, even if it also
    // carries one of the flags tested next, which show a dash as the place.
    if (e.Flags & TILA_EI_LOPPUTULOSTA)
      osat.Kolme(Tila(karsina), "", "");
    else if (e.Flags & (TILA_RAL | TILA_LAP))
      osat.Kolme(Tila(karsina), "-", "");
    else
      osat.Kolme(Aika_Tekstiksi_Kaksoispistein(e.Totaltime, tarkkuus), Sijana(e.Rank),
                 osat.Ero(e.Totaltime, sarjat[e.ClassID].Leader, tarkkuus));
  }
  return osat.Teksti();
}

// The code of the class the athlete had in the first round, or nothing without a usable record
// there.
std::string Karsintasarja(const Kokonaistulosrivi& r) {
  const Kilpailija* k = Tietue(r.kierros[1].karsina);
  if (k == nullptr) return "";
  char koodi[16];
  Sarjakoodin_Teksti(koodi, sarjat[k->ClassID].Class);
  return Html_Teksti(koodi);
}

// Counts the rows above with the same varattu value, so rivit must start at the first row and be
// in order of result. With the values 5, 7, 5, 5 the last row gets "3.". Equal results still get
// different places.
std::string Luokkasija(const Kokonaistulosrivi* rivit, int rivi) {
  int sija = 1;
  for (int i = 0; i < rivi; ++i)
    if (rivit[i].varattu == rivit[rivi].varattu) ++sija;
  return std::to_string(sija) + ".";
}

// The competitor must exist, as k is used unchecked; the entry function has made sure of it.
std::string Kentan_Arvo(const Rivimalli::Sarake& s, int kilpailija, int sarja, char tarkkuus, int rivinumero) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  char arvo[PITKAN_SARAKEARVON_KOKO] = "";
  const int n = Muotoile_Kentan_Arvo(s.kentta, arvo, kilpailija, sarja, tarkkuus, rivinumero, 1,
                                     Merkitty(s.merkit[0]), Merkitty(s.merkit[1]), k->Totaltime);
  // A negative length gives an empty text, and one beyond the buffer is cut to what fits.
  return std::string(arvo, static_cast<std::size_t>(std::clamp(n, 0, PITKAN_SARAKEARVON_KOKO - 1)));
}

// Text beyond 63 characters is cut. The colspan format used below has 31 fixed characters and at
// most 22 for its two numbers.
void Kirjoita(int tiedosto, const char* muoto, int a, int b = 0) {
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, muoto, a, b);
  Kirjoita_Teksti_Utf8(tiedosto, teksti);
}

// The buffer is one byte longer than the field, so a name that fills the field still has room for
// the terminating zero.
std::string Nimi(const Kilpailija& k) {
  char nimi[sizeof k.Name + 1];
  nimi[Kentta_Tekstiksi(nimi, k.Name, sizeof k.Name)] = '\0';
  return Html_Teksti(nimi);
}

}  // namespace

int Kirjoita_Erakokonaisrivi_HTML(int tiedosto, std::int16_t rivinumero, std::int16_t rivi, std::uint16_t sarja,
                                  const Kokonaistulosrivi* rivit, const Rivimalli* malli, int sarakkeita,
                                  const std::int16_t* tasot, char tarkkuus) {
  // rivi is checked only against zero; the caller must see that rivit reaches that far.
  if (rivit == nullptr || malli == nullptr || tasot == nullptr || rivi < 0 || !Sarja_Kelpaa(sarja)) return 0;
  const Kokonaistulosrivi& r = rivit[rivi];
  const int urheilija = r.urheilija;
  if (Tietue(urheilija) == nullptr) return 0;
  Kirjoita_Rivin_Alku_HTML(tiedosto, rivinumero, urheilija);
  std::string html;
  // Columns end at the template's count or at the first one without a field, whichever comes
  // first.
  const int sarakkeet = std::clamp(malli->sarakkeita, 0, RIVIMALLIN_SARAKKEITA);
  for (int i = 0; i < sarakkeet && malli->sarake[i].kentta >= 1; ++i) {
    // The heat parts are cells of their own: a cell around them would nest.
    if (malli->sarake[i].kentta == KENTTA_ERAT) {
      html += Eraosat(r, tasot, malli, i, tarkkuus);
      continue;
    }
    char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
    Avaa_HTML_solu(avaus, i, malli, 0, 0);
    Sulje_HTML_solu(sulku, i, malli, 0);
    html += avaus;
    switch (malli->sarake[i].kentta) {
      case KENTTA_KARSINTASARJA: html += Karsintasarja(r); break;
      case KENTTA_LUOKKASIJA: html += Luokkasija(rivit, rivi); break;
      default: html += Kentan_Arvo(malli->sarake[i], urheilija, sarja, tarkkuus, rivinumero); break;
    }
    html += sulku;
  }
  html += "</tr>\r\n";
  Kirjoita_Teksti_Utf8(tiedosto, html);

  // The extra rows use the name column as their dividing line; at least 1, so that a template
  // without a name still gives a valid colspan.
  const int nimeen = std::max(Kentan_Sarakenumero(malli, KENTTA_NIMI), 1);
  const Sarja& s = sarjat[sarja];
  if (s.Sporttype_Discipline == ALALAJI_PARISPRINTTI && SPVIESTIVIEJA) {
    Kirjoita_Rivin_Alku_HTML(tiedosto, rivinumero, urheilija);
    std::string kokoonpano = "<td colspan=" + std::to_string(nimeen) + ">" +
                             Html_Teksti(Lue_Otsikko("Kokoonpano", "Kokoonpano")) + "</td>";
    // One cell per leg; a missing runner leaves an empty cell so that later legs keep their
    // position.
    for (int osuus = 1; osuus <= s.Legs; ++osuus) {
      const Kilpailija* j = Tietue(Hae_Osuuden_Juoksija(urheilija, osuus));
      kokoonpano += "<td>" + (j != nullptr ? Nimi(*j) : std::string()) + "</td>";
    }
    // Fills the row to the table's width: with 8 columns, the name in column 3 and 2 legs, 3
    // remain.
    const int loput = sarakkeita - nimeen - s.Legs;
    if (loput > 0) kokoonpano += "<td colspan=" + std::to_string(loput) + "></td>";
    kokoonpano += "</tr>\r\n";
    Kirjoita_Teksti_Utf8(tiedosto, kokoonpano);
  }

  int pidetty = 0;
  for (int taso = 1; taso <= ERIA; ++taso) {
    const int karsina = Erarivin_Tietue(r, tasot, taso);
    if (karsina < 0 || (kilpailijat[karsina]->Flags & TILA_KOMMENTTI) == 0) continue;
    // In this mode comments are counted for the caller and not written.
    if (varoitukset == 1) {
      ++pidetty;
      continue;
    }
    char osio[32];
    // Checked before the row is opened, so that a missing key leaves no unfinished row behind.
    if (Muodosta_Kommenttiavain(osio, kilpailijat[karsina]->ClassID, karsina) <= 0) continue;
    Kirjoita_Rivin_Alku_HTML(tiedosto, rivinumero, urheilija);
    Kirjoita(tiedosto, "<td colspan=%d></td><td colspan=%d>", nimeen, std::max(sarakkeita - nimeen, 1));
    Kirjoita_Kommentti_Html(tiedosto, osio);
    Kirjoita_Teksti_Utf8(tiedosto, "</td></tr>\r\n");
  }
  return pidetty;
}
