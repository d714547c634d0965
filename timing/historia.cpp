/*
 * Reports changes of a competitor's times, attempts and details to the history window and, for
 * time records and attempts, to the other PCs. Aikatietue_Muuttui first works out elapsed time and
 * rank by record type; the network message, history line, lap counters and FIS queue then use
 * them, so that step must stay first. The line writers append tab-separated columns to one buffer
 * and pass it to Kirjoita_Rivi with a line kind. Type letters belong to their function: 'H', 'K'
 * and 'P' get their lines from Kirjaa_Yritys_Historiaan, not from
 * Muotoile_Kilpailijan_Aikaerittely.
 */
#include "timing/historia.h"

#include <cstdio>
#include <cstring>

#include "racedata/tulosilmoitukset.h"
#include "racedata/asetukset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/koodit.h"
#include "racedata/matkat.h"
#include "splits/parhaat_valiajat.h"
#include "splits/sektorit.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "timing/historiaikkuna.h"
#include "timing/kierroslaskurit.h"
#include "timing/seurantaikkunat.h"
#include "transponders/leimaushistoria.h"

namespace {

// Line kinds: the history window colours a line by its kind.
constexpr int RIVI_MUU = 0;
constexpr int RIVI_SAKKO = 1;
constexpr int RIVI_LAHTO = 2;
constexpr int RIVI_VALIAIKA = 3;
constexpr int RIVI_MAALI = 4;
constexpr int RIVI_ASEMA = 5;

// A line is at most a label and a value (40), the competitor's columns (87)
// and the record's own columns (60).
constexpr std::size_t RIVIN_KOKO = 256;

bool Seura_Mukaan() { return (historiavalinnat & HISTORIA_SEURA_MUKANA) != 0; }

// Appends printf-formatted text to the line; the line never runs over.
template <typename... Arvot>
void Lisaa(char* rivi, const char* muoto, Arvot... arvot) {
  // The end is found anew on each call, so the buffer must hold RIVIN_KOKO bytes and start as an
  // empty string. A full line silently drops further text.
  const std::size_t pituus = std::strlen(rivi);
  if (pituus + 1 >= RIVIN_KOKO) return;
  std::snprintf(rivi + pituus, RIVIN_KOKO - pituus, muoto, arvot...);
}

void Lisaa_Aika(char* rivi, std::int32_t aika, char tarkkuus) { Lisaa(rivi, "%s", Aika_Tekstiksi(aika, tarkkuus).c_str()); }

void Lisaa_Tiivis_Aika(char* rivi, std::int32_t aika, char tarkkuus) {
  Lisaa(rivi, "%s", Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus).c_str());
}

void Lisaa_Matka(char* rivi, std::int32_t matka) {
  char teksti[32];
  Matka_Tekstiksi(teksti, 0, matka);
  Lisaa(rivi, "%s", teksti);
}

// The competitor's columns; the line has room for them (label and value
// take at most 40 bytes before them).
void Lisaa_Sarakkeet(char* rivi, int karsina, bool seura) { Lisaa_Kilpailijasarakkeet(karsina, rivi, seura ? 1 : 0); }

int Kirjoita_Rivi(const char* rivi, int karsina, int laji) {
  // The slot goes in one-based above the low 16 bits, unlike in the collected-times list: slot 4
  // with a finish line gives 5 * 65536 + 4. The cast comes first so that the multiplication is
  // done in LPARAM, not int.
  const LPARAM tieto = static_cast<LPARAM>(karsina + 1) * 65536 + laji;
  return Lisaa_Historiarivi(rivi, tieto);
}

// The result column of a finish or time-credit line: the compact result and
// the rank, or FF while the finish camera is awaited.
void Lisaa_Tulos(char* rivi, const Kilpailija& k, char tarkkuus) {
  Lisaa_Tiivis_Aika(rivi, k.Totaltime, tarkkuus);
  if (k.Flags & TILA_ODOTTAA_MAALIKAMERAA)
    Lisaa(rivi, "\tFF");
  else
    Lisaa(rivi, "\t%d.", k.Rank);
}

