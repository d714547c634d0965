/*
 * Builds the text rows printed under a competitor's result line: own laps, lap history, control
 * splits and sector totals. Both lap listings check the competitor with Kierroksia_Nayttaa, load
 * times and distances through Lue_Kierrosajat and derive lap times with Kierroksen_Aika. The
 * control rows walk the time records themselves, and the sector rows ask for one total per sector
 * letter. Texts are set by column into a Rivi, which goes to Tulosta_Listarivi, and a blank line
 * closes the block. The one piece of shared state is rastisijat, which must be registered before
 * control rows can show places other than 0.
 */
#include "splits/kierrosrivit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "splits/aikatietueet.h"
#include "splits/sektorit.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikarivit.h"

namespace {

// Lap and control rows are narrower than a list line.
constexpr int KIERROSRIVIN_LEVEYS = 120;
constexpr int RASTIRIVIN_LEVEYS = 78;
// Control numbers of the punches: 0 to 49; keys beyond are passed over.
constexpr int RASTEJA = 50;
// A sector line is written once its entries reach this column.
constexpr int SEKTORIRIVIN_RAJA = 66;
// The column moves on by one less than this, 15, so the trailing blank of a full entry is
// overwritten by the next one.
constexpr int SEKTORIN_LEVEYS = 16;

// The pointer is kept, not a copy, so the registered table must stay alive until another one or
// nullptr is registered.
const Rastisijat* rastisijat = nullptr;

const Sarja* Luokka(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

// A list line: blanks with a NUL after the widest line.
struct Rivi {
  char merkit[LISTARIVIN_LEVEYS + 1];
  Rivi() { Tyhjenna(); }
  void Tyhjenna() {
    std::memset(merkit, ' ', LISTARIVIN_LEVEYS);
    merkit[LISTARIVIN_LEVEYS] = '\0';
  }
  void Aseta(int sarake, const char* teksti) {
    Sijoita_Listariville(merkit, sarake, teksti, static_cast<int>(std::strlen(teksti)));
  }
  // The text so that it ends just before the column.
  void Aseta_Oikealle(int loppu, const char* teksti) {
    const int n = static_cast<int>(std::strlen(teksti));
    Aseta(std::max(0, loppu - n), teksti);
  }
};

// The competitor and its class when the competitor has laps to show.
bool Kierroksia_Nayttaa(int kilpailija, int sarja) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  return k != nullptr && Luokka(sarja) != nullptr && k->Aikatietueet != nullptr && k->Rounds >= 1;
}

}  // namespace

void Rekisteroi_Rastisijat(const Rastisijat* sijat) { rastisijat = sijat; }

