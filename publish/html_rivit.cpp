/*
 * Builds table rows of result lists as HTML: the row's opening tag with a class chosen from the
 * competitor's status flags, the search for the next list member with a given status, and cells
 * whose value, position and gap are either separate cells or lines of one cell. Avaa_Osasolu_HTML
 * and Sulje_Osasolu_HTML read the same option bits of the layout column, so the tags pair up only
 * when the parts are written in the order value, position, gap. Kirjoita_Osakilpailut_HTML does
 * this for each part race through Osakisan_Solu.
 */
#include "publish/html_rivit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "publish/html_sarjat.h"
#include "racedata/rivimallit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"

int Kirjoita_Rivin_Alku_HTML(int tiedosto, int rivi, int kilpailija) {
  // The first status that is set names the row; the order is the style sheet's.
  static constexpr struct {
    std::uint32_t bitti;
    const char* luokka;
  } tilaluokat[] = {{TILA_DSQ, "DSQ"}, {TILA_DNF, "DNF"},         {TILA_NPS, "NPS"}, {TILA_DNS, "DNS"},
                    {TILA_ULKOPUOLINEN, "ULK"}, {TILA_LAP, "LPD"}, {TILA_CSP, "CSP"}};
  const char* luokka = rivi % 2 != 0 ? "PARITON" : "PARILLINEN";
  const Kilpailija* k = kilpailija >= 0 ? Kilpailija_Paikassa(kilpailija) : nullptr;
  if (k != nullptr) {
    // EIT needs an existing competitor, and a status found below still replaces it. Without a
    // competitor, row -777 keeps its parity class, which is PARITON since -777 % 2 is -1.
    if (rivi == -777) luokka = "EIT";
    for (const auto& t : tilaluokat) {
      if (k->Flags & t.bitti) {
        luokka = t.luokka;
        break;
      }
    }
  }
  char tagi[2 * 40 + 1];
  const int n = std::snprintf(tagi, sizeof tagi, "<tr class='%s'>", luokka);
  Kirjoita_Tiedostoon_Utf8(tiedosto, tagi, n);
  return n;
}

namespace {

// The status bits of the group letters.
std::uint32_t Tilakirjaimen_Bitti(char tila) {
  switch (tila) {
    case 'L': return TILA_LAP;
    case 'C': return TILA_CSP;
    case 'K': return TILA_DNF;
    case 'H': return TILA_DSQ;
    case 'T': return TILA_NPS;
    case 'R': return TILA_RAL;
    case 'U': return TILA_ULKOPUOLINEN;
    case 'P': return TILA_DNS;
    default: return 0;
  }
}
// Has to hold the same bits as the letters above: a status left out here would put its competitors
// in their own group and, while they have no result, under 'I' as well.
constexpr std::uint32_t TILARYHMIEN_BITIT =
    TILA_LAP | TILA_CSP | TILA_DNF | TILA_DSQ | TILA_NPS | TILA_RAL | TILA_ULKOPUOLINEN | TILA_DNS;

// A missing competitor or one without a class belongs to no group. The letter 'I' is settled
// before the bit lookup because it means the absence of the other bits; an unknown letter gets bit
// 0 and so matches nobody.
bool On_Tilassa(int karsina, char tila) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1) return false;
  if (tila == 'I')
    return (k->Flags & TILARYHMIEN_BITIT) == 0 && ((k->Flags & TILA_EI_LOPPUTULOSTA) || Odottaa_Tulosta(karsina));
  return (k->Flags & Tilakirjaimen_Bitti(tila)) != 0;
}

}  // namespace

// The result is an index in lista, not a competitor, so a caller goes on from the result plus one.
// With the list 7, 3, -1 where only 3 has the status, a call from 0 gives 1, and a call from 2
// meets the negative entry and gives -1.
int Seuraava_Tilan_Kilpailija(int paikka, const std::int16_t* lista, int n, char tila) {
  if (lista == nullptr || paikka < 0) return -1;
  for (int i = paikka; i < n && lista[i] >= 0; ++i)
    if (On_Tilassa(lista[i], tila)) return i;
  return -1;
}


namespace {

const Rivimalli::Sarake* Mallin_Sarake(const Rivimalli* malli, int sarake) {
  if (malli == nullptr || sarake < 0 || sarake >= RIVIMALLIN_SARAKKEITA) return nullptr;
  return &malli->sarake[sarake];
}

// The gap is a span in the cell before it only when it is a part of its own.
bool Ero_Spanina(std::uint8_t optiot) {
  return (optiot & SARAKEOPTIO_ERO_ALLE) && !(optiot & SARAKEOPTIO_SIJA_JA_ERO);
}
// Needs the gap bit as well, since this decides whether the part before the gap ends in a line
// break: with no gap to follow, that part has to close the cell itself.
bool Ero_Alle(std::uint8_t optiot) { return (optiot & SARAKEOPTIO_ERO) && Ero_Spanina(optiot); }

}  // namespace