char Merkin_Kirjain(int merkki) {
  static const char merkit[] = {' ', '-', 'x', 'o'};
  // The mark indexes the table, so 1 is '-', 2 is 'x' and 3 is 'o'; a value outside it prints a
  // blank. MERKKI_HYLATTY must stay the index of 'x'.
  return merkki >= 0 && merkki < 4 ? merkit[merkki] : ' ';
}

constexpr int MERKKI_HYLATTY = 2;

// The lap feed of the lap-counter displays: the first display of the class
// that has announced fewer laps takes the new leader's lap.
void Ilmoita_Kierroslaskureille(int sarja, int kierros) {
  for (Kierroslaskuri& laskuri : kierroslaskurit) {
    if (laskuri.sarja != sarja) continue;
    if (!IsWindow(laskuri.ikkuna)) return;
    // With two displays at 3 and 2 laps, lap 3 passes the first and goes to the second; lap 4 then
    // goes to the first. The count is stored before posting, so the same lap is not posted to one
    // display twice.
    if (kierros > laskuri.kierroksia) {
      laskuri.kierroksia = static_cast<std::int16_t>(kierros);
      PostMessage(laskuri.ikkuna, WM_COMMAND, MAKEWPARAM(KIERROSLASKURI_PIIRRA, static_cast<WORD>(sarja)), kierros);
      return;
    }
  }
}

// A split for the federation's live link, when the class and the competitor
// are followed there and the point has a FIS number.
void Ilmoita_Fis_Valiaika(int karsina, const Kilpailija& k, const Sarja& s, std::int32_t aika, std::int32_t avain,
                          int numero, std::int32_t kulunut, int sija) {
  if (!Fis_Seuranta_Auki()) return;
  // A Ski Classic class passes on its class flag alone; otherwise both the class and the
  // competitor need their FIS flag.
  const bool fis = (s.LiputA & SARJA_A_ON_FIS_SARJA) && (k.Flags & TILA_FIS_TARKISTUS);
  if (!fis && !(s.LiputC & SARJA_C_SKI_CLASSIC)) return;
  if (s.IntermedTable == nullptr || numero < 0 || numero >= VALIAIKAPISTERIVEJA) return;
  const int fis_numero = s.IntermedTable[numero].Numero;
  if (fis_numero != 0) Lisaa_Fis_Tapahtumajonoon(karsina, fis_numero, aika, avain, kulunut, sija);
}

}  // namespace

