/*
 * Prints a class's result list with everything that follows it: competitors out of the
 * competition, unfinished ones, status groups, comments, lucky losers, club standings and a
 * summary. Tulosta_Sarjan_Tulokset drives the work, walking the same index list once per section
 * and picking the entries that belong there. Its own competitor rows go through
 * Tulosta_Tulos_Ja_Lisarivi, which prints the line, a comment and the extra rows chosen by
 * lisarivi. The class's split count is shared through a global that must be set before the first
 * row, since the page-room test reads it.
 */
#include "results/sarjan_tulosteet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/jasenrivit.h"
#include "draws/erat.h"
#include "racedata/asetukset.h"
#include "racedata/listaasetukset.h"
#include "publish/osallistujat.h"
#include "publish/viestirivit.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tulostus.h"
#include "results/lajierittely.h"
#include "results/listatekstit.h"
#include "results/seuratilanne.h"
#include "results/sivuotsikot.h"
#include "results/tuloslistat.h"
#include "results/tulosrivit.h"
#include "splits/kierrosrivit.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikarivit.h"

// Set for each class by Tulosta_Sarjan_Tulokset and read when a row's room on the page is tested.
// A direct call to Tulosta_Tulos_Ja_Lisarivi uses whatever the last printed class left here.
int tulostettavan_sarjan_valiaikoja = 0;

namespace {

// List kinds of outside systems' formats: no status groups.
constexpr std::uint8_t LAJI_TULOSRIVI = 21;
constexpr std::uint8_t LAJI_TILASTOPAJA = 39;
// Leaves out the heading of unfinished competitors as well, which kind 39 still gets.
constexpr std::uint8_t LAJI_PYORAILYUNIONI = 40;
// Turns off the page-room test and matches no case in Tulosta_Lisarivi, so only the competitor's
// line and comment are printed.
constexpr std::uint8_t LISARIVI_EI_MITAAN = 60;
constexpr int LUCKY_LOOSEREITA_ENINTAAN = 32;

// Null for a negative index, one past the records in use, or an empty slot; callers test for null
// before reading the record.
Kilpailija* Listattu(std::int16_t karsina) {
  if (karsina < 0 || karsina >= Kilpailijoita_Varattu()) return nullptr;
  return Kilpailija_Paikassa(karsina);
}

// A heading line " label count [label]" of the list.
void Tulosta_Ryhman_Otsikko(int tuloste, const char* avain, const char* oletus, int maara) {
  const std::string otsikko = Lue_Otsikko(avain, oletus);
  char rivi[LISTARIVIN_LEVEYS + 1];
  const int n = std::snprintf(rivi, sizeof rivi, " %s %3d", otsikko.c_str(), maara);
  // snprintf returns the length the whole text would have needed, so a long label must be cut to
  // the buffer's width and an error (negative) to 0.
  Tulosta_Listarivi(tuloste, rivi, std::clamp(n, 0, LISTARIVIN_LEVEYS));
}

// Needs a heat-format class, a round level between the two bounds (both included) and one of the
// five disciplines below. Lyckytpois turns the block off altogether.
bool Lucky_Looserit_Kuuluvat(const Sarja& s) {
  if (!(s.LiputA & SARJA_A_ERAMUOTOINEN) || Lyckytpois) return false;
  const int taso = Sarjan_Eran_Taso(s);
  if (taso < ERATASO_ALKUERA || taso > ERATASO_VALIERA) return false;
  const int alalaji = s.Sporttype_Discipline;
  return alalaji == ALALAJI_SPRINTTI || alalaji == ALALAJI_MONIERAINEN || alalaji == ALALAJI_PARISPRINTTI ||
         alalaji == ALALAJI_XCX || alalaji == ALALAJI_SPRINTTIHIIHTO_SAKOIN;
}

void Tulosta_Lucky_Looserit(std::uint16_t sarja, std::uint8_t laji) {
  int kierros = Etsi_Eran_Sarja(sarja, 1, 1);
  // When no class is found for the round, the class itself is used in its place.
  if (kierros < 1) kierros = sarja;
  std::int16_t looserit[LUCKY_LOOSEREITA_ENINTAAN + 1];
  // Filled with the end mark, one entry beyond the limit, so the print loop stops at the first
  // unfilled place even if the count is larger.
  std::fill(std::begin(looserit), std::end(looserit), std::int16_t{-1});
  const int maara = Valitse_Lucky_Looserit(static_cast<std::uint16_t>(kierros), sarja, looserit,
                                           LUCKY_LOOSEREITA_ENINTAAN);
  if (maara < 1) return;
  Tulosta_Tyhja_Rivi(TULOSTIN);
  const std::string otsikko = Lue_Otsikko("LuckyL", "Lucky loosers");
  char rivi[LISTARIVIN_LEVEYS + 1];
  const int n = std::snprintf(rivi, sizeof rivi, " %s ", otsikko.c_str());
  Tulosta_Listarivi(TULOSTIN, rivi, std::clamp(n, 0, LISTARIVIN_LEVEYS));
  for (int i = 0; i < std::min(maara, LUCKY_LOOSEREITA_ENINTAAN) && looserit[i] >= 0; ++i) {
    const Kilpailija* k = Listattu(looserit[i]);
    if (k == nullptr) continue;
    Tulosta_Kilpailijan_Tulosrivi(TULOSTIN, rivi, laji, static_cast<std::int16_t>(sarja), looserit[i],
                                  static_cast<std::uint32_t>(k->Totaltime), static_cast<std::uint16_t>(k->Rank));
  }
}

// In a club competition, either the class's own flag or a sum class of the team kind brings the
// standings. SumClass is checked before it is used as an index.
bool Tulostetaan_Seuratilanne(const Sarja& s) {
  if (!Seurakisa) return false;
  if (s.LiputA & SARJA_A_SEURATULOKSET) return true;
  return s.SumClass >= 1 && Sarja_Kelpaa(s.SumClass) && Sarjan_Tyyppi(sarjat[s.SumClass]) == SARJATYYPPI_JOUKKUE;
}

}  // namespace

