/*
 * Prints the overall results of the chosen heat classes and supplies the checks, row order and
 * level headings behind them. Tulosta_Eratulokset takes the classes one at a time: the checks may
 * ask the operator to skip one, then the rows are collected and sorted, and the headings and rows
 * follow. Collecting has to come before the headings, because it fills the level counts that
 * decide which heat columns are printed. Otsikkorivi carries the column position from one heading
 * to the next, and the same headings are printed again whenever a page is full.
 */
#include "results/eratulokset.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "classes/kommentit.h"
#include "platform/prompt.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "results/erarivit.h"
#include "results/sivuotsikot.h"

namespace {

constexpr std::uint8_t ERATULOSTEN_LAJI = 34;
// Heading cells are 16 columns apart, so a line that starts here has its four cells ending before
// columns 47, 63, 79 and 95. The semifinals start at the second of these and the final at the
// third.
constexpr int ENSIMMAINEN_LOPPU = 47;
constexpr int VALIERIEN_LOPPU = 63;
constexpr int FINAALIN_LOPPU = 79;
constexpr int SARAKEVALI = 16;
constexpr int OTSIKOITA_RIVILLA = 4;
constexpr int OSASARJOJA_ENINTAAN = 16;

struct Tasootsikko {
  const char* avain;
  const char* oletus;
};
// Indexed directly by heat level, so the order must follow the level numbers; entry 0 only fills
// the place of level 0.
constexpr Tasootsikko tasootsikot[7] = {
    {nullptr, nullptr},        {"Karsinta", "Karsinta"}, {"AERA", "Alkuerä"}, {"KERA", "(Jatkoerä)"},
    {"PVERA", "Neljänneserä"}, {"VERA", "Välierä"},      {"FERA", "Finaali"},
};

std::string Otsikko(const char* avain, const char* oletus) { return Lue_Otsikko(avain, oletus); }

std::string Sarjan_Koodi(const Sarja& s) {
  char koodi[sizeof s.Class + 8] = "";
  Sarjakoodin_Teksti(koodi, s.Class);
  return koodi;
}

// A heading line being built: the text ends just before column c, which
// then moves one cell to the right.
struct Otsikkorivi {
  char rivi[LISTARIVIN_LEVEYS + 1];
  int c = ENSIMMAINEN_LOPPU;
  int otsikoita = 0;

  Otsikkorivi() { Tyhjenna_Listarivi(rivi); }
  // A heading that would end outside the line is left out, but the column and the count still move
  // on, so later headings keep their places.
  void Lisaa(const char* teksti) {
    if (c >= 1 && c <= LISTARIVIN_LEVEYS) Sijoita_Listariville_Loppuun(rivi, c - 1, teksti);
    c += SARAKEVALI;
    ++otsikoita;
  }
  // After the last heading c is one cell past it, and may be past the line too: four headings from
  // column 47 leave it at 111. The clamp keeps the printed length within the buffer.
  void Tulosta() { Tulosta_Listarivi(TULOSTIN, rivi, std::clamp(c, 0, LISTARIVIN_LEVEYS)); }
  // Prints the line and begins the next one with the club heading.
  void Uusi_Rivi(int loppu) {
    Tulosta();
    Tyhjenna_Listarivi(rivi);
    Listarivin_Otsikko(rivi, 5, "Seura", "Seura");
    c = loppu;
    otsikoita = 0;
  }
};

void Aloita_Sivu() {
  const std::string otsikko = Otsikko("TUOT", "T U L O K S E T");
  Tulosta_Sivun_Otsikko(TULOSTIN, ERATULOSTEN_LAJI, otsikko.c_str());
}

void Aloita_Sarja(std::int16_t sarja) {
  const std::string lisa = Otsikko("YHTTUL", "Kokonaistulokset");
  char rivi[LISTARIVIN_LEVEYS + 1];
  Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, ERATULOSTEN_LAJI, sarja, lisa.c_str(), 10, 1);
}

// A missing table counts as no level run, which leaves the heat columns out.
bool Taso_Ajettu(const std::int16_t* tasot, int taso) { return tasot != nullptr && tasot[taso] >= 1; }

// True means that the class is skipped: the question asks whether to pass it over, so Yes leaves
// it out and No prints it.
bool Kysy_Ohitus(const std::string& koodi, const char* syy) {
  const std::string teksti = "Sarjassa " + koodi + " " + syy;
  return MessageBox(paaikkuna, teksti.c_str(), "Ohitetaanko?", MB_YESNO) == IDYES;
}

}  // namespace