void Aikatietue_Muuttui(int karsina, char tyyppi, std::int32_t aika, std::int32_t avain, int laheta, int numero,
                        int lisa) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  const int sarja = k->ClassID;
  const Sarja* s = Kilpailijan_Sarja(*k);
  const std::int32_t lahto = static_cast<std::int32_t>(k->Starttime);
  std::int32_t kulunut = 0;
  int sija = 0;
  switch (tyyppi) {
    case 'C':
    case 'c':
      // An aika of 0 has no elapsed time; subtracting the start would give a large negative value
      // and a false rank. A lap at 10:05:00 after a start at 10:00:00 gives 300000 ms.
      if (aika >= 1) {
        kulunut = aika - lahto;
        sija = Sija_Kierroksella_Lahdosta(sarja, kulunut, numero);
      }
      break;
    case 'H':
    case 'K':
    case 'P':
      // These types have no elapsed time of their own: the key serves as the number, and the
      // competitor's overall rank and total are reported.
      numero = avain;
      sija = k->Rank;
      kulunut = k->Totaltime;
      break;
    case 'L':
    case 'M': {
      std::int32_t alku = 0, loppu = 0, paras = 0;
      // The sector time comes from the sector lookup, not from aika minus the start; 0 or less
      // leaves no rank.
      kulunut = Anna_Sektoriaika(karsina, avain, &alku, &loppu);
      if (kulunut > 0) sija = Sija_Sektorissa(karsina, kulunut, avain, &paras);
      break;
    }
    case 'R':
    case 'r':
      if (aika >= 1) {
        kulunut = aika - lahto;
        sija = Rastiajan_Sija(sarja, kulunut, avain);
      }
      break;
    case 'V':
      if (aika >= 1) {
        // Time-and-penalty classes with ClassPenaltyPoints above 0 take the elapsed time from
        // Anna_Valiaika; the others use the plain difference from the start. The rank below is
        // looked up with whichever was chosen.
        if (s != nullptr && s->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s->ClassPenaltyPoints > 0) {
          std::int32_t kellonaika = 0;
          std::int16_t ohilaukaukset = 0;
          kulunut = Anna_Valiaika(karsina, sarja, avain, &kellonaika, &ohilaukaukset);
        } else {
          kulunut = aika - lahto;
        }
        std::int32_t paras = 0;
        sija = Sija_Valiajalla(karsina, sarja, kulunut, avain, &paras);
      }
      break;
    default:
      break;
  }

  // Built after the switch because the message carries sija and kulunut. Both the caller's laheta
  // and the shared tietueiden_jako must be set, and a length of 0 or less sends nothing.
  if (laheta && tietueiden_jako) {
    char sanoma[VALIAIKASANOMAN_KOKO];
    const int pituus = Rakenna_Aikasanoma_Laaja(sanoma, karsina, tyyppi, avain, aika, sija, kulunut, lisa);
    if (pituus > 0) Kirjoita_Verkkoon(SANOMALAJI_AIKATIETUE, pituus, sanoma);
  }

  if (IsWindow(historiaikkuna)) {
    switch (tyyppi) {
      case 'B':
      case 'b':
      case 'G':
      case 'g':
        // For these types lisa takes the place of kulunut, so the formatter's kulunut is a penalty
        // count for 'B' and a time for 'g'.
        if (historiavalinnat & HISTORIA_SAKOT) Muotoile_Kilpailijan_Aikaerittely(karsina, tyyppi, aika, avain, lisa, 0, numero);
        break;
      case 'C':
      case 'H':
      case 'K':
      case 'L':
      case 'M':
      case 'P':
      case 'R':
      case 'c':
        if (historiavalinnat & HISTORIA_VALIAJAT)
          Muotoile_Kilpailijan_Aikaerittely(karsina, tyyppi, aika, avain, kulunut, sija, numero);
        break;
      case 'I':
      case 'O':
        if (historiavalinnat & HISTORIA_SAKOT) {
          std::int32_t paras = 0;
          // The station rank is looked up here only for the line, from the time since the start;
          // sija itself stays 0 for 'I' and 'O'.
          const int aseman_sija = Sija_Asemalla(karsina, aika - lahto, numero, &paras, tyyppi);
          Muotoile_Kilpailijan_Aikaerittely(karsina, tyyppi, aika, avain, lisa, aseman_sija, numero);
        }
        break;
      case 'V': {
        const bool viesti = s != nullptr && Sarja_On_Viestin_Sarja(*s);
        if (historiavalinnat & (viesti ? HISTORIA_VIESTIN_VALIAJAT : HISTORIA_VALIAJAT))
          Muotoile_Kilpailijan_Aikaerittely(karsina, tyyppi, aika, avain, kulunut, sija, numero);
        break;
      }
      default:
        break;
    }
  }

  Paivita_Striimi();

  // Rank 1 needs an aika of at least 1, so a cleared lap does not reach the displays.
  if (sija == 1 && tyyppi == 'C' && kierroslaskureita_auki > 0) Ilmoita_Kierroslaskureille(sarja, numero);

  if (tyyppi == 'V') {
    if (IsWindow(parhaat_valiajat_ikkuna)) {
      // A cleared split is posted with -1 in place of the slot.
      const LPARAM kuka = aika == 0 ? -1 : karsina;
      PostMessage(parhaat_valiajat_ikkuna, WM_COMMAND, MAKEWPARAM(PARHAAT_VALIAJAT_MUUTOS, static_cast<WORD>(sarja)),
                  kuka);
    }
    if (s != nullptr) Ilmoita_Fis_Valiaika(karsina, *k, *s, aika, avain, numero, kulunut, sija);
  }
}

// k->Rank is read as it stands, so the ranking has to be brought up to date before the call for
// the new attempt to count in it.
void Yritys_Muuttui(int karsina, char tyyppi, std::int32_t tulos, int merkki, int tuuli, int laheta, int yritys) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  const int sija = k->Rank;
  if (laheta && tietueiden_jako) {
    char sanoma[VALIAIKASANOMAN_KOKO];
    const int pituus = Muotoile_Kilpailijan_Valiaikasanoma(sanoma, karsina, tyyppi, tulos, merkki, tuuli, sija, yritys);
    if (pituus > 0) Kirjoita_Verkkoon(SANOMALAJI_YRITYS, pituus, sanoma);
  }
  if (IsWindow(historiaikkuna) && (historiavalinnat & HISTORIA_VALIAJAT))
    Kirjaa_Yritys_Historiaan(karsina, tyyppi, tulos, merkki, tuuli, sija, yritys);
}

