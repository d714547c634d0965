/*
 * Writes the rows of the members who bring points to a team, below the team's own row. The members
 * are chosen first, in rank order and within the quota of each class, and the rows are written in
 * a second loop, so running out of memory during the choice leaves the file untouched. Each row is
 * built by Jasenen_Solut, which takes the placing points from Sijapisteet and the result from
 * Tulos. A comment row may follow a member, and those rows are what the caller gets counted.
 */
#include "publish/pistejasenet_html.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "competitors/jasenrivit.h"
#include "publish/html_rivit.h"
#include "publish/html_solut.h"
#include "publish/osallistujat.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/matkat.h"
#include "racedata/merkisto.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "results/tulosrivit.h"
#include "splits/sakot.h"

namespace {

constexpr int KENTTA_SIJAPISTEET = 22, KENTTA_PISTEET_200 = 200, KENTTA_NUMERO = 97, KENTTA_NIMI = 99,
              KENTTA_SEURA = 102, KENTTA_SIJA = 110, KENTTA_TULOS = 105, KENTTA_PISTEET = 111, KENTTA_TULOS_203 = 203;
constexpr int JARJESTYS_SIJA = 17;  // member order of Hae_Joukkueen_Jasenet: by rank

// Text that does not fit is cut to 63 characters, because snprintf returns the full length it
// wanted, not what it stored.
std::string Muotoiltu(const char* muoto, auto... arvot) {
  char t[64];
  const int n = std::snprintf(t, sizeof t, muoto, arvot...);
  return n > 0 ? std::string(t, static_cast<std::size_t>(std::min<int>(n, sizeof t - 1))) : std::string();
}

std::string Sijapisteet(const Kilpailija& k) {
  // Written as a negated test so that a value that is not a number is also shown as a blank.
  if (!(k.Rankpoints > 0)) return " ";
  // The cast drops the decimals: 12.75 shows as "12" here and as "12.75" below.
  if (Pisteetkokonaislukuina) return Muotoiltu("%d", static_cast<int>(k.Rankpoints));
  return Muotoiltu("%.2f", static_cast<double>(k.Rankpoints));
}

// The result by the member's class, with its rank and what the class adds.
std::string Tulos(int jasen, const Kilpailija& k) {
  // Without a rank there is no number to show: a member with a final result gets an empty cell,
  // the others their status code.
  if (k.Rank < 1) {
    if (On_Lopputulos(jasen)) return "";
    char tila[8];
    Tila_Tekstiksi(jasen, tila);
    return tila;
  }
  const Sarja& s = sarjat[k.ClassID];
  std::string tulos;
  if (Sarja_Ajan_Mukaan(s))
    tulos = Aika_Tekstiksi(k.Totaltime, Sarjan_Tulostustarkkuus(s));
  else if (s.BestSeqFields_First == JARJESTYSKENTTA_PISTEET)
    tulos = (s.LiputA & SARJA_A_KOKONAISLUVUT) ? Muotoiltu("%2d", static_cast<int>(k.Points))
                                               : Muotoiltu("%.3f", static_cast<double>(k.Points));
  else
    tulos = Muotoiltu("%.2f", k.Totaltime / 100.0);
  // Such a member gets rank and penalties, for example "12:34.5 ( 3.) " followed by the breakdown;
  // a breakdown of zero or negative length is dropped.
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
    char sakot[SAKKOERITTELY_ENINTAAN + 1] = "";
    if (Sakkoerittely(&k, sakot, MAALIMATKA, 1) <= 0) sakot[0] = '\0';
    return tulos + Muotoiltu(" (%2d.) ", k.Rank) + Html_Teksti(sakot);
  }
  // Time points take the place of the rank in the brackets; the full stop tells them apart, "(45)"
  // being points and "( 3.)" a rank.
  if (k.Timepoints > 0) return tulos + Muotoiltu(" (%.0f)", static_cast<double>(k.Timepoints));
  return tulos + Muotoiltu(" (%2d.)", k.Rank);
}

