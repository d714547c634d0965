/*
 * Writes results and start lists as HTML in two forms. The table form builds a row from the
 * columns of a line layout: Kirjoita_Tulosrivi_HTML and Kirjoita_Jasenrivi_HTML start the row,
 * Kirjoita_Solut fills its cells, and a comment row or an extra row may follow. The text form,
 * Kirjoita_Tulokset_HTML, writes a whole page and puts the lines of the plain text lists into pre
 * blocks, class by class. Both read the global race data and list settings, and with HTMLKehys the
 * page continues in another file after the class links.
 */
#include "publish/html_tulokset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "boards/kiertolista.h"
#include "classes/kommentit.h"
#include "competitors/jasenrivit.h"
#include "federation/kisatiedot.h"
#include "racedata/asetukset.h"
#include "racedata/listaasetukset.h"
#include "publish/html_otsikot.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/hirvitulokset.h"
#include "publish/html_solut.h"
#include "publish/kierrosrivit_html.h"
#include "publish/lajierittely_html.h"
#include "publish/osallistujat.h"
#include "publish/pistejasenet_html.h"
#include "racedata/rivimallit.h"
#include "publish/sarakearvot.h"
#include "publish/valiaikarivit_html.h"
#include "publish/valiaikasarakkeet.h"
#include "publish/viestirivit.h"
#include "racedata/ajat.h"
#include "results/johtajat.h"
#include "results/lahtolistarivit.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/matkat.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "results/lajierittely.h"
#include "results/listatekstit.h"
#include "results/sarjan_tulosteet.h"
#include "results/seuratilanne.h"
#include "results/sivuotsikot.h"
#include "results/tuloslistat.h"
#include "results/tulosrivit.h"
#include "results/tulosteet.h"
#include "splits/kierrosrivit.h"
#include "splits/sektorit.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikarivit.h"
#include "splits/yleisurheilurivit.h"