int Kirjaa_Historiaan(int karsina, int koodi) {
  if (!IsWindow(historiaikkuna)) return 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  const Sarja* s = Kilpailijan_Sarja(*k);
  const char tarkkuus = Sarjan_Tarkkuus(s);
  const bool kuntoilu = s != nullptr && s->Sporttype_Family == LAJI_KUNTOILU;
  char rivi[RIVIN_KOKO] = "";
  int laji = RIVI_MUU;
  switch (koodi) {
    case HISTORIA_LAHTO:
      if (!(historiavalinnat & HISTORIA_LAHDOT)) return 0;
      Lisaa(rivi, "Lähtö\t");
      Lisaa_Tiivis_Aika(rivi, static_cast<std::int32_t>(k->Starttime), tarkkuus);
      Lisaa_Sarakkeet(rivi, karsina, Seura_Mukaan());
      laji = RIVI_LAHTO;
      break;
    // Unlike the other codes, a finish has no option bit that could leave it out.
    case HISTORIA_MAALI:
      Lisaa(rivi, "Maali\t");
      Lisaa_Aika(rivi, static_cast<std::int32_t>(k->Finishtime), tarkkuus);
      Lisaa_Sarakkeet(rivi, karsina, Seura_Mukaan());
      Lisaa(rivi, "\t");
      if (kuntoilu)
        Lisaa(rivi, "Maalissa\t(-)");
      else
        Lisaa_Tulos(rivi, *k, tarkkuus);
      laji = RIVI_MAALI;
      break;
    case HISTORIA_HYVITYS:
      if (!(historiavalinnat & HISTORIA_HYVITYKSET)) return 0;
      Lisaa(rivi, "Muu +/-\t");
      Lisaa_Tiivis_Aika(rivi, k->Penalty, tarkkuus);
      Lisaa_Sarakkeet(rivi, karsina, Seura_Mukaan());
      Lisaa(rivi, "\t");
      if (kuntoilu)
        Lisaa(rivi, " \t ");
      else
        Lisaa_Tulos(rivi, *k, tarkkuus);
      laji = RIVI_MAALI;
      break;
    case HISTORIA_NIMI:
      if (!(historiavalinnat & HISTORIA_MUUT_MUUTOKSET)) return 0;
      Lisaa(rivi, "Nimi\t");
      Lisaa_Sarakkeet(rivi, karsina, Seura_Mukaan());
      break;
    case HISTORIA_SEURA:
      if (!(historiavalinnat & HISTORIA_MUUT_MUUTOKSET)) return 0;
      Lisaa(rivi, "Seura\t");
      // The club column is forced on, since the club is what changed.
      Lisaa_Sarakkeet(rivi, karsina, true);
      break;
    case HISTORIA_TILA: {
      if (!(historiavalinnat & HISTORIA_MUUT_MUUTOKSET)) return 0;
      char tila[8];
      Tila_Tekstiksi(karsina, tila);
      Lisaa(rivi, "Stat:\t%s", tila);
      Lisaa_Sarakkeet(rivi, karsina, Seura_Mukaan());
      break;
    }
    default:
      return 0;
  }
  return Kirjoita_Rivi(rivi, karsina, laji);
}

