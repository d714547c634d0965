/*
 * Builds the "label: value;" entries that show what a total is made of and writes them to a list
 * as wrapped lines. Tulosta_Lajierittely goes through the part classes of a class, looks up the
 * athlete's record in each and joins the texts of Lajierittelyn_Nimi and Lajierittelyn_Arvo.
 * Tulosta_Osakilpailut reads the stored part-race results of one competitor instead. Both feed an
 * Erittelyrivit, which holds the unfinished line until Lopeta writes it and returns the line
 * count.
 */
#include "results/lajierittely.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/koodit.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjakilpailu.h"
#include "results/erarivit.h"
#include "results/sivuotsikot.h"

namespace {

// Collects "entry;" texts into lines and writes each once it has grown past
// the limit, without its last character.
class Erittelyrivit {
 public:
  explicit Erittelyrivit(int tuloste) : tuloste_(tuloste) {}
  // The limit is tested after the entry has been added, so an entry is not split here: a line of
  // 70 characters takes a 20-character entry whole and is written once it holds 90.
  void Lisaa(const char* merkinta) {
    rivi_ += merkinta;
    if (static_cast<int>(rivi_.size()) > ERITTELYRIVIN_RAJA) Kirjoita();
  }
  // The line left over, then the empty line; the lines written.
  int Lopeta() {
    // Nothing is left over when the last entry itself pushed the line past the limit. With no
    // entries at all the result is still 1, for the empty line.
    if (!rivi_.empty()) Kirjoita();
    Tulosta_Tyhja_Rivi(tuloste_);
    return ++riveja_;
  }

 private:
  void Kirjoita() {
    // Past PISIN_LISTARIVI a line would be cut anyway; entries are short.
    Tulosta_Listarivi(tuloste_, rivi_.c_str(), std::min(static_cast<int>(rivi_.size()) - 1, PISIN_LISTARIVI));
    rivi_.clear();
    ++riveja_;
  }
  int tuloste_;
  std::string rivi_;
  int riveja_ = 0;
};

bool Kokonaisluvuin(const Sarja& s) { return (s.LiputA & SARJA_A_KOKONAISLUVUT) != 0; }

// The placing points of a part-race place by the series scale; false when
// the place gives none.
bool Osakisan_Sijapisteet(int sija, int& pisteet) {
  const int kerroin = sarjakisan_tuplat ? 2 : 1;
  switch (sarjakisan_pistejako) {
    case 1:
      if (sija >= 1 && sija <= 31) {
        // Place 1 is at index 0, so place 31 reads index 30. With sarjakisan_tuplat a place worth
        // 25 gives 50. pisteet is set only when the result is true.
        pisteet = pisteasetukset.Jako[sija - 1] * kerroin;
        return true;
      }
      // Taking part counts as it is, never doubled.
      if (sija >= 32 && pisteasetukset.Osanotto >= 1) {
        pisteet = pisteasetukset.Osanotto;
        return true;
      }
      return false;
    case 3:
      if (sija < 1 || sija > 50) return false;
      pisteet = Sijapisteet_100_50(sija) * kerroin;
      return true;
    case 10:
      if (sija < 1 || sija > 30) return false;
      pisteet = Sijapisteet_100_30(sija) * kerroin;
      return true;
    default: return false;
  }
}

}  // namespace