namespace {

constexpr int KENTTA_NOPEUS = 201, KENTTA_VALIAJAT = 204, KENTTA_KIERROSAJAT = 205, KENTTA_OSAKILPAILUT = 206,
              KENTTA_ERATULOKSET = 210, KENTTA_VAIHDOT = 211, KENTTA_SEKTORIAJAT = 212, KENTTA_MATKA = 213,
              KENTTA_YRITYKSET = 216, KENTTA_TUULI = 217, KENTTA_OHITUS = 219, KENTTA_KIERROSVALIT = 220,
              KENTTA_KESKIARVO = 225, KENTTA_RASTIAJAT = 234, KENTTA_ALKUKIERROKSET = 237, KENTTA_LOPPUKIERROKSET = 238,
              KENTTA_HYROX = 239, KENTTA_NIMI = 99, KENTTA_SIJA = 110, KENTTA_KIERROKSET = 114;
constexpr int SARJATYYPPI_KRIITTINEN_AIKA = 5;  // flag word D bits 8-11

// A stage race: its stages are the sectors of a Backyard Ultra.
bool Vaihekisa(const Sarja& s) { return s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA; }

bool Merkitty(char merkki) { return merkki == 'x' || merkki == 'X'; }

// Null for an unusable class number, so callers must test it before reading the class.
const Sarja* Luokka(int sarja) { return Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

// The fields whose cells their own writers write.
bool Kirjoittaa_Omat_Solut(int kentta) {
  // Must agree with the switch in Omat_Solut: a field missing here never reaches its writer there,
  // and one listed only here ends in that switch's default and is handled as an ordinary cell.
  switch (kentta) {
    case KENTTA_VALIAJAT:
    case KENTTA_KIERROSAJAT:
    case KENTTA_KIERROSVALIT:
    case KENTTA_OSAKILPAILUT:
    case KENTTA_ERATULOKSET:
    case KENTTA_VAIHDOT:
    case KENTTA_SEKTORIAJAT:
    case KENTTA_YRITYKSET:
    case KENTTA_RASTIAJAT:
    case KENTTA_HYROX: return true;
    default: return false;
  }
}

// Writes the cells of a field that writes them itself; false for the others.
bool Omat_Solut(int tiedosto, int kentta, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                const Rivimalli* malli, int i) {
  // True means that the column is dealt with, even if no cell was written; the caller then adds no
  // filler cell.
  if (!Kirjoittaa_Omat_Solut(kentta)) return false;
  using Kirjoitin = int (*)(int, int, int, char, int, const Rivimalli*, int);
  const Sarja* s = Luokka(sarja);
  const bool edellisesta = (malli->sarake[i].optiot & SARAKEOPTIO_EDELLISESTA) != 0;
  // Writers with the common parameter list are only chosen in the switch and called once at the
  // end. Those that need other arguments are called in their case and return at once.
  Kirjoitin kirjoitin = nullptr;
  switch (kentta) {
    case KENTTA_VALIAJAT:
      Kirjoita_Valiaika_Sarakkeet(tiedosto, kilpailija, sarja, tarkkuus, lihavoitu, malli, i, 0);
      return true;
    case KENTTA_KIERROSAJAT:
      // The column's option turns lap times into the intervals that field 220 shows.
      kirjoitin = edellisesta ? Kirjoita_Kierrosvali_Sarakkeet : Kirjoita_Kierrosaika_Sarakkeet;
      break;
    case KENTTA_KIERROSVALIT: kirjoitin = Kirjoita_Kierrosvali_Sarakkeet; break;
    case KENTTA_OSAKILPAILUT:
      Kirjoita_Osakilpailut_HTML(tiedosto, kilpailija, tarkkuus, lihavoitu, malli, i);
      return true;
    case KENTTA_ERATULOKSET:
      // Only a stage race has stage results here; others, and an unusable class, get the heat
      // results.
      if (s == nullptr || !Vaihekisa(*s)) {
        Kirjoita_Eratulos_Sarakkeet(tiedosto, kilpailija, sarja, tarkkuus, lihavoitu, malli, i, nullptr, 0);
        return true;
      }
      kirjoitin = Kirjoita_Etappitulos_Sarakkeet;
      break;
    case KENTTA_VAIHDOT: kirjoitin = Kirjoita_Vaihto_Sarakkeet; break;
    case KENTTA_SEKTORIAJAT: kirjoitin = Kirjoita_Sektoriaika_Sarakkeet; break;
    case KENTTA_YRITYKSET: kirjoitin = Kirjoita_Yrityssarja_Sarakkeet; break;
    case KENTTA_RASTIAJAT: kirjoitin = edellisesta ? Kirjoita_Rastivali_Sarakkeet : Kirjoita_Rastiaika_Sarakkeet; break;
    case KENTTA_HYROX:
      // Other classes get no cell for it.
      if (s == nullptr || s->Lajin_Tietuetyyppi != TIETUETYYPPI_HYROX) return true;
      kirjoitin = Kirjoita_Hyrox_Sarakkeet;
      break;
    default: return false;
  }
  kirjoitin(tiedosto, kilpailija, sarja, tarkkuus, lihavoitu, malli, i);
  return true;
}

// The distance of fields 201 and 213: a team or a total sums the distances
// of the parts the competitor runs, others have the time point's.
std::int32_t Rivin_Matka(int kilpailija, int sarja, int aikapiste) {
  // An unusable class has distance 0. For a team or a total the time point plays no part.
  const Sarja* s = Luokka(sarja);
  if (s == nullptr) return 0;
  const int tyyppi = Sarjan_Tyyppi(*s);
  if (tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS)
    return Laske_Ryhman_Matka(sarja, kilpailija, MaximiSarjat);
  return static_cast<std::int32_t>(Kilpailijan_Aikapisteen_Matka(static_cast<std::int16_t>(kilpailija),
                                                                  static_cast<std::int16_t>(sarja), aikapiste));
}

// The text of one ordinary cell into t (PITKAN_SARAKEARVON_KOKO bytes).
int Solun_Teksti(char* t, const Rivimalli::Sarake& c, int kilpailija, int sarja, char tarkkuus, int sija,
                 std::int32_t tulos, int aikapiste) {
  // Returns the length of the text. 0 or less tells Kirjoita_Solut to put its filler into the
  // cell.
  const Sarja* s = Luokka(sarja);
  // The second mark is used twice: it is passed on to the formatting here, and Kirjoita_Solut
  // looks at it again to choose '-' for an empty cell.
  const int tyhja_nolla = Merkitty(c.merkit[0]), viiva = Merkitty(c.merkit[1]);
  switch (c.kentta) {
    case KENTTA_NOPEUS: {
      if (s == nullptr) return 0;
      // In a stage race the speed is reckoned from the sum of the sector times, not from the
      // result handed in.
      const std::int32_t aika = Vaihekisa(*s) ? Sektoriaikojen_Summa(kilpailija) : tulos;
      const int tapa =
          static_cast<int>((s->LiputB & SARJA_B_NOPEUDEN_KOODAUS_MASKI) >> SARJA_B_NOPEUDEN_KOODAUS_SIIRTO);
      return Nopeus_Tekstiksi(tapa, t, Rivin_Matka(kilpailija, sarja, aikapiste), aika, 1);
    }
    case KENTTA_MATKA: {
      if (s == nullptr) return 0;
      // A summed distance is no time point of the class, so it is written as a number; other
      // classes show the name belonging to the distance.
      const int tyyppi = Sarjan_Tyyppi(*s);
      if (tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS)
        return Sarjan_Matka_Tekstiksi(t, Rivin_Matka(kilpailija, sarja, aikapiste), 10, sarja, 0);
      return Aikapisteen_Nimi(static_cast<std::int16_t>(sarja),
                              static_cast<std::uint32_t>(Rivin_Matka(kilpailija, sarja, aikapiste)), t, 1);
    }
    case KENTTA_TUULI: return Tuuli_Tekstiksi(t, kilpailija, sarja);
    case KENTTA_OHITUS: return Aika_Tekstiksi(t, PITKAN_SARAKEARVON_KOKO, tulos, Seurantatarkkuus);
    case KENTTA_KESKIARVO: return Keskiarvo_Sarake(kilpailija, sarja, t, tarkkuus, 0, 0);
    case KENTTA_ALKUKIERROKSET:
    case KENTTA_LOPPUKIERROKSET:
      // Only a class of critical time divides its laps in two; one calculation gives both numbers
      // and the field picks one. In other classes both columns show the ordinary lap count, field
      // 114.
      if (s != nullptr && ((s->LiputD >> 8) & 0xF) == SARJATYYPPI_KRIITTINEN_AIKA) {
        int ennen = 0, jalkeen = 0;
        Laske_Alku_Ja_Loppukierrokset(kilpailija, sarja, &ennen, &jalkeen);
        return std::snprintf(t, SARAKEARVON_KOKO, "%d", c.kentta == KENTTA_ALKUKIERROKSET ? ennen : jalkeen);
      }
      return Muotoile_Kentan_Arvo(KENTTA_KIERROKSET, t, kilpailija, sarja, tarkkuus, sija, 1, tyhja_nolla, viiva,
                                  tulos);
    default: return Muotoile_Kentan_Arvo(c.kentta, t, kilpailija, sarja, tarkkuus, sija, 1, tyhja_nolla, viiva, tulos);
  }
}

// The cells of the row; jasen limits them to what a member row shows.
void Kirjoita_Solut(int tiedosto, int kilpailija, int sarja, int sija, const Rivimalli* malli, int lihavoitu,
                    std::int32_t tulos, int aikapiste, char tarkkuus, bool jasen) {
  const Sarja* s = Luokka(sarja);
  const bool miehisto = s != nullptr && Sarjan_Tyyppi(*s) == SARJATYYPPI_MIEHISTO;
  // Cells are gathered here to save writes. The order in the file holds only because the text is
  // written out before a writer that goes straight to the file.
  std::string rivi;
  char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
  char t[PITKAN_SARAKEARVON_KOKO + 1];
  // The first column without a field ends the layout, even when sarakkeita is larger.
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA && malli->sarake[i].kentta >= 1; ++i) {
    const Rivimalli::Sarake& c = malli->sarake[i];
    if (jasen && c.kentta == 200) continue;
    bool tyhja = false;
    if (jasen) {
      const bool omat = Kirjoittaa_Omat_Solut(c.kentta);
      const bool naytetaan = c.kentta == KENTTA_NIMI || c.kentta == KENTTA_SIJA || c.kentta == KENTTA_TUULI || omat;
      // In a crew class a member row keeps its ordinary columns as empty cells, so the name stays
      // under its heading. Columns that write their own cells are left out instead, except the
      // three that a crew member fills. In other classes a column that is not shown gets no cell
      // at all.
      if (miehisto) {
        tyhja = c.kentta != KENTTA_NIMI && c.kentta != KENTTA_HYROX && c.kentta != KENTTA_KIERROSAJAT &&
                c.kentta != KENTTA_RASTIAJAT;
        if (tyhja && omat) continue;
      } else if (!naytetaan) {
        continue;
      }
    }
    if (!tyhja) {
      // Must come before Omat_Solut: cells still waiting in rivi would otherwise land after the
      // ones it writes.
      if (!rivi.empty()) Kirjoita_Teksti_Utf8(tiedosto, rivi), rivi.clear();
      if (Omat_Solut(tiedosto, c.kentta, kilpailija, sarja, tarkkuus, lihavoitu, malli, i)) continue;
    }
    int n = tyhja ? 0 : Solun_Teksti(t, c, kilpailija, sarja, tarkkuus, sija, tulos, aikapiste);
    // An empty cell still gets one character, so the column is never missing from the row.
    if (n <= 0) {
      t[0] = Merkitty(c.merkit[1]) ? '-' : ' ';
      n = 1;
    }
    // t is one byte longer than the longest value to leave room for this NUL.
    t[n] = '\0';
    Avaa_HTML_solu(avaus, i, malli, lihavoitu, 0);
    Sulje_HTML_solu(sulku, i, malli, 0);
    rivi += avaus;
    rivi += t;
    rivi += sulku;
  }
  // Ends the row that the caller began with Kirjoita_Rivin_Alku_HTML.
  rivi += "</tr>\r\n";
  Kirjoita_Teksti_Utf8(tiedosto, rivi);
}

int Jasenet(int tiedosto, int joukkue, const Rivimalli* malli, int rivi, int sarakkeita) {
  return Kirjoita_Joukkueen_Jasenet_HTML(tiedosto, static_cast<std::int16_t>(joukkue), malli, rivi, sarakkeita);
}

// The extra row of the table form; the rows written.
int Kirjoita_Lisarivi_HTML(int tiedosto, int kilpailija, int sarja, const Rivimalli* malli, int sarakkeita, int rivi) {
  const Sarja* s = Luokka(sarja);
  if (s == nullptr) return 0;
  const int tyyppi = Sarjan_Tyyppi(*s);
  // The kind of extra row comes from this global setting, while Kirjoita_Tekstin_Lisarivi gets it
  // as a parameter. Kinds without a case here add no row in the table form.
  switch (tulostuksen_historia) {
    case 3: return Kirjoita_Valiajat_HTML(tiedosto, kilpailija, malli, sarakkeita, rivi);
    case 4: return Kirjoita_Kierroshistoria_HTML(tiedosto, kilpailija, malli, rivi, sarakkeita);
    case 6: return Kirjoita_Tiivis_Valiaikarivi_HTML(tiedosto, kilpailija, malli, sarakkeita, rivi);
    case 8:
      // Relay teams get nothing here. A class that is no team class lists members only when its
      // flag says the lineup is separate, and a team class ranked by points lists the members
      // through the points writer.
      if (tyyppi == SARJATYYPPI_VIESTIJOUKKUE) return 0;
      if (tyyppi != SARJATYYPPI_JOUKKUE)
        return (s->LiputB & SARJA_B_ERILLINEN_KOKOONPANO) ? Jasenet(tiedosto, kilpailija, malli, rivi, sarakkeita) : 0;
      return s->BestSeqFields_First == JARJESTYSKENTTA_PISTEET
                 ? Kirjoita_Joukkueen_Pistejasenet_HTML(tiedosto, kilpailija, 0, 0, malli, sarakkeita, rivi)
                 : Jasenet(tiedosto, kilpailija, malli, rivi, sarakkeita);
    case 12:
      return tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS
                 ? Kirjoita_Lajierittely_HTML(tiedosto, kilpailija, sarja, malli, sarakkeita, rivi)
                 : 0;
    case 14: return Kirjoita_Sektoriajat_HTML(tiedosto, kilpailija, sarja, malli, sarakkeita, rivi);
    case 15:
      // A lap race is recognised first, so its intermediate points do not count. Others need 1 to
      // 47 points, else there is no row.
      if (On_Kierroskisa(sarja)) return Kirjoita_Omat_Kierrokset_HTML(tiedosto, kilpailija, malli, rivi, sarakkeita);
      if (s->Intermedpoints >= 1 && s->Intermedpoints <= 47)
        return Kirjoita_Omat_Valiajat_HTML(tiedosto, kilpailija, malli, sarakkeita, rivi);
      return 0;
    default: return 0;
  }
}

}  // namespace