// The meaning of kulunut depends on the type: the elapsed or sector time for 'C', 'M', 'R' and
// 'V', the penalty count for 'B', a plain time for 'g'. The slot is returned also when the type
// has no line or its option is off; -1 means that adding the line failed.
int Muotoile_Kilpailijan_Aikaerittely(int karsina, char tyyppi, std::int32_t aika, std::int32_t avain,
                                      std::int32_t kulunut, int sija, int numero) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return karsina;
  const Sarja* s = Kilpailijan_Sarja(*k);
  const char tarkkuus = Sarjan_Tarkkuus(s);
  const bool seura = Seura_Mukaan();
  char rivi[RIVIN_KOKO] = "";
  int laji = RIVI_SAKKO;
  switch (tyyppi) {
    case 'B': {
      if (kulunut < 0)
        Lisaa(rivi, "Sakot\tN/A");
      else
        Lisaa(rivi, "Sakot\t%d", kulunut);
      Lisaa_Sarakkeet(rivi, karsina, seura);
      // The place's penalty and code, when the class has such a place.
      const Ammuntapaikka* paikka = nullptr;
      if (s != nullptr && s->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s->Ammuntapaikat != nullptr &&
          numero >= 0 && numero < AMMUNTAPAIKKARIVEJA)
        paikka = &s->Ammuntapaikat[numero];
      // Widened before multiplying so that a large count cannot overflow int. A penalty of 60 with
      // a count of 2 gives 120, which is shown from 120000 ms.
      const long long sakko = paikka != nullptr ? static_cast<long long>(paikka->Sakko) * kulunut : 0;
      if (kulunut >= 0 && sakko > 0) {
        Lisaa(rivi, "\t");
        Lisaa_Tiivis_Aika(rivi, Rajaa_Aikaan(sakko * 1000), tarkkuus);
      }
      // Places are numbered from 1 in the text. A code of 0 must become a blank: printed with %c
      // it would put a NUL in the line, and later appends would start from there.
      Lisaa(rivi, "\tPaikka=%d %c", numero + 1, paikka != nullptr && paikka->Koodi != 0 ? paikka->Koodi : ' ');
      if (aika >= 1) {
        Lisaa(rivi, "\t");
        Lisaa_Aika(rivi, aika, tarkkuus);
      }
      break;
    }
    case 'C':
      Lisaa(rivi, "Kierros\t");
      Lisaa_Aika(rivi, aika, tarkkuus);
      Lisaa_Sarakkeet(rivi, karsina, seura);
      Lisaa(rivi, "\t");
      if (aika >= 1) {
        Lisaa_Tiivis_Aika(rivi, kulunut, tarkkuus);
        Lisaa(rivi, "\t%d.\t%d. krrs", sija, numero);
      } else {
        Lisaa(rivi, "(-)\t%d. krrs", numero);
      }
      laji = RIVI_VALIAIKA;
      break;
    case 'D': {
      Lisaa(rivi, "Hyrox\t");
      Lisaa_Aika(rivi, aika, tarkkuus);
      Lisaa_Sarakkeet(rivi, karsina, seura);
      // numero is divided by the class distance: with 1000, a numero of 3000 gives 3. The test
      // keeps a class without a distance from causing a division by zero.
      const std::int32_t vali = s != nullptr ? static_cast<std::int32_t>(s->Distance) : 0;
      Lisaa(rivi, "\t%d\t%d:%s", sija, vali > 0 ? numero / vali : 0, "Sakot");
      break;
    }
    case 'G':
      Lisaa(rivi, "S-rinki\t");
      Lisaa_Aika(rivi, aika, '=');
      Lisaa_Sarakkeet(rivi, karsina, seura);
      // Shows the count as it stands, so the loop must be added to Penalties_done before the line
      // is made.
      Lisaa(rivi, "\t+ 1 = %d ", k->Penalties_done);
      Lisaa(rivi, "\t");
      Lisaa_Matka(rivi, avain);
      break;
    case 'I':
    case 'O':
      Lisaa(rivi, "Hyrox\t");
      Lisaa_Aika(rivi, aika, tarkkuus);
      Lisaa_Sarakkeet(rivi, karsina, seura);
      Lisaa(rivi, "\t%d\t%d:%c", sija, numero, tyyppi);
      laji = RIVI_ASEMA;
      break;
    case 'L':
      // A second option on top of the caller's: from Aikatietue_Muuttui this line appears only
      // with both HISTORIA_VALIAJAT and HISTORIA_LAHDOT set.
      if (!(historiavalinnat & HISTORIA_LAHDOT)) return karsina;
      Lisaa(rivi, "Lähtö\t");
      Lisaa_Tiivis_Aika(rivi, aika, tarkkuus);
      Lisaa_Sarakkeet(rivi, karsina, seura);
      Lisaa(rivi, "\t%d. jaardi", avain);
      laji = RIVI_LAHTO;
      break;
    case 'M':
      Lisaa(rivi, "Jaardi\t");
      Lisaa_Aika(rivi, aika, tarkkuus);
      Lisaa_Sarakkeet(rivi, karsina, seura);
      Lisaa(rivi, "\t");
      // Tests the sector time rather than aika, because a clock time can exist without a sector
      // time.
      if (kulunut >= 1) {
        Lisaa_Tiivis_Aika(rivi, kulunut, tarkkuus);
        Lisaa(rivi, "\t%d.\t%d. jaardi", sija, avain);
      } else {
        Lisaa(rivi, "\t(-)\t%d. jaardi", avain);
      }
      laji = RIVI_MAALI;
      break;
    case 'R':
    case 'V':
      Lisaa(rivi, "Vaika\t");
      Lisaa_Aika(rivi, aika, tarkkuus);
      Lisaa_Sarakkeet(rivi, karsina, seura);
      Lisaa(rivi, "\t");
      // A cleared time keeps the same number of columns, with (-) for the rank, so the distance
      // still tells which one it was.
      if (aika >= 1) {
        Lisaa_Tiivis_Aika(rivi, kulunut, tarkkuus);
        Lisaa(rivi, "\t%d.\t", sija);
      } else {
        Lisaa(rivi, "\t(-)\t");
      }
      Lisaa_Matka(rivi, avain);
      laji = RIVI_VALIAIKA;
      break;
    case 'g':
      Lisaa(rivi, "S-rinki\t ei kirjattu");
      Lisaa_Sarakkeet(rivi, karsina, seura);
      Lisaa(rivi, "\t");
      Lisaa_Aika(rivi, kulunut, '=');
      break;
    default:
      return karsina;
  }
  return Kirjoita_Rivi(rivi, karsina, laji) < 0 ? -1 : karsina;
}

