/*
 * Prints one competitor's row of a combined heat result and gives the helpers that find and format
 * its parts. Tulosta_Erakokonaisrivi walks the heat levels, gets the competitor slot of each from
 * Erarivin_Tietue, turns it into text with Eran_Tulos_Tekstiksi and passes the text to
 * Rivinkirjoittaja, which decides where the cell goes and when a new line starts. A heat that is
 * itself an overall result first gets the cells of its part classes. Comments are written in a
 * second pass, after the lines of the row.
 */
#include "results/erarivit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "classes/kommentit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/viestijoukkueet.h"
#include "results/sivuotsikot.h"

namespace {

constexpr int ERIA = 6;
// End columns of right-aligned cells. A line begun at 47 has its cells end at 47, 63, 79 and 95;
// one begun at 63 starts one step further right.
constexpr int ENSIMMAINEN_LOPPU = 47, TOINEN_LOPPU = 63, SOLUVALI = 16;
constexpr int NIMEN_SARAKE = 5, PARIN_NIMEN_SARAKE = 10, SEURAN_SARAKE = 5;
constexpr int NIMEN_LEVEYS = 32, SEURAN_LEVEYS = 36;
constexpr int SOLUJA_RIVILLA = 4;

// The common check for a slot: null unless it holds a competitor whose class is valid and at least
// 1. Code that has passed it may index kilpailijat and sarjat directly.
const Kilpailija* Tietue(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID >= 1 && Sarja_Kelpaa(k->ClassID) ? k : nullptr;
}

// The text has no terminator; its length goes along with it. The buffer holds 36 characters, so
// longer fields are cut.
void Kentta_Riville(char* rivi, int sarake, const char* kentta, int n) {
  char teksti[SEURAN_LEVEYS];
  n = std::min(n, SEURAN_LEVEYS);
  Sijoita_Listariville(rivi, sarake, teksti, Kentta_Tekstiksi(teksti, kentta, n));
}

// The lines of one row: each cell right-aligned at its end column, a new line
// begun with the club while the row has fewer than two lines.
class Rivinkirjoittaja {
 public:
  // Only a reference to the athlete is kept, so the record must outlive the writer.
  explicit Rivinkirjoittaja(const Kilpailija& urheilija) : urheilija_(urheilija) { Tyhjenna_Listarivi(rivi_); }
  char* Rivi() { return rivi_; }
  int Tulostettu() const { return tulostettu_; }
  int Soluja() const { return soluja_; }
  // The first line carries the name: it is printed even without cells.
  bool Sisaltoa() const { return soluja_ > 0 || tulostettu_ == 0; }
  // Blanks the buffer for reuse but leaves loppu_ as it was. Call Uusi_Rivi before adding more
  // cells, or they continue from the old column.
  void Tulosta() {
    Tulosta_Listarivi(TULOSTIN, rivi_);
    ++tulostettu_;
    soluja_ = 0;
    Tyhjenna_Listarivi(rivi_);
  }
  // The club goes on the second line only: after the first print tulostettu_ is 1, after the
  // second it is 2 and the columns stay blank.
  void Uusi_Rivi(int loppu) {
    if (tulostettu_ < 2) Kentta_Riville(rivi_, SEURAN_SARAKE, urheilija_.Clubname, sizeof urheilija_.Clubname);
    loppu_ = loppu;
  }
  void Solu(const char* teksti, int taso) {
    // loppu_ is where the next cell would end. If that is beyond the line, the line is printed and
    // the cell opens a new one, at 47 for levels 1 to 3 and at 63 from level 4 on.
    if (loppu_ >= LISTARIVIN_LEVEYS) {
      Tulosta();
      Uusi_Rivi(taso < 4 ? ENSIMMAINEN_LOPPU : TOINEN_LOPPU);
    }
    Sijoita_Listariville_Loppuun(rivi_, loppu_, teksti);
    loppu_ += SOLUVALI;
    ++soluja_;
  }