int Lue_Kierrosajat(int kilpailija, int sarja, Kierrosajat* kierrokset) {
  const Sarja* s = Luokka(sarja);
  if (kierrokset == nullptr || s == nullptr) return 0;
  const int n = s->TotalLaps;
  const auto koko = static_cast<std::size_t>(n) + 2;
  // The count is set before the vectors are sized. After a negative result they may be shorter
  // than it says and must not be indexed.
  kierrokset->kierroksia = n;
  try {
    kierrokset->ajat.assign(koko, 0);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  std::vector<unsigned char> lajit, numerot;
  try {
    kierrokset->matkat.assign(koko, 0);
    lajit.assign(koko, 0);
    numerot.assign(koko, 0);
  } catch (const std::bad_alloc&) {
    return -2;
  }
  Anna_Kierrosaikataulu(kilpailija, kierrokset->ajat.data(), n, 1);
  Kierrostaulukko(sarja, kierrokset->matkat.data(), lajit.data(), numerot.data(), kilpailija);
  return 0;
}

// With ajat 0, 600, 1260, 0, 2500 the four laps give 600, 660, 0 and 0: the fourth has an end time
// but no known beginning.
std::int32_t Kierroksen_Aika(const Kierrosajat& kierrokset, int i) {
  if (i < 1 || i > kierrokset.kierroksia) return 0;
  const auto ii = static_cast<std::size_t>(i);
  // After a lap not run the time would span two laps: it is no lap time.
  if (kierrokset.ajat[ii] < 1 || (i > 1 && kierrokset.ajat[ii - 1] < 1)) return 0;
  // The subtraction is done in 64 bits so that it cannot overflow, and a time that runs backwards
  // gives 0, which callers read as no lap time.
  return std::max(0, Rajaa_Aikaan(static_cast<long long>(kierrokset.ajat[ii]) - kierrokset.ajat[ii - 1]));
}

// Laps of 660, 640, 640 and 700 get places 3, 1, 1 and 4. A lap without a time would come out as
// place 1, so the caller asks just for laps that have one.
int Oma_Kierrossija(const Kierrosajat& kierrokset, int i) {
  const std::int32_t aika = Kierroksen_Aika(kierrokset, i);
  int sija = 1;
  for (int j = 1; j <= kierrokset.kierroksia; ++j) {
    const std::int32_t toinen = Kierroksen_Aika(kierrokset, j);
    if (toinen >= 1 && toinen < aika) ++sija;
  }
  return sija;
}

int Kierrosmatka_Tekstiksi(char* teksti, int sarja, std::int32_t matka) {
  const Sarja* s = Luokka(sarja);
  if (s != nullptr && (s->LiputA & SARJA_A_MATKAT_METREINA)) return std::snprintf(teksti, 32, "%5d m", matka);
  return std::snprintf(teksti, 32, "%.3f km", matka / 1000.0);
}

int Sarjan_Nopeus_Tekstiksi(char* teksti, int sarja, std::int32_t matka, std::int32_t aika) {
  const Sarja* s = Luokka(sarja);
  if (s == nullptr) return teksti[0] = '\0', 0;
  return Valiaikarivin_Nopeus(*s, teksti, matka, aika, true);
}

int Tulosta_Omat_Kierrokset(int tuloste, std::int16_t kilpailija, std::int16_t sarja) {
  if (!Kierroksia_Nayttaa(kilpailija, sarja)) return 0;
  Kierrosajat kr;
  if (Lue_Kierrosajat(kilpailija, sarja, &kr) < 0) return -1;
  const char tarkkuus = Maali_Tulostustarkkuus;
  int kirjoitettu = 0;
  for (int i = 1; i <= kr.kierroksia; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    Rivi rivi;
    char t[64], nopeus[32];
    Kierrosmatka_Tekstiksi(t, sarja, kr.matkat[ii]);
    rivi.Aseta(37, t);
    // A lap without an end time still gets a row with its number and distance, but it is left out
    // of the returned count.
    if (kr.ajat[ii] < 1) {
      std::snprintf(t, sizeof t, "%3d", i);
      rivi.Aseta(0, t);
      Tulosta_Listarivi(tuloste, rivi.merkit, KIERROSRIVIN_LEVEYS);
      continue;
    }
    const std::int32_t aika = Kierroksen_Aika(kr, i);
    if (i == kr.kierroksia)
      rivi.Aseta(0, "Maali");
    else
      std::snprintf(t, sizeof t, "%3d", i), rivi.Aseta(0, t);
    // The lap time can be missing although the end time is there, when the previous lap has none.
    // Lap time, own place and lap speed then stay blank and the cumulative columns are still
    // filled.
    if (aika >= 1) {
      Aika_Tekstiksi(t, aika, tarkkuus);
      rivi.Aseta_Oikealle(16, t);
      Sarjan_Nopeus_Tekstiksi(nopeus, sarja, kr.matkat[ii] - kr.matkat[ii - 1], aika);
      std::snprintf(t, sizeof t, "%3d. %s", Oma_Kierrossija(kr, i), nopeus);
      rivi.Aseta(20, t);
    }
    Aika_Tekstiksi(t, kr.ajat[ii], tarkkuus);
    rivi.Aseta_Oikealle(66, t);
    Sarjan_Nopeus_Tekstiksi(nopeus, sarja, kr.matkat[ii], kr.ajat[ii]);
    rivi.Aseta(69, nopeus);
    Tulosta_Listarivi(tuloste, rivi.merkit, KIERROSRIVIN_LEVEYS);
    ++kirjoitettu;
  }
  Tulosta_Tyhja_Rivi(tuloste);
  return kirjoitettu;
}

int Tulosta_Kierroshistoria(int tuloste, std::int16_t kilpailija, std::int16_t sarja) {
  if (!Kierroksia_Nayttaa(kilpailija, sarja)) return 0;
  Kierrosajat kr;
  if (Lue_Kierrosajat(kilpailija, sarja, &kr) < 0) return -1;
  const char tarkkuus = Maali_Tulostustarkkuus;
  // Rounds limits the rows to the laps run, and kierroksia is where the arrays of Lue_Kierrosajat
  // end, so the smaller of the two keeps the indexing in range.
  const int kierroksia = std::min<int>(Kilpailija_Paikassa(kilpailija)->Rounds, kr.kierroksia);
  int kirjoitettu = 0;
  for (int i = 1; i <= kierroksia; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    if (kr.ajat[ii] < 1) continue;
    const std::int32_t aika = Kierroksen_Aika(kr, i);
    Rivi rivi;
    char t[96], nopeus[32];
    if (aika >= 1) {
      Sarjan_Nopeus_Tekstiksi(nopeus, sarja, kr.matkat[ii] - kr.matkat[ii - 1], aika);
      std::snprintf(t, sizeof t, "%s (%d.) %s", Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus).c_str(),
                    Sija_Kierrosvalilla(sarja, aika, i - 1, i, nullptr), nopeus);
      rivi.Aseta(5, t);
    }
    // The group at column 5 is the lap itself, ranked between points i - 1 and i; this one is the
    // time since the start, ranked at point i. Both places are asked for the class, unlike
    // Oma_Kierrossija.
    Sarjan_Nopeus_Tekstiksi(nopeus, sarja, kr.matkat[ii], kr.ajat[ii]);
    std::snprintf(t, sizeof t, "%s (%d.) %s", Aika_Tekstiksi_Kaksoispistein(kr.ajat[ii], tarkkuus).c_str(),
                  Sija_Kierroksella(sarja, kr.ajat[ii], i, nullptr, 0), nopeus);
    rivi.Aseta(30, t);
    Kierrosmatka_Tekstiksi(t, sarja, kr.matkat[ii]);
    rivi.Aseta(59, t);
    Tulosta_Listarivi(tuloste, rivi.merkit, KIERROSRIVIN_LEVEYS);
    ++kirjoitettu;
  }
  Tulosta_Tyhja_Rivi(tuloste);
  return kirjoitettu;
}

