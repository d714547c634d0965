// Series speed: 10 part races of 30 000 competitors each (100 classes) read
// into a series race that has the classes but no competitors yet, so the
// first race adds every competitor and the others match them, then every
// competitor's total.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/kaynnistys/tyokansio.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/tekstikentat.h"

namespace {

// Times reading ten saved part races into one series race and then computing each competitor's
// total. The part races are generated and saved on first use and shared by later runs of the
// benchmark. Each iteration starts from newly allocated tables and ends by releasing the part
// results, with the clock stopped for both.
constexpr int KILPAILIJOITA = 30000;
constexpr int SARJOJA = 100;
constexpr int OSAKISOJA = 10;

// Tables with the classes and no competitors.
void Tyhja_Kisa() {
  if (Varaa_Kisataulut(KILPAILIJOITA + 1, SARJOJA) != 0) std::exit(1);
  for (int s = 1; s <= SARJOJA; ++s) {
    Sarja& sarja = sarjat[s];
    sarja.Cluniqid = static_cast<std::uint16_t>(s);
    sarja.Seqno = static_cast<std::int16_t>(s);
    // Each class holds 30000 / 100 = 300 competitors, so steps of 300 give the classes separate
    // bib ranges: class 1 has 300-599 and class 100 has 30000-30299.
    sarja.FirstBib = static_cast<std::uint16_t>(s * 300);
    sarja.Firststart = EI_AIKAA;
    const std::string koodi = "S" + std::to_string(s);
    Kopioi_Teksti_Kenttaan(sarja.Class, koodi.c_str(), sizeof sarja.Class);
    Kopioi_Teksti_Kenttaan(sarja.Classname, koodi.c_str(), sizeof sarja.Classname);
  }
  sarjat[0].Cluniqid = SARJOJA;
}

// The part races, saved once; the places and times differ from race to race.
class Osakisat {
 public:
  Osakisat() {
    Alusta_Tietolukko();
    for (int o = 0; o < OSAKISOJA; ++o) {
      Tyhja_Kisa();
      for (int i = 0; i < KILPAILIJOITA; ++i) {
        const int s = 1 + i % SARJOJA;
        const std::string nimi = "Kilpailija " + std::to_string(i);
        if (Lisaa_Kilpailija(s, s * 300 + i / SARJOJA, nimi.c_str(), 0) != i) std::exit(1);
        Kilpailija& k = *kilpailijat[i];
        // Place within the class, shifted by 7 per race and wrapped at 300, so each race gives a
        // class the places 1-300 once each. For i = 29900 the index is 299: race 0 gives place
        // 300, race 1 gives 1 + 306 % 300 = 7.
        const int sija = 1 + (i / SARJOJA + o * 7) % (KILPAILIJOITA / SARJOJA);
        k.Rank = static_cast<std::int16_t>(sija);
        k.Totaltime = 1800000 + sija * 1000;
      }
      polut_.push_back(kansio_.Polku() + "/osa" + std::to_string(o) + ".dat");
      if (Tallenna_Kisatiedosto(nullptr, polut_.back().c_str(), 0) != KILPAILIJOITA) {
        std::fprintf(stderr, "the part race was not saved\n");
        std::exit(1);
      }
    }
  }
  ~Osakisat() { Vapauta_Kisataulut(); }
  const std::string& Polku(int o) const { return polut_[static_cast<std::size_t>(o)]; }

 private:
  Tyokansio kansio_{"bench"};
  std::vector<std::string> polut_;
};

Osakisat& Valmiit_Osakisat() {
  static Osakisat osakisat;
  return osakisat;
}

void Vapauta_Osat() { Vapauta_Kaikki_Osatulokset(); }

void BM_Sarjakilpailu(benchmark::State& state) {
  Osakisat& osakisat = Valmiit_Osakisat();
  sarjakisan_tyyppi = 0;
  sarjakisan_parhaita = 5;
  sarjakisan_minimi = 3;
  int otettu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Without new tables the competitors added by the previous iteration would still be there, and
    // the first race would match them instead of adding them.
    Tyhja_Kisa();
    osakisojen_maara = OSAKISOJA;
    state.ResumeTiming();
    otettu = 0;
    for (int o = 0; o < OSAKISOJA; ++o) otettu += Lue_Osakisan_Tulokset(nullptr, o, osakisat.Polku(o).c_str());
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) Laske_Osakisojen_Yhteispisteet(i);
    state.PauseTiming();
    Vapauta_Osat();
    osakisojen_maara = 0;
    state.ResumeTiming();
  }
  // otettu restarts in each iteration, so this checks the last one: 10 * 30000 = 300000 records.
  if (otettu != OSAKISOJA * KILPAILIJOITA) state.SkipWithError("not every record was taken");
  state.SetItemsProcessed(state.iterations() * OSAKISOJA * KILPAILIJOITA);
}
BENCHMARK(BM_Sarjakilpailu)->Unit(benchmark::kMillisecond);

}  // namespace