int Lajierittelyn_Arvo(char* puskuri, std::size_t koko, int tietue, int sarja, bool html) {
  if (puskuri == nullptr || koko == 0) return 0;
  // Emptied first, so that the early return below leaves a valid empty text.
  puskuri[0] = '\0';
  const Kilpailija* r = Kilpailija_Paikassa(tietue);
  // Both classes index sarjat further down: sarja gives the summing code and the number form, the
  // record's own ClassID tells whether the result is a time.
  if (r == nullptr || !Sarja_Kelpaa(sarja) || !Sarja_Kelpaa(r->ClassID)) return 0;
  int n = 0;
  // The state comes before the time, so a competitor with such a state shows its code even if
  // Totaltime holds a value.
  if (r->Flags & TILA_EI_LOPPUTULOSTA) {
    char tila[4];
    Tila_Tekstiksi(tietue, tila);
    n = std::snprintf(puskuri, koko, html ? " - (%s)" : " ---- ---  (%s)", tila);
  } else if (r->Totaltime < 1) {
    // Without a time the HTML row still gets a placeholder, while the printed form stays empty.
    n = html ? std::snprintf(puskuri, koko, " - ( - )") : 0;
  } else {
    const Sarja& s = sarjat[sarja];
    char tulos[32];
    // In a class not placed by time Totaltime holds hundredths, so 1234 is written as 12.34.
    if (Sarja_Ajan_Mukaan(sarjat[r->ClassID]))
      Aika_Tekstiksi_Kaksoispistein(tulos, r->Totaltime, Maali_Tulostustarkkuus);
    else
      std::snprintf(tulos, sizeof tulos, "%.2f", r->Totaltime / 100.0);
    const bool kokonaisluvut = Kokonaisluvuin(s);
    const bool yleisurheilu = s.Sporttype_Family == LAJI_YLEISURHEILU;
    switch (Sarjan_Summauskoodi(s)) {
      case SUMMAUS_TULOKSET:
      case SUMMAUS_OSATULOKSET: n = std::snprintf(puskuri, koko, "%s (%d) ", tulos, r->Rank); break;
      case SUMMAUS_PISTEET:
        n = std::snprintf(puskuri, koko, !html && (kokonaisluvut || yleisurheilu) ? "%s (%d) %7.0f" : "%s (%d) %7.3f",
                          tulos, r->Rank, static_cast<double>(r->Points));
        break;
      case SUMMAUS_SIJAPISTEET:
        n = std::snprintf(puskuri, koko, !html && kokonaisluvut ? "%s (%d) %4.0f" : "%s (%d) %4.1f", tulos, r->Rank,
                          static_cast<double>(r->Rankpoints));
        break;
      case SUMMAUS_TULOSPISTEET: {
        // The HTML form drops the decimals only for athletics here, while the printed form also
        // obeys the class flag for whole numbers.
        const bool kokonaiset = html ? yleisurheilu : kokonaisluvut || yleisurheilu;
        n = std::snprintf(puskuri, koko, kokonaiset ? "%s (%d) %7.0f" : "%s (%d) %7.3f", tulos, r->Rank,
                          static_cast<double>(r->Timepoints));
        break;
      }
      default: n = 0; break;
    }
  }
  if (n < 0) n = 0;
  // snprintf returns the length it wanted to write, so a cut text is reported as what fitted: with
  // koko 96 a wanted length of 120 gives 95.
  return n < static_cast<int>(koko) ? n : static_cast<int>(koko) - 1;
}

bool Lajierittelyn_Nimi(char* nimi, std::size_t koko, int osasarja) {
  // Sarjakoodin_Teksti is not told the buffer size, so a buffer under nine bytes is refused before
  // anything is written to it. False is also the normal result for a class code, so it does not by
  // itself mean failure.
  if (nimi == nullptr || koko < 9) return false;
  nimi[0] = '\0';
  if (!Sarja_Kelpaa(osasarja)) return false;
  const Sarja& o = sarjat[osasarja];
  if (o.Sporttype_Family != LAJI_PIKALUISTELU) {
    Sarjakoodin_Teksti(nimi, o.Class);
    return false;
  }
  if (o.LiputA & SARJA_A_MATKAT_METREINA)
    std::snprintf(nimi, koko, "%d m.", static_cast<int>(o.Distance));
  else
    std::snprintf(nimi, koko, "%7.3f km", o.Distance / 1000.0);
  return true;
}