// The cells of one member's row by the layout, padded to the table's width.
std::string Jasenen_Solut(int jasen, const Kilpailija& k, int lihavoitu, int otsikko, const Rivimalli& malli,
                          int sarakkeita) {
  std::string rivi;
  // Several field numbers show the same value here. The flags let the first such column carry it
  // and leave the later ones empty, so a layout with both 105 and 203 shows the result once.
  bool pisteet_kirjoitettu = false, tulos_kirjoitettu = false;
  int soluja = 0;
  char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
  // The first column with a field number below 1 ends the layout, even when sarakkeita is larger.
  for (int i = 0; i < malli.sarakkeita && i < RIVIMALLIN_SARAKKEITA && malli.sarake[i].kentta >= 1; ++i) {
    const int kentta = malli.sarake[i].kentta;
    std::string sisalto;
    switch (kentta) {
      case KENTTA_SIJAPISTEET:
      case KENTTA_PISTEET_200:
        if (!pisteet_kirjoitettu) sisalto = Sijapisteet(k);
        pisteet_kirjoitettu = true;
        break;
      case KENTTA_NUMERO: sisalto = Muotoiltu("%d", k.Bib); break;
      case KENTTA_NIMI: sisalto = Html_Teksti(Kentan_Teksti(k.Name, sizeof k.Name).c_str()); break;
      case KENTTA_SEURA: sisalto = Html_Teksti(Kentan_Teksti(k.Clubname, sizeof k.Clubname).c_str()); break;
      case KENTTA_SIJA:
        sisalto = Html_Teksti(Kentan_Teksti(sarjat[k.ClassID].Class, sizeof sarjat[k.ClassID].Class).c_str());
        break;
      case KENTTA_TULOS:
      case KENTTA_PISTEET:
      case KENTTA_TULOS_203:
        if (!tulos_kirjoitettu) sisalto = Tulos(jasen, k);
        tulos_kirjoitettu = true;
        break;
      default: break;
    }
    Avaa_HTML_solu(avaus, i, &malli, lihavoitu, otsikko);
    Sulje_HTML_solu(sulku, i, &malli, otsikko);
    rivi += avaus;
    rivi += sisalto;
    rivi += sulku;
    // An appended column is a span inside the cell before it.
    if (malli.sarake[i].tasaus != 'A') ++soluja;
  }
  // With sarakkeita 8 and five cells written, three empty cells follow to keep the table even.
  for (; soluja < sarakkeita; ++soluja) rivi += "<td></td>";
  rivi += "</tr>\r\n";
  return rivi;
}

}  // namespace

int Kirjoita_Joukkueen_Pistejasenet_HTML(int tiedosto, int joukkue, int lihavoitu, int otsikko, const Rivimalli* malli,
                                         int sarakkeita, int rivi) {
  if (malli == nullptr || Kilpailija_Paikassa(joukkue) == nullptr) return 0;
  std::vector<std::int16_t> jasenet;
  std::vector<int> valitut;
  const int paikkoja = Kilpailijoita_Varattu();
  try {
    jasenet.assign(static_cast<std::size_t>(paikkoja) + 1, -1);
    Jasenkiintiot kiintiot(pisteasetukset.kpl);
    // Rank order matters, as the quota below goes to those who come first.
    const int maara = Hae_Joukkueen_Jasenet(joukkue, jasenet.data(), paikkoja, JARJESTYS_SIJA, false);
    for (int i = 0; i < maara; ++i) {
      const int jasen = jasenet[static_cast<std::size_t>(i)];
      const Kilpailija* k = Kilpailija_Paikassa(jasen);
      // The team's own record may be in the list and is no member; the class must be valid because
      // Tulos indexes sarjat with it.
      if (jasen == joukkue || k == nullptr || !Sarja_Kelpaa(k->ClassID)) continue;
      if (k->Rankpoints < 0.1f && k->Timepoints < 0.01f) continue;
      // The quota is asked last, so that members dropped above do not use up a place of their
      // class.
      if (!kiintiot.Ota(k->ClassID)) continue;
      valitut.push_back(jasen);
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // The comment row leaves the columns before the name empty, so the comment lines up with the
  // names.
  const int etusarakkeita = Kentan_Sarakenumero(malli, KENTTA_NIMI);
  int kommentteja = 0;
  for (const int jasen : valitut) {
    const Kilpailija& k = *kilpailijat[jasen];
    Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, jasen);
    Kirjoita_Teksti_Utf8(tiedosto, Jasenen_Solut(jasen, k, lihavoitu, otsikko, *malli, sarakkeita));
    // A result of 1 means the comment went to the warnings block, so no row is counted.
    if ((k.Flags & TILA_KOMMENTTI) &&
        Kirjoita_Kommenttirivi_HTML(tiedosto, jasen, sarakkeita, etusarakkeita, rivi) == 0)
      ++kommentteja;
  }
  return kommentteja;
}