int Avaa_Osasolu_HTML(char* puskuri, int sarake, int osa, const Rivimalli* malli, int lihavoitu, int otsikko) {
  puskuri[0] = '\0';
  const Rivimalli::Sarake* s = Mallin_Sarake(malli, sarake);
  if (s == nullptr || osa < 0 || osa > 3) return 0;
  const char* solu = otsikko ? "<th" : "<td";
  const int leveys = otsikko ? s->leveys : 0;
  const bool luokka = s->luokka[0] != '\0';
  switch (osa) {
    case 2:
      return Avaa_Solutagi_HTML(puskuri, (s->optiot & SARAKEOPTIO_SIJA_ALLE) ? "<span" : solu, s->tasaus, lihavoitu,
                                leveys, luokka ? "sija" : nullptr);
    case 3:
      return Avaa_Solutagi_HTML(puskuri, Ero_Spanina(s->optiot) ? "<span" : solu, s->tasaus, lihavoitu, leveys,
                                luokka ? "ero" : nullptr);
    default:
      return Avaa_Solutagi_HTML(puskuri, solu, s->tasaus, lihavoitu, leveys, s->luokka);
  }
}

// Mirrors the opening: a part ends its own span, if it has one, and then either the cell or just
// the line when the next part shares the cell. With position and gap both below, the value ends in
// a line break, the position in a span end and a line break, and the gap in a span end and the
// cell end, so the cell is closed once.
int Sulje_Osasolu_HTML(char* puskuri, int sarake, int osa, const Rivimalli* malli, int otsikko) {
  puskuri[0] = '\0';
  const Rivimalli::Sarake* s = Mallin_Sarake(malli, sarake);
  if (s == nullptr || osa < 0 || osa > 3) return 0;
  const std::uint8_t optiot = s->optiot;
  const char* loppu = otsikko ? "</th>" : "</td>";
  switch (osa) {
    case 2:
      if (optiot & SARAKEOPTIO_SIJA_ALLE) std::strcat(puskuri, "</span>");
      std::strcat(puskuri, Ero_Alle(optiot) ? "<br>" : loppu);
      break;
    case 3:
      // Closed as it was opened: a gap joined to the position is never a span.
      if (Ero_Spanina(optiot)) std::strcat(puskuri, "</span>");
      std::strcat(puskuri, loppu);
      break;
    default:
      if (optiot & SARAKEOPTIO_SIJA)
        std::strcat(puskuri, (optiot & SARAKEOPTIO_SIJA_ALLE) ? "<br>" : loppu);
      else
        std::strcat(puskuri, Ero_Alle(optiot) ? "<br>" : loppu);
      break;
  }
  return 0;
}

int Lisaa_Tagiin_Attribuutti(char* puskuri, int koko, const char* attribuutti) {
  if (puskuri == nullptr || attribuutti == nullptr || koko < 1) return 0;
  const int n = static_cast<int>(strnlen(puskuri, static_cast<std::size_t>(koko)));
  if (n < 2 || n >= koko) return 0;
  int paikka = n - 1;
  while (paikka > 0 && puskuri[paikka] != '>') --paikka;
  if (paikka < 1) return 0;
  const int lisays = 1 + static_cast<int>(std::strlen(attribuutti));
  // The sum leaves out the NUL, hence the >=. Adding class='odd' to a plain four-character td tag
  // gives 16 characters and needs a koko of at least 17.
  if (n + lisays >= koko) return -1;
  // The '>' and whatever follows it move right, the NUL with them.
  std::memmove(puskuri + paikka + lisays, puskuri + paikka, static_cast<std::size_t>(n - paikka + 1));
  puskuri[paikka] = ' ';
  std::memcpy(puskuri + paikka + 1, attribuutti, static_cast<std::size_t>(lisays - 1));
  return paikka;
}

int Lisaa_Colspan(char* teksti, int koko, int n) {
  if (teksti == nullptr || koko < 1) return 0;
  const int pituus = static_cast<int>(strnlen(teksti, static_cast<std::size_t>(koko)));
  if (pituus >= koko) return 0;
  if (pituus < 2) return pituus - 1;
  int paikka = pituus - 1;
  while (paikka > 0 && teksti[paikka] != '>') --paikka;
  if (paikka < 1) return 0;
  char lisays[32];
  const int m = std::snprintf(lisays, sizeof lisays, " colspan='%d'>", n);
  if (m < 1 || paikka + m >= koko) return -1;
  // Copying m + 1 bytes takes the NUL along, and that is what drops the old rest of the text. For
  // n = 3 the insert is 13 characters, so a '>' at index 3 needs a koko of at least 17.
  std::memcpy(teksti + paikka, lisays, static_cast<std::size_t>(m) + 1);
  return paikka;
}