int Kirjoita_Tulosrivi_HTML(int tiedosto, int kilpailija, int sarja, int sija, const Rivimalli* malli, int sarakkeita,
                            int lihavoitu, int rivi, std::int32_t tulos, int aikapiste) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  // Tested before anything is written, so a failed call leaves no half row in the table.
  if (k == nullptr || malli == nullptr) return -1;
  const Sarja* s = Luokka(sarja);
  // Without a usable class the common finish precision is used.
  const char tarkkuus = s != nullptr ? Sarjan_Tulostustarkkuus(*s) : Maali_Tulostustarkkuus;
  Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, kilpailija);
  Kirjoita_Solut(tiedosto, kilpailija, sarja, sija, malli, lihavoitu, tulos, aikapiste, tarkkuus, false);
  if (k->Flags & TILA_KOMMENTTI)
    Kirjoita_Kommenttirivi_HTML(tiedosto, kilpailija, sarakkeita, Kentan_Sarakenumero(malli, KENTTA_NIMI), rivi);
  // Only the extra rows are counted in the result, not the competitor's own row or the comment
  // row.
  return Kirjoita_Lisarivi_HTML(tiedosto, kilpailija, sarja, malli, sarakkeita, rivi);
}

// Unlike a result row, this takes the time from the member's own record at the finish point and
// adds no extra rows. The last argument to Kirjoita_Solut limits the columns.
int Kirjoita_Jasenrivi_HTML(int tiedosto, int jasen, int sarja, int sija, const Rivimalli* malli, int sarakkeita,
                            int lihavoitu, int rivi) {
  const Kilpailija* k = Kilpailija_Paikassa(jasen);
  if (k == nullptr || malli == nullptr) return -1;
  const Sarja* s = Luokka(sarja);
  const char tarkkuus = s != nullptr ? Sarjan_Tulostustarkkuus(*s) : Maali_Tulostustarkkuus;
  Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, jasen);
  Kirjoita_Solut(tiedosto, jasen, sarja, sija, malli, lihavoitu, k->Totaltime, MAALIPISTE, tarkkuus, true);
  if (k->Flags & TILA_KOMMENTTI)
    Kirjoita_Kommenttirivi_HTML(tiedosto, jasen, sarakkeita, Kentan_Sarakenumero(malli, KENTTA_NIMI), rivi);
  return 0;
}