const char* Eratason_Otsikko(int taso) {
  if (taso < 1 || taso > 6) return "";
  return Lue_Otsikko(tasootsikot[taso].avain, tasootsikot[taso].oletus);
}

// An unfinished class is refused outright with a notice, while missing heats or a missing final
// are put to the operator. Each question is asked only when its condition holds, and with finaali
// false the final is not looked at.
bool Erasarja_Listataan(int sarja, bool finaali) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return false;
  const Sarja& s = sarjat[sarja];
  const std::string koodi = Sarjan_Koodi(s);
  if ((s.LiputA & SARJA_A_VALMIS) == 0) {
    const std::string teksti = "Sarja " + koodi + " ei ole valmis";
    MessageBox(paaikkuna, teksti.c_str(), "Ei tulosteta", MB_OK);
    return false;
  }
  if ((s.LiputA & SARJA_A_ERAMUOTOINEN) == 0 && Kysy_Ohitus(koodi, "ei ole eriä")) return false;
  if (finaali && Sarjan_Eran_Taso(s) != ERATASO_FINAALI && Kysy_Ohitus(koodi, "ei ole finaalia")) return false;
  return true;
}

bool Erat_Parijarjestykseen(const Sarja& s) {
  return Eralaji(s.Sporttype_Discipline) || s.Sporttype_Discipline == ALALAJI_MONIERAINEN;
}

// Returns the number of rows, 0 for an unusable class and -1 when memory runs out. The level
// counts are zeroed first, so they hold defined values even on the early returns.
int Keraa_Jarjestetyt_Erien_Tulokset(int sarja, std::vector<Kokonaistulosrivi>& rivit,
                                     std::int16_t (&tasot)[ERATASOJEN_LASKUREITA]) {
  std::fill(std::begin(tasot), std::end(tasot), std::int16_t{0});
  rivit.clear();
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return 0;
  // Every row holds at least one competitor of its own.
  const int kapasiteetti = std::max(Kilpailijoita_Varattu(), 0) + 2;
  try {
    rivit.assign(static_cast<std::size_t>(kapasiteetti), Kokonaistulosrivi{});
  } catch (const std::bad_alloc&) {
    rivit.clear();
    return -1;
  }
  // The count is held within the allocated rows before it is used as a size, so a negative or too
  // large one cannot reach resize or the sort.
  const int n = std::clamp(
      Keraa_Erien_Tulokset(static_cast<std::int16_t>(sarja), kapasiteetti, rivit.data(), tasot), 0, kapasiteetti);
  // Drops the unused rows, so that a caller can loop over the whole vector, as the gathering of
  // comments does.
  rivit.resize(static_cast<std::size_t>(n));
  // qsort moves the rows as raw bytes, so Kokonaistulosrivi has to stay trivially copyable.
  if (n > 1)
    std::qsort(rivit.data(), static_cast<std::size_t>(n), sizeof(Kokonaistulosrivi),
               Erat_Parijarjestykseen(sarjat[sarja]) ? Vertaa_Erakokonaistulos_Pari : Vertaa_Erakokonaistulos);
  return n;
}

// Picks the heat record of the lowest level that has one: with records on levels 4 and 6 the one
// of level 4 is returned. Without any, the row's own athlete stands in.
int Erarivin_Kilpailija(const Kokonaistulosrivi& rivi) {
  for (int taso = 1; taso <= 6; ++taso)
    if (Kilpailija_Paikassa(rivi.kierros[taso].karsina) != nullptr) return rivi.kierros[taso].karsina;
  return rivi.urheilija;
}

// False also for an empty slot, so such a row is printed among those without a position.
bool Erarivi_Sijoittuu(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && (k->Flags & (TILA_EI_LOPPUTULOSTA | TILA_DSQ | TILA_ULKOPUOLINEN)) == 0;
}

// Precision 0 means that the class has none of its own.
char Eratulosten_Tarkkuus(const Sarja& s, bool html) {
  if (s.Precision != 0) return static_cast<char>(s.Precision);
  return html ? Maali_Tulostustarkkuus : Tarkkuus;
}