// Totaltime is not a time here: it is printed as hundredths for 'H' and as a whole number for 'K'
// and 'P'.
int Kirjaa_Yritys_Historiaan(int karsina, char tyyppi, std::int32_t tulos, int merkki, int tuuli, int sija,
                             int yritys) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return karsina;
  const Sarja* s = Kilpailijan_Sarja(*k);
  const bool seura = Seura_Mukaan();
  char rivi[RIVIN_KOKO] = "";
  switch (tyyppi) {
    case 'H':
      Lisaa(rivi, "Heitto\t%d:", yritys);
      // A result of 6523 prints as 65.23; without a result the mark is shown instead.
      if (tulos >= 1)
        Lisaa(rivi, "%6.2f", tulos / 100.0);
      else
        Lisaa(rivi, "%c", Merkin_Kirjain(merkki));
      Lisaa_Sarakkeet(rivi, karsina, seura);
      Lisaa(rivi, "\t%6.2f\t%d", k->Totaltime / 100.0, sija);
      break;
    case 'K':
      Lisaa(rivi, "Yritys\t%d %d.%c", yritys, tulos, Merkin_Kirjain(merkki));
      Lisaa_Sarakkeet(rivi, karsina, seura);
      Lisaa(rivi, "\t%6d\t%d", k->Totaltime, sija);
      break;
    case 'P':
      Lisaa(rivi, "Hyppy\t%d:", yritys);
      // Wind is kept in tenths, so 15 prints as 1.5; a class without a wind gauge leaves it out.
      if (tulos < 1)
        Lisaa(rivi, "%c", Merkin_Kirjain(merkki));
      else if (s != nullptr && (s->LiputC & SARJA_C_EI_TUULIMITTARIA))
        Lisaa(rivi, "%6d  ", tulos);
      else
        Lisaa(rivi, "%6d  %.1f", tulos, tuuli / 10.0);
      Lisaa_Sarakkeet(rivi, karsina, seura);
      Lisaa(rivi, "\t%6d\t%d", k->Totaltime, sija);
      break;
    default:
      return karsina;
  }
  // The kind sets the line's colour, so a rejected attempt looks like a penalty line and the
  // others like a split.
  const int laji = merkki == MERKKI_HYLATTY ? RIVI_SAKKO : RIVI_VALIAIKA;
  return Kirjoita_Rivi(rivi, karsina, laji) < 0 ? -1 : karsina;
}