void Tulosta_Keskeneraiset_Otsikko(int maara) {
  const std::string kesken = Lue_Otsikko("KESKEN", "Sarja on kesken, puuttuu");
  const std::string kpl = Lue_Otsikko("KPL", "Kpl");
  char rivi[LISTARIVIN_LEVEYS + 1];
  // With the default labels and 4 missing the line reads " Sarja on kesken, puuttuu   4 Kpl"; the
  // number is padded to three places.
  const int n = std::snprintf(rivi, sizeof rivi, " %s %3d %s", kesken.c_str(), maara, kpl.c_str());
  Tulosta_Listarivi(TULOSTIN, rivi, std::clamp(n, 0, LISTARIVIN_LEVEYS));
}

// Returns the count it was given, not the number of rows printed: 1 after a single competitor's
// line, and 0 when the arguments are refused or the heading stops the list.
int Tulosta_Sarjan_Tulokset(std::uint16_t sarja, const std::int16_t* lista, std::int32_t maara, std::uint8_t laji,
                            std::uint8_t lisarivi) {
  if (maara < 1 || lista == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  // The rows of the class ask places at the same points: sorted once for the list.
  Sijamuisti sijat;
  char rivi[LISTARIVIN_LEVEYS + 1];
  if (Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, laji, static_cast<std::int16_t>(sarja), " ", 10, 2)) return 0;
  Sarja& s = sarjat[sarja];
  // Marked only after the heading has gone through, and muutoslaskuri is raised with the change to
  // the class record.
  s.LiputA |= SARJA_A_TULOKSET_TEHTY;
  ++muutoslaskuri;
  // Must come before the first row, because Tulosta_Tulos_Ja_Lisarivi reserves page room by it.
  tulostettavan_sarjan_valiaikoja = s.Intermedpoints;

  // Stays 0 outside relays, which keeps the leg rows of extra-row kind 9 from printing.
  std::int16_t osuudet = 0;
  std::int16_t parijasenet = 0;
  if (Sarja_On_Viestin_Sarja(s)) {
    osuudet = s.Legs;
    if (s.Sporttype_Discipline == ALALAJI_PARISPRINTTI)
      parijasenet = static_cast<std::int16_t>((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >>
                                              SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
  }

  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  // These counters decide which of the later sections print and supply the numbers in their
  // headings.
  const int jasenia = Laske_Sarjan_Tilastot(sarja, 1, laskurit);

  // The entries to walk: the count, never past the end mark.
  int pituus = 0;
  while (pituus < maara && lista[pituus] >= 0) ++pituus;

  // Gathers over all the sections whether a row call returned more than 0, so that the comments
  // are written once, after the last group.
  bool kommentteja_odottaa = false;
  for (int i = 0; i < pituus; ++i) {
    const Kilpailija* k = Listattu(lista[i]);
    // The first pass takes only final results within the competition; the entries skipped here are
    // left to the sections below.
    if (k == nullptr || (k->Flags & TILA_ULKOPUOLINEN) || !On_Lopputulos(lista[i])) continue;
    if (Tulosta_Tulos_Ja_Lisarivi(static_cast<std::int16_t>(sarja), lista[i], laji, lisarivi, osuudet,
                                  parijasenet) > 0)
      kommentteja_odottaa = true;
  }
  // One competitor's line under its class heading, without the rest of the class.
  if (maara == 1 && jasenia != 1) return 1;

  // Shown only when the setting is on and the class has such competitors, so no empty heading
  // appears.
  if (Tulostus_Ulkopuoliset && laskurit[TILASTO_ULKOPUOLINEN].maara > 0) {
    Tulosta_Tyhja_Rivi(TULOSTIN);
    Tulosta_Ryhman_Otsikko(TULOSTIN, "ULKOP", "Kilpailun ulkopuolella", laskurit[TILASTO_ULKOPUOLINEN].maara);
    for (int i = 0; i < pituus; ++i) {
      const Kilpailija* k = Listattu(lista[i]);
      if (k == nullptr || !(k->Flags & TILA_ULKOPUOLINEN)) continue;
      if (Tulosta_Tulos_Ja_Lisarivi(static_cast<std::int16_t>(sarja), lista[i], laji, lisarivi, osuudet,
                                    parijasenet) > 0)
        kommentteja_odottaa = true;
    }
  }

  const int odottaa = laskurit[TILASTO_ODOTTAA].maara;
  // With Tulostus_Vaintulos on, the unfinished get both a heading and their rows. With it off, at
  // most the heading is printed, and only when Sarjatilasto is off and the class is ordered first
  // by result.
  if (Tulostus_Vaintulos) {
    if (odottaa > 0 && laji != LAJI_PYORAILYUNIONI) Tulosta_Keskeneraiset_Otsikko(odottaa);
    for (int i = 0; i < pituus; ++i) {
      if (Listattu(lista[i]) == nullptr || On_Lopputulos(lista[i])) continue;
      if (Tulosta_Tulos_Ja_Lisarivi(static_cast<std::int16_t>(sarja), lista[i], laji, lisarivi, osuudet,
                                    parijasenet) > 0)
        kommentteja_odottaa = true;
    }
  } else if (!Sarjatilasto && laji != LAJI_PYORAILYUNIONI && s.BestSeqFields_First == JARJESTYSKENTTA_TULOS &&
             odottaa > 0) {
    Tulosta_Keskeneraiset_Otsikko(odottaa);
  }

  int ryhmissa = 0;
  for (int i = 0; i < TILASTOLASKUREITA; ++i) ryhmissa += laskurit[i].maara;
  // What remains covers every other counter, the waiting ones included. With 3 waiting, 2 stopped
  // and 1 out of the competition, 6 - 1 = 5 goes on as the row count for the groups' page test.
  ryhmissa -= laskurit[TILASTO_ULKOPUOLINEN].maara;
  if (ryhmissa > 0 && laji != LAJI_TILASTOPAJA && laji != LAJI_PYORAILYUNIONI) {
    // With the warnings block on, a held-back comment counts in the groups' result.
    if (Tulosta_Tilaryhmat(TULOSTIN, sarja, ryhmissa, laskurit, lista, pituus, lisarivi, osuudet, parijasenet) >
            0 &&
        varoitukset)
      kommentteja_odottaa = true;
  }

  if (kommentteja_odottaa) {
    // Kirjoita_Varoitukset takes int indexes, so the 16-bit list is copied up to its end mark.
    std::vector<int> listatut(lista, lista + pituus);
    Kirjoita_Varoitukset(TULOSTIN, pituus, listatut.data());
  }
  if (Lucky_Looserit_Kuuluvat(s)) Tulosta_Lucky_Looserit(sarja, laji);
  if (Tulostetaan_Seuratilanne(s)) Tulosta_Seuratilanne(TULOSTIN, sarja, lista);
  if (Sarjatilasto) Kirjoita_Osallistujayhteenveto(TULOSTIN, maara, laskurit, 0, 0, 0, 0);
  return maara;
}

// Returns the sum of what the groups returned; the caller only asks whether it is above 0.
int Tulosta_Tilaryhmat(int tuloste, std::uint16_t sarja, std::int32_t rivit, const Tilastolaskuri* laskurit,
                       const std::int16_t* lista, std::int32_t maara, std::uint8_t lisarivi, std::int16_t osuudet,
                       std::int16_t parijasenet) {
  if (laskurit == nullptr) return 0;
  // The groups are measured as one block. With Sivu 60 and the print row at 50, 7 rows reach 57
  // and bring new column headings, while 6 rows get just an empty line.
  if (tuloste == TULOSTIN && tulostusrivi + rivit >= Sivu - 3) {
    char rivi[LISTARIVIN_LEVEYS + 1];
    Tuloslistan_Sarakeotsikot(TULOSTIN, rivi, LAJI_TULOSRIVI);
  } else {
    Tulosta_Tyhja_Rivi(tuloste);
  }
  struct Ryhma {
    int laskuri;
    const char* avain;
    const char* oletus;
    char tila;
    const unsigned char* asetus;  // null: always printed
  };
  // The order here is the print order. The settings are held as pointers, so a change of value is
  // seen without touching the table; the first group has none and depends on its counter alone.
  const Ryhma ryhmat[] = {
      {TILASTO_RAL, "RAL", "Viimeiseksi sijoitettuja", 'R', nullptr},
      {TILASTO_DNF, "KESK", "Keskeyttäneitä", 'K', &Tulostus_Keskeytykset},
      {TILASTO_DSQ, "HYL", "Hylättyjä", 'H', &Tulostus_Keskeytykset},
      {TILASTO_LAP, "LAPPED", "Ulos liputettuja", 'L', &Tulostus_Keskeytykset},
      {TILASTO_CSP, "CSP", "Katkaistu suoritus", 'C', &Tulostus_Keskeytykset},
      {TILASTO_DNS, "POIS", "Poisjääneitä", 'P', &Tulostus_Poissaolijat},
      {TILASTO_NPS, "NPS", "Ei lähtölupaa", 'T', &Tulostus_Poissaolijat},
  };
  int tulos = 0;
  for (const Ryhma& r : ryhmat) {
    // A group that is switched off or has a zero counter loses both its heading and its rows.
    if (r.asetus != nullptr && *r.asetus == 0) continue;
    if (laskurit[r.laskuri].maara == 0) continue;
    Tulosta_Ryhman_Otsikko(tuloste, r.avain, r.oletus, laskurit[r.laskuri].maara);
    tulos += Tulosta_Tilaryhma(tuloste, sarja, r.tila, lista, maara, lisarivi, osuudet, parijasenet);
  }
  return tulos;
}

// Gives -1 for a negative index, 0 for an unknown record or class, and otherwise the comment
// writer's result, or 0 without a comment. The room test adds the possible extra rows: with Sivu
// 60, 14 part competitions, 5 splits and 3 legs it needs 14 / 7 + 5 + 3 = 10, so a row at 48
// reaches 58 and the column headings come first.
int Tulosta_Tulos_Ja_Lisarivi(std::int16_t sarja, std::int16_t kilpailija, std::uint8_t laji, std::uint8_t lisarivi,
                              std::int16_t osuudet, std::int16_t parijasenet) {
  if (kilpailija < 0) return -1;
  const Kilpailija* k = Listattu(kilpailija);
  if (k == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  char rivi[LISTARIVIN_LEVEYS + 1];

  // A competitor and its extra rows go on one page.
  if (lisarivi != LISARIVI_EI_MITAAN &&
      (tulostettavan_sarjan_valiaikoja > 0 || (osuudet > 0 && osakisojen_maara > 0)) &&
      tulostusrivi + osakisojen_maara / 7 + tulostettavan_sarjan_valiaikoja + osuudet >= Sivu - 2)
    Tuloslistan_Sarakeotsikot(TULOSTIN, rivi, laji);

  Tulosta_Kilpailijan_Tulosrivi(TULOSTIN, rivi, laji, sarja, kilpailija, static_cast<std::uint32_t>(k->Totaltime),
                                static_cast<std::uint16_t>(k->Rank));
  int merkki = 0;
  // The comment follows the competitor's line directly and goes ahead of the extra rows.
  if (k->Flags & TILA_KOMMENTTI) merkki = Kirjoita_Kilpailijan_Kommentti(TULOSTIN, kilpailija);
  Tulosta_Lisarivi(sarja, kilpailija, lisarivi, osuudet, parijasenet,
                   s.Sporttype_Discipline == ALALAJI_PARISPRINTTI && SPOMAERITTELY);
  return merkki;
}

// The number in lisarivi selects one kind of extra row, and a kind that does not suit the class
// prints nothing. Kaksirivinen matters only for kind 9, where it chooses the team rows with pair
// members over the plain leg rows.
void Tulosta_Lisarivi(std::int16_t sarja, std::int16_t kilpailija, std::uint8_t lisarivi, std::int16_t osuudet,
                      std::int16_t parijasenet, bool kaksirivinen) {
  const Kilpailija* k = Listattu(kilpailija);
  if (k == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return;
  const Sarja& s = sarjat[sarja];
  const int leveys = Tulostusrivin_Pituus();
  // Listattu has already ruled out negative indexes, so the change to unsigned keeps the value.
  const auto kilp = static_cast<std::uint16_t>(kilpailija);
  const auto sarj = static_cast<std::uint16_t>(sarja);
  switch (lisarivi) {
    case 3:
      Tulosta_Valiajat(TULOSTIN, kilp, sarj);
      break;
    case 4:
      Tulosta_Kierroshistoria(TULOSTIN, kilpailija, sarja);
      break;
    case 5:
      Tulosta_Rastivaliaikarivit(TULOSTIN, kilpailija);
      break;
    case 6:
      Tulosta_Tiivis_Valiaikarivi(TULOSTIN, kilp, sarj, leveys);
      break;
    case 7:
      // Uses the competitor's own class, which need not be the class being printed.
      Tulosta_Edellinen_Kisa(TULOSTIN, kilpailija, k->ClassID);
      break;
    case 8:
      // Member rows suit a team class or one whose flag marks a separate line-up; the empty line
      // then sets them off from the next team.
      if (Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE || (s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO)) {
        Kirjoita_Joukkueen_Jasenet(TULOSTIN, sarja, kilpailija);
        Tulosta_Tyhja_Rivi(TULOSTIN);
      }
      break;
    case 9:
      if (osuudet > 0) {
        if (kaksirivinen)
          Kirjoita_Joukkuerivit(TULOSTIN, kilpailija, osuudet, parijasenet, leveys);
        else
          Kirjoita_Osuusrivit(TULOSTIN, kilpailija, osuudet);
        Tulosta_Tyhja_Rivi(TULOSTIN);
      }
      break;
    case 10:
      if (osakisojen_maara > 0) Tulosta_Osakilpailut(TULOSTIN, kilpailija);
      break;
    case 11:
      Tulosta_Vaiheajat(TULOSTIN, kilp, sarj);
      break;
    case 12:
      if (Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE || Sarjan_Tyyppi(s) == SARJATYYPPI_KOKONAISTULOS)
        Tulosta_Lajierittely(TULOSTIN, kilpailija, sarj);
      break;
    case 14:
      Tulosta_Sektoriajat(TULOSTIN, kilp, sarj);
      break;
    case 15:
      // A lap race shows the competitor's own laps. Other classes show own splits, and only with 1
      // to 47 split points.
      if (On_Kierroskisa(sarja))
        Tulosta_Omat_Kierrokset(TULOSTIN, kilpailija, sarja);
      else if (s.Intermedpoints >= 1 && s.Intermedpoints <= 47)
        Tulosta_Omat_Valiajat(TULOSTIN, kilp, sarj);
      break;
    default:  // 13 and kinds outside 3..15: no extra row
      break;
  }
}