void Tulosta_Eratulosten_Otsikko(std::int16_t sarja, const std::int16_t* tasot) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return;
  Aloita_Sivu();
  const bool viesti = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIESTIJOUKKUE;
  Otsikkorivi o;
  Listarivin_Otsikko(o.rivi, 0, "Sija", "Sija");
  if (viesti) {
    Listarivin_Otsikko(o.rivi, 5, "Nro", "Nro");
    Listarivin_Otsikko(o.rivi, 11, "Joukkue", "Joukkue");
  } else {
    Listarivin_Otsikko(o.rivi, 5, "Nimi", "Nimi");
  }
  for (int taso = 1; taso <= 6; ++taso) {
    if (!Taso_Ajettu(tasot, taso)) continue;
    // The semifinal begins a new line only if the current one already has a heading, but its
    // column is 63 either way. With levels 1, 2, 5 and 6 run, the first line ends its cells at 47
    // and 63, the second at 63 and 79.
    if (taso == ERATASO_VALIERA) {
      if (o.otsikoita > 0) o.Uusi_Rivi(VALIERIEN_LOPPU);
      o.c = VALIERIEN_LOPPU;
    }
    // Never back over a heading already on the line.
    if (taso == ERATASO_FINAALI) o.c = std::max(o.c, FINAALIN_LOPPU);
    o.Lisaa(Eratason_Otsikko(taso));
  }
  o.Tulosta();
  // A relay takes two more lines: the club, then the two exchange headings at columns 5 and 37,
  // which are 32 apart like the names in the line-up of Tulosta_Erakokonaisrivi.
  if (viesti) {
    char rivi[LISTARIVIN_LEVEYS + 1];
    Tyhjenna_Listarivi(rivi);
    Listarivin_Otsikko(rivi, 5, "Seura", "Seura");
    Tulosta_Listarivi(TULOSTIN, rivi);
    Tyhjenna_Listarivi(rivi);
    const std::string vieja = Otsikko("Viejä", "Viejä");
    char teksti[LISTARIVIN_LEVEYS + 1];
    std::snprintf(teksti, sizeof teksti, "1. %s ", vieja.c_str());
    Sijoita_Listariville(rivi, 5, teksti);
    std::snprintf(teksti, sizeof teksti, "2. %s ", vieja.c_str());
    Sijoita_Listariville(rivi, 37, teksti);
    Tulosta_Listarivi(TULOSTIN, rivi);
  }
  Aloita_Sarja(sarja);
}

void Tulosta_Eratulosten_Otsikko_Formula(std::int16_t sarja, const std::int16_t* tasot) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return;
  Aloita_Sivu();
  Otsikkorivi o;
  Listarivin_Otsikko(o.rivi, 0, "Sija", "Sija");
  Listarivin_Otsikko(o.rivi, 5, "Kilpailijan nimi", "Nimi");
  for (int taso = 1; taso <= 6; ++taso) {
    if (!Taso_Ajettu(tasot, taso)) continue;
    // The column where a wrapped line of this level starts again, so that its cells stay under
    // those of the level's first line.
    const int jatko = taso <= 3 ? ENSIMMAINEN_LOPPU : VALIERIEN_LOPPU;
    if (taso == ERATASO_VALIERA) {
      if (o.otsikoita > 0) o.Uusi_Rivi(VALIERIEN_LOPPU);
      o.c = VALIERIEN_LOPPU;
    }
    // With only the final run, the column moves from 47 to 79; after three plain headings it is
    // already 95 and stays there.
    if (taso == ERATASO_FINAALI) o.c = std::max(o.c, FINAALIN_LOPPU);
    // The class of the level's first heat decides for the whole level whether part classes are
    // listed.
    const int ensimmainen = Etsi_Eran_Sarja(sarja, taso, 1);
    std::int16_t osat[OSASARJOJA_ENINTAAN + 1];
    // -1 marks a plain heat and is kept apart from 0, a total class without parts, which still
    // gets its "Yhteensä" heading.
    const int osia = Sarja_Kelpaa(ensimmainen) && ensimmainen >= 1 &&
                             Sarjan_Tyyppi(sarjat[ensimmainen]) == SARJATYYPPI_KOKONAISTULOS
                         ? std::clamp(Hae_Ryhman_Sarjat(ensimmainen, osat, OSASARJOJA_ENINTAAN), 0, OSASARJOJA_ENINTAAN)
                         : -1;
    if (osia >= 0) {
      const std::string veto = Otsikko("Veto", "Veto");
      // Starting on an empty line, six parts put 1 to 4 on it and 5 and 6 on the next, and the
      // total then gets a line of its own.
      for (int i = 1; i <= osia; ++i) {
        if (o.otsikoita >= OTSIKOITA_RIVILLA) o.Uusi_Rivi(jatko);
        char teksti[LISTARIVIN_LEVEYS + 1];
        std::snprintf(teksti, sizeof teksti, "%s %d", veto.c_str(), i);
        o.Lisaa(teksti);
      }
      o.Uusi_Rivi(jatko);
      o.Lisaa("Yhteensä");
      continue;
    }
    if (o.otsikoita >= OTSIKOITA_RIVILLA) o.Uusi_Rivi(jatko);
    o.Lisaa(Eratason_Otsikko(taso));
  }
  o.Tulosta();
  Aloita_Sarja(sarja);
}