namespace {

// The value of a part race by the series' scoring; empty for other methods.
std::string Osakisan_Arvo(const Osakisatulos& tulos, int sarja, char tarkkuus) {
  char teksti[32] = "";
  switch (sarjakisan_tyyppi) {
    case 0:
      return Aika_Tekstiksi(static_cast<std::int32_t>(tulos.Tulos), tarkkuus);
    // Points are kept in thousandths: 12500 is shown as 12 in whole numbers, the fraction dropped,
    // and otherwise as 12.500.
    case 1:
      if ((Sarja_Kelpaa(sarja) && (sarjat[sarja].LiputA & SARJA_A_KOKONAISLUVUT)) || Pisteetkokonaislukuina)
        std::snprintf(teksti, sizeof teksti, " %d", static_cast<int>(tulos.Tulos / 1000));
      else
        std::snprintf(teksti, sizeof teksti, "%.3f", tulos.Tulos / 1000.0);
      return teksti;
    case 2: {
      const int sija = tulos.Sija;
      // -1 stands for no points found, so a place beyond the chosen table or an unknown table
      // number gives an empty text, while 0 points are still printed. The place has to be at least
      // 1 because the table is indexed by sija - 1; the caller asks only for such places.
      int pisteet = -1;
      if (sarjakisan_pistejako == 1 && sija <= 31)
        pisteet = pisteasetukset.Jako[sija - 1];
      else if (sarjakisan_pistejako == 3 && sija <= 50)
        pisteet = Sijapisteet_100_50(sija);
      else if (sarjakisan_pistejako == 10 && sija <= 30)
        pisteet = Sijapisteet_100_30(sija);
      if (pisteet < 0) return "";
      std::snprintf(teksti, sizeof teksti, " %d", sarjakisan_tuplat ? 2 * pisteet : pisteet);
      return teksti;
    }
    default:
      return "";
  }
}

std::string Yliviivattu(const std::string& teksti, bool laskettu) {
  return laskettu ? teksti : "<strike>" + teksti + "</strike>";
}

// One part cell: its opening with the even/odd class, the text and its closing.
std::string Osakisan_Solu(int sarake, int osa, const Rivimalli* malli, int lihavoitu, const char* parillisuus,
                          const std::string& teksti) {
  // The extra 32 bytes are for the parity attribute, which is inserted after the opening tag has
  // been built in its normal size.
  char avaus[HTML_SOLUN_KOKO + 32], sulkeminen[HTML_SOLUN_KOKO];
  Avaa_Osasolu_HTML(avaus, sarake, osa, malli, lihavoitu, 0);
  Sulje_Osasolu_HTML(sulkeminen, sarake, osa, malli, 0);
  Lisaa_Tagiin_Attribuutti(avaus, sizeof avaus, parillisuus);
  return avaus + teksti + sulkeminen;
}

}  // namespace

int Kirjoita_Osakilpailut_HTML(int tiedosto, int kilpailija, int tarkkuus, int lihavoitu, const Rivimalli* malli,
                               int sarake) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Rivimalli::Sarake* s = Mallin_Sarake(malli, sarake);
  const Osakisatulos* osat = Kilpailijan_Osatulokset(kilpailija);
  if (k == nullptr || s == nullptr || osakisojen_maara < 1 || osat == nullptr) return 0;
  const std::uint8_t optiot = s->optiot;
  const char t = static_cast<char>(tarkkuus);
  // Every part race gives the same set of cells, even when the competitor has no place in it, so
  // that the later races stay in their own columns.
  for (int osakisa = 0; osakisa < osakisojen_maara; ++osakisa) {
    const Osakisatulos& tulos = osat[osakisa];
    std::string arvo, sija, ero;
    if (tulos.Sija >= 1) {
      sija = std::to_string(tulos.Sija) + ".";
      const std::uint32_t paras = Anna_Osakisan_Paras_Aika(k->ClassID, osakisa);
      // The gap needs a known best result and is never negative: a result below the best leaves
      // the text empty.
      if (paras >= 1 && tulos.Tulos >= paras)
        ero = Aika_Tekstiksi(static_cast<std::int32_t>(tulos.Tulos - paras), t);
      arvo = Osakisan_Arvo(tulos, k->ClassID, t);
    }
    const bool laskettu = tulos.Laskettu != 0;
    const char* parillisuus = osakisa % 2 == 0 ? "class='even'" : "class='odd'";
    std::string solut = Osakisan_Solu(sarake, 0, malli, lihavoitu, parillisuus, Yliviivattu(arvo, laskettu));
    if (optiot & SARAKEOPTIO_SIJA) {
      const std::string teksti = (optiot & SARAKEOPTIO_SIJA_JA_ERO) ? ero + " (" + sija + ")" : sija;
      solut += Osakisan_Solu(sarake, 2, malli, lihavoitu, parillisuus, Yliviivattu(teksti, laskettu));
    }
    if ((optiot & SARAKEOPTIO_ERO) && !(optiot & SARAKEOPTIO_SIJA_JA_ERO))
      solut += Osakisan_Solu(sarake, 3, malli, lihavoitu, parillisuus, Yliviivattu(ero, laskettu));
    Kirjoita_Teksti_Utf8(tiedosto, solut);
  }
  return osakisojen_maara;
}