int Tulosta_Rastivaliaikarivit(int tuloste, std::int16_t kilpailija) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return 0;
  // Indexed by control number, so the rows come out in ascending order whatever the order of the
  // records. When a control has several punches, the last one in the list stays.
  std::int32_t leimat[RASTEJA] = {};
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava)
    if (t->Tyyppi == AT_RASTI && t->Avain >= 0 && t->Avain < RASTEJA && t->Arvo > 0)
      leimat[t->Avain] = Rajaa_Aikaan(t->Arvo);
  const int sarja = k->ClassID;
  // The first leg is counted from the start. Starting at 1000 with punches of 1500 at control 3
  // and 2300 at control 7, the elapsed times are 500 and 1300 and the legs 500 and 800.
  std::int32_t edellinen = Rajaa_Aikaan(k->Starttime);
  int kirjoitettu = 0;
  for (int rasti = 0; rasti < RASTEJA; ++rasti) {
    const std::int32_t leima = leimat[rasti];
    // A control without a punch leaves edellinen alone, so the next leg runs from the last control
    // that has one.
    if (leima < 1) continue;
    const std::int32_t kulunut = Rajaa_Aikaan(static_cast<long long>(leima) - k->Starttime);
    const std::int32_t vali = Rajaa_Aikaan(static_cast<long long>(leima) - edellinen);
    Rivi rivi;
    char t[32];
    std::snprintf(t, sizeof t, "%7d", rasti);
    rivi.Aseta(10, t);
    rivi.Aseta(25, Aika_Tekstiksi(leima, '=').c_str());
    rivi.Aseta(38, Aika_Tekstiksi(kulunut, '=').c_str());
    std::snprintf(t, sizeof t, "(%2d.)", rastisijat != nullptr ? rastisijat->ajan_sija(sarja, kulunut, rasti) : 0);
    rivi.Aseta(49, t);
    rivi.Aseta(56, Aika_Tekstiksi(vali, '=').c_str());
    std::snprintf(t, sizeof t, "(%2d.)", rastisijat != nullptr ? rastisijat->valin_sija(sarja, vali, rasti) : 0);
    rivi.Aseta(67, t);
    Tulosta_Listarivi(tuloste, rivi.merkit, RASTIRIVIN_LEVEYS);
    edellinen = leima;
    ++kirjoitettu;
  }
  Tulosta_Tyhja_Rivi(tuloste);
  return kirjoitettu;
}

int Tulosta_Sektoriajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Sarja* s = Luokka(sarja);
  if (k == nullptr || s == nullptr) return 0;
  char lajit[16];
  const int maara = Sarjan_Valiaikapistelajit(sarja, lajit, sizeof lajit);
  if (maara < 1) return 0;
  const char tarkkuus = Sarjan_Tulostustarkkuus(*s);
  char otsikko[32];
  std::snprintf(otsikko, sizeof otsikko, "Sektorit (%s) :", lajit);
  // Column of the first entry, just after the heading. With two letters the heading has 15
  // characters, so entries start at 16, 31, 46 and 61, and the fourth moves the column to 76, past
  // the limit of 66.
  const int alku = 1 + static_cast<int>(std::strlen(otsikko));
  Rivi rivi;
  rivi.Aseta(1, otsikko);
  int kohta = alku, rivit = 0;
  for (int i = 0; lajit[i] != '\0'; ++i) {
    const std::int32_t aika = Sektorivarin_Aika(kilpailija, lajit[i]);
    char t[64];
    if ((k->Flags & TILA_EI_LOPPUTULOSTA) == 0 && aika >= 1)
      std::snprintf(t, sizeof t, "%s (%d.) ", Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus).c_str(),
                    Sija_Sektorivarissa(kilpailija, sarja, lajit[i], aika, nullptr));
    else
      std::snprintf(t, sizeof t, "---- (--) ");
    // Padded, not cut: a longer entry loses its end only to the next one.
    char merkinta[sizeof t + SEKTORIN_LEVEYS];
    std::snprintf(merkinta, sizeof merkinta, "%-*s", SEKTORIN_LEVEYS, t);
    rivi.Aseta(kohta, merkinta);
    kohta += SEKTORIN_LEVEYS - 1;
    if (kohta >= SEKTORIRIVIN_RAJA) {
      Tulosta_Listarivi(tuloste, rivi.merkit);
      ++rivit;
      // The next line gets its heading at once; the test after the loop keeps it from being
      // written when no entry follows.
      rivi.Tyhjenna();
      rivi.Aseta(1, otsikko);
      kohta = alku;
    }
  }
  if (kohta > alku) {
    Tulosta_Listarivi(tuloste, rivi.merkit);
    ++rivit;
  }
  Tulosta_Tyhja_Rivi(tuloste);
  return rivit;
}