int Tulosta_Lajierittely(int tuloste, std::int16_t kilpailija, std::uint16_t sarja) {
  if (Kilpailija_Paikassa(kilpailija) == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  std::int16_t osat[LAJIERITTELYN_OSIA];
  const int maara = Hae_Ryhman_Sarjat(sarja, osat, LAJIERITTELYN_OSIA);
  if (maara < 1) return 0;
  Erittelyrivit rivit(tuloste);
  for (int i = 0; i < maara; ++i) {
    const int osasarja = osat[i];
    if (!Sarja_Kelpaa(osasarja)) continue;
    const int tietue = Urheilija_Osasarjassa(sarja, osasarja, kilpailija);
    // A part class without a record of the athlete gives no entry, but a record without a result
    // still gives its label with an empty value.
    if (tietue < 0) continue;
    char nimi[32];
    Lajierittelyn_Nimi(nimi, sizeof nimi, osasarja);
    char arvo[96];
    Lajierittelyn_Arvo(arvo, sizeof arvo, tietue, sarja, false);
    // Holds both texts at full length with ": ", ";" and the NUL, so an entry is not cut here.
    char merkinta[sizeof nimi + sizeof arvo + 4];
    std::snprintf(merkinta, sizeof merkinta, "%s: %s;", nimi, arvo);
    rivit.Lisaa(merkinta);
  }
  return rivit.Lopeta();
}

int Tulosta_Osakilpailut(int tuloste, std::int16_t kilpailija) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || osakisojen_maara < 1) return 0;
  const Osakisatulos* osat = Kilpailijan_Osatulokset(kilpailija);
  if (osat == nullptr) return 0;
  // Whole points come from either the competitor's class or the general setting.
  const bool kokonaisluvut = (Sarja_Kelpaa(k->ClassID) && Kokonaisluvuin(sarjat[k->ClassID])) || Pisteetkokonaislukuina;
  const int maara = std::min(osakisojen_maara, OSAKISOJA_ENINTAAN);
  Erittelyrivit rivit(tuloste);
  for (int osa = 1; osa <= maara; ++osa) {
    const Osakisatulos& t = osat[osa - 1];
    char teksti[64] = "", merkinta[80];
    // Placing points keep only the place: the place tells whether the
    // race was run.
    const bool tulosta = sarjakisan_tyyppi == 2 ? t.Sija >= 1 : t.Tulos >= 1;
    // A race without a result keeps its number, so the entries stay in step with the races: the
    // third one reads " 3: - (-);".
    if (!tulosta) {
      std::snprintf(merkinta, sizeof merkinta, " %d: - (-);", osa);
      rivit.Lisaa(merkinta);
      continue;
    }
    char arvo[32] = "";
    switch (sarjakisan_tyyppi) {
      case 0:
        Aika_Tekstiksi(arvo, static_cast<std::int32_t>(t.Tulos), Tarkkuus);
        std::snprintf(teksti, sizeof teksti, "%s (%d)", arvo, t.Sija);
        break;
      case 1:
        // Tulos holds points as thousandths: 12500 is written as 12.500, or as 12 in whole
        // numbers, where the cast cuts and does not round.
        if (kokonaisluvut)
          std::snprintf(arvo, sizeof arvo, " %d", static_cast<int>(t.Tulos / 1000));
        else
          std::snprintf(arvo, sizeof arvo, " %.3f", t.Tulos / 1000.0);
        std::snprintf(teksti, sizeof teksti, "%s (%d)", arvo, t.Sija);
        break;
      case 2: {
        int pisteet = 0;
        // On scale 1, place 35 gives no points when Osanotto is 0, and the entry then reads " --
        // (35)".
        if (Osakisan_Sijapisteet(t.Sija, pisteet)) {
          std::snprintf(arvo, sizeof arvo, " %d", pisteet);
          std::snprintf(teksti, sizeof teksti, "%s (%d)", arvo, t.Sija);
        } else {
          std::snprintf(teksti, sizeof teksti, " -- (%d)", t.Sija);
        }
        break;
      }
      default: break;
    }
    std::snprintf(merkinta, sizeof merkinta, " %d: %s;", osa, teksti);
    rivit.Lisaa(merkinta);
  }
  return rivit.Lopeta();
}