 private:
  const Kilpailija& urheilija_;
  char rivi_[LISTARIVIN_LEVEYS + 1];
  int tulostettu_ = 0, soluja_ = 0, loppu_ = ENSIMMAINEN_LOPPU;
};

// The bib and the members' names side by side; a name that would not fit
// goes on the next line.
void Tulosta_Kokoonpano(const Kilpailija& joukkue, int karsina, const Sarja& s) {
  char rivi[LISTARIVIN_LEVEYS + 1];
  Tyhjenna_Listarivi(rivi);
  char numero[16];
  std::snprintf(numero, sizeof numero, "%d   ", joukkue.Bib);
  Sijoita_Listariville(rivi, NIMEN_SARAKE, numero);
  int sarake = PARIN_NIMEN_SARAKE;
  for (int osuus = 1; osuus <= Parisprintin_Jasenia(s); ++osuus) {
    if (sarake + NIMEN_LEVEYS > LISTARIVIN_LEVEYS) {
      Tulosta_Listarivi(TULOSTIN, rivi);
      Tyhjenna_Listarivi(rivi);
      sarake = PARIN_NIMEN_SARAKE;
    }
    // A member who is not found leaves a blank gap of 32 columns, so the others keep their places.
    const Kilpailija* j = Tietue(Hae_Osuuden_Juoksija(karsina, osuus));
    if (j != nullptr) Kentta_Riville(rivi, sarake, j->Name, sizeof j->Name);
    sarake += NIMEN_LEVEYS;
  }
  Tulosta_Listarivi(TULOSTIN, rivi);
  Tulosta_Tyhja_Rivi(TULOSTIN);
}

}  // namespace

// Writes the result and, when sija is positive, the place after it, and returns the length. State
// flags win over any result; otherwise the class's first sorting field picks the format. Only the
// clock time comes from tulos, the other formats read the competitor's record. In a class not
// ranked by time, a Totaltime of 1234 with place 3 gives "12.34 (3.)", length 10. The buffer must
// hold ERAN_TULOKSEN_KOKO bytes.
int Eran_Tulos_Tekstiksi(std::int16_t kilpailija, std::int32_t tulos, int sija, char tarkkuus, char* teksti) {
  if (teksti == nullptr) return 0;
  teksti[0] = '\0';
  const Kilpailija* k = Tietue(kilpailija);
  if (k == nullptr) return 0;
  const Sarja& s = sarjat[k->ClassID];
  constexpr std::size_t koko = ERAN_TULOKSEN_KOKO;
  int n = 0;
  if (k->Flags & (TILA_RAL | TILA_LAP | TILA_EI_LOPPUTULOSTA)) {
    char tila[8];
    Tila_Tekstiksi(kilpailija, tila);
    n = std::snprintf(teksti, koko, "    %s", tila);
  } else {
    switch (s.BestSeqFields_First) {
      case JARJESTYSKENTTA_OSAKILPAILUT:
      case JARJESTYSKENTTA_TULOS:
        if (!Sarja_Ajan_Mukaan(s))
          n = std::snprintf(teksti, koko, "%.2f", k->Totaltime / 100.0);
        else if (s.Sporttype_Family == LAJI_KUNTOILU)
          n = std::snprintf(teksti, koko, "-.-- ");
        else if (s.LiputA & SARJA_A_EI_AIKAA)
          n = std::snprintf(teksti, koko, " - ");
        else
          n = Aika_Tekstiksi_Kaksoispistein(teksti, koko, tulos, tarkkuus);
        break;
      case JARJESTYSKENTTA_PISTEET:
        if (s.LiputA & SARJA_A_KOKONAISLUVUT)
          n = std::snprintf(teksti, koko, "%2d", static_cast<int>(k->Points));
        else
          n = std::snprintf(teksti, koko, "%.3f", static_cast<double>(k->Points));
        break;
      case JARJESTYSKENTTA_KIERROKSET:
        n = std::snprintf(teksti, koko, "%d %s", k->Rounds, Lue_Otsikko("Krs", "Krs"));
        break;
      default:
        break;
    }
  }
  // snprintf returns the length it wanted, not the one it stored. Without the clamp a cut text
  // would put teksti + n past the buffer and make the remaining size wrap round.
  n = std::clamp(n, 0, ERAN_TULOKSEN_KOKO - 1);
  if (sija > 0) n += std::snprintf(teksti + n, koko - static_cast<std::size_t>(n), " (%d.)", sija);
  return std::clamp(n, 0, ERAN_TULOKSEN_KOKO - 1);
}