int Kirjoita_Paririvit_HTML(int tiedosto, int sarja, const Rivimalli* malli, int sarakkeita) {
  const Sarja* s = Luokka(sarja);
  if (s == nullptr) return 0;
  // A pair row per member at most; the class's count may lag behind.
  const int enintaan = std::max<int>(Maximi, 1);
  std::vector<Paririvi> rivit;
  try {
    rivit.resize(static_cast<std::size_t>(enintaan) + 1);
  } catch (const std::bad_alloc&) {
    // Nothing has been written yet, so the caller can still leave the pairs out.
    return -1;
  }
  const int n = Jarjesta_Parit(sarja, rivit.data(), enintaan);
  int kirjoitettu = 0, sija = 0;
  for (int r = 0; r < n; ++r) {
    // The sorted order puts equal results side by side, so comparing with the row before is
    // enough. Times 100, 100 and 105 with equal distances give places 1, 1 and 3; a differing
    // distance alone also ends the tie.
    const Paririvi& p = rivit[static_cast<std::size_t>(r)];
    // Equal results share the first one's place; the next takes its ordinal.
    if (r == 0 || p.Aika != rivit[static_cast<std::size_t>(r) - 1].Aika ||
        p.Matka != rivit[static_cast<std::size_t>(r) - 1].Matka)
      sija = r + 1;
    // The member whose result decides is written in bold; when none is marked, the first one is.
    const int johtava = p.Ratkaiseva >= 0 ? p.Ratkaiseva : p.Jasenet[0];
    for (int j = 0; j < PARIRIVIN_JASENIA && p.Jasenet[j] >= 0; ++j) {
      // Each member's row carries the pair's time and place. Both also get the pair's index r as
      // row number, so they count as one row of the table.
      Kirjoita_Tulosrivi_HTML(tiedosto, p.Jasenet[j], sarja, sija, malli, sarakkeita, p.Jasenet[j] == johtava, r,
                              static_cast<std::int32_t>(p.Aika), MAALIPISTE);
      ++kirjoitettu;
    }
  }
  // Counts member rows, not pairs: two full pairs give 4.
  return kirjoitettu;
}