// The list ends at its first value below 1, and a null list prints no class. Returns the rows of
// all printed classes together, or 0 when memory ran out on the way.
int Tulosta_Eratulokset(const std::int16_t* sarjalista) {
  int yhteensa = 0;
  std::vector<Kokonaistulosrivi> rivit;
  for (const std::int16_t* p = sarjalista; p != nullptr && *p > 0; ++p) {
    const std::int16_t sarja = *p;
    if (!Erasarja_Listataan(sarja, true)) continue;
    std::int16_t tasot[ERATASOJEN_LASKUREITA];
    const int n = Keraa_Jarjestetyt_Erien_Tulokset(sarja, rivit, tasot);
    // Running out of memory ends the whole run, not just this class; the closing steps after the
    // loop are still carried out.
    if (n < 0) {
      yhteensa = 0;
      break;
    }
    const Sarja& s = sarjat[sarja];
    const bool formula = s.Sporttype_Discipline == ALALAJI_MONIERAINEN;
    // Kept as one callable because the same headings open the class and every further page of it.
    auto otsikot = [&] {
      if (formula)
        Tulosta_Eratulosten_Otsikko_Formula(sarja, tasot);
      else
        Tulosta_Eratulosten_Otsikko(sarja, tasot);
    };
    otsikot();
    // Pair-sprint line-ups need room under the last line of a page.
    const int raja = Sivu - (s.Sporttype_Discipline == ALALAJI_PARISPRINTTI && SPVIESTIVIEJA ? 7 : 3);
    const char tarkkuus = Eratulosten_Tarkkuus(s, false);
    int odottaa = 0;
    // Position 0 makes the row show the athlete's status in place of a number. The page is checked
    // after the row, so a row is never held back for lack of room; the margin in raja has to cover
    // it.
    auto tulosta = [&](int i, int sija) {
      odottaa += Tulosta_Erakokonaisrivi(static_cast<std::int16_t>(sija), static_cast<std::uint16_t>(i),
                                         rivit[static_cast<std::size_t>(i)].urheilija, sarja, rivit.data(), tasot,
                                         tarkkuus);
      if (tulostusrivi > raja) otsikot();
    };
    // Two passes over the sorted rows: those with a position first, numbered without gaps, then
    // the rest in their sorted order. If the second of three rows is disqualified, the first and
    // third get 1 and 2, and the second is printed last with 0.
    int sija = 1;
    for (int i = 0; i < n; ++i)
      if (Erarivi_Sijoittuu(Erarivin_Kilpailija(rivit[static_cast<std::size_t>(i)]))) tulosta(i, sija++);
    for (int i = 0; i < n; ++i)
      if (!Erarivi_Sijoittuu(Erarivin_Kilpailija(rivit[static_cast<std::size_t>(i)]))) tulosta(i, 0);
    // The slots are gathered again from the rows, since the counter tells only that comments were
    // held back, not whose they are.
    if (odottaa >= 1) {
      std::vector<int> kommentoidut;
      for (const Kokonaistulosrivi& r : rivit)
        for (int taso = 1; taso <= 6; ++taso) {
          const Kilpailija* k = Kilpailija_Paikassa(r.kierros[taso].karsina);
          if (k != nullptr && (k->Flags & TILA_KOMMENTTI)) kommentoidut.push_back(r.kierros[taso].karsina);
        }
      Kirjoita_Varoitukset(TULOSTIN, static_cast<int>(kommentoidut.size()), kommentoidut.data());
    }
    yhteensa += n;
  }
  Tulosta_Mainos(0);
  Tulosta_Puskuri(8, nullptr, 0);
  // Clears the counter of every class from 1 up, not only of the printed ones.
  for (int i = 1; i <= Sarjojen_Maara() && i < MaximiSarjat; ++i) sarjat[i].WorkCount = 0;
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d urheilijan tulosriviä tehty", yhteensa);
  Aseta_Tilarivin_Teksti_Varilla(teksti, 4, 0, palkin_vari);
  tilarivin_viestilaskuri = 10;
  return yhteensa;
}