// Levels run from 1, and an entry below 1 in tasot means the level is not in use. Gives the slot,
// or -1 when there is nothing to show.
int Erarivin_Tietue(const Kokonaistulosrivi& rivi, const std::int16_t* tasot, int taso) {
  if (tasot == nullptr || taso < 1 || taso >= KOKONAISTULOSKIERROKSIA || tasot[taso] < 1) return -1;
  const int karsina = rivi.kierros[taso].karsina;
  return Tietue(karsina) != nullptr ? karsina : -1;
}

// Keeps the classes of the group whose heat level is 0, in the group's order. The caller's array
// needs room for ERAN_OSASARJOJA_ENINTAAN entries, as that many may pass.
int Eran_Osasarjat(int sarja, std::int16_t* osasarjat) {
  if (osasarjat == nullptr || !Sarja_Kelpaa(sarja) || Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_KOKONAISTULOS)
    return 0;
  std::int16_t kaikki[ERAN_OSASARJOJA_ENINTAAN];
  const int n = Hae_Ryhman_Sarjat(sarja, kaikki, ERAN_OSASARJOJA_ENINTAAN);
  int maara = 0;
  for (int i = 0; i < n; ++i)
    if (Sarja_Kelpaa(kaikki[i]) && Sarjan_Eran_Taso(sarjat[kaikki[i]]) == 0) osasarjat[maara++] = kaikki[i];
  return maara;
}

// Returns the first other slot in the part class that Sama_Urheilija takes for the same athlete.
// Each call may go through all the slots, and the row printer calls it for each part of each heat,
// in both of its passes.
int Urheilija_Osasarjassa(int sarja, int osasarja, int kilpailija) {
  if (Tietue(kilpailija) == nullptr || !Sarja_Kelpaa(osasarja)) return -1;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Tietue(i);
    if (i != kilpailija && k != nullptr && k->ClassID == osasarja && Sama_Urheilija(sarja, kilpailija, i)) return i;
  }
  return -1;
}