// Text counterpart of Kirjoita_Lisarivi_HTML for the pre block. The class is indexed without a
// test, so the caller must have checked it; the indexes are also narrowed to 16 bits for the list
// functions.
int Kirjoita_Tekstin_Lisarivi(int t, int kilpailija, int sarja, int lisarivi, int osuudet, int parijasenet,
                              int leveys) {
  const Sarja& s = sarjat[sarja];
  const int tyyppi = Sarjan_Tyyppi(s);
  // Kinds 3, 6 and 11 write nothing for a class without intermediate points.
  const bool valiajat = s.Intermedpoints > 0;
  const auto k16 = static_cast<std::int16_t>(kilpailija);
  const auto s16 = static_cast<std::int16_t>(sarja);
  const auto ku = static_cast<std::uint16_t>(kilpailija);
  const auto su = static_cast<std::uint16_t>(sarja);
  switch (lisarivi) {
    case 3: return valiajat ? Tulosta_Valiajat(t, ku, su) : 0;
    case 4: return Tulosta_Kierroshistoria(t, k16, s16);
    case 5: return Tulosta_Rastivaliaikarivit(t, k16);
    case 6: return valiajat ? Tulosta_Tiivis_Valiaikarivi(t, ku, su, leveys) : 0;
    case 7: return Tulosta_Edellinen_Kisa(t, kilpailija, sarja);
    case 8: {
      const int n = tyyppi == SARJATYYPPI_JOUKKUE ? Kirjoita_Joukkueen_Jasenet(t, sarja, kilpailija) : 0;
      // Written even when there are no members, so with this kind a blank line separates the
      // competitors in every class. It is not part of the returned count.
      Tulosta_Tyhja_Rivi(t);
      return n;
    }
    case 9: {
      int n = 0;
      // Legs exist only in a relay. The form with pair members needs both a member count and the
      // setting SPOMAERITTELY; otherwise the plain leg rows are written.
      if (Sarja_On_Viestin_Sarja(s)) {
        if (parijasenet > 0 && SPOMAERITTELY)
          n = Kirjoita_Joukkuerivit(t, kilpailija, osuudet, parijasenet, leveys);
        else
          n = Kirjoita_Osuusrivit(t, kilpailija, osuudet);
      }
      Tulosta_Tyhja_Rivi(t);
      return n;
    }
    case 10: return Tulosta_Osakilpailut(t, k16);
    case 11: return valiajat ? Tulosta_Vaiheajat(t, ku, su) : 0;
    case 12:
      return tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS ? Tulosta_Lajierittely(t, k16, su)
                                                                                 : 0;
    case 14: return Tulosta_Sektoriajat(t, ku, su);
    case 15:
      if (On_Kierroskisa(sarja)) return Tulosta_Omat_Kierrokset(t, k16, s16);
      if (s.Intermedpoints >= 1 && s.Intermedpoints <= 47) return Tulosta_Omat_Valiajat(t, ku, su);
      return 0;
    default: return 0;
  }
}

