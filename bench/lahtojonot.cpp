// Start lists of a whole race of 30 000 competitors in 30 classes on the
// print file: by start time and by bib range with free slots. The scan forms
// (every competitor walked once per start time or per bib) are kept here to
// compare with.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "kaynnistys/tyokansio.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "results/lahtojonot.h"
#include "results/lahtolistarivit.h"
#include "results/sivuotsikot.h"

namespace {

// Times two ways of printing the same start lists: the program's own functions, and plain scans
// that walk the whole table for each time or bib. Tee_Kisa builds the race, Tulostiedostoon sends
// the printing to the null device, and Lopeta ends the printing and frees the tables. The
// benchmark argument picks the form, 0 for the scan and 1 for the program's function. Both forms
// return the number of competitors printed, which must be all 30,000.
constexpr int SARJOJA = 30;
constexpr int KILPAILIJOITA = 30000;
constexpr std::int32_t KLO10 = 36000000;
// One above LOPPU, so a search that finds no later start ends beyond the range and stops the loop.
constexpr std::int32_t EI_AIKAA = 86400001;

void Tee_Kisa() {
  // Static, so one folder serves the repeated calls and lasts until the program ends.
  static Tyokansio kansio("lahtojonot");
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(KILPAILIJOITA + 16, SARJOJA + 2) != 0) std::exit(1);
  for (int i = 1; i <= SARJOJA; ++i) {
    Sarja& s = sarjat[i];
    s.Cluniqid = static_cast<std::uint16_t>(i);
    s.Seqno = static_cast<std::int16_t>(i);
    const std::string koodi = "S" + std::to_string(i);
    Kopioi_Teksti_Kenttaan(s.Class, koodi.c_str(), sizeof s.Class);
    s.Firststart = KLO10;
  }
  sarjat[0].Cluniqid = SARJOJA;
  sarjat[0].Firststart = KLO10;
  // Each class starts every 30 s, the classes 1 s apart; one bib in 21 is free.
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    const int sarja = 1 + i % SARJOJA;
    // i = 19 gets bib 20 and i = 20 gets 22, leaving 21 free. The highest bib is 31,499, which
    // still fits in 16 signed bits.
    const int numero = i + 1 + i / 20;
    const int k = Lisaa_Kilpailija(sarja, numero, "Kilpailija Kalle", 0);
    if (k < 0) std::exit(1);
    // The two terms add up to i * 1000, so no two competitors share a start time and the scan form
    // needs 30,000 walks of the table.
    kilpailijat[k]->Starttime = static_cast<std::uint32_t>(KLO10 + (i / SARJOJA) * 30000 + (sarja - 1) * 1000);
  }
  Startlistmodel = 1;
}

void Tulostiedostoon() {
  Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  Sivu = 64;
  tulostustiedosto = std::fopen("/dev/null", "wb");
  if (tulostustiedosto == nullptr) std::exit(1);
  // Three bytes copy the terminator too; the length below counts only the two characters.
  std::memcpy(rivinloppu, "\r\n", 3);
  rivinlopun_pituus = 2;
}

void Lopeta() {
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Vapauta_Kisataulut();
}

// Both scans use this one filter, which drops empty slots, competitors without a class and classes
// that Sarja_Kelpaa rejects.
bool Mukaan(const Kilpailija* k) { return k != nullptr && k->ClassID >= 1 && Sarja_Kelpaa(k->ClassID); }

// The scan form: every competitor walked once per distinct start time.
int Lahtoajoittain_Selaten(std::int32_t alku, std::int32_t loppu) {
  std::vector<std::int16_t> ryhma;
  int tulostettu = 0;
  std::int32_t t = alku;
  for (;;) {
    ryhma.clear();
    std::int32_t seuraava = EI_AIKAA;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (!Mukaan(k) || static_cast<std::int32_t>(k->Starttime) < t) continue;
      if (static_cast<std::int32_t>(k->Starttime) == t) ryhma.push_back(static_cast<std::int16_t>(i));
      else if (static_cast<std::int32_t>(k->Starttime) < seuraava) seuraava = static_cast<std::int32_t>(k->Starttime);
    }
    if (ryhma.size() != 1) std::qsort(ryhma.data(), ryhma.size(), sizeof ryhma[0], Vertaa_Lahtoaika);
    for (std::int16_t k : ryhma) {
      Tulosta_Lahtolistarivi(TULOSTIN, 1, k, t, kilpailijat[k]->Bib);
      ++tulostettu;
    }
    // A blank line follows a group of several, and also an empty one, which can occur only when
    // nobody starts at alku.
    if (ryhma.size() != 1) Tulosta_Tyhja_Rivi(TULOSTIN);
    if (seuraava > loppu) break;
    t = seuraava;
  }
  return tulostettu;
}

// The scan form: every competitor walked once per bib.
int Numeroittain_Selaten(std::int32_t ensimmainen, std::int32_t viimeinen, std::int32_t vali) {
  std::int32_t odotettu = sarjat[0].Firststart;
  int tulostettu = 0;
  std::vector<std::int16_t> samat;
  for (std::int32_t n = ensimmainen; n <= viimeinen; ++n) {
    samat.clear();
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (Mukaan(k) && k->Bib == n) samat.push_back(static_cast<std::int16_t>(i));
    }
    if (samat.size() > 1) std::qsort(samat.data(), samat.size(), sizeof samat[0], Vertaa_Lahtoaika);
    for (std::int16_t k : samat) {
      Tulosta_Lahtolistarivi(TULOSTIN, 1, k, static_cast<std::int32_t>(kilpailijat[k]->Starttime), kilpailijat[k]->Bib);
      odotettu = static_cast<std::int32_t>(kilpailijat[k]->Starttime);
      ++tulostettu;
    }
    if (samat.empty()) {
      // The estimate builds on the last printed start, or on the previous estimate when free bibs
      // follow each other. Bib 20 starts at 36,019,000, so with vali 30 the free bib 21 shows
      // 36,049,000.
      odotettu += vali * 1000;
      Tulosta_Lahtolistarivi(TULOSTIN, 1, -1, odotettu, static_cast<std::int16_t>(n));
    }
  }
  return tulostettu;
}

constexpr std::int32_t LOPPU = 86400000;
// 30,000 + 1,500 = 31,500, itself a free bib, so the list ends with an empty slot.
constexpr std::int32_t VIIMEINEN_NUMERO = KILPAILIJOITA + KILPAILIJOITA / 20;

void BM_Lahtoajoittain(benchmark::State& state) {
  Tee_Kisa();
  Tulostiedostoon();
  for (auto _ : state) {
    // Put back before each round so that each list starts from the same line position.
    tulostusrivi = 10;
    const int n = state.range(0) ? Tulosta_Lahtoajoittain(KLO10, LOPPU, '*') : Lahtoajoittain_Selaten(KLO10, LOPPU);
    if (n != KILPAILIJOITA) state.SkipWithError("not every competitor printed");
  }
  Lopeta();
}
BENCHMARK(BM_Lahtoajoittain)->ArgName("jarjestetty")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Numeroittain(benchmark::State& state) {
  Tee_Kisa();
  Tulostiedostoon();
  for (auto _ : state) {
    tulostusrivi = 10;
    const int n = state.range(0) ? Tulosta_Numeroittain(1, VIIMEINEN_NUMERO, 30, '*')
                                 : Numeroittain_Selaten(1, VIIMEINEN_NUMERO, 30);
    if (n != KILPAILIJOITA) state.SkipWithError("not every competitor printed");
  }
  Lopeta();
}
BENCHMARK(BM_Numeroittain)->ArgName("indeksoitu")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