int Tulosta_Erakokonaisrivi(std::int16_t sija, std::uint16_t rivi, std::int16_t urheilija, std::int16_t sarja,
                            const Kokonaistulosrivi* rivit, const std::int16_t* tasot, char tarkkuus) {
  const Kilpailija* a = Tietue(urheilija);
  if (rivit == nullptr || tasot == nullptr || a == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  const Kokonaistulosrivi& r = rivit[rivi];
  const Sarja& s = sarjat[sarja];
  const bool pari = s.Sporttype_Discipline == ALALAJI_PARISPRINTTI;
  Rivinkirjoittaja kirjoittaja(*a);
  // Points to the writer's own buffer, which is reused for every line, so it stays valid after a
  // print.
  char* t = kirjoittaja.Rivi();
  char teksti[ERAN_TULOKSEN_KOKO];
  // Without a place the state text takes its position.
  if (sija >= 1) {
    std::snprintf(teksti, sizeof teksti, "%3d.   ", sija);
    Sijoita_Listariville(t, 0, teksti);
  } else {
    Tila_Tekstiksi(urheilija, teksti);
    Sijoita_Listariville(t, 1, teksti);
  }
  if (pari) {
    std::snprintf(teksti, sizeof teksti, "%d   ", a->Bib);
    Sijoita_Listariville(t, NIMEN_SARAKE, teksti);
    Kentta_Riville(t, PARIN_NIMEN_SARAKE, a->Name, sizeof a->Name);
  } else {
    Kentta_Riville(t, NIMEN_SARAKE, a->Name, sizeof a->Name);
  }

  for (int taso = 1; taso <= ERIA; ++taso) {
    const int karsina = Erarivin_Tietue(r, tasot, taso);
    if (karsina < 0) continue;
    const Kilpailija& e = *kilpailijat[karsina];
    const int jatko = taso < 4 ? ENSIMMAINEN_LOPPU : TOINEN_LOPPU;
    // Level 5 opens a new line at 63. With four plain heats at 47, 63, 79 and 95, level 5 thus
    // stands under level 2 and level 6 under level 3. If no earlier level had a cell, the line
    // with the name is still printed first.
    if (taso == 5) {
      if (kirjoittaja.Sisaltoa()) kirjoittaja.Tulosta();
      kirjoittaja.Uusi_Rivi(TOINEN_LOPPU);
    }
    std::int16_t osat[ERAN_OSASARJOJA_ENINTAAN];
    // The parts come first, each in a cell of its own, and the heat's total goes on the line after
    // them. A part the athlete is not found in gets a dash, so the cells keep their order.
    if (Sarjan_Tyyppi(sarjat[e.ClassID]) == SARJATYYPPI_KOKONAISTULOS) {
      const int n = Eran_Osasarjat(e.ClassID, osat);
      for (int i = 0; i < n; ++i) {
        const int m = Urheilija_Osasarjassa(e.ClassID, osat[i], karsina);
        if (m >= 0)
          Eran_Tulos_Tekstiksi(static_cast<std::int16_t>(m), kilpailijat[m]->Totaltime, kilpailijat[m]->Rank,
                               tarkkuus, teksti);
        else
          std::snprintf(teksti, sizeof teksti, " - (-)");
        kirjoittaja.Solu(teksti, taso);
      }
      kirjoittaja.Tulosta();
      kirjoittaja.Uusi_Rivi(jatko);
    } else if (kirjoittaja.Soluja() >= SOLUJA_RIVILLA) {
      kirjoittaja.Tulosta();
      kirjoittaja.Uusi_Rivi(jatko);
    }
    Eran_Tulos_Tekstiksi(static_cast<std::int16_t>(karsina), e.Totaltime, e.Rank, tarkkuus, teksti);
    kirjoittaja.Solu(teksti, taso);
  }
  if (kirjoittaja.Sisaltoa()) kirjoittaja.Tulosta();
  // A row that fitted on one line has not shown the club yet, so a second line is printed for it.
  if (kirjoittaja.Tulostettu() < 2) {
    Tyhjenna_Listarivi(t);
    kirjoittaja.Uusi_Rivi(ENSIMMAINEN_LOPPU);
    kirjoittaja.Tulosta();
  }
  if (pari && SPVIESTIVIEJA) Tulosta_Kokoonpano(*a, urheilija, s);

  // Comments wait until the whole row is out, so they do not split it. For each level those of the
  // parts come before that of the heat, and the results of the calls are summed as the return
  // value.
  int pidetty = 0;
  for (int taso = 1; taso <= ERIA; ++taso) {
    const int karsina = Erarivin_Tietue(r, tasot, taso);
    if (karsina < 0) continue;
    std::int16_t osat[ERAN_OSASARJOJA_ENINTAAN];
    const int n = Eran_Osasarjat(kilpailijat[karsina]->ClassID, osat);
    for (int i = 0; i < n; ++i) {
      const int m = Urheilija_Osasarjassa(kilpailijat[karsina]->ClassID, osat[i], karsina);
      if (m >= 0) pidetty += Kirjoita_Kilpailijan_Kommentti(TULOSTIN, m);
    }
    pidetty += Kirjoita_Kilpailijan_Kommentti(TULOSTIN, karsina);
  }
  return pidetty;
}