namespace {

bool Tuloslaji(int laji) { return laji == 21 || laji == 22 || laji == 28 || laji == 29; }
bool Lahtolaji(int laji) { return laji == 1 || laji == 2 || laji == 20; }

// A member of a result-type list gets its line only with a final outcome
// and none of the bits of the groups listed apart.
bool Listataan_Tuloksena(int kilpailija) {
  // Those refused here are not lost: Kirjoita_Tulokset_HTML lists the ones outside the competition
  // in a block of their own and leaves the other groups to Tulosta_Tilaryhmat.
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  return k != nullptr && On_Lopputulos(kilpailija) &&
         !(k->Flags & (TILA_EI_LOPPUTULOSTA | TILA_LAP | TILA_RAL | TILA_ULKOPUOLINEN));
}

// The class's comment as lines of the <pre> block.
void Kirjoita_Sarjan_Kommenttirivit(int t, int sarja) {
  if (!(sarjat[sarja].LiputA & SARJA_A_KOMMENTTI)) return;
  char teksti[4096];
  // One byte less than the buffer is offered, which leaves room for the NUL at teksti[n].
  const int n = Lue_Sarjan_Kommentti(teksti, sarja, sizeof teksti - 1);
  if (n <= 0) return;
  teksti[n] = '\0';
  // This text does not pass through the list line functions, so it is escaped here.
  Kirjoita_Teksti_Utf8(t, Html_Teksti(teksti));
}

}  // namespace

// Works in a fixed order: page start, class links, change of frame, the classes one by one,
// totals, page end. Returns the number of competitors handled in the main pass of the classes. The
// file stays open, and the caller closes what *tiedosto holds in the end.
int Kirjoita_Tulokset_HTML(int* tiedosto, const std::int16_t* sarjalista, int listalaji, int lisarivi) {
  std::vector<std::int16_t> lista;
  try {
    // One list serves all classes in turn, so it has room for the larger of the two competitor
    // counts and for the end marker.
    lista.resize(static_cast<std::size_t>(std::max<int>(sarjat[0].Athletes, Maximi)) + 2);
  } catch (const std::bad_alloc&) {
    // Given up before the page is begun, so the file is still untouched.
    return -2;
  }
  const int leveys = Tulostusrivin_Pituus();
  const auto laji = static_cast<std::uint8_t>(listalaji);
  Kirjoita_HTML_Sivun_Alku(tiedosto, listalaji, nullptr, "Tulostus", nullptr, Lahtolaji(listalaji) ? 0 : 1);
  // The list ends at any value below 1; the class list wants a negative end.
  std::vector<std::int16_t> valitut;
  for (int i = 0; sarjalista != nullptr && sarjalista[i] > 0 && i <= MaximiSarjat; ++i)
    valitut.push_back(sarjalista[i]);
  const int sarjoja = static_cast<int>(valitut.size());
  valitut.push_back(-1);
  if (TulosRatatiedot) Kirjoita_Tuomaristo_Html(*tiedosto, nullptr, 0, 1, 1, 0);
  // A single class needs no links. This must come before the change of frame: the links belong in
  // the title frame, and their target is worked out from the name of the current output file.
  if (sarjoja > 1) Kirjoita_Sarjaluettelo_HTML(*tiedosto, listalaji, valitut.data(), 80, 0, 0);
  if (HTMLKehys) {
    // The title frame ends here; the classes go into the list frame.
    *tiedosto = Vaihda_Listakehykseen(*tiedosto, "Tulostus", 1);
    // The title frame is already closed and there is no file to write a page end into.
    if (*tiedosto < 0) return 0;
  }
  // Taken only now, because changing the frame replaces the handle; a copy from before it would
  // refer to a closed file.
  const int t = *tiedosto;
  Html_Listarivit pre(t);
  char rivi[PISIN_LISTARIVI + 2];
  Tilastolaskuri laskurit[9] = {};
  int listattu = 0, osallistujia = 0;
  for (int i = 0; i < sarjoja; ++i) {
    const int sarja = valitut[static_cast<std::size_t>(i)];
    if (!Sarja_Kelpaa(sarja)) continue;
    // The rows of the class ask places at the same points: sorted once per class.
    Sijamuisti sijat;
    Sarja& s = sarjat[sarja];
    Tilastolaskuri omat[9] = {};
    const int jasenia = Laske_Sarjan_Tilastot(sarja, 0, omat);
    // A class without members gets no heading and leaves the totals alone.
    if (jasenia <= 0) continue;
    int maara = jasenia;
    if (listalaji == 1 || listalaji == 2 || listalaji == 15) {
      maara = Hae_Sarjan_Kilpailijat(sarja, lista.data(), 21);
    } else if (Tuloslaji(listalaji)) {
      maara = Hae_Sarjan_Tulosjarjestys(sarja, lista.data());
      // A result list without anyone in order leaves out the whole class, also from the
      // participant totals.
      if (maara < 1) continue;
    } else {
      maara = Hae_Sarjan_Kilpailijat(sarja, lista.data(), 0);
    }
    if (maara < 1) continue;
    // maara holds the latest class and yhteensa the running sum: classes with 12 and then 8 leave
    // 8 and 20.
    for (int j = 0; j < 9; ++j) laskurit[j].maara = omat[j].maara, laskurit[j].yhteensa += omat[j].maara;
    osallistujia += jasenia;
    // Reached only when the class has competitors to list, so empty classes are not marked.
    if (listalaji == 1 || listalaji == 15 || listalaji == 2) Merkitse_Arvotuksi(sarja);
    // Both stay 0 outside relays and when extra rows are switched off; the start list of teams
    // then shows no runners under a team.
    int osuudet = 0, parijasenet = 0;
    if ((listalaji == 2 || listalaji == 21 || listalaji == 22) && Sarja_On_Viestin_Sarja(s) &&
        lisarivi != LISARIVI_EI_MITAAN) {
      osuudet = s.Legs;
      parijasenet =
          static_cast<int>((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >> SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
    }

    Kirjoita_Html_Sarjaotsikko(t, sarja);
    Kirjoita_Teksti_Utf8(t, "<pre>\r\n");
    if (Lahtolaji(listalaji))
      Lahtolistan_Sarakeotsikot(t, rivi, laji);
    else
      Tuloslistan_Sarakeotsikot(t, rivi, laji);
    Kirjoita_Sarjan_Kommenttirivit(t, sarja);

    // Collects the competitors whose comment was really written, for the summary after the class.
    std::vector<int> kommentoidut;
    int ulkopuolisia = 0;
    const int ennen = listattu;
    for (int j = 0; j < maara && lista[j] >= 0; ++j) {
      const int kilpailija = lista[j];
      const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
      if (k == nullptr) continue;
      // Counted before the result filter, which refuses these competitors; the block after the
      // loop depends on the number.
      if (k->Flags & TILA_ULKOPUOLINEN) ++ulkopuolisia;
      if (Tuloslaji(listalaji)) {
        if (!Listataan_Tuloksena(kilpailija)) continue;
        Tulosta_Kilpailijan_Tulosrivi(t, rivi, laji, static_cast<std::int16_t>(sarja),
                                      static_cast<std::int16_t>(kilpailija), static_cast<std::uint32_t>(k->Totaltime),
                                      static_cast<std::uint16_t>(k->Rank));
      } else if (listalaji == 2) {
        if (k->Flags & TILA_YRITYKSET_TAYNNA) continue;  // bit 21: the team is passed over
        if (Sarja_On_Viestin_Sarja(s) && !(DNS && (k->Flags & (TILA_DNS | TILA_NPS)))) {
          // Start time 0 means that the team has none of its own, so the class's first start is
          // used.
          const std::int32_t lahto = k->Starttime != 0 ? k->Starttime : s.Firststart;
          Tulosta_Lahtolistarivi(t, 2, static_cast<std::int16_t>(kilpailija), lahto, k->Bib);
          // In a pair sprint the members of the pair are listed in place of the legs.
          const int legs = s.Sporttype_Discipline == ALALAJI_PARISPRINTTI ? parijasenet : osuudet;
          for (int o = 1; o <= legs; ++o) {
            const int juoksija = Hae_Osuuden_Juoksija(kilpailija, o);
            // The lineup is read up to the first leg without a runner.
            if (juoksija < 0) break;
            const Kilpailija* j = Kilpailija_Paikassa(juoksija);
            // Runners are shown with the team's start time but their own bib, 0 when the record is
            // not found. The setting for club names chooses between line kinds 12 and 10.
            Tulosta_Lahtolistarivi(t, Kokoonpanonseuranimet ? 12 : 10, static_cast<std::int16_t>(juoksija), lahto,
                                   j != nullptr ? j->Bib : 0);
          }
          Tulosta_Tyhja_Rivi(t);
        }
      } else {
        const std::int32_t lahto = k->Starttime != 0 ? k->Starttime : s.Firststart;
        Tulosta_Lahtolistarivi(t, laji, static_cast<std::int16_t>(kilpailija), lahto, k->Bib);
      }
      ++listattu;
      if (k->Flags & TILA_KOMMENTTI) {
        if (Kirjoita_Kilpailijan_Kommentti(t, kilpailija)) kommentoidut.push_back(kilpailija);
      }
      Kirjoita_Tekstin_Lisarivi(t, kilpailija, sarja, lisarivi, osuudet, parijasenet, leveys);
    }
    if (ulkopuolisia > 0) {
      char otsikko[128];
      std::snprintf(otsikko, sizeof otsikko, " %s %3d", Lue_Otsikko("ULKOP", "Kilpailun ulkopuolella"), ulkopuolisia);
      Tulosta_Listarivi(t, otsikko, static_cast<int>(std::strlen(otsikko)));
      // A second pass over the same list, which is still unchanged, picks out only those outside
      // the competition. Their lines are not added to listattu.
      for (int j = 0; j < maara && lista[j] >= 0; ++j) {
        const Kilpailija* k = Kilpailija_Paikassa(lista[j]);
        if (k == nullptr || !(k->Flags & TILA_ULKOPUOLINEN)) continue;
        if (Tuloslaji(listalaji))
          Tulosta_Kilpailijan_Tulosrivi(t, rivi, laji, static_cast<std::int16_t>(sarja),
                                        static_cast<std::int16_t>(lista[j]), static_cast<std::uint32_t>(k->Totaltime),
                                        static_cast<std::uint16_t>(k->Rank));
        if ((k->Flags & TILA_KOMMENTTI) && Kirjoita_Kilpailijan_Kommentti(t, lista[j]))
          kommentoidut.push_back(lista[j]);
        Kirjoita_Tekstin_Lisarivi(t, lista[j], sarja, lisarivi, osuudet, parijasenet, leveys);
      }
    }
    // Fewer lines than members means that someone was passed over: with 17 lines for 20 members
    // the status groups follow, with 20 they are not needed.
    if (Tuloslaji(listalaji) && listattu - ennen < jasenia) {
      Tulosta_Tilaryhmat(t, static_cast<std::uint16_t>(sarja), 0, omat, lista.data(), maara,
                         static_cast<std::uint8_t>(lisarivi), static_cast<std::int16_t>(osuudet),
                         static_cast<std::int16_t>(parijasenet));
    }
    if (!kommentoidut.empty()) {
      // The end marker is included in the count passed on.
      kommentoidut.push_back(-1);
      Kirjoita_Varoitukset(t, static_cast<int>(kommentoidut.size()), kommentoidut.data());
    }
    // The standings need a club competition and either the class's own flag or a sum class that is
    // a team class. The order of the tests matters, as the sum class is checked before it is used
    // as an index.
    if (Seurakisa && ((s.LiputA & SARJA_A_SEURATULOKSET) || (s.SumClass >= 1 && Sarja_Kelpaa(s.SumClass) &&
                                                             Sarjan_Tyyppi(sarjat[s.SumClass]) == SARJATYYPPI_JOUKKUE)))
      Tulosta_Seuratilanne(t, static_cast<std::uint16_t>(sarja), lista.data());
    if (Sarjatilasto) Kirjoita_Osallistujayhteenveto(t, jasenia, omat, 2, 0, 0, 0);
    Kirjoita_Teksti_Utf8(t, "</pre>\r\n");
    // With frames the links stay in view in the title frame, so the way back to them and the class
    // footer are written only on a single page.
    if (!HTMLKehys) {
      Kirjoita_Sarjan_Alatunniste_HTML(sarja, t, "Tulostus", 0, 1);
      Kirjoita_Sarjaluettelon_Linkki(t);
    }
  }
  // The correct distances of the stations, unless the block is switched off.
  if ((listalaji == HIRVIMALLI_TIIVISTETTY || listalaji == HIRVIMALLI_MONIRIVINEN) && oikeat_arviot_pois == 0) {
    Kirjoita_Teksti_Utf8(t, "<pre>\r\n");
    Tulosta_Oikeat_Arviot(t, nullptr, 1);
    Kirjoita_Teksti_Utf8(t, "</pre>\r\n");
  }
  if (Tilastot) {
    Kirjoita_Teksti_Utf8(t, "<pre>\r\n");
    // Uses the sums gathered over all listed classes, unlike the summary inside a class, which
    // gets that class's own counters.
    Kirjoita_Osallistujayhteenveto(t, osallistujia, laskurit, 2, 0, 0, 1);
    Kirjoita_Teksti_Utf8(t, "</pre>\r\n");
  }
  Kirjoita_HTML_Sivun_Loppu(t, "Tulostus", 1);
  return listattu;
}
